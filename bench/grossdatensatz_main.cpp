// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the largest first-order data set (with --zweite-ordnung the largest
// second-order one, with --rahmen the storey frame by second-order theory with
// buckling) to stdout, or to the file given.

#include <fstream>
#include <iostream>

#include "Grossdatensatz.h"
#include "Version.h"

// Parses the options, builds the chosen data set as one string and writes it in one go. Arguments
// are taken in order, and --version or --help ends the run at once, so whatever follows them is
// not looked at. A wrong call returns 2 before any data set is built.
int main(int argc, char** argv) {
    bool zweite = false, rahmen = false;
    std::string datei;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--zweite-ordnung")
            zweite = true;
        else if (a == "--rahmen")
            rahmen = true;
        else if (a == "--version")
            return fravo::gebeVersionAus("fravo-grossdatensatz");
        else if (a == "--help" || a == "-h" || a == "--hilfe") {
            std::cout << "Aufruf: fravo-grossdatensatz [--zweite-ordnung | --rahmen] [DATEI]\n"
                         "        fravo-grossdatensatz --help | --version\n\n"
                         "Schreibt den größten Datensatz für Theorie I. Ordnung (mit --zweite-ordnung den\n"
                         "größten mit Einwirkungskombinationen, mit --rahmen einen Stockwerkrahmen aus 99\n"
                         "Stäben und 60 Knoten nach Theorie II. Ordnung mit Knicklasten) in DATEI, ohne\n"
                         "DATEI nach stdout.\n";
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            // A lone "-" lands here too, so it cannot stand for stdout; leaving the file name out
            // does that.
            std::cerr << "fravo-grossdatensatz: unbekannte Option " << a
                      << "\nAufruf: fravo-grossdatensatz [--zweite-ordnung | --rahmen] [DATEI]\n";
            return 2;
        } else if (!datei.empty()) {
            std::cerr << "fravo-grossdatensatz: nur eine Datei erwartet\n";
            return 2;
        } else
            datei = a;
    }
    // When both options are given, --rahmen wins, whatever their order.
    const std::string text = rahmen   ? fravo::bench::rahmenII()
                             : zweite ? fravo::bench::grossdatensatzII()
                                      : fravo::bench::grossdatensatz();
    if (!datei.empty()) {
        // Binary mode keeps the line ends as the text has them, also on platforms that would
        // translate them.
        std::ofstream aus(datei, std::ios::binary);
        aus << text;
        return aus ? 0 : 1;
    }
    std::cout << text;
    return 0;
}
