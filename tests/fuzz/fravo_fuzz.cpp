// libFuzzer target: one input is one data-set file (decoded as the programs
// decode it), taken through everything a user can do with it in the window: check with echo, every drawing
// before the calculation, the element data listing, the calculation, the buckling lines and every drawing
// afterwards, for a few bars and load situations.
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
#include "graphics/Zeichnungen.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"
#include "input/Textkodierung.h"
#include "protocol/Eingabeecho.h"
#include "protocol/Protokoll.h"
#include "protocol/Rechenprotokoll.h"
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

void zeichneAlles(const Datensatz& d, const Ergebnis* e) {
    const Systemdaten& sy = d.syst;
    const int nLF = sy.anzLastfaelle, nLK = sy.anzLastkomb, nEL = sy.anzELinien, nEK = sy.anzEinwKomb;
    const std::set<int> lasten =
        auswahlen({nLF, nLF + nLK, nLF + nLK + nEL, nLF + nLK + nEL + nEK}, anzLastsituationen(sy));
    const std::set<int> staebe = auswahlen({}, sy.anzStaebe);
    const std::set<int> einer{0};

    for (const Auswahlcode& c : auswahlcodes()) {
        Anzeige a;
        a.auswahl = c.code;
        if (c.sliderVorgabe >= 0) a.slider = c.sliderVorgabe;
        if (c.formatVorgabe >= 0) a.formatIndex = c.formatVorgabe;
        for (int last : c.steuerung.last ? lasten : einer)
            for (int stab : c.steuerung.stab ? staebe : einer)
                for (int kg = 0; kg < (c.steuerung.kg ? 5 : 1); ++kg)
                    for (int vg = 0; vg < (c.steuerung.vg ? 3 : 1); ++vg) {
                        a.last = last;
                        a.stab = stab;
                        a.kg = kg;
                        a.vg = vg;
                        const Zeichnung z = zeichneAuswahl(a.auswahl, &d, e, a);
                        (void)z;
                    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text =
        dekodiereDatensatz(std::string_view(reinterpret_cast<const char*>(daten), groesse)).text;
    MerkendeMeldungen m;
    ZaehlendesProtokoll p;

    std::unique_ptr<Datensatz> d;
    try {
        d = pruefeEingabedaten(text, m);
        gebeEingabedatenAus(*d, p);
    } catch (const Eingabeabbruch&) {
        return 0;
    }
    // The reader has its own target (fravo_fuzz_lesen.cpp); here the time goes
    // to the calculation and the drawings, of systems small enough to run many.
    const Systemdaten& sy = d->syst;
    if (sy.anzStaebe > 30 || sy.anzEinwKomb > 10 || sy.anzLastfaelle + sy.anzLastkomb + sy.anzELinien > 40)
        return 0;
    zeichneAlles(*d, nullptr);

    // "&Elementdaten" and then "Berechnung des &Systems" on the same data set,
    // as the window runs them one after the other.
    try {
        gebeElementdatenAus(*d, p, m);
    } catch (const Eingabeabbruch&) {
    }
    std::optional<Ergebnis> e;
    try {
        e = berechne(*d, m);
        schreibeProtokoll(*d, *e, p);
        if (e->vollstaendig) (void)knicklastenZeilen(*e);
    } catch (const Eingabeabbruch&) {
    }
    zeichneAlles(*d, e && e->vollstaendig ? &*e : nullptr);
    return 0;
}
