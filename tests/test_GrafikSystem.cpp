// SPDX-License-Identifier: GPL-3.0-or-later
// The system picture, the system drawing and the matrix drawing, checked on
// their display lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Hilfen.h"
#include "graphics/Matrixdarstellung.h"
#include "graphics/Systemdarstellung.h"
#include "graphics/Zeichnungen.h"
#include "input/Einlesen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

std::unique_ptr<Datensatz> lade(const std::string& text) {
    AufzeichnendeMeldungen m;
    return pruefeEingabedaten(text, m);
}

std::unique_ptr<Datensatz> ladeDatei(const std::string& name) {
    return lade(leseDatei(std::string(FRAVO_TESTDATEN) + "/" + name));
}

// The lines of a given width, in drawing order (bars: 3 in the system drawing).
std::vector<Linie> linienMitBreite(const Szene& s, double breite) {
    std::vector<Linie> r;
    for (const auto& l : s.alle<Linie>())
        if (l.breite == breite) r.push_back(l);
    return r;
}

const Beschriftung* sucheText(const std::vector<Beschriftung>& b, const std::string& text) {
    for (const auto& x : b)
        if (x.text == text) return &x;
    return nullptr;
}

// Diagonal of the system drawing's extent.
double diagonale(const Datensatz& d, double format = 1.0) {
    return berechneSystemabmessungen(d, format).diagonale();
}

} // namespace

TEST(GrafikSystem, StabfarbenUndLinienarten) {
    auto d = ladeDatei("grafik_rahmen.txt");
    // bar 1 as read; 2 without bending stiffness; 3 without axial stiffness;
    // 4 without either; 5 with a bending stiffness just below the threshold
    d->s[2].ei = 0.0;
    d->s[3].ea = 0.0;
    d->s[3].ei = 5.0;
    d->s[4].ea = 0.0;
    d->s[4].ei = 0.0;
    d->s[5].ei = 0.9e-5;
    struct Soll {
        const char* farbe;
        Linienstil stil;
    };
    const Soll soll[] = {{"black", Linienstil::durchgezogen},
                         {"green", Linienstil::durchgezogen},
                         {"green", Linienstil::gestrichelt},
                         {"green", Linienstil::gestrichelt},
                         {"green", Linienstil::durchgezogen}};

    const Szene s = zeichneSystemdarstellung(*d, 1.0, false, 0);
    const auto staebe = linienMitBreite(s, 3.0);
    ASSERT_EQ(staebe.size(), 5u);
    // the fibre lines follow the bars: width 1, dashed, after the eight axis lines
    const auto duenn = linienMitBreite(s, 1.0);
    ASSERT_EQ(duenn.size(), 8u + 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(staebe[i].farbe, soll[i].farbe) << "Stab " << i + 1;
        EXPECT_EQ(staebe[i].stil, soll[i].stil) << "Stab " << i + 1;
        EXPECT_EQ(staebe[i].deckkraft, 0.5);
        EXPECT_EQ(duenn[8 + i].farbe, soll[i].farbe) << "Faser " << i + 1;
        EXPECT_EQ(duenn[8 + i].stil, Linienstil::gestrichelt);
        EXPECT_EQ(duenn[8 + i].deckkraft, 0.5);
    }

    // the system picture under the other drawings: width 2, opacity 0.8
    Szene bild;
    zeichneSystem(bild, *d, berechneSystemabmessungen(*d, 1.0), true, true);
    const auto bildstaebe = linienMitBreite(bild, 2.0);
    ASSERT_EQ(bildstaebe.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bildstaebe[i].farbe, soll[i].farbe);
        EXPECT_EQ(bildstaebe[i].stil, soll[i].stil);
        EXPECT_EQ(bildstaebe[i].deckkraft, 0.8);
    }
}

