// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark: check with echo + calculation + the whole protocol written to
// /dev/null, for the largest first-order data set or, with --zweite-ordnung,
// the largest second-order one. Prints every run and the median.
// Usage: fravo-benchmark [RUNS] [--zweite-ordnung]
//        fravo-benchmark --gross [ORDNER]
//        fravo-benchmark --beispiele ORDNER
// --gross times both large data sets (check, calculation and protocol to a
// temporary file; CPU time of the process, median of 5) and then the examples
// of ORDNER (by default the examples beside the program).
// The second form times, for each example BeispielN.txt of the folder, check +
// calculation + one result drawing as a display list (what "Automatisch
// berechnen" does after a keystroke) and prints the median of 21 runs.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Grossdatensatz.h"
#include "Version.h"
#include "analysis/Ergebnis.h"
#include "app/Programmordner.h"
#include "base/Speicher.h"
#include "graphics/Zeichnungen.h"
#include "input/Meldungen.h"
#include "protocol/Durchlauf.h"
#include "protocol/Protokoll.h"

namespace {

class NullProtokoll : public fravo::Protokoll {
  public:
    void anhaengen(const std::string&) override {}
};

class StilleMeldungen : public fravo::Meldungen {
  public:
    int anzahl = 0;
    void eingabefehler(const std::string&, const std::string&, bool) override { ++anzahl; }
    void infos(const std::string&, const std::string&) override { ++anzahl; }
};

// Writes every block straight to the file, with the line breaks the protocol
// pane would put between blocks: the same text without holding half a
// gigabyte in one string (whose regrowth costs more than all the rest).
class DateiProtokoll : public fravo::Protokoll {
  public:
    // in blocks of 1 MB, as the batch tool writes into a file (one file is
    // open at a time, so they share the buffer)
    explicit DateiProtokoll(std::FILE* f) : f_(f) {
        static char puffer[std::size_t{1} << 20];
        std::setvbuf(f_, puffer, _IOFBF, sizeof puffer);
    }
    void anhaengen(const std::string& block) override {
        if (!leer_) {
            std::fputc('\n', f_);
            ++laenge;
        }
        std::fwrite(block.data(), 1, block.size(), f_);
        laenge += block.size();
        leer_ = false;
    }
    std::size_t laenge = 0;

  private:
    std::FILE* f_;
    bool leer_ = true;
};

} // namespace

int beispiele(const std::string& ordner) {
    for (int n = 0;; ++n) {
        const std::string pfad = ordner + "/Beispiel" + std::to_string(n) + ".txt";
        std::FILE* f = std::fopen(pfad.c_str(), "rb");
        if (!f && n == 0) continue; // the examples may start at 1
        if (!f) return n > 1 ? 0 : 1;
        std::string text;
        char puffer[4096];
        for (std::size_t k; (k = std::fread(puffer, 1, sizeof puffer, f)) > 0;)
            text.append(puffer, k);
        std::fclose(f);
        std::vector<double> zeiten;
        for (int i = 0; i < 21; ++i) {
            const auto start = std::chrono::steady_clock::now();
            StilleMeldungen m;
            NullProtokoll p;
            // the protocol is formatted as in the window, only not kept
            fravo::Durchlaufoptionen o;
            o.echo = false;
            fravo::Durchlauf lauf(&p, m, o);
            lauf.fuehreAus(text);
            fravo::Anzeige a;
            a.auswahl = "SGS";
            a.kg = 2;
            const fravo::Zeichnung z =
                fravo::zeichneAuswahl("SGS", lauf.daten().get(), lauf.ergebnis().get(), a);
            zeiten.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (!z.szene) std::printf("Beispiel%d: keine Zeichnung\n", n);
        }
        std::sort(zeiten.begin(), zeiten.end());
        std::printf("Beispiel%d: Median %.1f ms\n", n, 1e3 * zeiten[zeiten.size() / 2]);
    }
}

double cpuSekunden() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    auto s = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return s(r.ru_utime) + s(r.ru_stime);
}

