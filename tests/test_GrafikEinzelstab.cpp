// SPDX-License-Identifier: GPL-3.0-or-later
// The single-bar diagrams: deformations, internal forces, bedding, utilisation
// and imperfection along one bar, checked on their display lists against
// hand-computed values of a simply supported beam and a cantilever.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/Einzelstab.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// A beam of 10 m: load case 2 carries q = 10 kN/m downwards, load case 3 holds a
// bow imperfection of l/200, action combination 1 = LF 1 + LF 2.
// EI = 21000 kN/cm² · 1940 cm⁴ = 4074 kNm²; dead load 78.5 · 28.5e-4 = 0.223725 kN/m.
const std::string kEinfeldtraeger = R"(Einfeldtraeger
SYST:
Einfeld 2 1 1 1 3 1 0 1 3 0 0 0 1
KNOT:
1 0.0 0.0
2 10.0 0.0
MATE:
1 STAHL1 21000 23.5 1.2e-05 78.5
QUER:
1 1 28.5 1940 20
STAB:
1 1 2 1
LAFA:
1 Eigenlast 1.0
2 Verkehr 1.0
3 Imperfektion 1.0
SLAS:
1 1 q 2 10.0
IMPF:
1 1 3 0 200 0
RBED:
1 1 1
2 1 2
3 2 2
EWKO:
1 1.0 1.0 0.0
ENDE:
)";

// The same beam clamped at node 1 and free at node 2.
std::string kragarm() {
    std::string t = kEinfeldtraeger;
    t.replace(t.find("3 2 2\n"), 6, "3 1 3\n");
    return t;
}

constexpr double kL = 10.0, kQ = 10.0, kEI = 4074.0, kG = 0.223725;
Anzeige anzeige(Lastsituation last, int kg = 0, int vg = 0) {
    Anzeige a;
    a.stab = 0;
    a.last = last;
    a.kg = kg;
    a.vg = vg;
    return a;
}

std::unique_ptr<Rechnung> gerechnet(const std::string& text) {
    auto r = rechne(text);
    EXPECT_TRUE(r->ok) << (r->m.liste.empty() ? "" : r->m.liste.front().tx1 + r->m.liste.front().tx2);
    EXPECT_TRUE(r->d && r->e.vollstaendig);
    return r;
}

std::vector<Linie> linien(const Szene& s, const std::string& farbe,
                          Linienstil stil = Linienstil::durchgezogen) {
    std::vector<Linie> r;
    for (const auto& l : s.alle<Linie>())
        if (l.farbe == farbe && l.stil == stil) r.push_back(l);
    return r;
}

std::vector<Beschriftung> texte(const Szene& s, const std::string& farbe) {
    std::vector<Beschriftung> r;
    for (const auto& b : s.alle<Beschriftung>())
        if (b.flaechenfarbe == farbe) r.push_back(b);
    return r;
}

// Numbers written with " %4.3E": a blank, then the mantissa and exponent.
std::string e3(double v) {
    char b[64];
    std::snprintf(b, sizeof b, " %4.3E", v);
    return b;
}

// Unsigned area of a polygon (shoelace).
double flaeche(const Flaeche& f) {
    double a = 0.0;
    for (std::size_t i = 0; i < f.x.size(); ++i) {
        const std::size_t k = (i + 1) % f.x.size();
        a += f.x[i] * f.z[k] - f.x[k] * f.z[i];
    }
    return std::abs(a) / 2.0;
}

} // namespace

TEST(GrafikEinzelstab, OhneErgebnisseWirdNichtsGezeichnet) {
    AufzeichnendeMeldungen m;
    auto d = pruefeEingabedaten(kEinfeldtraeger, m);
    ASSERT_TRUE(d);
    for (auto f : {zeichneVerformungES, zeichneSchnittgroesseES, zeichneBettungES, zeichneAusnutzungES,
                   zeichneImperfektionES}) {
        const Zeichnung z = f(*d, nullptr, anzeige(Lastsituation::lf(2)));
        EXPECT_FALSE(z.szene);
        EXPECT_FALSE(z.warnung);
    }
}

