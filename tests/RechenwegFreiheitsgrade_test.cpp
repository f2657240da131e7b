// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing of the DOF numbering (FHG): a label per DOF with its number and
// mark, arrows along the node axes, held ones dashed with a stop, and what the
// Rechenweg lights up in red.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/Anzeige.h"
#include "graphics/Darstellungen.h"
#include "graphics/Freiheitsgrade.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

const Beschriftung* label(const Szene& s, const std::string& text) {
    static std::vector<Beschriftung> alle;
    alle = s.alle<Beschriftung>();
    for (const Beschriftung& b : alle)
        if (b.text == text) return &b;
    return nullptr;
}

} // namespace

TEST(RechenwegFreiheitsgrade, NummernMarkenUndPfeile) {
    // two-span beam: node 1 holds u and w, nodes 2 and 3 hold w
    auto r = rechne(kZweifeldtraeger);
    ASSERT_TRUE(r->ok);
    const Darstellung* z = sucheDarstellung("FHG");
    ASSERT_NE(z, nullptr);
    EXPECT_FALSE(z->brauchtErgebnisse);
    Anzeige a;
    a.auswahl = "FHG";
    const Zeichnung zn = z->zeichne(*r->d, nullptr, a);
    ASSERT_TRUE(zn.szene);
    const Szene& s = *zn.szene;
    struct F {
        const char* text;
        bool da;
    };
    for (const F& f : {F{"u 1* ", true}, F{"w 2* ", true}, F{"φ 3 ", true}, F{"u 4 ", true}, F{"w 5* ", true},
                       F{"φ 9 ", true}, F{"u 1 ", false}, F{"w 8 ", false}})
        EXPECT_EQ(label(s, f.text) != nullptr, f.da) << f.text;
    // the u arrow of node 2 runs along +x from the node (4, 0); held w of node 2 is dashed
    bool uFrei = false, wGehalten = false;
    for (const Linie& l : s.alle<Linie>()) {
        if (l.x.size() < 3) continue;
        if (l.x[0] == 4.0 && l.z[0] == 0.0 && l.x[1] > 4.0 && std::abs(l.z[1]) < 1e-12)
            uFrei = l.farbe == "blue" && l.stil == Linienstil::durchgezogen;
        if (l.x[0] == 4.0 && l.z[0] == 0.0 && std::abs(l.x[1] - 4.0) < 1e-12 && l.z[1] > 0.0)
            wGehalten = l.stil == Linienstil::gestrichelt;
    }
    EXPECT_TRUE(uFrei);
    EXPECT_TRUE(wGehalten);
    // bar 2 (node 2 at x = 4 to node 3 at x = 8) is hinged at its start: one circle just right of node 2
    const auto kreise = s.alle<Marker>();
    ASSERT_EQ(std::count_if(kreise.begin(), kreise.end(),
                            [](const Marker& m) { return m.art == Markerart::kreis; }),
              1);
    for (const Marker& m : kreise)
        if (m.art == Markerart::kreis) {
            EXPECT_GT(m.x, 4.0);
            EXPECT_LT(m.x, 5.0);
            EXPECT_EQ(m.z, 0.0);
        }

    // a cell of the system matrix lights up its DOFs and bars in red
    const Szene h = zeichneFreiheitsgrade(*r->d, &r->e, a, {{3, 5}, {1, 2}});
    int rot = 0;
    for (const Linie& l : h.alle<Linie>())
        rot += l.farbe == "red";
    EXPECT_GE(rot, 4); // two bars and two arrows
    ASSERT_NE(label(h, "u 4 "), nullptr);
    EXPECT_EQ(label(h, "u 4 ")->flaechenfarbe, "yellow");
    EXPECT_EQ(label(h, "u 7 ")->flaechenfarbe, "white");
}

TEST(RechenwegFreiheitsgrade, GeneigterKnotenDrehtDiePfeile) {
    // node 2 inclined by 30°: its u arrow runs along (cos 30°, −sin 30°)
    const std::string text = ersetze(kZweifeldtraeger, "2 4.0 0.0", "2 4.0 0.0 30.0");
    auto r = rechne(text);
    ASSERT_FALSE(r->abgebrochen);
    Anzeige a;
    const Szene s = zeichneFreiheitsgrade(*r->d, nullptr, a);
    const double c = std::cos(std::numbers::pi / 6), sn = std::sin(std::numbers::pi / 6);
    bool gefunden = false;
    for (const Linie& l : s.alle<Linie>()) {
        if (l.x.size() < 3 || l.x[0] != 4.0 || l.z[0] != 0.0) continue;
        const double dx = l.x[1] - 4.0, dz = l.z[1];
        const double n = std::hypot(dx, dz);
        if (n > 0 && std::abs(dx / n - c) < 1e-9 && std::abs(dz / n + sn) < 1e-9) gefunden = true;
    }
    EXPECT_TRUE(gefunden);
}
