// fravo-batch: checks (and calculates) a data set without a window and writes the
// protocol to stdout. Messages go to stderr.
//
// With --bild it instead draws one drawing of the "Darstellung" menu, chosen by its
// selection code and the values of the display controls, into an image file.
//
// Exit status: 0 success, 1 input error or impossible selection, 2 wrong call,
// unreadable / unwritable file, or no folder for the check's temporary file.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "Version.h"
#include "analysis/Berechnung.h"
#include "analysis/Uebung.h"
#include "analysis/Verifikation.h"
#include "app/Programmordner.h"
#include "base/Speicher.h"
#include "graphics/Anzeige.h"
#include "graphics/Bericht.h"
#include "graphics/Beschriftungslayout.h"
#include "graphics/Darstellungen.h"
#include "graphics/Massstabwahl.h"
#include "graphics/SzeneJson.h"
#include "graphics/Zeichnungen.h"
#include "input/Datensatzdatei.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"
#include "input/Textkodierung.h"
#include "protocol/Eingabeecho.h"
#include "protocol/Ergebnisuebersicht.h"
#include "protocol/Protokoll.h"
#include "protocol/Rechenprotokoll.h"

#ifdef FRAVO_MIT_BILDERN
#include <dlfcn.h>

#include "app/Bildexport.h"
#endif

namespace {

class StderrMeldungen : public fravo::Meldungen {
  public:
    void eingabefehler(const std::string& tx1, const std::string& tx2, bool abbruch) override {
        schreibe(abbruch ? "Fehlermeldung:" : "Warnmeldung:", tx1, tx2);
    }
    void infos(const std::string& tx1, const std::string& tx2) override { schreibe("Hinweis:", tx1, tx2); }

    static void schreibe(const char* art, const std::string& tx1, const std::string& tx2) {
        // the protocol so far stands before the message when both go to one file
        std::cout.flush();
        // a message quotes the data set: its control characters must not act on the terminal
        std::cerr << art << '\n'
                  << fravo::ohneSteuerzeichen(tx1) << '\n'
                  << fravo::ohneSteuerzeichen(tx2) << "\n\n";
    }
};

const char* const kAufruf =
    "Aufruf: fravo-batch [--nur-pruefen | --knicklasten] DATEI\n"
    "        fravo-batch --verifikation [--pfad ORDNER]\n"
    "        fravo-batch --uebung ANTWORTEN DATEI\n"
    "        fravo-batch --uebersicht DATEI\n"
    "        fravo-batch --bericht BERICHT.pdf [--uebung ANTWORTEN] DATEI\n"
    "        fravo-batch --bild CODE [--last J] [--stab I] [--kg K] [--vg V] [--skala WERT]\n"
    "                    [--format B/H] [--groesse BREITExHOEHE] --datei BILD.png|.svg|.pdf|.json DATEI\n"
    "        fravo-batch --help | --version\n";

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

// An impossible selection: reported like an input error, exit status 1.
int auswahlfehler(const std::string& tx1, const std::string& tx2) {
    StderrMeldungen::schreibe("Fehlermeldung:", tx1, tx2);
    return 1;
}

std::optional<int> ganzzahl(const std::string& text) {
    int wert = 0;
    const char* ende = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), ende, wert);
    if (ec != std::errc() || p != ende) return std::nullopt;
    return wert;
}

// "1920x1080" (also with "X" or "×"): width and height in pixels.
std::optional<std::pair<int, int>> groesse(std::string text) {
    for (const std::string trenner : {"×", "X"})
        if (auto p = text.find(trenner); p != std::string::npos) text.replace(p, trenner.size(), "x");
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto b = ganzzahl(text.substr(0, x)), h = ganzzahl(text.substr(x + 1));
    if (!b || !h) return std::nullopt;
    return std::pair{*b, *h};
}

bool endetAuf(const std::string& t, const std::string& endung) {
    if (t.size() < endung.size()) return false;
    for (std::size_t i = 0; i < endung.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(t[t.size() - endung.size() + i])) != endung[i])
            return false;
    return true;
}

