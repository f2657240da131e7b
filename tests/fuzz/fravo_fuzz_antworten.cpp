// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the answers of an exercise: one input is an answer file
// (decoded as the batch tool decodes a file), marked against the questions of a
// data set with questions, as `fravo-batch --uebung` and the window's Übung pane
// do it. The first byte picks the data set; the rest is the file. Each line is
// also read as the bare value of every question of the data set, so the
// arithmetic and the units are reached without the "ANTWORT:" frame around them.
//
// The data sets are calculated once: the time goes to the answer reader, the
// value parser (sums, products, parentheses, the Unicode minus, units) and the
// marking with its slips.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Ergebnis.h"
#include "analysis/Uebung.h"
#include "input/Datensatzdatei.h"
#include "input/Textkodierung.h"
#include "protocol/Durchlauf.h"
#include "tests/fuzz/FuzzHilfen.h"

namespace {

using namespace fravo;

struct Aufgabe {
    std::shared_ptr<const Datensatz> d;
    std::shared_ptr<const Ergebnis> e;
};

// The examples with questions (a two-span beam; a frame with action
// combinations and buckling), from the source tree.
const std::vector<Aufgabe>& aufgaben() {
    static const std::vector<Aufgabe> alle = [] {
        std::vector<Aufgabe> r;
        for (const char* name : {"Beispiel15.txt", "Beispiel16.txt"}) {
            const Dateiinhalt datei =
                leseDatensatzdatei(std::string(FRAVO_QUELLE) + "/runtime/inputs/" + name);
            if (!datei.ok()) __builtin_trap(); // the fuzzer would test nothing
            fuzz::MerkendeMeldungen m;
            Aufgabe a;
            Durchlauf lauf(nullptr, m);
            lauf.fuehreAus(dekodiereDatensatz(datei.bytes).text);
            a.d = lauf.daten();
            a.e = lauf.ergebnis();
            if (a.d->fragen.empty() || !a.e->vollstaendig) __builtin_trap();
            r.push_back(std::move(a));
        }
        return r;
    }();
    return alle;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse == 0) return 0;
    const auto& alle = aufgaben();
    const Aufgabe& a = alle[daten[0] % alle.size()];
    const std::string text =
        dekodiereDatensatz(std::string_view(reinterpret_cast<const char*>(daten) + 1, groesse - 1)).text;

    const Uebungsauswertung w = werteUebungAus(*a.d, *a.e, leseAntwortdatei(text));
    if (w.richtig < 0 || w.richtig > w.gesamt) __builtin_trap();

    // every line as the value of every question
    std::string_view rest = text;
    for (int zeilen = 0; !rest.empty() && zeilen < 64; ++zeilen) {
        const auto ende = rest.find('\n');
        const std::string_view zeile = rest.substr(0, ende);
        rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 1);
        for (const Uebungsfrage& f : a.d->fragen) {
            std::string fehler;
            (void)leseAntwortwert(zeile, f, fehler);
        }
    }
    return 0;
}