TEST(GrafikSystem, FaserlinieAufDerPositivenSeite) {
    auto d = lade(kZweifeldtraeger);
    const double du = 0.01 * diagonale(*d);
    Szene s;
    zeichneSystem(s, *d, berechneSystemabmessungen(*d, 1.0), true, true);
    const auto fasern = linienMitBreite(s, 1.0);
    ASSERT_EQ(fasern.size(), 2u);
    // bar 1 from (0, 0) to (4, 0): local +z is global +z (down); 15 % … 85 %
    EXPECT_NEAR(fasern[0].x[0], 0.6, 1e-12);
    EXPECT_NEAR(fasern[0].x[1], 3.4, 1e-12);
    EXPECT_NEAR(fasern[0].z[0], du, 1e-12);
    EXPECT_NEAR(fasern[0].z[1], du, 1e-12);

    // a rising bar (0, 0) → (3, −4): cos β = 0.6, sin β = 0.8, L = 5
    auto schraeg = lade(ersetze(kZweifeldtraeger, "2 4.0 0.0", "2 3.0 -4.0"));
    const double d2 = 0.01 * diagonale(*schraeg);
    Szene s2;
    zeichneSystem(s2, *schraeg, berechneSystemabmessungen(*schraeg, 1.0), true, false);
    const auto f2 = linienMitBreite(s2, 1.0);
    EXPECT_NEAR(f2[0].x[0], 0.75 * 0.6 + d2 * 0.8, 1e-12);
    EXPECT_NEAR(f2[0].z[0], -0.75 * 0.8 + d2 * 0.6, 1e-12);
    EXPECT_NEAR(f2[0].x[1], 4.25 * 0.6 + d2 * 0.8, 1e-12);
    EXPECT_NEAR(f2[0].z[1], -4.25 * 0.8 + d2 * 0.6, 1e-12);
    // without node labels no labels and no markers
    EXPECT_TRUE(s2.alle<Beschriftung>().empty());
    EXPECT_TRUE(s2.alle<Marker>().empty());
}

TEST(GrafikSystem, KnotenImSystembild) {
    auto d = lade(kZweifeldtraeger);
    const double du = 0.01 * diagonale(*d);
    Szene s;
    zeichneSystem(s, *d, berechneSystemabmessungen(*d, 1.0), true, true);
    const auto texte = s.alle<Beschriftung>();
    ASSERT_EQ(texte.size(), 3u);
    EXPECT_EQ(texte[1].text, "[2]");
    EXPECT_DOUBLE_EQ(texte[1].x, 4.0);
    EXPECT_DOUBLE_EQ(texte[1].z, du);
    EXPECT_EQ(texte[1].flaechenfarbe, "white");
    EXPECT_EQ(texte[1].deckkraft, 0.8);
    EXPECT_FALSE(texte[1].kursiv);
    std::vector<Marker> marker; // node crosses (hinges are open circles)
    for (const Marker& m : s.alle<Marker>())
        if (m.art == Markerart::plus) marker.push_back(m);
    ASSERT_EQ(marker.size(), 3u);
    EXPECT_EQ(marker[2].art, Markerart::plus);
    EXPECT_EQ(marker[2].farbe, "black");
    EXPECT_EQ(marker[2].breite, 2.0);
    // the picture leaves the frame to its caller
    EXPECT_EQ(s.titel, "");
    EXPECT_FALSE(s.ansicht);
}

TEST(GrafikSystem, Stabendgelenke) {
    struct Fall {
        const char* seg;
        std::vector<std::string> texte; // " SEG: " labels in order
        std::vector<double> anteil;     // where along the bar the marks lie
    };
    const Fall faelle[] = {
        {"000000", {}, {}},
        {"010000", {" SEG: 010"}, {0.05}},
        {"000001", {" SEG: 001"}, {0.95}},
        {"001100", {" SEG: 001", " SEG: 100"}, {0.05, 0.95}},
    };
    for (const auto& f : faelle) {
        // bar 2 runs from (4, 0) to (8, 0)
        auto d = lade(ersetze(kZweifeldtraeger, "2 2 3 1 001000", std::string("2 2 3 1 ") + f.seg));
        const double du = 0.005 * diagonale(*d);
        const Szene s = zeichneSystemdarstellung(*d, 1.0, false, 0);
        std::vector<Beschriftung> seg;
        for (const auto& b : s.alle<Beschriftung>())
            if (b.text.rfind(" SEG: ", 0) == 0) seg.push_back(b);
        std::vector<Marker> kreuze;
        for (const auto& m : s.alle<Marker>())
            if (m.art == Markerart::kreuz) kreuze.push_back(m);
        ASSERT_EQ(seg.size(), f.texte.size()) << f.seg;
        ASSERT_EQ(kreuze.size(), f.texte.size()) << f.seg;
        for (std::size_t i = 0; i < seg.size(); ++i) {
            const double px = 4.0 + 4.0 * f.anteil[i];
            EXPECT_EQ(seg[i].text, f.texte[i]);
            EXPECT_NEAR(seg[i].x, px + du, 1e-12);
            EXPECT_NEAR(seg[i].z, 3.0 * du, 1e-12);
            EXPECT_EQ(seg[i].flaechenfarbe, "red");
            EXPECT_TRUE(seg[i].kursiv);
            EXPECT_NEAR(kreuze[i].x, px, 1e-12);
            EXPECT_EQ(kreuze[i].farbe, "red");
            EXPECT_EQ(kreuze[i].deckkraft, 0.75);
        }
    }
}

