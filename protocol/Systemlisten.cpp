#include "protocol/Systemlisten.h"

#include "analysis/System.h"
#include "protocol/Protokoll.h"
#include "protocol/Tabellen.h"
#include "protocol/Zahlformat.h"

namespace fravo {

std::vector<std::string> knotenbezeichnungen(int anzKnoten) {
    std::vector<std::string> t;
    for (int i = 1; i <= anzKnoten; ++i)
        t.push_back("[" + std::to_string(i) + "]");
    return t;
}

std::vector<std::string> lastspaltenbezeichnungen(const System& sy) {
    std::vector<std::string> t;
    for (int i = 1; i <= sy.anzLastfaelle; ++i)
        t.push_back("LF" + std::to_string(i));
    for (int i = 1; i <= sy.anzLastkomb; ++i)
        t.push_back("LK" + std::to_string(i));
    for (int i = 1; i <= sy.anzELinien; ++i)
        t.push_back("EL" + std::to_string(i));
    return t;
}

void gebeUeberschriftAus(Protokoll& p, const std::string& text) {
    p.anhaengen("\n" + text + "\n" + std::string(zeichenlaenge(text), '-'));
}

void gebeSystemmatrizenAus(const System& sy, Protokoll& p) {
    const std::string titel =
        std::string("Ausgabe sämtlicher Systemmatrizen nach der Systemberechnung für ") +
        "sämtliche Lastsituationen (LF, LK, EL) nach Theorie I. Ordnung:  ([i] = Knoten)";
    p.anhaengen("\n ********  NUR FUER STUDIENZWECKE  ********\n\n" + titel + "\n" +
                std::string(zeichenlaenge(titel), '-'));

    const auto knoten = knotenbezeichnungen(sy.anzKnoten);
    const auto spalten = lastspaltenbezeichnungen(sy);
    auto quadratisch = [&](const Eigen::MatrixXd& a, const std::string& kopf) {
        gebeMatrizenAus(p, a, 3, 3, knoten, knoten, "\n" + kopf + "\n");
    };
    auto spaltenweise = [&](const Eigen::MatrixXd& a, const std::string& kopf) {
        gebeMatrizenAus(p, a, 3, 1, knoten, spalten, "\n" + kopf + "\n");
    };
    quadratisch(sy.sm, "  Systemmatrix vor Einbau der Randbedingungen:");
    spaltenweise(sy.lv, "  zugehörige Lastvektoren (nur aus Stab- und ggf. Ersatzstablasten):");
    if (sy.bGeneigteKnoten) quadratisch(sy.tm, "  Transformationsmatrix (geneigte Knoten):");
    quadratisch(sy.ksmt, "  (transf.) Systemmatrix vor Einbau der Randbedingungen:");
    spaltenweise(sy.klvt, std::string("  (transf.) Lastvektoren vor Einbau der Randbedingungen ") +
                              "(inkl. Knoten- und ggf. Ersatzknotenlasten):");
    quadratisch(sy.smt, "  (transf.) Systemmatrix nach Einbau der Randbedinungen:");
    spaltenweise(sy.lvt, std::string("  (transf.) Lastvektoren nach Einbau der Randbedingungen ") +
                             "(inkl. Knoten- und ggf. Ersatzknotenlasten):");
    spaltenweise(sy.vvt, "  zugeh. Lösungsvektoren:");
    spaltenweise(sy.art, "  zugeh. Auflagerreaktionen:");
}

} // namespace fravo