// The data set as the window reads it: a regular file of a data set's size,
// UTF-8 or converted with a note on stderr. A folder, a device, a named pipe, a
// huge or an unreadable file is none: the reason goes to stderr, the caller
// ends with exit status 2.
std::optional<std::string> leseDatei(const std::string& datei) {
    const fravo::Dateiinhalt inhalt = fravo::leseDatensatzdatei(datei);
    if (!inhalt.ok()) {
        std::cerr << "fravo-batch: Die Datei " << datei << " kann nicht gelesen werden. " << inhalt.fehler
                  << "\n";
        return std::nullopt;
    }
    fravo::GelesenerText g = fravo::dekodiereDatensatz(inhalt.bytes);
    if (!g.hinweis.empty())
        StderrMeldungen::schreibe("Hinweis:", "Die Datei " + datei + " wurde umgewandelt.", g.hinweis);
    return std::move(g.text);
}

// stdout that could not take everything (a full disk, a closed pipe) is a
// failed run, not a success.
int mitGeprueftemStdout(int status) {
    std::cout.flush();
    if (std::cout) return status;
    std::cerr << "fravo-batch: Die Ausgabe nach stdout konnte nicht vollständig geschrieben werden "
                 "(Datenträger voll oder Ausgabe geschlossen).\n";
    return 2;
}

// A file leseDatei could not read (it has said why): a wrong call, exit status 2.
int unlesbar(const std::string&) {
    return 2;
}

// True when both names lead to one existing file: the same path written
// differently, a symbolic or a hard link (same device and inode). A name that
// leads to no file is no other one's file (a missing data set is reported when
// it is read).
bool istDieselbeDatei(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string alleCodes() {
    std::string t;
    for (const auto& c : fravo::darstellungen())
        t += (t.empty() ? "" : ", ") + std::string(c.code);
    return t;
}

#ifdef FRAVO_MIT_BILDERN
// The picture export with Qt is a module of its own (Bildexport.h), loaded only
// here, so that every other run starts without loading a GUI library. It is
// looked for by absolute path: beside the executable (the build tree), then in the
// library folder of the install, both found from /proc/self/exe; never in the
// working directory or along LD_LIBRARY_PATH. Stays loaded until the end: Qt does
// not like to be unloaded.
// The entry point funktion of the module (kBildexportFunktion, kBerichtFunktion).
void* ladeBildexport(const char* funktion, std::string& fehler) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path programm = fs::read_symlink("/proc/self/exe", ec);
    if (ec || !programm.is_absolute()) {
        fehler = "Der Ordner des Programms ist nicht bekannt (/proc/self/exe fehlt).";
        return nullptr;
    }
    std::string gesucht;
    for (const fs::path& ordner : fravo::modulordnerKandidaten(programm.parent_path())) {
        const fs::path modul = ordner / fravo::kBildexportModul;
        if (!fs::is_regular_file(modul, ec)) {
            gesucht += (gesucht.empty() ? "" : ", ") + modul.string();
            continue;
        }
        void* h = dlopen(modul.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* grund = dlerror();
            fehler = "Der Bildexport " + modul.string() + " lässt sich nicht laden" +
                     (grund ? std::string(" (") + grund + ")." : std::string("."));
            return nullptr;
        }
        if (void* f = dlsym(h, funktion)) return f;
        fehler = "Der Bildexport " + modul.string() + " ist unvollständig (" + funktion + " fehlt).";
        return nullptr;
    }
    fehler = "Der Bildexport " + std::string(fravo::kBildexportModul) + " fehlt (gesucht: " + gesucht + ").";
    return nullptr;
}
#endif

// Which numbers --last takes for the buckling drawings (at least one action combination).
std::string lastFuerKnicken(const fravo::Systemdaten& sy) {
    using fravo::Lastsituation;
    const Lastsituation erste = Lastsituation::ekII(1), letzte = Lastsituation::ekII(sy.anzEinwKomb);
    // --last counts the load situations from 1, as the box lists them
    const auto nummer = [&](Lastsituation s) {
        return std::to_string(fravo::spalte(sy, s) + 1) + " (" + s.kuerzel() + ")";
    };
    const std::string t =
        "Geben Sie mit --last die Nummer einer Einwirkungskombination nach Theorie II. Ordnung an: ";
    if (letzte == erste) return t + nummer(erste) + ".";
    return t + nummer(erste) + " bis " + nummer(letzte) + ".";
}

