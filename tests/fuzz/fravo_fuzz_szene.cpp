// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for what happens to a drawing after it is drawn: the label
// layout, the picture geometry (margins, title lines, view), the hit search of
// the cursor and the JSON writer of the display list. One input is read as a
// scene: title, view, aspect, lines, markers, labels, rectangles and areas with
// any coordinates (also huge, tiny, infinite and NaN, which a diagram of a
// diverged calculation may carry), and the size of the canvas, down to a
// collapsed one. The drawings of real data sets come through fravo_fuzz.cpp;
// here the layout meets scenes no data set makes.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "graphics/Beschriftungslayout.h"
#include "graphics/Szene.h"
#include "graphics/SzeneJson.h"
#include "graphics/Treffer.h"

namespace {

using namespace fravo;

double zahl(FuzzedDataProvider& q) {
    static constexpr double besondere[] = {0.0,
                                           -0.0,
                                           1.0,
                                           -1.0,
                                           1e-300,
                                           1e300,
                                           -1e300,
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(),
                                           std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::denorm_min(),
                                           std::numeric_limits<double>::max()};
    switch (q.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return q.PickValueInArray(besondere);
    case 1:
        return q.ConsumeFloatingPoint<double>();
    default: // the ordinary range of a frame: metres and node numbers
        return q.ConsumeFloatingPointInRange<double>(-100.0, 100.0);
    }
}

std::string text(FuzzedDataProvider& q) {
    return q.ConsumeRandomLengthString(80);
}

std::string farbe(FuzzedDataProvider& q) {
    static constexpr const char* namen[] = {"black", "blue", "red", "green", "yellow", "white", "", "#12345"};
    return q.ConsumeBool() ? q.PickValueInArray(namen) : text(q);
}

void punkte(FuzzedDataProvider& q, std::vector<double>& x, std::vector<double>& z) {
    const int n = q.ConsumeIntegralInRange<int>(0, 40);
    for (int i = 0; i < n; ++i) {
        x.push_back(zahl(q));
        z.push_back(zahl(q));
    }
    if (q.ConsumeBool() && !z.empty()) z.pop_back(); // a line with one z too few
}

Szene szene(FuzzedDataProvider& q) {
    Szene s;
    s.titel = text(q);
    s.titelabstand = q.ConsumeFloatingPointInRange<double>(-10.0, 100.0);
    s.xBeschriftung = text(q);
    s.zBeschriftung = text(q);
    if (q.ConsumeBool()) s.ansicht = Ansicht{zahl(q), zahl(q), zahl(q), zahl(q)};
    s.zNachUnten = q.ConsumeBool();
    s.seitenverhaeltnis =
        q.PickValueInArray({Seitenverhaeltnis::frei, Seitenverhaeltnis::gleich, Seitenverhaeltnis::fest});
    s.verhaeltnis = zahl(q);
    s.gitter = q.ConsumeBool();
    s.hinweis = q.ConsumeBool() ? text(q) : std::string();
    const int anzahl = q.ConsumeIntegralInRange<int>(0, 300);
    for (int i = 0; i < anzahl && q.remaining_bytes() > 0; ++i) {
        switch (q.ConsumeIntegralInRange<int>(0, 4)) {
        case 0: {
            Linie l;
            punkte(q, l.x, l.z);
            l.farbe = farbe(q);
            l.breite = zahl(q);
            l.stil = q.ConsumeBool() ? Linienstil::gestrichelt : Linienstil::durchgezogen;
            l.deckkraft = zahl(q);
            s.linie(std::move(l));
            break;
        }
        case 1: {
            Marker m;
            m.x = zahl(q);
            m.z = zahl(q);
            m.art = q.PickValueInArray(
                {Markerart::plus, Markerart::kreuz, Markerart::punkt, Markerart::kreis, Markerart::extrem});
            m.farbe = farbe(q);
            s.marker(m);
            break;
        }
        case 2: {
            Beschriftung b;
            b.x = zahl(q);
            b.z = zahl(q);
            b.text = text(q);
            b.flaechenfarbe = farbe(q);
            b.deckkraft = zahl(q);
            b.rand = q.ConsumeBool() ? zahl(q) : 1.0;
            b.kursiv = q.ConsumeBool();
            b.schriftgroesse = q.ConsumeBool() ? zahl(q) : 0.0;
            b.rang = q.PickValueInArray({Rang::extrem, Rang::wert, Rang::knoten, Rang::hinweis});
            s.beschriftung(std::move(b));
            break;
        }
        case 3: {
            Rechteck r;
            r.x = zahl(q);
            r.z = zahl(q);
            r.breite = zahl(q);
            r.hoehe = zahl(q);
            r.gefuellt = q.ConsumeBool();
            r.flaechenfarbe = farbe(q);
            r.randfarbe = farbe(q);
            s.rechteck(std::move(r));
            break;
        }
        default: {
            Flaeche f;
            punkte(q, f.x, f.z);
            f.farbe = farbe(q);
            s.flaeche(std::move(f));
            break;
        }
        }
    }
    // hit objects of bars and nodes for the cursor
    const int treffer = q.ConsumeIntegralInRange<int>(0, 20);
    for (int i = 0; i < treffer; ++i) {
        const double x1 = zahl(q), z1 = zahl(q);
        if (q.ConsumeBool())
            s.stabtreffer(i + 1, x1, z1, zahl(q), zahl(q), zahl(q));
        else
            s.knotentreffer(i + 1, x1, z1);
    }
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    FuzzedDataProvider q(daten, groesse);
    // a canvas from collapsed to 4K, or a picture size of the batch tool
    const double breite = q.ConsumeIntegralInRange<int>(0, 3840);
    const double hoehe = q.ConsumeIntegralInRange<int>(0, 2160);
    const double x = zahl(q), z = zahl(q), toleranz = zahl(q);
    Szene s = szene(q);

    (void)bildgeometrie(s, breite, hoehe);
    ordneBeschriftungenAn(s, breite, hoehe);
    (void)sucheTreffer(s, x, z, toleranz);

    // The display list is JSON: every control character inside a string is
    // escaped, so the only raw one is the line break between the entries.
    const std::string json = szeneAlsJson(s);
    for (char c : json)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n') __builtin_trap();
    if (json.empty() || json.front() != '{') __builtin_trap();
    return 0;
}
