// SPDX-License-Identifier: GPL-3.0-or-later
// The shared pieces of every drawing: extent, global axes, arrow builders, scale
// slider, selection codes and load-situation suffixes.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/System.h"
#include "graphics/Anzeige.h"
#include "graphics/Darstellungen.h"
#include "graphics/Grundlagen.h"
#include "input/Datensatz.h"

using namespace fravo;

namespace {

Datensatz knoten(std::vector<std::pair<double, double>> xz) {
    Datensatz d;
    d.syst.anzKnoten = static_cast<int>(xz.size());
    d.k.emplace_back();
    int nr = 0;
    for (auto [x, z] : xz)
        d.k.emplace_back(++nr, x, z);
    return d;
}

void erwartePunkte(const Pfeil& p, const std::vector<std::pair<double, double>>& soll) {
    ASSERT_EQ(p.x.size(), soll.size());
    for (std::size_t i = 0; i < soll.size(); ++i) {
        EXPECT_NEAR(p.x[i], soll[i].first, 1e-12) << "Punkt " << i;
        EXPECT_NEAR(p.z[i], soll[i].second, 1e-12) << "Punkt " << i;
    }
}

} // namespace

TEST(Grafik, Systemabmessungen) {
    struct Fall {
        const char* name;
        std::vector<std::pair<double, double>> knoten;
        double format;
        Abmessungen soll;
    };
    const Fall faelle[] = {
        // margins 0.2 × 10 = 2: x −2 … 12, z −2 … 2; then z widened to a square
        {"Balken 1/1", {{0, 0}, {10, 0}}, 1.0, {-2, -7, 12, 7}},
        {"Balken 3/1", {{0, 0}, {10, 0}}, 3.0, {-2, -7.0 / 3.0, 12, 7.0 / 3.0}},
        {"Balken 1/3", {{0, 0}, {10, 0}}, 1.0 / 3.0, {-2, -21, 12, 21}},
        // margins 1.2: z −7.2 … 1.2, x −1.2 … 1.2 widened to 8.4
        {"Stuetze 1/1", {{0, 0}, {0, -6}}, 1.0, {-4.2, -7.2, 4.2, 1.2}},
        // the origin stays inside: x 0 … 10, z 0 … 4, margins 2 → 14 × 8, x widened by 1
        {"abseits 2/1", {{5, 2}, {10, 4}}, 2.0, {-3, -2, 13, 6}},
    };
    for (const auto& f : faelle) {
        const Abmessungen a = berechneSystemabmessungen(knoten(f.knoten), f.format);
        EXPECT_NEAR(a.minX, f.soll.minX, 1e-12) << f.name;
        EXPECT_NEAR(a.minZ, f.soll.minZ, 1e-12) << f.name;
        EXPECT_NEAR(a.maxX, f.soll.maxX, 1e-12) << f.name;
        EXPECT_NEAR(a.maxZ, f.soll.maxZ, 1e-12) << f.name;
        EXPECT_NEAR(a.breite() / a.hoehe(), f.format, 1e-12) << f.name;
    }
}

TEST(Grafik, GlobalesKoordinatensystemMitPfeilspitzen) {
    struct Fall {
        double format, h;
    };
    for (const Fall f : {Fall{1.0, 0.42}, Fall{1.0 / 3.0, 1.26}}) {
        const Abmessungen a = berechneSystemabmessungen(knoten({{0, 0}, {10, 0}}), f.format);
        Szene s;
        zeichneGlobalesKOS(s, a);
        ASSERT_TRUE(s.ansicht);
        EXPECT_DOUBLE_EQ(s.ansicht->minZ, a.minZ);
        EXPECT_DOUBLE_EQ(s.ansicht->maxX, a.maxX);

        const auto linien = s.alle<Linie>();
        ASSERT_EQ(linien.size(), 8u);
        for (const auto& l : linien) {
            EXPECT_EQ(l.breite, 1.0);
            EXPECT_EQ(l.deckkraft, 0.8);
            EXPECT_EQ(l.stil, Linienstil::durchgezogen);
        }
        // the axes themselves
        EXPECT_EQ(linien[0].farbe, "green");
        EXPECT_EQ(linien[0].x, (std::vector<double>{0.0, 0.0}));
        EXPECT_EQ(linien[0].z, (std::vector<double>{a.minZ, a.maxZ}));
        EXPECT_EQ(linien[1].farbe, "red");
        EXPECT_EQ(linien[1].z, (std::vector<double>{0.0, 0.0}));
        // head of the z axis: from (0.1 h, maxZ − h) to the tip (0, maxZ)
        EXPECT_EQ(linien[2].farbe, "green");
        EXPECT_NEAR(linien[2].x[0], 0.1 * f.h, 1e-12);
        EXPECT_NEAR(linien[2].z[0], a.maxZ - f.h, 1e-12);
        EXPECT_NEAR(linien[2].z[1], a.maxZ, 1e-12);
        // head of the x axis: its base from (maxX − h, −0.1 h) to (maxX − h, 0.1 h)
        EXPECT_EQ(linien[7].farbe, "red");
        EXPECT_NEAR(linien[7].x[0], a.maxX - f.h, 1e-12);
        EXPECT_NEAR(linien[7].z[0], -0.1 * f.h, 1e-12);
        EXPECT_NEAR(linien[7].z[1], 0.1 * f.h, 1e-12);
    }
}