// The options of --bild, as given (numbers still 1-based where the user counts).
struct Bildaufruf {
    std::string code;
    std::string bilddatei;
    std::map<std::string, std::string> werte; // --last, --stab, --kg, --vg, --skala, --format
};

int zeichneBild(const Bildaufruf& b, const std::string& datei) {
    const bool json = endetAuf(b.bilddatei, ".json");
#ifndef FRAVO_MIT_BILDERN
    if (!json) {
        std::cerr << "fravo-batch: Diese Version wurde ohne Qt gebaut (FRAVO_GUI=OFF) und kann keine Bilder "
                     "zeichnen (nur die Anzeigeliste als .json).\n";
        return 2;
    }
#endif
    const fravo::Darstellung* code = fravo::sucheDarstellung(b.code);
    if (!code)
        return auswahlfehler("Unbekannter Darstellungscode \"" + b.code + "\".",
                             "Mögliche Codes: " + alleCodes());

    // Numbers first: a malformed value is a wrong call, not a selection.
    std::map<std::string, int> zahl;
    int breite = 800, hoehe = 480; // the standard figure, 10 x 6 inches at 80 dpi
    if (auto it = b.werte.find("--groesse"); it != b.werte.end()) {
        const auto g = groesse(it->second);
        if (!g)
            return aufruffehler("Die Option --groesse erwartet BREITExHOEHE in Pixeln, nicht \"" +
                                it->second + "\".");
        std::tie(breite, hoehe) = *g;
        if (breite < 200 || hoehe < 120 || breite > 3840 || hoehe > 2160)
            return auswahlfehler("Unmögliche Auswahl: Die Bildgröße " + it->second + " gibt es nicht.",
                                 "Möglich ist 200x120 bis 3840x2160 Pixel.");
    }
    for (const auto& [option, text] : b.werte) {
        if (option == "--format" || option == "--groesse") continue;
        const auto z = ganzzahl(text);
        if (!z)
            return aufruffehler("Die Option " + option + " erwartet eine ganze Zahl, nicht \"" + text +
                                "\".");
        zahl[option] = *z;
    }

    const auto text = leseDatei(datei);
    if (!text) return unlesbar(datei);

    StderrMeldungen meldungen;
    std::unique_ptr<fravo::Datensatz> d;
    try {
        d = fravo::pruefeEingabedaten(*text, meldungen);
    } catch (const fravo::Umgebungsfehler&) {
        return 2;
    } catch (const fravo::Eingabeabbruch&) {
        return 1;
    }
    const fravo::Systemdaten& sy = d->syst;

    fravo::Anzeige a;
    a.auswahl = code->code;
    if (code->sliderVorgabe >= 0) a.slider = code->sliderVorgabe;
    if (code->formatVorgabe >= 0) a.formatIndex = code->formatVorgabe;

    const auto bereich = [&](const char* option, int min, int max,
                             const std::string& was) -> std::optional<int> {
        auto it = zahl.find(option);
        if (it == zahl.end()) return std::nullopt;
        if (it->second < min || it->second > max)
            throw fravo::Eingabeabbruch(
                "Unmögliche Auswahl: " + was + " " + std::to_string(it->second) + " gibt es nicht.",
                "Möglich ist " + std::to_string(min) + " bis " + std::to_string(max) + ".");
        return it->second;
    };
    try {
        if (auto v = bereich("--stab", 1, sy.anzStaebe, "Stab")) a.stab = *v - 1;
        if (auto v = bereich("--last", 1, fravo::anzLastsituationen(sy), "Lastsituation"))
            a.last = fravo::lastsituation(sy, *v - 1);
        if (auto v = bereich("--kg", 1, 5, "Schnittgröße")) a.kg = *v - 1;
        if (auto v = bereich("--vg", 1, 3, "Verformungsgröße")) a.vg = *v - 1;
        if (auto v = bereich("--skala", fravo::kSliderMin, fravo::kSliderMax, "Schiebereglerwert"))
            a.slider = *v;
    } catch (const fravo::Eingabeabbruch& e) {
        return auswahlfehler(e.text, e.info);
    }
    if (auto it = b.werte.find("--format"); it != b.werte.end()) {
        const int i = fravo::formatIndex(it->second);
        if (i < 0)
            return auswahlfehler("Unmögliche Auswahl: Das Grafikformat \"" + it->second + "\" gibt es nicht.",
                                 "Möglich sind 1/3, 1/2, 2/3, 1/1, 3/2, 2/1 und 3/1.");
        // The matrix drawing always uses 1/1, as in the window.
        if (code->formatVorgabe < 0) a.formatIndex = i;
    }

    std::optional<fravo::Ergebnis> ergebnis;
    if (code->brauchtErgebnisse) {
        try {
            ergebnis = fravo::berechne(*d, meldungen);
            if (!ergebnis->vollstaendig) return 1;
        } catch (const fravo::Eingabeabbruch&) {
            return 1;
        }
    }

    // Without --skala the scale fits the values, as the menu presets it.
    if (zahl.find("--skala") == zahl.end() && code->sliderVorgabe >= 0)
        a.slider = fravo::passenderSliderwert(a.auswahl, *d, ergebnis ? &*ergebnis : nullptr, a);

    fravo::Zeichnung z = fravo::zeichneAuswahl(a.auswahl, d.get(), ergebnis ? &*ergebnis : nullptr, a);
    if (z.warnung) {
        // The buckling drawings ask the window's user to pick a combination in
        // the combo box; here the combination is the number given with --last.
        const std::string tx2 = code->nurZweiteOrdnung && sy.anzEinwKomb > 0 && !a.last.istZweiteOrdnung()
                                    ? lastFuerKnicken(sy)
                                    : z.warnung->tx2;
        meldungen.eingabefehler(z.warnung->tx1, tx2, false);
        return 1;
    }
    if (!z.szene)
        return auswahlfehler("Die Darstellung \"" + b.code + "\" (" + fravo::menuetext(*code) +
                                 ") kann für diese Auswahl nicht gezeichnet werden.",
                             "Sie braucht eine passende Lastsituation und einen vorhandenen Stab.");

    // a drawing with nothing to show for this selection says so
    if (!z.szene->hinweis.empty()) meldungen.infos(z.szene->hinweis, "Das Bild zeigt nur das System.");

#ifdef FRAVO_MIT_BILDERN
    // Pictures, and the display list laid out with the fonts the pictures are
    // drawn with, come from the picture export.
    std::string ladefehler;
    const auto exportiere =
        reinterpret_cast<FravoBildexport>(ladeBildexport(fravo::kBildexportFunktion, ladefehler));
    if (!exportiere) {
        std::cerr << "fravo-batch: Das Bild " << b.bilddatei << " kann nicht gezeichnet werden. "
                  << ladefehler << "\n";
        return 2;
    }
    if (const char* fehler =
            exportiere(fravo::kBildexportVersion, &*z.szene, b.bilddatei.c_str(), breite, hoehe)) {
        if (json)
            std::cerr << "fravo-batch: " << fehler << "\n";
        else
            std::cerr << "fravo-batch: Das Bild " << b.bilddatei << " konnte nicht gespeichert werden. "
                      << fehler << "\n";
        return 2;
    }
#else
    // the display list with its labels laid out for the picture's size, their
    // widths estimated: this build has no fonts to measure them with
    const double f = std::max(1.0, std::min(breite / 800.0, hoehe / 480.0));
    fravo::ordneBeschriftungenAn(*z.szene, breite / f, hoehe / f);
    std::string fehler;
    if (!fravo::schreibeSzeneJson(*z.szene, b.bilddatei, &fehler)) {
        std::cerr << "fravo-batch: " << fehler << "\n";
        return 2;
    }
#endif
    // The window shows this text in its "Stabinformation" box.
    if (!z.stabinformation.empty()) std::cout << z.stabinformation;
    return mitGeprueftemStdout(0);
}

