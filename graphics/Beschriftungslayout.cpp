// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Beschriftungslayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fravo {

namespace {

// Characters of a UTF-8 text (continuation bytes do not count).
std::size_t zeichenzahl(const std::string& t) {
    std::size_t n = 0;
    // UTF-8 continuation bytes carry the top bits 10, so "ä" (0xC3 0xA4) adds one: 0xC3 counts,
    // 0xA4 does not.
    for (unsigned char c : t)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Splits at every '\n' and returns at least one entry: an empty text gives {""}, and "a\n" gives
// {"a", ""}. Box heights are computed from this count, so a trailing newline takes up a full line.
std::vector<std::string> zeilen(const std::string& t) {
    std::vector<std::string> z;
    std::size_t a = 0;
    for (;;) {
        const auto e = t.find('\n', a);
        z.push_back(t.substr(a, e == std::string::npos ? std::string::npos : e - a));
        if (e == std::string::npos) break;
        a = e + 1;
    }
    return z;
}

// Falls back to the estimate when no measuring function is set, so the layout also works without a
// font.
double breiteVon(const Textbreite& mass, const std::string& t, double punkte, bool kursiv) {
    return mass ? mass(t, punkte, kursiv) : geschaetzteTextbreite(t, punkte, kursiv);
}

// Rounded up to whole pixels, so stacked lines never get less than their nominal height.
double zeilenhoehe(double punkte) {
    return std::ceil(1.2 * punkte * kPixelJePunkt);
}

} // namespace

// Linear map from the view to the plot area; it divides by the extent of the view, which must not
// be zero.
double Bildgeometrie::nachPixelX(double x) const {
    return flaecheLinks() + (x - ansicht.minX) / (ansicht.maxX - ansicht.minX) * flaecheBreite();
}
// t runs from 0 at minZ to 1 at maxZ. Pixel rows count downwards, so t is mirrored when z points
// up.
double Bildgeometrie::nachPixelZ(double z) const {
    const double t = (z - ansicht.minZ) / (ansicht.maxZ - ansicht.minZ);
    return flaecheOben() + (zNachUnten ? t : 1.0 - t) * flaecheHoehe();
}
// Inverse of nachPixelX; the label layout works in pixels and stores its places in data
// coordinates through this and nachDatenZ.
double Bildgeometrie::nachDatenX(double px) const {
    return ansicht.minX + (px - flaecheLinks()) / flaecheBreite() * (ansicht.maxX - ansicht.minX);
}
double Bildgeometrie::nachDatenZ(double pz) const {
    double t = (pz - flaecheOben()) / flaecheHoehe();
    // The same mirroring as in nachPixelZ, undone before scaling; the two must change together.
    if (!zNachUnten) t = 1.0 - t;
    return ansicht.minZ + t * (ansicht.maxZ - ansicht.minZ);
}

// The width of a text of several lines is that of its widest line. Slant is ignored.
double geschaetzteTextbreite(const std::string& text, double punkte, bool /*kursiv*/) {
    // an average glyph of a sans-serif face is a little over half its size wide
    double w = 0.0;
    for (const std::string& z : zeilen(text))
        w = std::max(w, 0.62 * punkte * kPixelJePunkt * static_cast<double>(zeichenzahl(z)));
    return w;
}

// An empty title gives no lines, one that fits or has its own newlines is split only at those, and
// any other gets at most one break. For "System, Lastfall 1 (W)" with 22 bytes the middle is 11;
// the cut after the comma is at 7 (distance 4), the one before the bracket at 18 (distance 7), so
// the lines are "System," and "Lastfall 1 (W)".
std::vector<std::string> titelzeilen(const std::string& titel, double breite, const Textbreite& mass) {
    if (titel.empty()) return {};
    const auto passt = [&](const std::string& t) {
        return breiteVon(mass, t, kTitelSchriftPunkte, false) <= breite;
    };
    if (passt(titel) || titel.find('\n') != std::string::npos) return zeilen(titel);
    // the break nearest the middle among ", " and " ("; else the blank nearest it
    std::size_t best = std::string::npos;
    double abstand = std::numeric_limits<double>::infinity();
    // Measured in bytes, not characters, which only shifts the middle a little. The cuts lie at
    // ASCII characters, so no multi-byte character is torn apart.
    const double mitte = titel.size() / 2.0;
    for (const char* trenner : {", ", " ("}) {
        for (auto p = titel.find(trenner); p != std::string::npos; p = titel.find(trenner, p + 1)) {
            // The comma stays at the end of the first line, while a bracket opens the second.
            const std::size_t schnitt = trenner[0] == ',' ? p + 1 : p;
            const double a = std::abs(static_cast<double>(schnitt) - mitte);
            // Strictly less, so of two equally distant breaks the one found first stays.
            if (a < abstand) {
                abstand = a;
                best = schnitt;
            }
        }
    }
    // Plain blanks are tried only when neither separator occurs; a comma far from the middle still
    // wins over a blank near it.
    if (best == std::string::npos) {
        for (auto p = titel.find(' '); p != std::string::npos; p = titel.find(' ', p + 1)) {
            const double a = std::abs(static_cast<double>(p) - mitte);
            if (a < abstand) {
                abstand = a;
                best = p;
            }
        }
    }
    if (best == std::string::npos) return {titel};
    std::string erste = titel.substr(0, best), zweite = titel.substr(best);
    // The blank at the cut now leads the second part and would push a centred line off its middle.
    while (!zweite.empty() && zweite.front() == ' ')
        zweite.erase(0, 1);
    while (!erste.empty() && erste.back() == ' ')
        erste.pop_back();
    return {erste, zweite};
}

// The bounding box of all elements in data coordinates plus a margin. Labels count with their
// anchor only, since the size of their text is known in pixels and not in data units.
Ansicht inhaltsumgebung(const Szene& s) {
    double minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
    const auto nimm = [&](double x, double z) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    };
    for (const auto& e : s.elemente) {
        if (const auto* l = std::get_if<Linie>(&e))
            for (std::size_t i = 0; i < l->x.size(); ++i)
                nimm(l->x[i], l->z[i]);
        else if (const auto* m = std::get_if<Marker>(&e))
            nimm(m->x, m->z);
        else if (const auto* b = std::get_if<Beschriftung>(&e))
            nimm(b->x, b->z);
        else if (const auto* r = std::get_if<Rechteck>(&e)) {
            nimm(r->x, r->z);
            nimm(r->x + r->breite, r->z + r->hoehe);
        } else if (const auto* f = std::get_if<Flaeche>(&e))
            for (std::size_t i = 0; i < f->x.size(); ++i)
                nimm(f->x[i], f->z[i]);
    }
    // Without a single point the limits are still +infinity and -infinity; a unit view keeps the
    // later divisions finite.
    if (!(minX <= maxX)) return {0.0, 0.0, 1.0, 1.0};
    // Five percent on each side: x from 0 to 10 becomes -0.5 to 10.5. The lower bound gives a
    // purely horizontal or vertical drawing an extent above zero.
    const double rx = std::max(0.05 * (maxX - minX), 1e-9), rz = std::max(0.05 * (maxZ - minZ), 1e-9);
    return {minX - rx, minZ - rz, maxX + rx, maxZ + rz};
}

