// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Aufruf.h"

#include <cctype>
#include <charconv>
#include <iostream>
#include <sys/stat.h>

namespace fravo::batch {

// Turns the command line's texts into values and words the answer to a wrong call. The parsers
// print nothing: an empty optional tells the caller that the text is malformed, and the caller
// picks the message. The size parser is built on the integer parser, so both are equally strict.
// None of them checks a range; that is left to the code that knows the limits.
const char* const kAufruf =
    "Aufruf: fravo-batch [--nur-pruefen | --knicklasten] DATEI\n"
    "        fravo-batch --verifikation [--pfad ORDNER]\n"
    "        fravo-batch --uebung ANTWORTEN DATEI\n"
    "        fravo-batch --uebersicht DATEI\n"
    "        fravo-batch --rechenweg DATEI\n"
    "        fravo-batch --bericht BERICHT.pdf [--uebung ANTWORTEN] DATEI\n"
    "        fravo-batch --bild CODE [--last J] [--stab I] [--kg K] [--vg V] [--skala WERT]\n"
    "                    [--format B/H] [--groesse BREITExHOEHE] --datei BILD.png|.svg|.pdf|.json DATEI\n"
    "        fravo-batch --help | --version\n";

// Returns the status instead of ending the process, so a caller can pass it on with a plain
// return.
int aufruffehler(const std::string& text) {
    std::cerr << "fravo-batch: " << text << "\n" << kAufruf;
    return 2;
}

int hilfe() {
    std::cout << "fravo-batch prüft und berechnet einen FRAVO-Datensatz ohne Fenster und schreibt das\n"
                 "Protokoll nach stdout, oder zeichnet eine Darstellung als Bild.\n\n"
              << kAufruf
              << "\n"
                 "  --nur-pruefen     nur die Plausibilitätsprüfung (mit Echo der Eingabedaten)\n"
                 "  --knicklasten     nach dem Protokoll je Einwirkungskombination der Knicklastfaktor\n"
                 "  --uebersicht      statt des Protokolls die Ergebnisübersicht: Auflagerreaktionen,\n"
                 "                    Größt- und Kleinstwerte je Stab mit Stelle x, größte Verschiebung\n"
                 "  --rechenweg       statt des Protokolls der Rechenweg Schritt für Schritt:\n"
                 "                    Freiheitsgrade, Stabmatrizen, Zusammenbau, Lasten,\n"
                 "                    Randbedingungen, Lösung, Theorie II. Ordnung\n"
                 "  --bericht BERICHT.pdf  den Bericht als PDF schreiben: System, Lasten, Zeichnungen und\n"
                 "                    Ergebnisübersicht je Lastsituation; mit --uebung die Bewertung\n"
                 "                    der Antworten\n"
                 "  --uebung ANTWORTEN  die Antworten (ANTWORT:-Zeilen) zu den Übungsfragen des Datensatzes\n"
                 "                    bewerten; Rückgabewert 0, wenn alle richtig sind\n"
                 "  --verifikation    Beispiele 11 bis 14 gegen geschlossene Lösungen prüfen; ohne --pfad\n"
                 "                    aus dem Ordner inputs/ neben dem Programm\n"
                 "  --bild CODE       die Darstellung CODE (z. B. SYO, MAT, SGS, KFG) in die Datei\n"
                 "                    von --datei zeichnen (PNG, JPG, PDF, SVG oder JSON)\n"
                 "  --help            diese Übersicht\n"
                 "  --version         Version und Lizenz\n\n"
                 "Meldungen gehen nach stderr. Rückgabewert: 0 Erfolg, 1 Eingabefehler,\n"
                 "2 falscher Aufruf, nicht lesbare Datei oder kein Ordner für temporäre Dateien.\n";
    return 0;
}

// from_chars skips no blanks and takes no plus sign. For "12a" it stops before the "a", so p
// differs from ende and the text is rejected; an empty text or a number too large for int sets ec.
// "-3" is accepted.
std::optional<int> ganzzahl(const std::string& text) {
    int wert = 0;
    const char* ende = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), ende, wert);
    if (ec != std::errc() || p != ende) return std::nullopt;
    return wert;
}

std::optional<std::pair<int, int>> groesse(std::string text) {
    // "×" takes more than one byte in UTF-8, so the rest of the text starts at p + trenner.size(),
    // not p + 1.
    for (const std::string trenner : {"×", "X"})
        if (auto p = text.find(trenner); p != std::string::npos)
            text = text.substr(0, p) + "x" + text.substr(p + trenner.size());
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    // The text is split at the first "x" only: "800x600x2" leaves "600x2" as the height, which
    // ganzzahl rejects, just as it rejects the empty width of "x600".
    const auto b = ganzzahl(text.substr(0, x)), h = ganzzahl(text.substr(x + 1));
    if (!b || !h) return std::nullopt;
    return std::pair{*b, *h};
}

bool endetAuf(const std::string& t, const std::string& endung) {
    // Without this check the unsigned subtraction below would wrap around for a text shorter than
    // the ending.
    if (t.size() < endung.size()) return false;
    // The cast matters because tolower is undefined for negative char values, which bytes of UTF-8
    // text can be. Only t is lowered, so an ending with capitals would not match.
    for (std::size_t i = 0; i < endung.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(t[t.size() - endung.size() + i])) != endung[i])
            return false;
    return true;
}

bool istDieselbeDatei(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace fravo::batch