// --uebung ANTWORTEN DATEI: the answers marked against the calculated values;
// exit status 0 when every question is answered right, 1 otherwise.
int bewerteUebung(const std::string& antwortdatei, const std::string& datei) {
    const auto text = leseDatei(datei);
    if (!text) return unlesbar(datei);
    const auto antworten = leseDatei(antwortdatei);
    if (!antworten) return unlesbar(antwortdatei);
    StderrMeldungen meldungen;
    try {
        const auto d = fravo::pruefeEingabedaten(*text, meldungen);
        if (d->fragen.empty()) {
            StderrMeldungen::schreibe(
                "Fehlermeldung:", "Der Datensatz " + datei + " enthält keine Übungsfragen.",
                "Übungsfragen stehen vor SYST: als Zeilen „FRAGE: LF1 My Stab 2 x=3.0“.");
            return 1;
        }
        const fravo::Ergebnis e = fravo::berechne(*d, meldungen);
        const fravo::Uebungsauswertung a = fravo::werteUebungAus(*d, e, fravo::leseAntwortdatei(*antworten));
        std::cout << "Übung " << datei << ", Antworten " << antwortdatei << "\n\n" << a.tabelle;
        return mitGeprueftemStdout(a.richtig == a.gesamt ? 0 : 1);
    } catch (const fravo::Umgebungsfehler&) {
        return 2;
    } catch (const fravo::Eingabeabbruch&) {
        return 1;
    } catch (const std::bad_alloc&) {
        fravo::meldeSpeichermangel(meldungen);
        return 1;
    }
}

