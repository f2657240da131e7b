// SPDX-License-Identifier: GPL-3.0-or-later
// fravo-batch: checks (and calculates) a data set without a window and writes the
// protocol to stdout. Messages go to stderr.
//
// With --bild it instead draws one drawing of the "Darstellung" menu, chosen by its
// selection code and the values of the display controls, into an image file.
//
// Exit status: 0 success, 1 input error or impossible selection, 2 wrong call,
// unreadable / unwritable file, or no folder for the check's temporary file.
//
// The command line is read here; the runs are in Protokolllauf.h (protocol and
// result overview), Bilder.h (pictures and the report, through the picture
// export module of Bildexportmodul.h) and Uebungen.h (exercises).

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "Version.h"
#include "analysis/Verifikation.h"
#include "app/Programmordner.h"
#include "base/Speicher.h"
#include "cli/Aufruf.h"
#include "cli/Batchausgabe.h"
#include "cli/Bilder.h"
#include "cli/Protokolllauf.h"
#include "cli/Rechenweglauf.h"
#include "cli/Uebungen.h"
#include "input/Meldungen.h"

using namespace fravo::batch;

int main(int argc, char** argv) {
    fravo::heapInGrossenSeiten();
    // The protocol of a large system is tens of megabytes: into a file or a pipe
    // it goes in blocks of 1 MB (a few hundred system calls instead of thousands).
    static char ausgabepuffer[std::size_t{1} << 20];
    if (!isatty(STDOUT_FILENO)) {
        std::setvbuf(stdout, ausgabepuffer, _IOFBF, sizeof ausgabepuffer);
#ifdef F_SETPIPE_SZ
        // Into a pipe, a pipe of the same size: each block passes in one wake-up
        // of the reader instead of sixteen of the usual 64 KB (a file refuses it,
        // and where the system allows no larger pipe it stays as it is).
        (void)fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
#endif
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    bool nurPruefen = false;
    bool knicklasten = false;
    bool verifikation = false;
    bool uebersicht = false;
    bool rechenweg = false;
    std::optional<std::string> bericht;   // the PDF file of --bericht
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
        else if (a == "--rechenweg")
            rechenweg = true;
        else if (a == "--bericht") {
            if (i + 1 >= args.size()) return aufruffehler("Die Option --bericht erwartet die PDF-Datei.");
            bericht = args[++i];
        } else if (a == "--uebung") {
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
        if (!datei.empty() || nurPruefen || knicklasten || uebersicht || rechenweg || bericht || bild ||
            !werte.empty() || !bilddatei.empty())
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
    if (rechenweg && (uebersicht || nurPruefen || knicklasten || bild || antworten || bericht))
        return aufruffehler("--rechenweg steht ohne --uebersicht, --nur-pruefen, --knicklasten, --bild, "
                            "--bericht und --uebung.");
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
    if (rechenweg) return schreibeRechenweg(*text);
    return schreibeProtokolllauf(*text, nurPruefen, knicklasten);
}
