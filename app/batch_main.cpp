// fravo-batch: checks (and calculates) a data set without a window and writes the
// protocol to stdout. Messages go to stderr.
//
// Exit status: 0 success, 1 input error, 2 wrong call or unreadable file.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/Berechnung.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"
#include "protocol/Protokoll.h"

namespace {

class StderrMeldungen : public fravo::Meldungen {
public:
    void eingabefehler(const std::string& tx1, const std::string& tx2, bool abbruch) override {
        schreibe(abbruch ? "Fehlermeldung:" : "Warnmeldung:", tx1, tx2);
    }
    void infos(const std::string& tx1, const std::string& tx2) override { schreibe("Hinweis:", tx1, tx2); }

private:
    static void schreibe(const char* art, const std::string& tx1, const std::string& tx2) {
        std::cerr << art << '\n' << tx1 << '\n' << tx2 << "\n\n";
    }
};

int aufruffehler(const std::string& text) {
    std::cerr << "fravo-batch: " << text << "\n"
              << "Aufruf: fravo-batch [--nur-pruefen] DATEI\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool nurPruefen = false;
    std::string datei;
    for (const auto& a : args) {
        if (a == "--nur-pruefen")
            nurPruefen = true;
        else if (a == "-h" || a == "--hilfe" || a == "--help")
            return aufruffehler("Prüft und berechnet einen FRAVO-Datensatz und schreibt das Protokoll.");
        else if (!a.empty() && a[0] == '-')
            return aufruffehler("unbekannte Option " + a);
        else if (datei.empty())
            datei = a;
        else
            return aufruffehler("nur eine Datei erwartet");
    }
    if (datei.empty()) return aufruffehler("keine Datei angegeben");

    std::ifstream ein(datei, std::ios::binary);
    if (!ein) {
        std::cerr << "fravo-batch: Die Datei " << datei << " kann nicht gelesen werden.\n";
        return 2;
    }
    std::stringstream inhalt;
    inhalt << ein.rdbuf();

    StderrMeldungen meldungen;
    fravo::TextProtokoll protokoll;
    int status = 0;
    try {
        auto datensatz = fravo::pruefeEingabedaten(inhalt.str(), meldungen, &protokoll);
        if (!nurPruefen) fravo::berechneSystem(*datensatz, protokoll, meldungen);
    } catch (const fravo::Eingabeabbruch&) {
        status = 1;
    }
    std::cout << protokoll.text();
    if (!protokoll.leer()) std::cout << '\n';
    return status;
}
