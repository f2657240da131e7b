// Writes the largest first-order data set to stdout (or to the file given).

#include <fstream>
#include <iostream>

#include "Grossdatensatz.h"

int main(int argc, char** argv) {
    const std::string text = fravo::bench::grossdatensatz();
    if (argc > 1) {
        std::ofstream aus(argv[1], std::ios::binary);
        aus << text;
        return aus ? 0 : 1;
    }
    std::cout << text;
    return 0;
}