TEST(GrafikSystem, Auflagertexte) {
    EXPECT_EQ(auflagertext(-1.0, 500.0, 0.0), "RBED (X ,  500.0,  - )");
    EXPECT_EQ(auflagertext(0.0, -1.0, -1.0), "RBED ( - ,X , X )");
    EXPECT_EQ(auflagertext(2000.0, 0.0, 12.5), "RBED ( 2000.0,  - , 12.5)");
    // −0.5 is a rigid support, as in the analysis
    EXPECT_EQ(auflagertext(-0.5, 0.0, 0.0), "RBED (X ,  - , - )");
}

TEST(GrafikSystem, AuflagerUndKnotenbeschriftung) {
    // node 1: u rigid, w spring 500 (given twice: the later one counts), φ none
    std::string t = ersetze(kZweifeldtraeger, "SYST:\nZweifeldtraeger 3 1 1 2 2 2 1 0 4",
                            "SYST:\nZweifeldtraeger 3 1 1 2 2 2 1 0 5");
    t = ersetze(t, "4 3 2\n", "4 3 2\n5 1 2 500.0\n");
    auto d = lade(t);
    const double du = 0.005 * diagonale(*d);
    const Szene s = zeichneSystemdarstellung(*d, 1.0, false, 0);
    const auto texte = s.alle<Beschriftung>();

    const Beschriftung* rb = sucheText(texte, "RBED (X ,  500.0,  - )");
    ASSERT_NE(rb, nullptr);
    // beside the support symbol (its size is 3.5 % of the extent's larger side)
    const Abmessungen ab = berechneSystemabmessungen(*d, 1.0);
    EXPECT_NEAR(rb->x, 0.8 * 0.035 * std::max(ab.breite(), ab.hoehe()), 1e-12);
    EXPECT_NEAR(rb->z, 3.0 * du, 1e-12);
    EXPECT_EQ(rb->flaechenfarbe, "green");
    EXPECT_EQ(rb->deckkraft, 0.8);
    EXPECT_EQ(rb->rand, 2.0);
    EXPECT_TRUE(rb->kursiv);
    EXPECT_NE(sucheText(texte, "RBED ( - ,X ,  - )"), nullptr); // nodes 2 and 3

    const Beschriftung* k = sucheText(texte, "2 ( 4.00 / 0.00 / 0.00°)");
    ASSERT_NE(k, nullptr);
    EXPECT_NEAR(k->x, 4.0 + du, 1e-12);
    EXPECT_NEAR(k->z, -2.0 * du, 1e-12);
    EXPECT_EQ(k->flaechenfarbe, "yellow");
    EXPECT_EQ(k->deckkraft, 1.0);

    int gruen = 0, rot = 0;
    for (const auto& m : s.alle<Marker>()) {
        if (m.art != Markerart::punkt) continue;
        gruen += m.farbe == "green";
        rot += m.farbe == "red";
    }
    EXPECT_EQ(rot, 3);
    EXPECT_EQ(gruen, 3);
}

TEST(GrafikSystem, RahmenUndStabinformation) {
    auto d = lade(kZweifeldtraeger);
    std::string info;
    const Szene s = zeichneSystemdarstellung(*d, 1.0, true, 1, &info);
    EXPECT_EQ(s.titel, "Systemdarstellung (Zweifeldtraeger)");
    EXPECT_EQ(s.xBeschriftung, "globale x-Achse [m]");
    EXPECT_EQ(s.zBeschriftung, "globale z-Achse [m]");
    EXPECT_TRUE(s.zNachUnten);
    EXPECT_TRUE(s.gitter);
    EXPECT_EQ(s.seitenverhaeltnis, Seitenverhaeltnis::gleich);

    // the selected bar 2 once more in blue
    std::vector<Linie> blau;
    for (const auto& l : s.alle<Linie>())
        if (l.farbe == "blue") blau.push_back(l);
    ASSERT_EQ(blau.size(), 1u);
    EXPECT_EQ(blau[0].x, (std::vector<double>{4.0, 8.0}));
    EXPECT_EQ(blau[0].breite, 3.0);
    EXPECT_EQ(blau[0].deckkraft, 0.5);

    // EA = 21000 kN/cm² × 28.5 cm² = 598500 kN; EI = 21000 × 1940 kNcm² = 4074 kNm²
    EXPECT_EQ(info, " Stab 2 :\n"
                    " --------\n"
                    " Anfangsknoten: [a] = [2] \n"
                    " Endknoten: [e] = [3] \n"
                    " Laenge: L =  4.00 [m] \n"
                    " Stabneigung:  b =  0.00 [Grad] \n"
                    " Dehnsteifigkeit: EA =  598500.00 [kN] \n"
                    " Biegesteifigkeit: EI =  4074.00 [kNm^2] \n"
                    " Stabendgelenke: SEG = 001000\n"
                    " Bettung in x: kBx =  0.00 [kN/m^2] \n"
                    " Bettung in z: kBz =  0.00 [kN/m^2] \n"
                    " Drehbettung: kBphi =  0.00 [kN/rad] \n");

    // without information: no blue bar, no text
    std::string keine;
    const Szene ohne = zeichneSystemdarstellung(*d, 1.0, false, 1, &keine);
    for (const auto& l : ohne.alle<Linie>())
        EXPECT_NE(l.farbe, "blue");
    EXPECT_EQ(keine, "");
}

