// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Plausibilitaet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/Zahlformat.h"
#include "input/Meldungen.h"

namespace fravo {

namespace {

// The larger side of the box around the bars' end nodes (m).
double ausdehnung(const Datensatz& d) {
    // The box starts inverted (minimum +∞, maximum −∞), so the first bar sets all four sides and
    // no coordinate needs special treatment.
    double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin;
    double zmin = xmin, zmax = -xmin;
    for (int i = 1; i <= d.syst.anzStaebe; ++i) {
        const auto k = d.s[static_cast<std::size_t>(i)].knotenkoordinaten();
        xmin = std::min({xmin, k.xa, k.xe});
        xmax = std::max({xmax, k.xa, k.xe});
        zmin = std::min({zmin, k.za, k.ze});
        zmax = std::max({zmax, k.za, k.ze});
    }
    // Without bars the box is still inverted and the extent is 0. Bars spanning 8 m by 3 m give 8.
    return xmax >= xmin ? std::max(xmax - xmin, zmax - zmin) : 0.0;
}

// The largest displacement of the load situations ls in one pass over the bars.
struct Groesste {
    double v = 0.0;
    Lastsituation ls;
    // Bars count from 1, so 0 means that no displacement above zero was found.
    int stab = 0;
    double x = 0.0;
};

// Searches every output point of each bar, in the columns of the given situations. The strict
// comparison keeps the first of equal maxima and never accepts a NaN; an empty list returns v = 0.
Groesste groessteVerschiebung(const Ergebnis& e, const std::vector<Lastsituation>& situationen) {
    Groesste g;
    const Systemdaten& sy = e.syst;
    for (int i = 1; i <= sy.anzStaebe && i < static_cast<int>(e.stabergebnis.size()); ++i) {
        const Feld3D& zg = e.ergebnis(i).zg;
        for (const Lastsituation& ls : situationen) {
            const int c = spalte(sy, ls);
            // A situation without a column in this bar's results is skipped, not treated as an
            // error.
            if (c < 0 || c >= zg.dim1()) continue;
            for (int p = 0; p < zg.dim0(); ++p) {
                // The length of (u, w) does not depend on the direction of the axes, so bars of
                // different inclination compare directly.
                const double v = std::hypot(zg(p, c, index(Zg::U)), zg(p, c, index(Zg::W)));
                if (v > g.v) g = {v, ls, i, zg(p, c, index(Zg::X))};
            }
        }
    }
    return g;
}

std::vector<Lastsituation> situationen(Lastsituation::Art art, int anzahl) {
    std::vector<Lastsituation> r;
    for (int n = 1; n <= anzahl; ++n)
        r.push_back({art, n});
    return r;
}

// A value in a message: four significant digits (443012.7 → 443000.0).
std::string gerundet(double v) {
    // Zero and non-finite values must leave here: their logarithm has no finite floor to convert
    // to int.
    if (v == 0.0 || !std::isfinite(v)) return klartext(v);
    // Number of decimals that leaves four significant digits, negative for large values: 443012.7
    // has floor(log10) = 5, so −2; 0.012346 has −2, so 5, and becomes 0.01235.
    const int stellen = 4 - 1 - static_cast<int>(std::floor(std::log10(std::abs(v))));
    if (stellen >= 0 && stellen <= 22) {
        const double f = std::pow(10.0, stellen); // exact
        return klartext(std::round(v * f) / f);
    }
    // Divides by the positive power because 0.01 and its like have no exact double: 443012.7 / 100
    // rounds to 4430, times 100 gives 443000.
    if (stellen < 0 && stellen >= -22) {
        const double f = std::pow(10.0, -stellen);
        return klartext(std::round(v / f) * f);
    }
    return klartext(v);
}

// The phrase brings its own preposition and article, so it can follow the displacement directly in
// the warning's sentence.
std::string situationImText(Lastsituation ls) {
    const std::string n = std::to_string(ls.nr);
    switch (ls.art) {
    case Lastsituation::Art::LF:
        return "im Lastfall " + n;
    case Lastsituation::Art::LK:
        return "in der Lastkombination " + n;
    case Lastsituation::Art::EK:
        return "in der Einwirkungskombination " + n + " (Theorie I. Ordnung)";
    case Lastsituation::Art::EL:
        return "in der Einflusslinie " + n;
    case Lastsituation::Art::EKII:
        return "in der Einwirkungskombination " + n + " (Theorie II. Ordnung)";
    case Lastsituation::Art::GLK:
    case Lastsituation::Art::GEKII:
        return "in den Grenzlinien";
    }
    return {};
}

} // namespace

std::optional<Verschiebungsbefund> unplausibleVerschiebung(const Datensatz& d, const Ergebnis& e,
                                                           Verschiebungsumfang umfang) {
    const Systemdaten& sy = d.syst;
    const double a = ausdehnung(d);
    // With an extent of 0 the limit would be 0 too, and any movement would count as implausible.
    if (!(a > 0.0)) return std::nullopt;
    const double grenze = a / 10.0;
    const auto lf = situationen(Lastsituation::Art::LF, sy.anzLastfaelle);
    std::vector<Lastsituation> kombiniert;
    if (umfang == Verschiebungsumfang::LastfaelleUndKombinationen)
        kombiniert = situationen(Lastsituation::Art::LK, sy.anzLastkomb);
    else // the action combinations the run has completed
        kombiniert = situationen(Lastsituation::Art::EK,
                                 std::min<int>(sy.anzEinwKomb, static_cast<int>(e.zweiteOrdnung.size())));
    // The load cases are searched for either scope, since nurDurchFaktoren needs their maximum
    // even when only action combinations can be reported.
    const Groesste glf = groessteVerschiebung(e, lf);
    const Groesste gk = groessteVerschiebung(e, kombiniert);
    Groesste g = gk;
    // On a tie the load case is reported, as it already shows the displacement without any
    // combination factors.
    if (umfang == Verschiebungsumfang::LastfaelleUndKombinationen && glf.v >= gk.v) g = glf;
    // A displacement exactly at the limit passes: for an extent of 8 m, 0.8 m gives no finding.
    if (!(g.v > grenze)) return std::nullopt;
    Verschiebungsbefund b;
    b.verschiebung = g.v;
    b.ausdehnung = a;
    b.ls = g.ls;
    b.stab = g.stab;
    b.x = g.x;
    // With a limit of 0.8 m, load cases up to 0.02 m and a combination at 2.7 m set this; a load
    // case at 0.9 m would clear it.
    b.nurDurchFaktoren = g.ls.art != Lastsituation::Art::LF && !(glf.v > grenze);
    return b;
}

Warntext verschiebungswarnung(const Datensatz& d, const Verschiebungsbefund& b) {
    Warntext w;
    w.tx1 = "Die Verschiebungen sind unplausibel groß (" + gerundet(b.verschiebung) + " m bei " +
            gerundet(b.ausdehnung) + " m Systemabmessung).\n";
    w.tx2 = "Die größte Verschiebung, " + gerundet(b.verschiebung) + " m " + situationImText(b.ls) +
            " am Stab " + std::to_string(b.stab) + " bei x = " + gerundet(b.x) +
            " m, ist größer als ein Zehntel der Abmessung des Systems (" + gerundet(b.ausdehnung) + " m). ";
    // Sound load cases speak against wrong section values, so this branch returns before the hint
    // on units.
    if (b.nurDurchFaktoren) {
        w.tx2 += "Jeder Lastfall allein bleibt unter dieser Grenze. Wahrscheinliche Ursache: zu große "
                 "Kombinationsfaktoren (z. B. 135 statt 1.35).";
        return w;
    }
    // The sentence stays open here: the section values may follow in brackets, and the last
    // addition supplies the full stop.
    w.tx2 += "Wahrscheinliche Ursache: Querschnittswerte in falschen Einheiten. Fläche und Trägheitsmoment "
             "werden in cm² und cm⁴ eingegeben, nicht in m² und m⁴";
    const Systemdaten& sy = d.syst;
    if (b.stab >= 1 && b.stab <= sy.anzStaebe) {
        const int q = d.s[static_cast<std::size_t>(b.stab)].qsNr;
        // Both numbers are checked before they index the 1-based tables; if either is out of
        // range, the warning just omits the bracket.
        if (q >= 1 && q <= sy.anzQuerschnitte) {
            const Querschnitt& qs = d.qs[static_cast<std::size_t>(q)];
            w.tx2 += " (Stab " + std::to_string(b.stab) + ", Querschnitt " + std::to_string(q) +
                     ": A = " + klartext(qs.flaeche) + " cm², I = " + klartext(qs.traegheitsmoment) + " cm⁴)";
        }
    }
    w.tx2 += ". Zu prüfen sind auch der E-Modul (kN/cm²), die Lasten (kN, kN/m) und die Federsteifigkeiten.";
    return w;
}

bool warneBeiUnplausiblenVerschiebungen(const Datensatz& d, const Ergebnis& e, Verschiebungsumfang umfang,
                                        Meldungen& m) {
    const auto b = unplausibleVerschiebung(d, e, umfang);
    if (!b) return false;
    const Warntext w = verschiebungswarnung(d, *b);
    meldeEingabefehler(m, w.tx1, w.tx2, false);
    return true;
}

} // namespace fravo