// Margins come first, because the fit of the view below depends on the plot area they leave. The
// label layout and whoever draws the scene need the same width, height and text measure, or the
// boxes will not match the picture.
Bildgeometrie bildgeometrie(const Szene& s, double breite, double hoehe, const Textbreite& mass) {
    Bildgeometrie g;
    g.breite = breite;
    g.hoehe = hoehe;
    g.zNachUnten = s.zNachUnten;
    const std::size_t titel = titelzeilen(s.titel, breite - 20.0, mass).size();
    g.raender.oben = titel == 0 ? 10.0
                                : 6.0 + static_cast<double>(titel) * zeilenhoehe(kTitelSchriftPunkte) +
                                      s.titelabstand * kPixelJePunkt;
    // Without an axis label the line reserved for it goes to the plot area.
    if (s.xBeschriftung.empty()) g.raender.unten -= zeilenhoehe(kSchriftPunkte);
    if (s.zBeschriftung.empty()) g.raender.links -= zeilenhoehe(kSchriftPunkte);

    g.ansicht = s.ansicht ? *s.ansicht : inhaltsumgebung(s);
    // A reference: the adjustments below change g.ansicht itself.
    Ansicht& v = g.ansicht;
    const double dx = v.maxX - v.minX, dz = v.maxZ - v.minZ;
    const double w = std::max(1.0, g.flaecheBreite()), h = std::max(1.0, g.flaecheHoehe());
    // Negated so that NaN is caught too. Such a view cannot be fitted and is returned as it is.
    if (!(dx > 0.0) || !(dz > 0.0)) return g;
    if (s.seitenverhaeltnis == Seitenverhaeltnis::gleich) {
        // widen the view to the shape of the plot area, the drawing centred
        const double m = std::max(dx / w, dz / h);
        const double mx = 0.5 * (v.minX + v.maxX), mz = 0.5 * (v.minZ + v.maxZ);
        v = {mx - 0.5 * m * w, mz - 0.5 * m * h, mx + 0.5 * m * w, mz + 0.5 * m * h};
    } else if (s.seitenverhaeltnis == Seitenverhaeltnis::fest) {
        // the plot area shrinks in one direction, centred in the space it had
        const double k = s.verhaeltnis > 0.0 ? s.verhaeltnis : 1.0;
        // Wanted width over height in pixels, with one unit of z drawn k times as long as one of
        // x. For dx = 10, dz = 5, k = 2 it is 1, so an area of 500 x 400 shrinks to 400 x 400 with
        // 50 pixels added left and right.
        const double soll = dx / (k * dz);
        double sollW = w, sollH = h;
        if (w / h > soll)
            sollW = h * soll;
        else
            sollH = w / soll;
        // Whole pixels only; an odd remainder goes right or below, so 7 splits into 3 and 4.
        const double ex = std::floor(w - sollW), ez = std::floor(h - sollH);
        g.raender.links += std::floor(ex / 2.0);
        g.raender.rechts += ex - std::floor(ex / 2.0);
        g.raender.oben += std::floor(ez / 2.0);
        g.raender.unten += ez - std::floor(ez / 2.0);
    }
    return g;
}

