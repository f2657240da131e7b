// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared helpers of the drawing tests: the content a drawing adds on top of the
// frame (global axes and system picture), and its primitives of one kind.

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "graphics/Grundlagen.h"
#include "graphics/Systemdarstellung.h"
#include "input/Datensatz.h"

namespace fravo::test {

// The drawing's own content: what follows the global axes and the system picture.
inline std::vector<Primitiv> inhalt(const Szene& s, const Datensatz& d) {
    const Abmessungen ab = berechneSystemabmessungen(d, 1.0);
    Szene basis = beginneZeichnung(ab, "", "", "");
    zeichneSystem(basis, d, ab, true, true);
    EXPECT_GE(s.elemente.size(), basis.elemente.size());
    return {s.elemente.begin() + static_cast<std::ptrdiff_t>(basis.elemente.size()), s.elemente.end()};
}

template <class T> std::vector<T> nur(const std::vector<Primitiv>& v) {
    std::vector<T> r;
    for (const auto& e : v)
        if (const T* p = std::get_if<T>(&e)) r.push_back(*p);
    return r;
}

} // namespace fravo::test

#include <string>

#include "graphics/Anzeige.h"
#include "graphics/Beschriftungslayout.h"

namespace fravo::test {

// Lays out the labels of a drawing for the standard canvas of 800 × 480 pixels
// and checks what a reader needs: every box inside the plot area, no box on
// another nor on the note of an empty drawing, each box near its anchor or tied
// to it by a leader line, and no "-0.000" (a minus on a zero).
inline void pruefeBeschriftungen(Szene s, const std::string& was, const Textbreite& mass = {}) {
    constexpr double B = 800.0, H = 480.0;
    ordneBeschriftungenAn(s, B, H, mass);
    const Bildgeometrie g = bildgeometrie(s, B, H, mass);
    const double L = g.flaecheLinks(), O = g.flaecheOben();
    const double R = L + g.flaecheBreite(), U = O + g.flaecheHoehe();
    std::vector<Pixelbox> boxen;
    std::vector<std::string> texte;
    if (!s.hinweis.empty()) {
        boxen.push_back(hinweisbox(s, g, mass));
        texte.push_back(s.hinweis);
    }
    for (const Beschriftung& b : s.alle<Beschriftung>()) {
        ASSERT_TRUE(b.platziert) << was;
        const Pixelbox k = beschriftungsbox(b, g.nachPixelX(b.px), g.nachPixelZ(b.pz), mass);
        const double ax = g.nachPixelX(b.x), az = g.nachPixelZ(b.z);
        if (ax >= L && ax <= R && az >= O && az <= U) {
            EXPECT_TRUE(b.fuehrungslinie || abstandZurBox(k, ax, az) <= kNahAbstand)
                << was << ": \"" << b.text << "\" fern vom Anker ohne Führungslinie";
        }
        if (k.breite() <= R - L) { // a box wider than the area cannot fit: it starts at the left edge
            EXPECT_GE(k.l, L - 0.01) << was << ": \"" << b.text << "\" links außerhalb";
            EXPECT_LE(k.r, R + 0.01) << was << ": \"" << b.text << "\" rechts außerhalb";
        }
        EXPECT_GE(k.o, O - 0.01) << was << ": \"" << b.text << "\" oben außerhalb";
        EXPECT_LE(k.u, U + 0.01) << was << ": \"" << b.text << "\" unten außerhalb";
        for (std::size_t i = 0; i < boxen.size(); ++i) {
            Pixelbox a = boxen[i];
            // touching edges are no overlap
            a.l += 0.01;
            a.r -= 0.01;
            a.o += 0.01;
            a.u -= 0.01;
            EXPECT_FALSE(a.schneidet(k)) << was << ": \"" << texte[i] << "\" und \"" << b.text << "\"";
        }
        boxen.push_back(k);
        texte.push_back(b.text);
        const auto p = b.text.find("-0.0");
        const bool negativeNull = p != std::string::npos &&
                                  b.text.find_first_of("123456789", p) > b.text.find_first_not_of("-0.", p);
        EXPECT_FALSE(negativeNull) << was << ": \"" << b.text << "\"";
    }
}

// The display state of a result drawing: load situation, scale slider,
// quantity boxes, square format.
inline Anzeige ergebnisanzeige(Lastsituation ls, int slider = 30, int kg = 0, int vg = 0) {
    Anzeige a;
    a.last = ls;
    a.slider = slider;
    a.kg = kg;
    a.vg = vg;
    a.formatIndex = kFormatQuadratisch;
    return a;
}

} // namespace fravo::test