TEST(GrafikMatrix, BloeckeDerDreiknotenkette) {
    auto d = lade(kZweifeldtraeger); // bars 1–2 and 2–3
    const Szene s = zeichneMatrixdarstellung(*d, false, 0);
    EXPECT_EQ(s.titel, "Belegung der Systemmatrix");
    EXPECT_EQ(s.xBeschriftung, "Einfluss durch Verformungen am Knoten [i]");
    EXPECT_EQ(s.zBeschriftung, "Gleichgewichtsbedingungen am Knoten [i]");
    ASSERT_TRUE(s.ansicht);
    EXPECT_EQ(s.ansicht->minX, 0.5);
    EXPECT_EQ(s.ansicht->maxX, 3.5);
    EXPECT_EQ(s.ansicht->maxZ, 3.5);
    EXPECT_FALSE(s.gitter);
    EXPECT_TRUE(s.zNachUnten);
    EXPECT_EQ(s.xTeilung.format, "[%d]");
    EXPECT_EQ(s.zTeilung.abstand, 1.0);

    // count the filled node blocks by their centre (column, row)
    int anzahl[4][4] = {};
    int entries = 0;
    for (const auto& r : s.alle<Rechteck>()) {
        if (!r.gefuellt) {
            ++entries;
            continue;
        }
        EXPECT_NEAR(r.breite, 0.96, 1e-12);
        EXPECT_EQ(r.deckkraft, 0.5);
        EXPECT_EQ(r.flaechenfarbe, ""); // the style's default fill colour
        const int c = static_cast<int>(std::lround(r.x + 0.48));
        const int z = static_cast<int>(std::lround(r.z + 0.48));
        ASSERT_TRUE(c >= 1 && c <= 3 && z >= 1 && z <= 3);
        ++anzahl[c][z];
    }
    const int soll[4][4] = {{}, {0, 1, 1, 0}, {0, 1, 2, 1}, {0, 0, 1, 1}};
    for (int c = 1; c <= 3; ++c)
        for (int z = 1; z <= 3; ++z)
            EXPECT_EQ(anzahl[c][z], soll[c][z]) << "Block (" << c << "," << z << ")";
    EXPECT_EQ(entries, 36); // four blocks of the selected bar, 3 × 3 each
}

TEST(GrafikMatrix, EintraegeDesGewaehltenStabs) {
    auto d = lade(kZweifeldtraeger);
    // bar 2: p = 2, q = 3
    std::vector<Rechteck> e;
    for (const auto& r : zeichneMatrixdarstellung(*d, false, 1).alle<Rechteck>())
        if (!r.gefuellt) e.push_back(r);
    ASSERT_EQ(e.size(), 36u);
    for (const auto& r : e) {
        EXPECT_NEAR(r.breite, 0.32, 1e-12);
        EXPECT_EQ(r.randfarbe, "black");
        EXPECT_EQ(r.deckkraft, 0.8);
    }
    // first block (2, 2) from its corner 1.52; then (3, 2) with its mirror in (2, 3)
    EXPECT_NEAR(e[0].x, 1.52, 1e-12);
    EXPECT_NEAR(e[0].z, 1.52, 1e-12);
    EXPECT_NEAR(e[8].x, 1.52 + 0.64, 1e-12);
    EXPECT_NEAR(e[8].z, 1.52 + 0.64, 1e-12);
    EXPECT_NEAR(e[9].x, 2.52, 1e-12);
    EXPECT_NEAR(e[9].z, 1.52, 1e-12);
    EXPECT_NEAR(e[10].x, 1.52, 1e-12);
    EXPECT_NEAR(e[10].z, 2.52, 1e-12);
    EXPECT_NEAR(e[35].x, 2.52 + 0.64, 1e-12);
    EXPECT_NEAR(e[35].z, 2.52 + 0.64, 1e-12);
}