// Check, calculation and protocol of a large data set into a temporary file,
// five times: the median CPU and wall times.
bool grosserDatensatz(const char* name, const std::string& text) {
    std::vector<double> cpu, wand;
    std::size_t laenge = 0;
    for (int i = 0; i < 5; ++i) {
        std::FILE* aus = std::tmpfile();
        if (!aus) {
            std::cerr << "Keine temporäre Datei für das Protokoll.\n";
            return false;
        }
        const double c0 = cpuSekunden();
        const auto w0 = std::chrono::steady_clock::now();
        StilleMeldungen m;
        DateiProtokoll p(aus);
        fravo::Durchlauf lauf(&p, m);
        lauf.fuehreAus(text);
        const fravo::Ergebnis& e = *lauf.ergebnis();
        std::fflush(aus);
        cpu.push_back(cpuSekunden() - c0);
        wand.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count());
        std::fclose(aus);
        laenge = p.laenge;
        if (!e.vollstaendig) {
            std::cerr << "Berechnung nicht erfolgreich\n";
            return false;
        }
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(wand.begin(), wand.end());
    std::printf("%-34s CPU %6.3f s, Uhr %6.3f s (Median von 5), Protokoll %.1f MB\n", name, cpu[2], wand[2],
                static_cast<double>(laenge) / 1e6);
    return true;
}

int gross(int argc, char** argv) {
    if (!grosserDatensatz("Größter Datensatz I. Ordnung:", fravo::bench::grossdatensatz()) ||
        !grosserDatensatz("Größter Datensatz II. Ordnung:", fravo::bench::grossdatensatzII()))
        return 1;
    const std::string ordner = argc >= 3
                                   ? std::string(argv[2])
                                   : (fravo::datenordner(fravo::programmordner(argv[0])) / "inputs").string();
    std::printf("\nBeispiele in %s (Prüfung, Berechnung, Protokoll und SGS; Median von 21):\n",
                ordner.c_str());
    return beispiele(ordner);
}

int main(int argc, char** argv) {
    // the memory set-up of the batch tool, so that the times are those of its runs
    fravo::heapInGrossenSeiten();
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--version")
            return fravo::gebeVersionAus("fravo-benchmark");
        else if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::cout << "Aufruf: fravo-benchmark [--zweite-ordnung] [LAEUFE]\n"
                         "        fravo-benchmark --gross [ORDNER]\n"
                         "        fravo-benchmark --beispiele ORDNER\n"
                         "        fravo-benchmark --help | --version\n\n"
                         "Misst Prüfung, Berechnung und Protokoll des größten Datensatzes (Median von\n"
                         "LAEUFE Läufen, Vorgabe 7), mit --gross beide großen Datensätze (CPU-Zeit,\n"
                         "Protokoll in eine temporäre Datei, Median von 5) und danach die Beispiele,\n"
                         "oder die Zeichnungen der Beispiele in ORDNER.\n";
            return 0;
        }
    if (argc == 3 && std::string(argv[1]) == "--beispiele") return beispiele(argv[2]);
    if (argc >= 2 && std::string(argv[1]) == "--gross") return gross(argc, argv);
    int laeufe = 7;
    bool zweite = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--zweite-ordnung")
            zweite = true;
        else
            laeufe = std::max(1, std::atoi(argv[i]));
    }
    const std::string text = zweite ? fravo::bench::grossdatensatzII() : fravo::bench::grossdatensatz();
    std::vector<double> zeiten;
    std::size_t laenge = 0;
    for (int i = 0; i < laeufe; ++i) {
        const auto start = std::chrono::steady_clock::now();
        StilleMeldungen m;
        std::FILE* aus = std::fopen("/dev/null", "wb");
        DateiProtokoll p(aus);
        fravo::Durchlauf lauf(&p, m);
        lauf.fuehreAus(text);
        if (!lauf.ergebnis()->vollstaendig) {
            std::cerr << "Berechnung nicht erfolgreich\n";
            return 1;
        }
        std::fclose(aus);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        zeiten.push_back(s);
        laenge = p.laenge;
        std::printf("Lauf %d: %.3f s (%d Meldungen)\n", i + 1, s, m.anzahl);
    }
    std::sort(zeiten.begin(), zeiten.end());
    std::printf("Protokoll: %.1f MB\nMedian: %.3f s\n", laenge / 1e6, zeiten[zeiten.size() / 2]);
    return 0;
}
