// Benchmark: check with echo + first-order calculation + the whole protocol
// written to /dev/null, for the largest first-order data set. Prints every run
// and the median. Usage: fravo-benchmark [RUNS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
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

} // namespace

int main(int argc, char** argv) {
    const int laeufe = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string text = fravo::bench::grossdatensatz();
    std::vector<double> zeiten;
    std::size_t laenge = 0;
    for (int i = 0; i < laeufe; ++i) {
        const auto start = std::chrono::steady_clock::now();
        StilleMeldungen m;
        fravo::TextProtokoll p;
        auto d = fravo::pruefeEingabedaten(text, m, &p, "ZEMRA_bench.tmp");
        if (!fravo::berechneSystem(*d, p, m)) {
            std::cerr << "Berechnung nicht erfolgreich\n";
            return 1;
        }
        std::FILE* aus = std::fopen("/dev/null", "wb");
        std::fwrite(p.text().data(), 1, p.text().size(), aus);
        std::fclose(aus);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        zeiten.push_back(s);
        laenge = p.text().size();
        std::printf("Lauf %d: %.3f s (%d Meldungen)\n", i + 1, s, m.anzahl);
    }
    std::sort(zeiten.begin(), zeiten.end());
    std::printf("Protokoll: %.1f MB\nMedian: %.3f s\n", laenge / 1e6, zeiten[zeiten.size() / 2]);
    return 0;
}