TEST(GrafikEinzelstab, MomentEinfeldtraegerUntenBlauKragarmObenRot) {
    struct Fall {
        std::string text;
        int punkt;       // point of the extreme value
        double extremum; // My there, kNm
        const char* farbe;
    };
    const Fall faelle[] = {{kEinfeldtraeger, 6, kQ * kL * kL / 8.0, "blue"},
                           {kragarm(), 0, -kQ * kL * kL / 2.0, "red"}};
    for (const Fall& f : faelle) {
        auto r = gerechnet(f.text);
        ASSERT_TRUE(r->ok);
        const Zeichnung z = zeichneSchnittgroesseES(*r->d, &r->e, anzeige(Lastsituation::lf(2), 2));
        ASSERT_TRUE(z.szene);
        const Szene& s = *z.szene;
        EXPECT_EQ(s.titel, "lokale Schnittgröße My [kNm], Stab 1, Lastfall 2");
        EXPECT_EQ(s.xBeschriftung, "lokale x-Achse (polygonale Darstellung: n = 12)");
        EXPECT_EQ(s.zBeschriftung, "Skala für lokale Zustandsgröße");
        EXPECT_TRUE(s.zNachUnten);
        EXPECT_TRUE(s.gitter);
        EXPECT_FALSE(s.ansicht);
        EXPECT_DOUBLE_EQ(s.titelabstand, 20.0);
        // the range of values 0.4 times as tall as the bar
        EXPECT_EQ(s.seitenverhaeltnis, Seitenverhaeltnis::fest);
        EXPECT_NEAR(s.verhaeltnis, 0.4 * kL / std::abs(f.extremum), 1e-9);

        const auto achse = linien(s, "red");
        ASSERT_EQ(achse.size(), 1u);
        EXPECT_EQ(achse[0].x, (std::vector<double>{0.0, kL}));
        EXPECT_EQ(achse[0].z, (std::vector<double>{0.0, 0.0}));
        EXPECT_EQ(achse[0].breite, 2.0);
        const auto kurve = linien(s, "black");
        ASSERT_EQ(kurve.size(), 1u);
        ASSERT_EQ(kurve[0].x.size(), 13u);
        for (int n = 0; n <= 12; ++n) {
            const double x = n * kL / 12.0;
            // simply supported: q x (L - x) / 2; cantilever: -q (L - x)² / 2
            const double my = f.punkt == 6 ? kQ * x * (kL - x) / 2.0 : -kQ * (kL - x) * (kL - x) / 2.0;
            EXPECT_NEAR(kurve[0].x[n], x, 1e-9);
            EXPECT_NEAR(kurve[0].z[n], my, 1e-6) << n;
        }
        // the whole area in one colour (a rounding sliver at a zero end may get the other)
        double anteil = 0.0, rest = 0.0;
        for (const auto& fl : s.alle<Flaeche>()) {
            EXPECT_EQ(fl.deckkraft, 0.2);
            (fl.farbe == f.farbe ? anteil : rest) += flaeche(fl);
        }
        EXPECT_NEAR(anteil, f.punkt == 6 ? kQ * kL * kL * kL / 12.0 : kQ * kL * kL * kL / 6.0, 10.0);
        EXPECT_LT(rest, 1e-9);

        // labels at n = 0, 2, …, 12, outside by a thirtieth of the range
        const auto gelb = texte(s, "yellow");
        ASSERT_EQ(gelb.size(), 7u);
        const double d = std::abs(f.extremum) / 30.0;
        const auto& b = gelb[static_cast<std::size_t>(f.punkt / 2)];
        EXPECT_EQ(b.text, e3(f.extremum));
        EXPECT_NEAR(b.z, f.extremum + (f.extremum > 0 ? d : -d), 1e-6);
        EXPECT_TRUE(b.kursiv);
        EXPECT_EQ(b.deckkraft, 0.8);
        EXPECT_TRUE(texte(s, "white").empty());
    }
}

// The labels are in the unit of the title and the curve (mm), not in metres.
TEST(GrafikEinzelstab, DurchbiegungUndBeschriftungInMillimetern) {
    auto r = gerechnet(kEinfeldtraeger);
    ASSERT_TRUE(r->ok);
    const double w = 5.0 * kQ * std::pow(kL, 4) / (384.0 * kEI); // m
    const Zeichnung z = zeichneVerformungES(*r->d, &r->e, anzeige(Lastsituation::lf(2), 0, 1));
    ASSERT_TRUE(z.szene);
    EXPECT_EQ(z.szene->titel, "lokale Verformungsgröße w(x) [mm], Stab 1, Lastfall 2");
    const auto kurve = linien(*z.szene, "black");
    ASSERT_EQ(kurve.size(), 1u);
    EXPECT_NEAR(kurve[0].z[6], 1000.0 * w, 1e-6);
    const auto gelb = texte(*z.szene, "yellow");
    ASSERT_EQ(gelb.size(), 7u);
    EXPECT_EQ(gelb[3].text, e3(1000.0 * w));
    EXPECT_NEAR(gelb[3].z, 1000.0 * w * (1.0 + 1.0 / 30.0), 1e-6);
}