TEST(Grafik, Vektorpfeil) {
    // +2 along +x at the origin, stopping 0.1 short: tail (−2.1, 0), tip (−0.1, 0);
    // the head starts at 0.8 of the arrow and is 0.03 × 2 wide to each side.
    erwartePunkte(berechneVektorpfeil(0, 0, 2.0, 0.1, 0.0),
                  {{-2.1, 0}, {-0.1, 0}, {-0.5, 0.06}, {-0.5, -0.06}, {-0.1, 0}});
    erwartePunkte(berechneVektorpfeil(0, 0, -2.0, 0.1, 0.0),
                  {{2.1, 0}, {0.1, 0}, {0.5, -0.06}, {0.5, 0.06}, {0.1, 0}});
    // phi − π/2 with phi = 0 is the node's z axis, global +z (downwards)
    const Pfeil p = berechneVektorpfeil(1, 1, 1.0, 0.0, -std::numbers::pi / 2);
    EXPECT_NEAR(p.x[0], 1.0, 1e-12);
    EXPECT_NEAR(p.z[0], 0.0, 1e-12);
    EXPECT_NEAR(p.z[1], 1.0, 1e-12);
}

TEST(Grafik, Drehpfeil) {
    // +1: starts below the point, passes right, top, ends left (counterclockwise on
    // screen with z down); the head ends at the arc's end.
    const Pfeil p = berechneDrehpfeil(0, 0, 1.0, 0.3, 1);
    ASSERT_EQ(p.x.size(), 22u);
    const std::pair<int, std::pair<double, double>> soll[] = {
        {0, {0, 1}}, {6, {1, 0}}, {12, {0, -1}}, {18, {-1, 0}}, {21, {-1, 0}}};
    for (const auto& [i, xz] : soll) {
        EXPECT_NEAR(p.x[i], xz.first, 1e-12) << i;
        EXPECT_NEAR(p.z[i], xz.second, 1e-12) << i;
    }
    // head: (x18, z17), (2 x17 − x18, z17)
    EXPECT_NEAR(p.x[19], p.x[18], 1e-12);
    EXPECT_NEAR(p.z[19], p.z[17], 1e-12);
    EXPECT_NEAR(p.x[20], 2 * p.x[17] - p.x[18], 1e-12);
    EXPECT_NEAR(p.z[20], p.z[17], 1e-12);

    const Pfeil n = berechneDrehpfeil(0, 0, -1.0, 0.0, -1);
    EXPECT_NEAR(n.x[0], 0.0, 1e-12);
    EXPECT_NEAR(n.z[0], 1.0, 1e-12);
    EXPECT_NEAR(n.x[18], 1.0, 1e-12);
    EXPECT_NEAR(n.z[18], 0.0, 1e-12);
}

TEST(Grafik, VerschwindendePfeile) {
    const std::vector<std::pair<double, double>> ursprung = {{0, 0}, {0, 0}};
    erwartePunkte(berechneVektorpfeil(5, 5, 0.9e-5, 0.1, 0.0), ursprung);
    erwartePunkte(berechneVektorpfeil(5, 5, -0.9e-5, 0.1, 0.0), ursprung);
    erwartePunkte(berechneDrehpfeil(5, 5, 0.9e-7, 0.0, 1), ursprung);
    EXPECT_EQ(berechneVektorpfeil(5, 5, 1.1e-5, 0.1, 0.0).x.size(), 5u);
    EXPECT_EQ(berechneDrehpfeil(5, 5, -1.1e-7, 0.0, -1).x.size(), 22u);
}

TEST(Grafik, Zweipunktpfeil) {
    // D = 50: the head is min(0.2 × 10, 0.02 × 50) = 1 long and 0.25 wide each side.
    const Abmessungen a{0, 0, 30, 40};
    erwartePunkte(berechnePfeil(0, 10, 0, 0, a), {{0, 0}, {10, 0}, {9, 0.25}, {9, -0.25}, {10, 0}});
    // a short arrow: head a fifth of it
    erwartePunkte(berechnePfeil(0, 0, 0, 2, a), {{0, 0}, {0, 2}, {-0.1, 1.6}, {0.1, 1.6}, {0, 2}});
}

TEST(Grafik, SchiebereglerUndMassstabtext) {
    struct Fall {
        int wert;
        double faktor;
        const char* text;
    };
    const Fall faelle[] = {
        {0, 0.001, "Maßstab 1 : 1000.0  "},    {10, 0.01, "Maßstab 1 : 100.0  "},
        {20, 0.1, "Maßstab 1 : 10.0  "},       {25, std::sqrt(0.1), "Maßstab 1 : 3.2  "},
        {30, 1.0, "Maßstab  1.0 : 1  "},       {50, 100.0, "Maßstab  100.0 : 1  "},
        {60, 1000.0, "Maßstab  1000.0 : 1  "},
    };
    for (const auto& f : faelle) {
        EXPECT_NEAR(massstab(f.wert), f.faktor, 1e-12 * f.faktor) << f.wert;
        EXPECT_EQ(massstabText(f.wert), f.text) << f.wert;
    }
}

