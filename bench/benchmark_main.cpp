// Benchmark: check with echo + calculation + the whole protocol written to
// /dev/null, for the largest first-order data set or, with --zweite-ordnung,
// the largest second-order one. Prints every run and the median.
// Usage: fravo-benchmark [RUNS] [--zweite-ordnung]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Grossdatensatz.h"
#include "analysis/Berechnung.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"
#include "protocol/Protokoll.h"

namespace {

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
    explicit DateiProtokoll(std::FILE* f) : f_(f) {}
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

int main(int argc, char** argv) {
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
        auto d = fravo::pruefeEingabedaten(text, m, &p, "ZEMRA_bench.tmp");
        if (!fravo::berechne(*d, p, m).vollstaendig) {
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