TEST(GrafikEinzelstab, ZweiteOrdnungMitGestricheltemPartnerInnen) {
    auto r = gerechnet(kEinfeldtraeger);
    ASSERT_TRUE(r->ok);
    // no axial force: both orders carry (g + q) L² / 8 at mid-span
    const double m = (kG + kQ) * kL * kL / 8.0;
    const Zeichnung z = zeichneSchnittgroesseES(*r->d, &r->e, anzeige(Lastsituation::ekII(1), 2));
    ASSERT_TRUE(z.szene);
    const Szene& s = *z.szene;
    EXPECT_EQ(s.titel, "lokale Schnittgröße My [kNm], Stab 1, EWKO 1 (Th. II. Ord.)");
    const auto voll = linien(s, "black");
    const auto gestrichelt = linien(s, "black", Linienstil::gestrichelt);
    ASSERT_EQ(voll.size(), 1u);
    ASSERT_EQ(gestrichelt.size(), 1u);
    EXPECT_NEAR(voll[0].z[6], m, 1e-6);
    EXPECT_NEAR(gestrichelt[0].z[6], m, 1e-6);
    const auto weiss = texte(s, "white");
    ASSERT_EQ(weiss.size(), 7u);
    EXPECT_EQ(weiss[3].text, e3(m));
    EXPECT_NEAR(weiss[3].z, m - m / 30.0, 1e-6); // towards the axis
    EXPECT_EQ(weiss[3].deckkraft, 0.4);
    EXPECT_TRUE(weiss[3].kursiv);

    // the deformation title names the missing imperfection part
    const Zeichnung v = zeichneVerformungES(*r->d, &r->e, anzeige(Lastsituation::ekII(1), 0, 1));
    ASSERT_TRUE(v.szene);
    EXPECT_EQ(v.szene->titel, "lokale Verformungsgröße w(x) [mm], Stab 1, EWKO 1 (Th. II. Ord. ohne "
                              "Verformungsanteil aus Imperfektionen)");
    // first-order column of the combination: the ordinary suffix
    const Zeichnung v1 = zeichneVerformungES(*r->d, &r->e, anzeige(Lastsituation::ek(1), 0, 1));
    ASSERT_TRUE(v1.szene);
    EXPECT_EQ(v1.szene->titel,
              "lokale Verformungsgröße w(x) [mm], Stab 1, Einwirkungskombination 1 (Th. I. Ord.)");
}