// --bericht BERICHT.pdf [--uebung ANTWORTEN] DATEI: the report of the calculation
// as a PDF file, drawn by the picture export; with answers their marks.
int schreibeBericht(const std::string& berichtdatei, const std::string& datei,
                    const std::optional<std::string>& antwortdatei) {
#ifndef FRAVO_MIT_BILDERN
    (void)berichtdatei;
    (void)datei;
    (void)antwortdatei;
    std::cerr << "fravo-batch: Diese Version wurde ohne Qt gebaut (FRAVO_GUI=OFF) und kann keinen Bericht "
                 "schreiben.\n";
    return 2;
#else
    const auto text = leseDatei(datei);
    if (!text) return unlesbar(datei);
    std::optional<std::string> antworten;
    if (antwortdatei) {
        antworten = leseDatei(*antwortdatei);
        if (!antworten) return unlesbar(*antwortdatei);
    }
    StderrMeldungen meldungen;
    std::optional<fravo::Bericht> bericht;
    try {
        const auto d = fravo::pruefeEingabedaten(*text, meldungen);
        const fravo::Ergebnis e = fravo::berechne(*d, meldungen);
        if (!e.vollstaendig) return 1;
        bericht = fravo::baueBericht(*d, e, std::filesystem::path(datei).filename().string(),
                                     antworten ? &*antworten : nullptr);
    } catch (const fravo::Umgebungsfehler&) {
        return 2;
    } catch (const fravo::Eingabeabbruch&) {
        return 1;
    } catch (const std::bad_alloc&) {
        fravo::meldeSpeichermangel(meldungen);
        return 1;
    }
    std::string ladefehler;
    const auto schreibe = reinterpret_cast<FravoBericht>(ladeBildexport(fravo::kBerichtFunktion, ladefehler));
    if (!schreibe) {
        std::cerr << "fravo-batch: Der Bericht " << berichtdatei << " kann nicht geschrieben werden. "
                  << ladefehler << "\n";
        return 2;
    }
    if (const char* fehler = schreibe(fravo::kBildexportVersion, &*bericht, berichtdatei.c_str())) {
        std::cerr << "fravo-batch: Der Bericht " << berichtdatei << " konnte nicht gespeichert werden. "
                  << fehler << "\n";
        return 2;
    }
    return 0;
#endif
}