TEST(GrafikMatrix, Randbedingungen) {
    // node 1: u and w rigid; node 2: w rigid; node 3: w as a spring of 800
    auto d = lade(ersetze(kZweifeldtraeger, "4 3 2\n", "4 3 2 800.0\n"));
    std::vector<Rechteck> rot, gelb;
    for (const auto& r : zeichneMatrixdarstellung(*d, true, 0).alle<Rechteck>()) {
        if (r.flaechenfarbe == "red") rot.push_back(r);
        if (r.flaechenfarbe == "yellow") gelb.push_back(r);
    }
    ASSERT_EQ(rot.size(), 6u);
    // rigid w of node 1: s = 0.3, g = 1 − 0.48 + 0.33 = 0.85; the band spans the
    // whole matrix from 0.52 over 3 − 1 + 0.96 = 2.96
    const Rechteck& zeile = rot[2];
    const Rechteck& spalte = rot[3];
    EXPECT_NEAR(zeile.x, 0.52, 1e-12);
    EXPECT_NEAR(zeile.z, 0.85, 1e-12);
    EXPECT_NEAR(zeile.breite, 2.96, 1e-12);
    EXPECT_NEAR(zeile.hoehe, 0.3, 1e-12);
    EXPECT_NEAR(spalte.x, 0.85, 1e-12);
    EXPECT_NEAR(spalte.z, 0.52, 1e-12);
    EXPECT_NEAR(spalte.breite, 0.3, 1e-12);
    EXPECT_NEAR(spalte.hoehe, 2.96, 1e-12);
    EXPECT_EQ(zeile.deckkraft, 0.15);
    // the spring of node 3, w: the diagonal entry at g = 3 − 0.48 + 0.33 = 2.85
    ASSERT_EQ(gelb.size(), 1u);
    EXPECT_NEAR(gelb[0].x, 2.85, 1e-12);
    EXPECT_NEAR(gelb[0].z, 2.85, 1e-12);
    EXPECT_NEAR(gelb[0].breite, 0.3, 1e-12);
    EXPECT_EQ(gelb[0].deckkraft, 0.25);

    // without support conditions none of this
    for (const auto& r : zeichneMatrixdarstellung(*d, false, 0).alle<Rechteck>())
        EXPECT_TRUE(r.flaechenfarbe.empty() && (r.gefuellt || r.randfarbe == "black"));
}

TEST(GrafikAuswahl, ZeichnetNurWasEsGibt) {
    auto d = lade(kZweifeldtraeger);
    Anzeige a;
    a.stab = 1;
    a.formatIndex = 5; // 2/1

    const Zeichnung sym = zeichneAuswahl("SYM", d.get(), a);
    ASSERT_TRUE(sym.szene);
    EXPECT_FALSE(sym.warnung);
    EXPECT_EQ(sym.stabinformation.rfind(" Stab 2 :\n", 0), 0u);
    ASSERT_TRUE(sym.szene->ansicht);
    EXPECT_NEAR((sym.szene->ansicht->maxX - sym.szene->ansicht->minX) /
                    (sym.szene->ansicht->maxZ - sym.szene->ansicht->minZ),
                2.0, 1e-12);

    const Zeichnung syo = zeichneAuswahl("SYO", d.get(), a);
    ASSERT_TRUE(syo.szene);
    EXPECT_EQ(syo.stabinformation, "");
    EXPECT_TRUE(zeichneAuswahl("MRB", d.get(), a).szene);

    // nothing at all: no data set, a reset, unknown codes, results not yet there
    for (const char* code : {"NEW", "XYZ", "VGS", "SGS", "KLA", "VES"}) {
        const Zeichnung z = zeichneAuswahl(code, d.get(), a);
        EXPECT_FALSE(z.szene) << code;
        EXPECT_FALSE(z.warnung) << code;
    }
    EXPECT_FALSE(zeichneAuswahl("SYM", nullptr, a).szene);

    // a bar index out of range draws the system without a selection
    a.stab = 7;
    const Zeichnung weit = zeichneAuswahl("SYM", d.get(), a);
    ASSERT_TRUE(weit.szene);
    EXPECT_EQ(weit.stabinformation, "");
    EXPECT_TRUE(zeichneAuswahl("MAT", d.get(), a).szene);
}