TEST(GrafikEinzelstab, NullverlaufOhneBettungZeigtGruenenMarker) {
    auto r = gerechnet(kEinfeldtraeger);
    ASSERT_TRUE(r->ok);
    const Zeichnung z = zeichneBettungES(*r->d, &r->e, anzeige(Lastsituation::lf(2), 0, 1));
    ASSERT_TRUE(z.szene);
    const Szene& s = *z.szene;
    EXPECT_EQ(s.titel, "lokale Bettungskräfte bett(w) * w(x) [kN/m], Stab 1, Lastfall 2");
    EXPECT_NEAR(s.verhaeltnis, 0.4 * kL / 1e-05, 1e-6);
    const auto gruen = linien(s, "green");
    ASSERT_EQ(gruen.size(), 1u);
    EXPECT_EQ(gruen[0].x, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(gruen[0].z, (std::vector<double>{-5e-06, 5e-06}));
    const auto gelb = texte(s, "yellow");
    ASSERT_EQ(gelb.size(), 7u);
    for (const auto& b : gelb) {
        EXPECT_EQ(b.text, " 0.000E+00");
        EXPECT_EQ(b.z, 0.0);
    }
}

TEST(GrafikEinzelstab, AusnutzungZwischenDenGrenzlinien) {
    auto r = gerechnet(kEinfeldtraeger);
    ASSERT_TRUE(r->ok);
    const Zeichnung z = zeichneAusnutzungES(*r->d, &r->e, anzeige(Lastsituation::lf(2)));
    ASSERT_TRUE(z.szene);
    const Szene& s = *z.szene;
    EXPECT_EQ(s.titel,
              "Ausnutzungsgrad an Querschnittsrändern (oben/unten = rote/blaue Linie), Stab 1, Lastfall 2");
    EXPECT_EQ(s.zBeschriftung, "Skala für Ausnutzungsgrade");
    // σ = M / W with W = I / (h/2) = 1940 / 10 cm³; fy = 23.5 kN/cm²: 12500 / 194 / 23.5 at mid-span
    const double eta = 125.0 * 100.0 / 194.0 / 23.5;
    ASSERT_LT(eta, 3.0);
    const auto rot = linien(s, "red"), blau = linien(s, "blue");
    ASSERT_EQ(rot.size(), 1u);
    ASSERT_EQ(blau.size(), 1u);
    EXPECT_NEAR(std::abs(rot[0].z[6]), eta, 1e-3);
    EXPECT_NEAR(std::abs(blau[0].z[6]), eta, 1e-3);
    EXPECT_LT(rot[0].z[6] * blau[0].z[6], 0.0); // one edge pressed, the other pulled
    const double zmax = std::max(eta, 1.0);
    EXPECT_NEAR(s.verhaeltnis, 0.4 * kL / (2.0 * zmax), 1e-3);
    const auto r1 = linien(s, "red", Linienstil::gestrichelt),
               b1 = linien(s, "blue", Linienstil::gestrichelt);
    ASSERT_EQ(r1.size(), 1u);
    ASSERT_EQ(b1.size(), 1u);
    EXPECT_EQ(r1[0].z, (std::vector<double>{-1.0, -1.0}));
    EXPECT_EQ(b1[0].z, (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(texte(s, "yellow").size(), 14u);
}

TEST(GrafikEinzelstab, ImperfektionStichUndWarnungen) {
    auto r = gerechnet(kEinfeldtraeger);
    ASSERT_TRUE(r->ok);
    // bow l/200 = 50 mm at mid-span; slope 4 f / l = 0.02 at the start, φ = −w0'
    struct Fall {
        int vg, punkt;
        double wert;
        const char* titel;
        const char* text;
    };
    const Fall faelle[] = {
        {1, 6, 50.0, "lokale Verformungsgröße w_imp(x) [mm], Stab 1, Lastfall 3", " 50.0"},
        {2, 0, -20.0, "lokale Verformungsgröße phi_imp(x) [rad/1000], Stab 1, Lastfall 3", " -20.0"}};
    for (const Fall& f : faelle) {
        const Zeichnung z = zeichneImperfektionES(*r->d, &r->e, anzeige(Lastsituation::lf(3), 0, f.vg));
        ASSERT_TRUE(z.szene);
        EXPECT_FALSE(z.warnung);
        EXPECT_EQ(z.szene->titel, f.titel);
        EXPECT_EQ(z.szene->zBeschriftung, "lokale z-Achse");
        const auto kurve = linien(*z.szene, "red");
        ASSERT_EQ(kurve.size(), 1u);
        EXPECT_EQ(kurve[0].breite, 2.0);
        EXPECT_NEAR(kurve[0].z[static_cast<std::size_t>(f.punkt)], f.wert, 1e-9);
        const auto gelb = texte(*z.szene, "yellow");
        ASSERT_EQ(gelb.size(), 7u);
        EXPECT_EQ(gelb[static_cast<std::size_t>(f.punkt / 2)].text, f.text);
        EXPECT_EQ(linien(*z.szene, "red", Linienstil::gestrichelt).size(), 1u);
    }
    // a load case without an imperfection of the bar: the empty frame
    const Zeichnung leer = zeichneImperfektionES(*r->d, &r->e, anzeige(Lastsituation::lf(2), 0, 1));
    ASSERT_TRUE(leer.szene);
    EXPECT_TRUE(leer.szene->leer());
    // an action combination: refused, the canvas stays
    const Zeichnung ek = zeichneImperfektionES(*r->d, &r->e, anzeige(Lastsituation::ek(1), 0, 1));
    EXPECT_FALSE(ek.szene);
    ASSERT_TRUE(ek.warnung);
    EXPECT_EQ(ek.warnung->tx1,
              "Imperfektionen werden nur für einen einzelnen Lastfall, \nnicht aber für Last- oder "
              "Einwirkungskombinationen angezeigt.");
    EXPECT_EQ(ek.warnung->tx2, "Wählen Sie einen der 3 Lastfälle aus.");
    // no imperfection at all
    r->d->syst.anzImperfektionen = 0;
    const Zeichnung keine = zeichneImperfektionES(*r->d, &r->e, anzeige(Lastsituation::lf(3), 0, 1));
    EXPECT_FALSE(keine.szene);
    ASSERT_TRUE(keine.warnung);
    EXPECT_EQ(keine.warnung->tx1,
              " Imperfektionen können nur dann angezeigt werden, \nwenn eine Imperfektion auch "
              "eingegeben worden ist.");
    EXPECT_EQ(keine.warnung->tx2, "Die Anzahl der Imperfektionen beträgt aktuell 0.");
}
