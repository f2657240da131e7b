// Writes the largest first-order data set (with --zweite-ordnung the largest
// second-order one) to stdout, or to the file given.

#include <fstream>
#include <iostream>

#include "Grossdatensatz.h"

int main(int argc, char** argv) {
    bool zweite = false;
    std::string datei;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--zweite-ordnung")
            zweite = true;
        else
            datei = argv[i];
    }
    const std::string text = zweite ? fravo::bench::grossdatensatzII() : fravo::bench::grossdatensatz();
    if (!datei.empty()) {
        std::ofstream aus(datei, std::ios::binary);
        aus << text;
        return aus ? 0 : 1;
    }
    std::cout << text;
    return 0;
}