// --uebersicht DATEI: the result overview of the calculation instead of the
// protocol; exit status as for the protocol.
int schreibeUebersicht(const std::string& text) {
    StderrMeldungen meldungen;
    try {
        const auto d = fravo::pruefeEingabedaten(text, meldungen);
        const fravo::Ergebnis e = fravo::berechne(*d, meldungen);
        if (!e.vollstaendig) return 1;
        std::cout << fravo::schreibeErgebnisuebersicht(*d, e).text();
        return mitGeprueftemStdout(0);
    } catch (const fravo::Umgebungsfehler&) {
        return 2;
    } catch (const fravo::Eingabeabbruch&) {
        return 1;
    } catch (const std::bad_alloc&) {
        fravo::meldeSpeichermangel(meldungen);
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    fravo::heapInGrossenSeiten();
    // The protocol of a large system is tens of megabytes: into a file or a pipe
    // it goes in blocks of 1 MB (a few hundred system calls instead of thousands).
    static char ausgabepuffer[std::size_t{1} << 20];
    if (!isatty(STDOUT_FILENO)) std::setvbuf(stdout, ausgabepuffer, _IOFBF, sizeof ausgabepuffer);
    std::vector<std::string> args(argv + 1, argv + argc);
    bool nurPruefen = false;
    bool knicklasten = false;
    bool verifikation = false;
    bool uebersicht = false;
    std::optional<std::string> bericht; // the PDF file of --bericht
    std::optional<std::string> pfad;      // folder of the verification examples
    std::optional<std::string> antworten; // the answer file of --uebung
    std::optional<Bildaufruf> bild;
    std::map<std::string, std::string> werte;
    std::string bilddatei;
    std::string datei;
    static const char* kWertoptionen[] = {"--last",  "--stab",   "--kg",      "--vg",
                                          "--skala", "--format", "--groesse", "--datei"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool wertoption = false;
        for (const char* o : kWertoptionen)
            wertoption = wertoption || a == o;
        if (a == "--nur-pruefen")
            nurPruefen = true;
        else if (a == "--knicklasten")
            knicklasten = true;
        else if (a == "--verifikation")
            verifikation = true;
        else if (a == "--uebersicht")
            uebersicht = true;
        else if (a == "--bericht") {
            if (i + 1 >= args.size()) return aufruffehler("Die Option --bericht erwartet die PDF-Datei.");
            bericht = args[++i];
        }        else if (a == "--uebung") {
            if (i + 1 >= args.size()) return aufruffehler("Die Option --uebung erwartet die Antwortdatei.");
            antworten = args[++i];
        } else if (a == "--pfad") {
            if (i + 1 >= args.size()) return aufruffehler("Die Option --pfad erwartet einen Ordner.");
            pfad = args[++i];
        } else if (a == "-h" || a == "--hilfe" || a == "--help")
            return mitGeprueftemStdout(hilfe());
        else if (a == "--version")
            return fravo::gebeVersionAus("fravo-batch");
        else if (a == "--bild" || wertoption) {
            if (i + 1 >= args.size()) return aufruffehler("Die Option " + a + " erwartet einen Wert.");
            const std::string& wert = args[++i];
            if (a == "--bild") {
                if (bild) return aufruffehler("nur ein --bild erwartet");
                bild = Bildaufruf{wert, {}, {}};
            } else if (a == "--datei")
                bilddatei = wert;
            else
                werte[a] = wert;
        } else if (!a.empty() && a[0] == '-')
            return aufruffehler("unbekannte Option " + a);
        else if (datei.empty())
            datei = a;
        else
            return aufruffehler("nur eine Datei erwartet");
    }
    if (pfad && !verifikation) return aufruffehler("Die Option --pfad gehört zu --verifikation.");
    if (verifikation) {
        if (!datei.empty() || nurPruefen || knicklasten || uebersicht || bericht || bild || !werte.empty() ||
            !bilddatei.empty())
            return aufruffehler("--verifikation wird ohne Datei und ohne weitere Optionen (außer --pfad) "
                                "aufgerufen.");
        // The examples 11 to 14 from inputs/ beside the program, as the window
        // reads them, or from the folder given. Exit status 1 when a
        // deviation exceeds its tolerance or an example fails, 2 when an example
        // cannot be read.
        StderrMeldungen meldungen;
        const fravo::Verifikation v = fravo::verifiziere(
            pfad.value_or((fravo::datenordner(fravo::programmordner(argv[0])) / "inputs").string()),
            meldungen);
        std::cout << fravo::verifikationstabelle(v);
        return mitGeprueftemStdout(v.lesefehler ? 2 : v.bestanden() ? 0 : 1);
    }
    if (datei.empty()) return aufruffehler("keine Datei angegeben");
    if (!bild && (!werte.empty() || !bilddatei.empty()))
        return aufruffehler(
            "Die Optionen --last, --stab, --kg, --vg, --skala, --format, --groesse und --datei gehören zu "
            "--bild.");
    if (nurPruefen && knicklasten)
        return aufruffehler("--nur-pruefen und --knicklasten schließen einander aus.");
    if (uebersicht && (nurPruefen || knicklasten || bild || antworten || bericht))
        return aufruffehler(
            "--uebersicht steht ohne --nur-pruefen, --knicklasten, --bild, --bericht und --uebung.");
    if (bericht) {
        if (nurPruefen || knicklasten || bild)
            return aufruffehler("--bericht steht ohne --nur-pruefen, --knicklasten und --bild.");
        // written through a temporary file, the report would replace the data set
        if (istDieselbeDatei(*bericht, datei) || (antworten && istDieselbeDatei(*bericht, *antworten))) {
            std::cerr << "fravo-batch: Der Bericht " << *bericht
                      << " ist eine der gelesenen Dateien und würde sie ersetzen. Wählen Sie einen anderen "
                         "Namen.\n";
            return 2;
        }
        try {
            return schreibeBericht(*bericht, datei, antworten);
        } catch (const std::bad_alloc&) {
            StderrMeldungen meldungen;
            fravo::meldeSpeichermangel(meldungen);
            return 1;
        }
    }
    if (bild) {
        if (knicklasten) return aufruffehler("--knicklasten und --bild schließen einander aus.");
        if (nurPruefen) return aufruffehler("--nur-pruefen und --bild schließen einander aus.");
        if (bilddatei.empty()) return aufruffehler("--bild braucht --datei BILD.png.");
        // written through a temporary file, the picture would replace the data set
        if (istDieselbeDatei(bilddatei, datei)) {
            std::cerr << "fravo-batch: Das Bild " << bilddatei << " ist der Datensatz " << datei
                      << " selbst und würde ihn ersetzen. Wählen Sie mit --datei einen anderen Namen.\n";
            return 2;
        }
        bild->bilddatei = bilddatei;
        bild->werte = werte;
        try {
            return zeichneBild(*bild, datei);
        } catch (const std::bad_alloc&) {
            StderrMeldungen meldungen;
            fravo::meldeSpeichermangel(meldungen);
            return 1;
        }
    }

    if (antworten) {
        if (nurPruefen || knicklasten)
            return aufruffehler("--uebung steht ohne --nur-pruefen und --knicklasten.");
        return bewerteUebung(*antworten, datei);
    }

    const auto text = leseDatei(datei);
    if (!text) return unlesbar(datei);
    if (uebersicht) return schreibeUebersicht(*text);

    // The protocol goes to stdout as it grows; after it, with --knicklasten, one
    // line per action combination with its buckling load factor.
    StderrMeldungen meldungen;
    fravo::StreamProtokoll protokoll(std::cout);
    int status = 0;
    std::string knickzeilen;
    try {
        auto datensatz = fravo::pruefeEingabedaten(*text, meldungen);
        fravo::gebeEingabedatenAus(*datensatz, protokoll);
        if (!nurPruefen) {
            const fravo::Ergebnis e = fravo::berechne(*datensatz, meldungen);
            fravo::schreibeProtokoll(*datensatz, e, protokoll);
            // a run stopped by an unstable system is no success: its protocol is cut short
            if (!e.vollstaendig)
                status = 1;
            else if (knicklasten)
                knickzeilen = fravo::knicklastenZeilen(e);
        }
    } catch (const fravo::Umgebungsfehler&) {
        status = 2; // the check could not run: not an input error
    } catch (const fravo::Eingabeabbruch&) {
        status = 1;
    } catch (const std::bad_alloc&) {
        fravo::meldeSpeichermangel(meldungen);
        status = 1;
    }
    if (!protokoll.leer()) std::cout << '\n';
    std::cout << knickzeilen;
    return mitGeprueftemStdout(status);
}