double beschriftungsrand(const Beschriftung& b) {
    return std::max(1.0, std::round(b.rand * kPixelJePunkt + 1.0));
}

// (px, pz) is the left end of the baseline of the last line. The box reaches below it by the
// descent and grows upwards with further lines, so o is smaller than u.
Pixelbox beschriftungsbox(const Beschriftung& b, double px, double pz, const Textbreite& mass) {
    const double punkte = b.schriftgroesse > 0.0 ? b.schriftgroesse : kSchriftPunkte;
    const double r = beschriftungsrand(b);
    const double zh = zeilenhoehe(punkte);
    const double abstieg = std::ceil(0.25 * punkte * kPixelJePunkt);
    const double n = static_cast<double>(zeilen(b.text).size());
    Pixelbox box;
    box.l = px - r;
    box.r = px + breiteVon(mass, b.text, punkte, b.kursiv) + r;
    box.u = pz + abstieg + r;
    box.o = box.u - n * zh - 2.0 * r;
    return box;
}

Pixelbox hinweisbox(const Szene& s, const Bildgeometrie& g, const Textbreite& mass) {
    const double w = breiteVon(mass, s.hinweis, kHinweisSchriftPunkte, false) + 2.0 * kHinweisRand;
    const double h = static_cast<double>(zeilen(s.hinweis).size()) * zeilenhoehe(kHinweisSchriftPunkte) +
                     2.0 * kHinweisRand;
    // Centred across the plot area; kHinweisHoehe is the fraction of its height measured from the
    // top.
    const double mx = g.flaecheLinks() + 0.5 * g.flaecheBreite(),
                 mz = g.flaecheOben() + kHinweisHoehe * g.flaecheHoehe();
    return {mx - 0.5 * w, mz - 0.5 * h, mx + 0.5 * w, mz + 0.5 * h};
}

double markerradius(const Marker& m) {
    switch (m.art) {
    case Markerart::punkt:
        return 0.5; // one pixel
    case Markerart::extrem:
        return 0.5 * 0.7 * kMarkerPunkte * kPixelJePunkt;
    default:
        return 0.5 * kMarkerPunkte * kPixelJePunkt;
    }
}

// Zero for a point inside the box or on its edge. With a box from 10 to 50 and 20 to 30, the point
// (53, 34) is 3 and 4 away, which makes 5.
double abstandZurBox(const Pixelbox& k, double px, double pz) {
    const double dx = std::max({k.l - px, 0.0, px - k.r});
    const double dz = std::max({k.o - pz, 0.0, pz - k.u});
    return std::hypot(dx, dz);
}

