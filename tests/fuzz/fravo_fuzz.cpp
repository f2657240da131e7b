// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: one input is one data-set file (decoded as the programs
// decode it), taken through everything a user can do with it in the window: check with echo, every drawing
// before the calculation, the element data listing, the calculation, the buckling lines and every drawing
// afterwards, for a few bars and load situations; each drawing at the scale the
// menu presets for it, with the note on the scale, and the first one of every
// code laid out with its labels and written as the display list (JSON), as
// `fravo-batch --bild` does.
//
// An input error is the ordinary end of a command (Eingabeabbruch), never a
// finding. A finding is anything else that leaves the program: a crash, an
// uncaught exception, a sanitizer report, a leak, a timeout or a huge allocation.
//
// Reproduce a finding with the fuzzer binary and the file as its only argument;
// the file is also a data set that fravo-batch reads as it stands.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "analysis/Berechnung.h"
#include "graphics/Anzeige.h"
#include "graphics/Beschriftungslayout.h"
#include "graphics/Darstellungen.h"
#include "graphics/Massstabwahl.h"
#include "graphics/SzeneJson.h"
#include "graphics/Treffer.h"
#include "graphics/Zeichnungen.h"
#include "input/Meldungen.h"
#include "input/Textkodierung.h"
#include "protocol/Durchlauf.h"
#include "protocol/Protokoll.h"
#include "tests/fuzz/FuzzHilfen.h"

namespace {

using namespace fravo;

using fuzz::MerkendeMeldungen;
using fuzz::ZaehlendesProtokoll;

// The selections a user can reach: the first situation of every kind, the last
// one, and one past the end. The window fills its boxes only at the first check
// after a reset, so after a check of a larger data set they still offer bars and
// load situations that the current one does not have; "Stab 1" and "LF 1" are
// always there.
std::set<int> auswahlen(std::initializer_list<int> anfaenge, int anzahl) {
    std::set<int> r{0};
    for (int a : anfaenge)
        if (a >= 0 && a < anzahl) r.insert(a);
    if (anzahl > 0) r.insert(anzahl - 1);
    r.insert(anzahl);
    return r;
}

// A large system (more than 30 bars) is drawn for fewer selections: each
// drawing of it costs as much as dozens of a small one, and an input must stay
// well inside the fuzzer's time limit.
constexpr int kGrossAbStaeben = 31;

void zeichneAlles(const Datensatz& d, const Ergebnis* e) {
    const Systemdaten& sy = d.syst;
    const int nLF = sy.anzLastfaelle, nLK = sy.anzLastkomb, nEL = sy.anzELinien, nEK = sy.anzEinwKomb;
    const bool gross = sy.anzStaebe >= kGrossAbStaeben;
    // a large one: the first load case, the first second-order state, the last
    // situation and one past it
    const std::set<int> lasten =
        gross ? auswahlen({nLF + nLK + nEL + nEK}, anzLastsituationen(sy))
              : auswahlen({nLF, nLF + nLK, nLF + nLK + nEL, nLF + nLK + nEL + nEK}, anzLastsituationen(sy));
    const std::set<int> staebe = auswahlen({}, sy.anzStaebe);
    const std::set<int> einer{0};
    const int nKg = gross ? 1 : 5, nVg = gross ? 1 : 3;

    for (const Darstellung& c : darstellungen()) {
        Anzeige a;
        a.auswahl = c.code;
        if (c.sliderVorgabe >= 0) a.slider = c.sliderVorgabe;
        if (c.formatVorgabe >= 0) a.formatIndex = c.formatVorgabe;
        bool ausgelegt = false;
        for (int last : c.steuerung.last ? lasten : einer)
            for (int stab : c.steuerung.stab ? staebe : einer)
                for (int kg = 0; kg < (c.steuerung.kg ? nKg : 1); ++kg)
                    for (int vg = 0; vg < (c.steuerung.vg ? nVg : 1); ++vg) {
                        a.last = lastsituation(sy, last);
                        a.stab = stab;
                        a.kg = kg;
                        a.vg = vg;
                        if (c.sliderVorgabe >= 0) {
                            a.slider = passenderSliderwert(a.auswahl, d, e, a);
                            if (a.slider < kSliderMin || a.slider > kSliderMax) __builtin_trap();
                            (void)massstabHinweis(a.auswahl, d, e, a);
                        }
                        Zeichnung z = zeichneAuswahl(a.auswahl, &d, e, a);
                        if (z.szene && !ausgelegt) {
                            ausgelegt = true;
                            ordneBeschriftungenAn(*z.szene, 800, 480);
                            (void)szeneAlsJson(*z.szene);
                            const Ansicht v = inhaltsumgebung(*z.szene);
                            (void)sucheTreffer(*z.szene, 0.5 * (v.minX + v.maxX), 0.5 * (v.minZ + v.maxZ),
                                               0.05 * (v.maxX - v.minX));
                        }
                    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text =
        dekodiereDatensatz(std::string_view(reinterpret_cast<const char*>(daten), groesse)).text;
    MerkendeMeldungen m;
    ZaehlendesProtokoll p;

    Durchlaufoptionen pruefen;
    pruefen.art = Durchlaufart::Pruefen;
    Durchlauf pruefung(&p, m, pruefen);
    try {
        pruefung.fuehreAus(text);
    } catch (const Eingabeabbruch&) {
        return 0;
    }
    const std::shared_ptr<const Datensatz>& d = pruefung.daten();
    // The reader has its own target (fravo_fuzz_lesen.cpp); here the time goes
    // to the calculation and the drawings. Every size of system the reader takes
    // (up to 99 bars) is calculated and drawn, a large one for fewer selections.
    // Only many action combinations (each one a second-order iteration and a
    // buckling scan) or load situations would take longer than an input may.
    const Systemdaten& sy = d->syst;
    if (sy.anzEinwKomb > 10 || sy.anzLastfaelle + sy.anzLastkomb + sy.anzELinien > 40) return 0;
    zeichneAlles(*d, nullptr);

    // "&Elementdaten" and then "Berechnung des &Systems" on the same data set,
    // as the window runs them one after the other.
    Durchlaufoptionen elementdaten;
    elementdaten.art = Durchlaufart::Elementdaten;
    try {
        Durchlauf(&p, m, elementdaten).fuehreAus(d);
    } catch (const Eingabeabbruch&) {
    }
    Durchlauf rechnung(&p, m);
    try {
        rechnung.fuehreAus(d);
        if (rechnung.ergebnis()->vollstaendig) (void)knicklastenZeilen(*rechnung.ergebnis());
    } catch (const Eingabeabbruch&) {
    }
    const Ergebnis* e = rechnung.ergebnis().get();
    zeichneAlles(*d, e && e->vollstaendig ? e : nullptr);
    return 0;
}
