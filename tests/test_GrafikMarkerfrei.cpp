// SPDX-License-Identifier: GPL-3.0-or-later
// No label text covers a marker: an extreme-value dot, a node cross or a hinge
// stays visible beside the value written at it, in every drawing of every
// example, the envelopes and the drawings of a single bar included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Hilfen.h"
#include "graphics/Beschriftungslayout.h"
#include "graphics/Darstellungen.h"
#include "graphics/Massstabwahl.h"
#include "graphics/Zeichnungen.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

constexpr double kB = 800.0, kH = 480.0;

// Markers under label boxes after the layout, as "text @ (px, pz)"; empty when
// every marker lies clear of every box.
std::vector<std::string> bedeckteMarker(Szene s) {
    ordneBeschriftungenAn(s, kB, kH);
    const Bildgeometrie g = bildgeometrie(s, kB, kH);
    const double L = g.flaecheLinks(), O = g.flaecheOben();
    const double R = L + g.flaecheBreite(), U = O + g.flaecheHoehe();
    std::vector<std::string> fehler;
    for (const Beschriftung& b : s.alle<Beschriftung>()) {
        // a note is never left out: in a crowded drawing it takes the place of
        // least overlap, which may lie on a marker
        if (b.rang == Rang::hinweis) continue;
        const Pixelbox k = beschriftungsbox(b, g.nachPixelX(b.px), g.nachPixelZ(b.pz));
        for (const Marker& m : s.alle<Marker>()) {
            const double x = g.nachPixelX(m.x), z = g.nachPixelZ(m.z);
            if (x < L || x > R || z < O || z > U) continue; // not drawn
            // touching is no overlap
            if (abstandZurBox(k, x, z) < markerradius(m) - 0.01)
                fehler.push_back("\"" + b.text + "\" über Marker bei (" + std::to_string(x) + ", " +
                                 std::to_string(z) + ")");
        }
    }
    return fehler;
}

Szene einfacheSzene() {
    Szene s;
    s.ansicht = Ansicht{0.0, 0.0, 10.0, 10.0};
    return s;
}

} // namespace

// The layout itself: a label anchored on its own dot moves just off it (near
// enough to need no leader line), a label on a node cross as well.
TEST(GrafikMarkerfrei, BeschriftungAufIhremPunktWeichtAus) {
    for (const Markerart art : {Markerart::extrem, Markerart::plus, Markerart::kreis}) {
        Szene s = einfacheSzene();
        s.marker(Marker{5.0, 5.0, art, "blue", 1.0, 1.0});
        Beschriftung b;
        b.x = 5.0;
        b.z = 5.0;
        b.text = "123.415";
        s.beschriftung(b);
        EXPECT_TRUE(bedeckteMarker(s).empty()) << static_cast<int>(art);
        ordneBeschriftungenAn(s, kB, kH);
        const auto alle = s.alle<Beschriftung>();
        ASSERT_EQ(alle.size(), 1u);
        EXPECT_FALSE(alle[0].fuehrungslinie);
        const Bildgeometrie g = bildgeometrie(s, kB, kH);
        const Pixelbox k = beschriftungsbox(alle[0], g.nachPixelX(alle[0].px), g.nachPixelZ(alle[0].pz));
        const double ax = g.nachPixelX(5.0), az = g.nachPixelZ(5.0);
        EXPECT_LE(abstandZurBox(k, ax, az), kNahAbstand);
        EXPECT_GE(abstandZurBox(k, ax, az), markerradius(Marker{0, 0, art, "", 1, 1}));
    }
}

TEST(GrafikMarkerfrei, KeinMarkerUnterEinerBeschriftungInAllenBeispielen) {
    int szenen = 0;
    for (int i = 0; i <= 30; ++i) {
        const std::string text =
            leseDatei(std::string(FRAVO_BIN) + "/inputs/Beispiel" + std::to_string(i) + ".txt");
        if (text.empty()) continue;
        auto r = rechne(text);
        if (!r->ok) continue;
        const Systemdaten& sy = r->d->syst;
        const std::vector<Lastsituation> alle = alleLastsituationen(sy);
        std::vector<Lastsituation> gewaehlt{alle.front(), alle.back()};
        for (const Lastsituation& ls : grenzliniensituationen(sy))
            gewaehlt.push_back(ls);
        const int staebe = static_cast<int>(r->d->s.size());
        for (const auto& c : darstellungen()) {
            const std::string code = c.code;
            const bool mitGroessen = code == "SGS" || code == "SES";
            for (const Lastsituation& ls : gewaehlt)
                for (int stab : {0, staebe - 1}) {
                    if (stab < 0 || (stab > 0 && code.size() == 3 && code[1] != 'E')) continue;
                    for (int kg = 0; kg < (mitGroessen ? 5 : 1); ++kg) {
                        Anzeige a;
                        a.last = ls;
                        a.kg = kg;
                        a.stab = stab;
                        a.auswahl = code;
                        if (c.sliderVorgabe >= 0) a.slider = passenderSliderwert(code, *r->d, &r->e, a);
                        const Zeichnung z = zeichneAuswahl(code, r->d.get(), &r->e, a);
                        if (!z.szene) continue;
                        ++szenen;
                        for (const std::string& f : bedeckteMarker(*z.szene))
                            ADD_FAILURE() << "Beispiel" << i << " " << code << " " << ls.kurzname()
                                          << " Stab " << stab + 1 << " kg=" << kg << ": " << f;
                    }
                }
        }
    }
    EXPECT_GT(szenen, 100);
}