TEST(Grafik, Grafikformate) {
    const std::pair<const char*, double> soll[] = {{"1/3", 1.0 / 3}, {"1/2", 0.5}, {"2/3", 2.0 / 3},
                                                   {"1/1", 1.0},     {"3/2", 1.5}, {"2/1", 2.0},
                                                   {"3/1", 3.0}};
    for (int i = 0; i < kAnzFormate; ++i) {
        EXPECT_EQ(formatText(i), std::string("Format: ") + soll[i].first);
        EXPECT_DOUBLE_EQ(grafikFormat(i), soll[i].second);
        EXPECT_EQ(formatIndex(soll[i].first), i);
    }
    EXPECT_EQ(formatIndex("4/1"), -1);
    EXPECT_EQ(Anzeige{}.grafikFormat(), 1.0);
}

TEST(Grafik, SteuerzustaendeJeCode) {
    struct Fall {
        const char* code;
        std::array<int, 6> flags; // F S L K V M
        int vorgabe;
        bool sliderZeichnet;
        int format;
    };
    const Fall faelle[] = {
        {"SYO", {1, 0, 0, 0, 0, 0}, -1, false, -1},
        {"SYM", {1, 1, 0, 0, 0, 0}, -1, false, -1},
        {"MAT", {0, 1, 0, 0, 0, 0}, -1, false, 3},
        {"MRB", {0, 1, 0, 0, 0, 0}, -1, false, 3},
        {"STL", {1, 0, 1, 0, 0, 1}, 20, true, -1},
        {"EAV", {1, 0, 1, 0, 0, 1}, 50, true, -1},
        {"VES", {0, 1, 1, 0, 1, 0}, -1, false, -1},
        {"SES", {0, 1, 1, 1, 0, 0}, -1, false, -1},
        {"NES", {0, 1, 1, 0, 0, 0}, -1, false, -1},
        {"SGS", {1, 0, 1, 1, 0, 1}, 20, true, -1},
        {"AGS", {1, 0, 1, 0, 0, 1}, 10, true, -1},
        {"BGS", {1, 1, 1, 0, 1, 1}, 30, true, -1},
        // the slider redraws KLA although its slider is disabled
        {"KLA", {1, 0, 1, 0, 0, 0}, -1, true, -1},
        {"KFG", {1, 0, 1, 0, 0, 1}, 50, true, -1},
    };
    for (const auto& f : faelle) {
        const Darstellung* c = sucheDarstellung(f.code);
        ASSERT_NE(c, nullptr) << f.code;
        EXPECT_EQ(c->steuerung.flags(), f.flags) << f.code;
        EXPECT_EQ(c->sliderVorgabe, f.vorgabe) << f.code;
        EXPECT_EQ(c->sliderZeichnet, f.sliderZeichnet) << f.code;
        EXPECT_EQ(c->formatVorgabe, f.format) << f.code;
    }
    EXPECT_EQ(sucheDarstellung("NEW"), nullptr);
    EXPECT_EQ(sucheDarstellung("XYZ"), nullptr);

    int mitSlider = 0;
    for (const auto& c : darstellungen())
        mitSlider += c.sliderZeichnet ? 1 : 0;
    EXPECT_EQ(mitSlider, 15); // VGS SGS AGS BGS IGS LZE LZG LZS STL KNL EAV ELI KLA KFG NGS
}

TEST(Grafik, ZahlenMitFuehrendemText) {
    EXPECT_EQ(zahltext(1.0, " %4.2F"), " 1.00");
    EXPECT_EQ(zahltext(-4.0, " %4.2F"), " -4.00");
    EXPECT_EQ(zahltext(500.0, " %4.1F"), " 500.0");
    EXPECT_EQ(vorzeichentext(2.5, "%3.1F"), "2.5");
    EXPECT_EQ(vorzeichentext(-2.5, "%3.1F"), "(-)2.5");
    EXPECT_EQ(vorzeichentext(0.0, "%3.1F"), "(-)0.0");
    // a value that rounds to zero has no minus, whatever its sign
    EXPECT_EQ(zahltext(-0.0001, " %4.3F"), " 0.000");
    EXPECT_EQ(zahltext(-0.0, "%4.3F"), "0.000");
    EXPECT_EQ(zahltext(-0.0006, "%4.3F"), "-0.001");
    EXPECT_EQ(zahltext(-1.5e-19, "%6.3E"), "-1.500E-19");
    EXPECT_EQ(ergebnistitel("Biegelinie (", 100.0, ", Lastfall 1", " %3.2F"),
              "Biegelinie ( 100.00-fach überhöht), Lastfall 1");
}