// Greedy placement: each label takes its place for good and later ones must avoid it. The result
// holds for this width, height and text measure only. Labels without a place are erased from the
// scene, so a new layout at a larger size has to start from the complete scene.
void ordneBeschriftungenAn(Szene& s, double breite, double hoehe, const Textbreite& mass) {
    const Bildgeometrie g = bildgeometrie(s, breite, hoehe, mass);
    const double L = g.flaecheLinks(), O = g.flaecheOben();
    const double R = L + g.flaecheBreite(), U = O + g.flaecheHoehe();
    std::vector<Pixelbox> belegt;
    if (!s.hinweis.empty()) {
        const Pixelbox h = hinweisbox(s, g, mass);
        // Reserved before any label. Each box is widened by half a pixel per side, which adds up
        // to the gap of one pixel between two.
        belegt.push_back({h.l - 0.5, h.o - 0.5, h.r + 0.5, h.u + 0.5});
    }

    // The points of the structure (node crosses, hinges, marked values): a label
    // does not cover those of others, so the structure stays visible under them.
    struct Punkt {
        double x, z, radius;
    };
    std::vector<Punkt> punkte;
    for (const auto& e : s.elemente)
        if (const auto* m = std::get_if<Marker>(&e)) {
            const double x = g.nachPixelX(m->x), z = g.nachPixelZ(m->z);
            if (x >= L && x <= R && z >= O && z <= U) punkte.push_back({x, z, markerradius(*m)});
        }

    // The important labels take their places first; among equals the order of
    // the drawing.
    std::vector<std::size_t> reihenfolge;
    for (std::size_t i = 0; i < s.elemente.size(); ++i)
        if (std::holds_alternative<Beschriftung>(s.elemente[i])) reihenfolge.push_back(i);
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](std::size_t a, std::size_t b) {
        return std::get<Beschriftung>(s.elemente[a]).rang > std::get<Beschriftung>(s.elemente[b]).rang;
    });
    // Only marked here and removed at the end, because reihenfolge holds indices into s.elemente
    // and b points into it.
    std::vector<char> weglassen(s.elemente.size(), 0);

    for (std::size_t index : reihenfolge) {
        Beschriftung* b = &std::get<Beschriftung>(s.elemente[index]);
        const double px = g.nachPixelX(b->x), pz = g.nachPixelZ(b->z);
        const Pixelbox basis = beschriftungsbox(*b, px, pz, mass);
        const double w = basis.breite(), h = basis.hoehe();

        // into the plot area (a box wider than the area starts at its left edge)
        const auto hinein = [&](Pixelbox k) {
            double dx = 0.0, dz = 0.0;
            if (k.r > R) dx = R - k.r;
            // Tested after the right edge and including its shift, so the left edge wins when both
            // cannot be kept; the same holds for top over bottom.
            if (k.l + dx < L) dx = L - k.l;
            if (k.u > U) dz = U - k.u;
            if (k.o + dz < O) dz = O - k.o;
            k.l += dx;
            k.r += dx;
            k.o += dz;
            k.u += dz;
            return k;
        };
        // Zero means free. Otherwise the overlapped area in square pixels plus 1 for each marker
        // in the way, a measure used just to compare occupied places.
        const auto ueberlappung = [&](const Pixelbox& k) {
            double f = 0.0;
            for (const Pixelbox& p : belegt)
                if (k.schneidet(p))
                    f +=
                        (std::min(k.r, p.r) - std::max(k.l, p.l)) * (std::min(k.u, p.u) - std::max(k.o, p.o));
            // a point of the structure away from its own anchor counts as a small box
            // and no marker, its own ones included, lies under the text
            for (const Punkt& q : punkte)
                if ((q.x > k.l - kPunktRand && q.x < k.r + kPunktRand && q.z > k.o - kPunktRand &&
                     q.z < k.u + kPunktRand && std::hypot(q.x - px, q.z - pz) > kEigenePunkte) ||
                    abstandZurBox(k, q.x, q.z) < q.radius + kMarkerLuecke)
                    f += 1.0;
            return f;
        };

        // The place the drawing gives it when that is free; else the nearest free
        // place in a few rows above and below and a box width or two beside; else
        // it is left out (a note takes the place with the least overlap).
        Pixelbox wahl = hinein(basis);
        double wenigste = ueberlappung(wahl);
        if (wenigste > 0.0) {
            struct Versatz {
                double dx, dz;
            };
            std::vector<Versatz> kandidaten;
            // Rows lie one pixel more than the box height apart, so neighbouring rows do not
            // touch.
            const double schritt = h + 1.0;
            // a note, which is never left out, looks further
            const int reihen = b->rang == Rang::hinweis ? 4 * kNahReihen : kNahReihen;
            for (int reihe = -reihen; reihe <= reihen; ++reihe)
                for (double spalte : {0.0, -0.5, 0.5, -1.0, 1.0})
                    if (reihe != 0 || spalte != 0.0)
                        kandidaten.push_back({spalte * (w + 2.0), reihe * schritt});
            // just beside each marker under the box: right of it, below, above, left
            for (const Punkt& q : punkte)
                if (abstandZurBox(basis, q.x, q.z) < q.radius + kMarkerLuecke) {
                    // Half a pixel more than the required distance, so rounding does not make the
                    // place fail the test in ueberlappung.
                    const double a = q.radius + kMarkerLuecke + 0.5;
                    kandidaten.push_back({q.x + a - basis.l, 0.0});
                    kandidaten.push_back({0.0, q.z + a - basis.o});
                    kandidaten.push_back({0.0, q.z - a - basis.u});
                    kandidaten.push_back({q.x - a - basis.r, 0.0});
                }
            std::stable_sort(kandidaten.begin(), kandidaten.end(), [&](const Versatz& a, const Versatz& c) {
                // the nearest first, downwards before upwards
                const auto kosten = [](const Versatz& v) {
                    // Going up weighs 2.5 times: 10 pixels up cost as much as 25 down.
                    return std::hypot(v.dx, v.dz * (v.dz < 0 ? 2.5 : 1.0));
                };
                return kosten(a) < kosten(c);
            });
            for (const Versatz& v : kandidaten) {
                Pixelbox k = basis;
                k.l += v.dx;
                k.r += v.dx;
                k.o += v.dz;
                k.u += v.dz;
                // Clamping comes before the test, so a shift beyond the edge is judged by where
                // the box really ends up.
                k = hinein(k);
                const double f = ueberlappung(k);
                if (f < wenigste) {
                    wenigste = f;
                    wahl = k;
                    // The candidates are sorted by cost, so the first free one is also the
                    // nearest.
                    if (f == 0.0) break;
                }
            }
            if (wenigste > 0.0 && b->rang != Rang::hinweis) {
                // A dropped label reserves nothing, so its place stays open for those after it.
                weglassen[index] = 1;
                continue;
            }
        }
        // a gap of one pixel to the next box
        belegt.push_back({wahl.l - 0.5, wahl.o - 0.5, wahl.r + 0.5, wahl.u + 0.5});
        // The text origin moves by the same shift as its box.
        const double npx = px + (wahl.l - basis.l), npz = pz + (wahl.o - basis.o);
        b->platziert = true;
        b->px = g.nachDatenX(npx);
        b->pz = g.nachDatenZ(npz);
        b->box[0] = g.nachDatenX(wahl.l);
        // box[1] belongs to the upper pixel edge; when z points up it is therefore the larger of
        // the two z values.
        b->box[1] = g.nachDatenZ(wahl.o);
        b->box[2] = g.nachDatenX(wahl.r);
        b->box[3] = g.nachDatenZ(wahl.u);
        // far from its anchor (and the anchor in the plot area): a leader line
        const bool ankerSichtbar = px >= L && px <= R && pz >= O && pz <= U;
        b->fuehrungslinie = ankerSichtbar && abstandZurBox(wahl, px, pz) > kNahAbstand;
    }

    // the labels without a free place near them
    std::size_t n = 0;
    // Closes the gaps in place and keeps the drawing order of the remaining elements.
    for (std::size_t i = 0; i < s.elemente.size(); ++i)
        if (!weglassen[i]) {
            if (n != i) s.elemente[n] = std::move(s.elemente[i]);
            ++n;
        }
    s.elemente.resize(n);
}

} // namespace fravo
