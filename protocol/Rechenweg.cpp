// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/Rechenweg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "analysis/Ergebnis.h"
#include "analysis/Gleichgewicht.h"
#include "analysis/Stabfunktionen.h"
#include "base/Zahlformat.h"
#include "input/Datensatz.h"
#include "protocol/Systemlisten.h"

namespace fravo {

// Turns a calculated result into a worked solution by the displacement method, step by step, as
// text and matrices with formatted cells. erstelleRechenweg first fills the list of degrees of
// freedom, the free ones and the bars behind every matrix entry; steps 1 to 6 read these together
// with the data set and the result, so they must come later. Matrices are taken from the result,
// apart from the uncondensed bar stiffness, while the numbers of the formula lines are computed
// here beside their text. rechenwegText finally joins the steps into one string.
std::string Freiheitsgrad::name() const {
    static const char* const n[3] = {"u", "w", "φ"};
    return n[richtung] + std::to_string(knoten);
}

std::string festkomma(double v, double grenze) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    if (v == 0.0 || std::abs(v) <= grenze) return "0";
    // The returns above must come first: log10 of zero is minus infinity, and converting an
    // infinite or NaN result to int is undefined.
    const int e = static_cast<int>(std::floor(std::log10(std::abs(v))));
    char buf[64];
    // beyond twelve decimals fixed-point is no longer readable
    if (e < -9) {
        // 4.5678e-11 would keep only two of its digits with twelve decimals; here it becomes
        // 4.568e-11. At e = −9 twelve decimals still show four digits.
        std::snprintf(buf, sizeof buf, "%.3e", v);
        return buf;
    }
    const int stellen = std::clamp(3 - e, 0, 12);
    std::snprintf(buf, sizeof buf, "%.*f", stellen, v);
    return buf;
}

namespace {

using Teil = Rechenschritt::Teil;

// The noise of a matrix: what lies below 1e-10 of its largest entry is what the
// arithmetic left of a zero.
double rauschen(const Eigen::MatrixXd& m) {
    // An empty matrix has no largest entry and Eigen's maxCoeff must not be asked for it, hence
    // the 0. With a largest entry of 5000 the limit is 5e-7.
    return m.size() == 0 ? 0.0 : 1e-10 * m.cwiseAbs().maxCoeff();
}

// Without a limit only an exact zero is written as 0, so small results in a formula line stay
// visible.
std::string zahl(double v) {
    return festkomma(v);
}

// A value that enters a formula line as the data set gives it (EI = 17547.6,
// l = 6.0), so that the student can follow the arithmetic; a long one (the
// length of an inclined bar) in fixed-point.
std::string kurzzahl(double v) {
    // The plain text is kept up to ten characters and without an exponent: 17547.6 stays as it is,
    // while a text such as 8.246211251235 is too long and becomes 8.246.
    const std::string t = klartext(v);
    return t.size() <= 10 && t.find('e') == std::string::npos ? t : festkomma(v);
}

// Collects one step as a sequence of pieces. A piece is either text, marked by matrix = −1, or the
// index of an entry in s_.matrizen; schritttext walks the same sequence to put the matrices
// between the right lines.
class Schrittbauer {
  public:
    explicit Schrittbauer(std::string titel) { s_.titel = std::move(titel); }
    void text(const std::string& t) {
        // Text that follows text is added to the same piece, and a new piece starts only at the
        // beginning or after a matrix. The sequence therefore never holds two text pieces in a
        // row.
        if (!s_.teile.empty() && s_.teile.back().matrix < 0)
            s_.teile.back().text += t;
        else
            s_.teile.push_back({t, -1});
    }
    void zeile(const std::string& t) { text(t + "\n"); }
    void matrix(Rechenwegmatrix m) {
        // The matrix is stored before its piece is made, because the piece takes the index from
        // the new size. In the other order it would point one entry too low.
        s_.matrizen.push_back(std::move(m));
        s_.teile.push_back({"", static_cast<int>(s_.matrizen.size()) - 1});
    }
    // Moves the step out of the builder, so this has to be the last call on it.
    Rechenschritt fertig() { return std::move(s_); }

  private:
    Rechenschritt s_;
};

// The rows zeilen and columns spalten of m as a matrix of the Rechenweg.
Rechenwegmatrix auswahl(const Eigen::MatrixXd& m, std::string titel, std::string art, int stab,
                        const std::vector<int>& zeilen, const std::vector<int>& spalten,
                        std::vector<std::string> zk, std::vector<std::string> sk,
                        double mindestgrenze = 0.0) {
    // zeilen and spalten are indices into m counted from 0 and must lie inside it; zk and sk are
    // their headings in the same order. The indices are kept beside the formatted cells, so a cell
    // can be traced back to its entry.
    Rechenwegmatrix r;
    r.titel = std::move(titel);
    r.art = std::move(art);
    r.stab = stab;
    r.zeilen = zeilen;
    r.spalten = spalten;
    r.zeilenkopf = std::move(zk);
    r.spaltenkopf = std::move(sk);
    // The limit comes from the whole of m, not from the selected part, so an entry is judged alike
    // in every selection. mindestgrenze can only raise it: a matrix holding nothing but noise of
    // 1e-12 would set its own limit at 1e-22 and print that noise as numbers.
    const double grenze = std::max(rauschen(m), mindestgrenze);
    r.grenze = grenze;
    for (int i : zeilen) {
        std::vector<std::string> z;
        for (int j : spalten)
            z.push_back(festkomma(m(i, j), grenze));
        r.zellen.push_back(std::move(z));
    }
    return r;
}

// The indices 0 to n − 1, for selections that take a full side of a matrix; n = 0 gives an empty
// list.
std::vector<int> alle(Eigen::Index n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < static_cast<int>(n); ++i)
        v[static_cast<std::size_t>(i)] = i;
    return v;
}

// The position in this list is also the position in the string stabendgelenke and the row in the
// 6×6 bar matrices, so the order must not change alone.
const char* const kLokal[6] = {"uA", "wA", "φA", "uE", "wE", "φE"};

// Two pointers into the array select the range constructor of the vector, which makes a string of
// each of the six entries.
std::vector<std::string> lokaleKoepfe() {
    return {kLokal, kLokal + 6};
}

// Headings count from 1 although the indices count from 0: row 4 becomes "5 w2", the fifth degree
// of freedom, which is w at node 2.
std::vector<std::string> dofKoepfe(const std::vector<Freiheitsgrad>& f, const std::vector<int>& zeilen) {
    std::vector<std::string> k;
    for (int z : zeilen)
        k.push_back(std::to_string(z + 1) + " " + f[static_cast<std::size_t>(z)].name());
    return k;
}

// The system rows of the bar's six end displacements, counted from 0 and in the order of kLokal.
std::vector<int> positionen(const Stab2D& st) {
    return {st.position.begin(), st.position.end()};
}

// The symbolic local stiffness of a beam (EA, EI constant, no axial force, no
// bedding), in the order of the bar's DOFs and with its signs.
const char* const kSymbolisch[6][6] = {
    {"EA/l", "0", "0", "-EA/l", "0", "0"},
    {"0", "12EI/l³", "-6EI/l²", "0", "-12EI/l³", "-6EI/l²"},
    {"0", "-6EI/l²", "4EI/l", "0", "6EI/l²", "2EI/l"},
    {"-EA/l", "0", "0", "EA/l", "0", "0"},
    {"0", "-12EI/l³", "6EI/l²", "0", "12EI/l³", "6EI/l²"},
    {"0", "-6EI/l²", "2EI/l", "0", "6EI/l²", "4EI/l"},
};

std::string gradtext(double b) {
    return formatiere(b, "%5.4f");
}

// ---- step 1: degrees of freedom -----------------------------------------------

std::vector<Freiheitsgrad> freiheitsgrade(const Datensatz& d, const Ergebnis& e) {
    // Three entries per node, in the order u, w, φ. Index 7 becomes number 8 at node 7 / 3 + 1 = 3
    // with direction 7 % 3 = 1, which is w3.
    const int n = 3 * d.syst.anzKnoten;
    std::vector<Freiheitsgrad> f(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Freiheitsgrad& g = f[static_cast<std::size_t>(i)];
        g.nummer = i + 1;
        g.knoten = i / 3 + 1;
        g.richtung = i % 3;
    }
    // Supports count from 1. The second condition keeps the loop inside the vector should the
    // stated number be larger than what it holds.
    for (int r = 1; r <= d.syst.anzRandbed && r < static_cast<int>(d.rb.size()); ++r) {
        const Auflager& a = d.rb[static_cast<std::size_t>(r)];
        // Node 2 with art 3 gives 3 · 1 + 3 − 1 = 5, the index of φ2. A support that points
        // outside the system is skipped.
        const int z = 3 * (a.knNr - 1) + a.art - 1;
        if (z < 0 || z >= n) continue;
        Freiheitsgrad& g = f[static_cast<std::size_t>(z)];
        // The sign of the stiffness selects the kind of support: negative holds rigidly, positive
        // is a spring, and zero leaves the direction free. Springs on the same degree of freedom
        // add up, so 100 and 50 give 150.
        if (a.federsteifigkeit < 0.0) {
            g.gehalten = true;
        } else if (a.federsteifigkeit > 0.0) {
            g.feder = true;
            g.federwert += a.federsteifigkeit;
        }
    }
    // Rotations that the analysis held are marked like rigid supports. This keeps them out of
    // r.freie and so out of the reduced matrices in step 5.
    for (int kn : e.syst.freieDrehungen) {
        const int z = 3 * (kn - 1) + 2;
        if (z >= 0 && z < n) f[static_cast<std::size_t>(z)].gehalten = true;
    }
    return f;
}

// Needs only the lists already filled in r, not a solution, which is why this step is written for
// a singular system as well.
Rechenschritt schritt1(const Datensatz& d, const Ergebnis& e, const Rechenweg& r) {
    Schrittbauer b("Schritt 1: Freiheitsgrade");
    b.zeile("Jeder Knoten hat drei Freiheitsgrade in seinen Knotenachsen: u (in x), w (in z, nach unten)");
    b.zeile("und φ (Drehung). Knoten i hat die Nummern 3·(i − 1) + 1, 2, 3.");
    b.zeile("Kennzeichen: * gehalten (starres Lager), F Feder, sonst frei.");
    b.zeile("");
    std::string t = "  Knoten      x [m]      z [m]      u        w        φ\n";
    for (int kn = 1; kn <= d.syst.anzKnoten; ++kn) {
        const Knoten& k = d.k[static_cast<std::size_t>(kn)];
        char buf[64];
        // The star takes the padding width from the argument list: "[3]" with 5 blanks and "[12]"
        // with 4 both fill eight columns, so the coordinates stay aligned.
        std::snprintf(buf, sizeof buf, "  [%d]%*s%9.3f  %9.3f  ", kn, kn < 10 ? 5 : 4, "", k.x, k.z);
        t += buf;
        for (int a = 0; a < 3; ++a) {
            const Freiheitsgrad& g = r.freiheitsgrade[static_cast<std::size_t>(3 * (kn - 1) + a)];
            // Rigidly held comes before spring: a degree of freedom with both supports shows the
            // star.
            std::string z = std::to_string(g.nummer) + (g.gehalten ? "*" : g.feder ? "F" : "");
            t += linksbuendig(z, 9);
        }
        if (std::abs(k.phi) > 0.0001) t += " Knotenachsen um " + klartext(k.phi) + "° geneigt";
        // Removes the blanks that the padded last column leaves behind. t holds the whole table,
        // but the loop ends at the last character that is not a blank, so earlier rows are not
        // touched.
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        t += "\n";
    }
    b.text(t);
    b.zeile("");
    std::string frei, fest, federn;
    // Held and free exclude each other, whereas springs are listed in addition. A spring alone
    // does not hold, so its degree of freedom also appears among the free ones.
    for (const Freiheitsgrad& g : r.freiheitsgrade) {
        const std::string n = std::to_string(g.nummer) + " (" + g.name() + ")";
        if (g.gehalten)
            fest += (fest.empty() ? "" : ", ") + n;
        else
            frei += (frei.empty() ? "" : ", ") + n;
        if (g.feder) federn += (federn.empty() ? "" : ", ") + n + " mit c = " + zahl(g.federwert);
    }
    b.zeile("Frei (" + std::to_string(r.freie.size()) + " von " + std::to_string(r.freiheitsgrade.size()) +
            "): " + (frei.empty() ? "keiner" : frei));
    b.zeile("Gehalten: " + (fest.empty() ? "keiner" : fest));
    if (!federn.empty()) b.zeile("Federn (kN/m bzw. kNm/rad): " + federn);
    for (int kn : e.syst.freieDrehungen)
        b.zeile("Die Drehung von Knoten " + std::to_string(kn) +
                " steift kein Stab aus (alle Stäbe dort gelenkig); sie wird wie gehalten behandelt.");
    for (int i = 1; i < static_cast<int>(e.s.size()); ++i) {
        const Stab2D& st = e.stab(i);
        // Bars without end releases get no line. For the others a character above '0' in the
        // string marks a release: "001000" releases φA.
        if (!st.hatGelenke()) continue;
        std::string fg;
        for (int k = 0; k < 6; ++k)
            if (st.stabendgelenke[static_cast<std::size_t>(k)] > '0')
                fg += (fg.empty() ? "" : ", ") + std::string(kLokal[k]);
        b.zeile("Stab " + std::to_string(i) + " hat die Stabendgelenke " + st.stabendgelenke +
                ": freigegeben " + fg + " (A am Knoten " + std::to_string(st.ak) + ", E am Knoten " +
                std::to_string(st.ek) + ").");
    }
    // The limit is compared with the free degrees of freedom, not with the total, so supports can
    // bring a larger system back to full matrices.
    if (!r.vollstaendig)
        b.zeile("\nDas System hat mehr als " + std::to_string(kRechenwegVoll) +
                " freie Freiheitsgrade: die Systemmatrizen stehen Zeile für Zeile, nur die Einträge ≠ 0.");
    return b.fertig();
}

// ---- step 2: bar matrices ------------------------------------------------------

void formelzeile(Schrittbauer& b, const std::string& name, const std::string& formel, double wert,
                 const char* einheit) {
    // formel is only text and wert is computed by the caller, so a change to one of them must be
    // made in the other too. The name is padded to nine characters to line up the equals signs.
    b.zeile("    " + linksbuendig(name, 9) + "= " + formel + " = " + zahl(wert) + " " + einheit);
}

// For every bar: its data, the formula values, the local matrix with its condensation if it has
// end releases, the transformation, and the global matrix with its place in the system.
Rechenschritt schritt2(const Datensatz& d, const Ergebnis& e, const Rechenweg& r) {
    (void)d;
    Schrittbauer b("Schritt 2: Stabsteifigkeiten");
    b.zeile("Lokale Reihenfolge: uA, wA, φA am Anfangsknoten, uE, wE, φE am Endknoten.");
    b.zeile("Einheiten: Zeile/Spalte u, w in kN und m, φ in kNm und rad (kN/m, kN/rad, kNm/m, kNm/rad).");
    bool symbolischGezeigt = false;
    for (int i = 1; i < static_cast<int>(e.s.size()); ++i) {
        const Stab2D& st = e.stab(i);
        const double l = st.laenge(), beta = st.stabneigung();
        b.zeile("");
        b.zeile("Stab " + std::to_string(i) + ": Knoten [" + std::to_string(st.ak) + "] → [" +
                std::to_string(st.ek) + "], l = " + kurzzahl(l) + " m, β = " + gradtext(beta) +
                "°, EA = " + kurzzahl(st.ea) + " kN, EI = " + kurzzahl(st.ei) + " kNm²");
        // Bedding about φ is tested on its own beside the exactly bedded case. With either of them
        // the constant-coefficient formulas below would not give the matrix that is shown, so they
        // are left out.
        const bool gebettet = st.exaktGebettet(st.bettX, st.bettZ) || st.bettPhi != 0.0;
        if (!gebettet) {
            formelzeile(b, "EA/l", kurzzahl(st.ea) + " / " + kurzzahl(l), st.ea / l, "kN/m");
            // Without bending stiffness the four bending terms would all be zero, so a single
            // sentence replaces them.
            if (!st.ohneBiegesteifigkeit()) {
                // With EI = 17547.6 and l = 6 this is 12 · 17547.6 / 216 = 974.867, written as
                // 974.9; 6EI/l² becomes 2925 and 4EI/l becomes 11698.
                formelzeile(b, "12EI/l³", "12 · " + kurzzahl(st.ei) + " / " + kurzzahl(l) + "³",
                            12.0 * st.ei / (l * l * l), "kN/m");
                formelzeile(b, "6EI/l²", "6 · " + kurzzahl(st.ei) + " / " + kurzzahl(l) + "²",
                            6.0 * st.ei / (l * l), "kN/rad");
                formelzeile(b, "4EI/l", "4 · " + kurzzahl(st.ei) + " / " + kurzzahl(l), 4.0 * st.ei / l,
                            "kNm/rad");
                formelzeile(b, "2EI/l", "2 · " + kurzzahl(st.ei) + " / " + kurzzahl(l), 2.0 * st.ei / l,
                            "kNm/rad");
                // The matrix in symbols is the same for every such bar, so it is written once, at
                // the first unbedded bar with bending stiffness.
                if (!symbolischGezeigt) {
                    symbolischGezeigt = true;
                    std::string t = "  k (lokal, ohne Normalkraft und Bettung) =\n";
                    for (const auto& zeile : kSymbolisch) {
                        t += "    [";
                        for (int j = 0; j < 6; ++j)
                            t += rechtsbuendig(zeile[j], 10);
                        t += " ]\n";
                    }
                    b.text(t);
                }
            } else {
                b.zeile("    EI = 0: ein Seil/Pendelstab, nur EA/l wirkt.");
            }
        } else {
            b.zeile("    Der Stab ist gebettet: k folgt aus der Differentialgleichung des gebetteten Stabes");
            b.zeile("    (Bx = " + zahl(st.bettX) + " kN/m², Bz = " + zahl(st.bettZ) +
                    " kN/m², Bφ = " + zahl(st.bettPhi) + " kN/rad), nicht aus den Formeln oben.");
        }
        const std::vector<int> sechs = alle(6);
        const Eigen::MatrixXd k = e.stabmatrixI[static_cast<std::size_t>(i)];
        if (st.hatGelenke()) {
            // The result keeps the matrix after condensation. To show the state before it, the
            // stiffness is formed again from the bar with its own bedding values.
            const Eigen::MatrixXd k0 = st.steifigkeit(0.0, st.bettX, st.bettZ, st.bettPhi);
            b.matrix(auswahl(k0, "lokale Steifigkeitsmatrix k (vor der Kondensation)", "k0", i, sechs, sechs,
                             lokaleKoepfe(), lokaleKoepfe()));
            std::string fg;
            for (int j = 0; j < 6; ++j)
                if (st.stabendgelenke[static_cast<std::size_t>(j)] > '0')
                    fg += (fg.empty() ? "" : ", ") + std::string(kLokal[j]);
            // For a beam with φE released, k(φA,φA) changes from 4EI/l to 4EI/l − (2EI/l)² /
            // (4EI/l) = 3EI/l, the known stiffness of a beam hinged at its far end.
            b.zeile("  Stabendgelenk(e) " + st.stabendgelenke + " (" + fg +
                    "): statische Kondensation für jeden freigegebenen Freiheitsgrad i");
            b.zeile(
                "  k* = k − k(:,i)·k(i,:) / k(i,i); Zeile und Spalte i werden null, die Festeinspannkräfte");
            b.zeile("  ebenso: s0* = s0 − k(:,i)·s0(i) / k(i,i).");
            b.matrix(auswahl(k, "kondensierte Steifigkeitsmatrix k*", "k", i, sechs, sechs, lokaleKoepfe(),
                             lokaleKoepfe()));
        } else {
            b.matrix(auswahl(k, "lokale Steifigkeitsmatrix k", "k", i, sechs, sechs, lokaleKoepfe(),
                             lokaleKoepfe()));
        }
        const std::vector<int> pos = positionen(st);
        // β is in degrees here. Below this limit the transformation is the identity for the
        // reader, and showing it would add nothing.
        if (std::abs(beta) > 1e-06) {
            // The limit 1e-12 writes the 6e-17 that cos 90° leaves in floating point as 0.
            b.zeile("  Transformation (c = cos β = " + festkomma(st.tm(0, 0), 1e-12) + ", s = sin β = " +
                    festkomma(st.tm(1, 0), 1e-12) + "): v_lokal = T · v_global, k_global = Tᵀ · k · T");
            b.matrix(auswahl(st.tm, "Transformationsmatrix T", "T", i, sechs, sechs, lokaleKoepfe(),
                             lokaleKoepfe()));
        } else {
            b.zeile("  β = 0: T = I, k_global = k.");
        }
        // From here on the headings are those of the system, because the global matrix is added at
        // exactly these rows and columns.
        b.matrix(auswahl(st.smglob, "globale Elementmatrix k_global", "kglob", i, sechs, sechs,
                         dofKoepfe(r.freiheitsgrade, pos), dofKoepfe(r.freiheitsgrade, pos)));
        std::string z;
        for (int p : pos) {
            z += ' ';
            z += std::to_string(p + 1);
        }
        b.zeile("  Zeilen und Spalten im System:" + z);
    }
    return b.fertig();
}

// ---- step 3: assembly ----------------------------------------------------------

// The rows of a big matrix, each with its entries that are not zero.
std::string zeilenweise(const Eigen::MatrixXd& m, const std::vector<int>& zeilen,
                        const std::vector<int>& spalten, const Rechenweg& r, const char* name,
                        bool mitStaeben) {
    // The limit is taken from the whole matrix, and the same one serves for skipping an entry and
    // for writing it, so no entry appears as "= 0". A row in which everything was skipped says so
    // instead of staying blank.
    const double grenze = rauschen(m);
    std::string t;
    for (int i : zeilen) {
        t += "  Zeile " + std::to_string(i + 1) + " (" +
             r.freiheitsgrade[static_cast<std::size_t>(i)].name() + "):";
        bool leer = true;
        for (int j : spalten) {
            const double v = m(i, j);
            if (v == 0.0 || std::abs(v) <= grenze) continue;
            leer = false;
            t += std::string(" ") + name + "[" + std::to_string(i + 1) + "," + std::to_string(j + 1) +
                 "] = " + festkomma(v, grenze);
            // The list of contributing bars has one entry per place of the n × n system matrix.
            // Comparing the sizes first makes sure that it belongs to a matrix of this shape
            // before staebeAn is asked for row i and column j.
            if (mitStaeben && r.beitraege.size() == static_cast<std::size_t>(m.size())) {
                const auto& s = r.staebeAn(i, j);
                if (!s.empty()) {
                    t += " (Stab";
                    for (std::size_t k = 0; k < s.size(); ++k)
                        t += (k ? ", " : " ") + std::to_string(s[k]);
                    t += ")";
                }
            }
            t += ";";
        }
        if (leer) t += " nur Nullen";
        t += "\n";
    }
    return t;
}

// Shows the sum over the bars first, then its rotation into the node axes where nodes are
// inclined, and names the springs at the end, because the matrices shown here do not contain them
// yet.
Rechenschritt schritt3(const Datensatz& d, const Ergebnis& e, const Rechenweg& r) {
    (void)d;
    Schrittbauer b("Schritt 3: Zusammenbau der Systemmatrix");
    b.zeile(
        "Jeder Stab addiert seine globale Elementmatrix an den Zeilen und Spalten seiner Freiheitsgrade:");
    b.zeile("K[p(i), p(j)] += k_global[i, j].");
    const System& sy = e.syst;
    const std::vector<int> n = alle(sy.sm.rows());
    // Both are converted to dense matrices, since the selection and the row listing read single
    // entries by row and column.
    const Eigen::MatrixXd sm = Eigen::MatrixXd(e.ersteOrdnung.sm);
    const Eigen::MatrixXd ksmt = Eigen::MatrixXd(e.ersteOrdnung.ksmt);
    if (r.vollstaendig) {
        b.matrix(auswahl(sm, "Systemmatrix K (global, vor den Randbedingungen)", "sm", 0, n, n,
                         dofKoepfe(r.freiheitsgrade, n), dofKoepfe(r.freiheitsgrade, n)));
    } else {
        b.zeile("Systemmatrix K (global, vor den Randbedingungen), Zeile für Zeile, mit den beitragenden "
                "Stäben:");
        b.text(zeilenweise(sm, n, n, r, "K", true));
    }
    // Without inclined nodes the rotated matrix would only repeat K. It is listed without bar
    // numbers, because those were collected from the bars' global matrices before this rotation.
    if (sy.bGeneigteKnoten) {
        b.zeile("Geneigte Knoten: K wird in die Knotenachsen gedreht, K_t = Tᵀ · K · T.");
        if (r.vollstaendig)
            b.matrix(auswahl(ksmt, "Systemmatrix K_t (Knotenachsen, vor den Randbedingungen)", "ksmt", 0, n,
                             n, dofKoepfe(r.freiheitsgrade, n), dofKoepfe(r.freiheitsgrade, n)));
        else
            b.text(zeilenweise(ksmt, n, n, r, "K_t", false));
    }
    std::string federn;
    // Both indices are the same, since a spring acts only on its own degree of freedom. A
    // rotation, direction 2, takes the unit kNm/rad.
    for (const Freiheitsgrad& g : r.freiheitsgrade)
        if (g.feder)
            federn += "  K[" + std::to_string(g.nummer) + "," + std::to_string(g.nummer) +
                      "] += " + zahl(g.federwert) + (g.richtung == 2 ? " kNm/rad" : " kN/m") + " (Feder " +
                      g.name() + ")\n";
    if (!federn.empty()) {
        b.zeile("Federn werden auf die Diagonale addiert:");
        b.text(federn);
    }
    return b.fertig();
}

// ---- step 4: loads -----------------------------------------------------------

struct Kraftanteile {
    // Multipliers for the load value: fx gives the part along the bar, fz the part across it.
    double fx = 0.0, fz = 0.0;
};

// The axial and transverse factors of a force-type member load kind on a bar
// with c = cos β, s = sin β.
std::optional<Kraftanteile> anteile(const std::string& art, double c, double s) {
    // Small letters refer to the length of the bar, capitals to its projection, which brings a
    // further factor s for X and c for Z. With c = 0.8 and s = 0.6 a load z = 10 gives −6 along
    // and 8 across, while Z = 10 gives −4.8 and 6.4. Any other kind gives no value and is handled
    // by the caller.
    if (art == "n") return Kraftanteile{1.0, 0.0};
    if (art == "q") return Kraftanteile{0.0, 1.0};
    if (art == "x") return Kraftanteile{c, s};
    if (art == "z") return Kraftanteile{-s, c};
    if (art == "X") return Kraftanteile{s * c, s * s};
    if (art == "Z") return Kraftanteile{-s * c, c * c};
    return std::nullopt;
}

// Writes the fixed-end forces of one member load with the formula for its kind. ee has two
// meanings: the value at the bar's end for a distributed load, and the distance from the start for
// a point load. A kind that no branch knows leaves only the line of origin.
void lastformeln(Schrittbauer& b, const Stab2D& st, const std::string& art, double a, double ee,
                 const std::string& herkunft) {
    const double l = st.laenge();
    // cos 90° is 6e-17 in floating point: a vertical or horizontal bar gets its
    // exact 0, so that no load part of size 1e-16 is written out
    const auto genau = [](double v) { return std::abs(v) < 1e-12 ? 0.0 : v; };
    const double c = genau(st.tm(0, 0)), s = genau(st.tm(1, 0));
    // a negative value after a minus sign in brackets: −(−0.6), not −-0.6
    const auto nachMinus = [](double v) { return v < 0.0 ? "(" + kurzzahl(v) + ")" : kurzzahl(v); };
    b.zeile("  " + herkunft);
    if (const auto f = anteile(art, c, s)) {
        // An exact comparison is enough, because the formulas for unequal ends give the same
        // values at a = e: −(2a + a) · l / 6 is −a · l / 2. The test only selects the shorter
        // form.
        const bool gleich = a == ee;
        // A part with factor 0 is left out, so a vertical load on a horizontal bar gets no axial
        // lines. This relies on the exact zeros made by genau above.
        if (f->fx != 0.0) {
            const double pa = f->fx * a, pe = f->fx * ee;
            // Kind n already acts along the bar with factor 1, so there is no conversion to show.
            if (art != "n") b.zeile("    längs: p = " + kurzzahl(f->fx) + " · q = " + kurzzahl(pa) + " kN/m");
            if (gleich) {
                formelzeile(b, "s0[uA]", "−p·l/2 = −" + nachMinus(pa) + " · " + kurzzahl(l) + " / 2",
                            -pa * l / 2.0, "kN");
                formelzeile(b, "s0[uE]", "−p·l/2", -pa * l / 2.0, "kN");
            } else {
                // For a = 0, e = 6 and l = 4 the ends get −4 and −8 kN; together they carry the
                // load area of 12 kN.
                formelzeile(b, "s0[uA]", "−(2a + e)·l/6", -(2 * pa + pe) * l / 6.0, "kN");
                formelzeile(b, "s0[uE]", "−(a + 2e)·l/6", -(pa + 2 * pe) * l / 6.0, "kN");
            }
        }
        if (f->fz != 0.0) {
            const double qa = f->fz * a, qe = f->fz * ee;
            if (art != "q") b.zeile("    quer: q = " + kurzzahl(f->fz) + " · q = " + kurzzahl(qa) + " kN/m");
            if (gleich) {
                // q = 10 kN/m on l = 6 m gives −30 kN at both ends, +30 kNm at the start and −30
                // kNm at the end.
                formelzeile(b, "s0[wA]", "−q·l/2 = −" + nachMinus(qa) + " · " + kurzzahl(l) + " / 2",
                            -qa * l / 2.0, "kN");
                formelzeile(b, "s0[φA]", "+q·l²/12 = " + kurzzahl(qa) + " · " + kurzzahl(l) + "² / 12",
                            qa * l * l / 12.0, "kNm");
                formelzeile(b, "s0[wE]", "−q·l/2", -qa * l / 2.0, "kN");
                formelzeile(b, "s0[φE]", "−q·l²/12", -qa * l * l / 12.0, "kNm");
            } else {
                // A triangle with a = 0, e = 10 and l = 6 gives −9 and −21 kN, together the load
                // of 30 kN, with end moments of +12 and −18 kNm. At a = e the factors return to
                // 1/2 and 1/12.
                formelzeile(b, "s0[wA]", "−(0.35a + 0.15e)·l", -(0.35 * qa + 0.15 * qe) * l, "kN");
                formelzeile(b, "s0[φA]", "+(1.5a + e)·l²/30", (1.5 * qa + qe) * l * l / 30.0, "kNm");
                formelzeile(b, "s0[wE]", "−(0.15a + 0.35e)·l", -(0.15 * qa + 0.35 * qe) * l, "kN");
                formelzeile(b, "s0[φE]", "−(a + 1.5e)·l²/30", -(qa + 1.5 * qe) * l * l / 30.0, "kNm");
            }
        }
        return;
    }
    // These three kinds read ee as a distance. Inside the formula texts a and b are the two
    // lengths, whereas the parameter a is the size of the load.
    if (art == "P" || art == "N" || art == "M") {
        // a point load at the distance ee (= a) from the start: the closed forms of the
        // unbedded bar in first order, with b = l − a
        const double x = ee, r = l - x;
        b.zeile("    Einzellast " + kurzzahl(a) + " im Abstand a = " + kurzzahl(x) + " m, b = l − a = " +
                kurzzahl(r) + " m (bei Bettung oder Normalkraft aus dem am Lastpunkt geteilten Stab)");
        if (art == "N") {
            // The nearer end takes the larger share: N = 12 at 2 m on a bar of 6 m gives −8 and −4
            // kN.
            formelzeile(b, "s0[uA]", "−N·b/l", -a * r / l, "kN");
            formelzeile(b, "s0[uE]", "−N·a/l", -a * x / l, "kN");
        } else if (art == "P") {
            // P = 27 at 2 m on a bar of 6 m gives −20 and −7 kN, which add up to the load, and end
            // moments of +24 and −12 kNm.
            formelzeile(b, "s0[wA]", "−P·b²·(3a + b)/l³", -a * r * r * (3.0 * x + r) / (l * l * l), "kN");
            formelzeile(b, "s0[φA]", "+P·a·b²/l²", a * x * r * r / (l * l), "kNm");
            formelzeile(b, "s0[wE]", "−P·a²·(a + 3b)/l³", -a * x * x * (x + 3.0 * r) / (l * l * l), "kN");
            formelzeile(b, "s0[φE]", "−P·a²·b/l²", -a * x * x * r / (l * l), "kNm");
        } else {
            // M = 8 in the middle of a bar of 6 m gives −2 and +2 kN and +2 kNm at both ends. The
            // couple 2 · 6 = 12 balances the 8 + 2 + 2 of the moments.
            formelzeile(b, "s0[wA]", "−6·M·a·b/l³", -6.0 * a * x * r / (l * l * l), "kN");
            formelzeile(b, "s0[φA]", "+M·b·(2a − b)/l²", a * r * (2.0 * x - r) / (l * l), "kNm");
            formelzeile(b, "s0[wE]", "+6·M·a·b/l³", 6.0 * a * x * r / (l * l * l), "kN");
            formelzeile(b, "s0[φE]", "+M·a·(2b − a)/l²", a * x * (2.0 * r - x) / (l * l), "kNm");
        }
        return;
    }
    if (art == "m") {
        // the work of the line moment equals that of the forces +a and −e at the ends
        // and of a uniform transverse load (e − a)/l
        formelzeile(b, "s0[wA]", "−(a + e)/2", -(a + ee) / 2.0, "kN");
        // A constant line moment has a = e, so both end moments vanish and only the two opposite
        // end forces of size a remain.
        formelzeile(b, "s0[φA]", "+(e − a)·l/12", (ee - a) * l / 12.0, "kNm");
        formelzeile(b, "s0[wE]", "+(a + e)/2", (a + ee) / 2.0, "kN");
        formelzeile(b, "s0[φE]", "−(e − a)·l/12", -(ee - a) * l / 12.0, "kNm");
        return;
    }
    // Temperature loads are given in symbols only; their numbers appear in the s0 matrix that
    // follows for the bar.
    if (art == "T") b.zeile("    gleichmäßige Temperatur: s0[uA] = +EA·αT·T, s0[uE] = −EA·αT·T");
    if (art == "t") b.zeile("    Temperaturunterschied: s0[φA] = +EI·αT·ΔT/h, s0[φE] = −EI·αT·ΔT/h");
}

// Includes the influence lines if there are any, in contrast to the shorter list that step 4 uses
// for the bars.
std::vector<int> lastspalten(const System& sy) {
    return alle(sy.anzLastvekt);
}

// Goes through the bars first, writing the member loads with their formulas, the dead load, and
// the resulting s0 matrix of each loaded bar. Then it shows the assembly with the node loads,
// which enter only at system level.
Rechenschritt schritt4(const Datensatz& d, const Ergebnis& e, const Rechenweg& r) {
    Schrittbauer b("Schritt 4: Lasten");
    const System& sy = e.syst;
    const auto koepfe = lastspaltenbezeichnungen(sy);
    const std::vector<int> spalten = lastspalten(sy);
    b.zeile("Festeinspannkräfte s0: die Kräfte, die die festgehaltenen Stabenden auf den Stab ausüben");
    b.zeile("(lokal, positiv in Richtung der lokalen Achsen, Zeilen φ im Drehsinn von φ).");
    // the influence-line columns hold the unit jump only until the solution has taken it back
    const std::vector<int> lastfallspalten = alle(sy.anzLastfaelle + sy.anzLastkomb);
    const std::vector<std::string> lastfallkoepfe(
        koepfe.begin(),
        koepfe.begin() + static_cast<std::ptrdiff_t>(std::min(koepfe.size(), lastfallspalten.size())));
    if (sy.anzELinien > 0)
        b.zeile("Einflusslinien: s0 = −k(:, p), die Spalte p der Stabmatrix am markierten Stabende "
                "(Einheitssprung).");
    for (int i = 1; i < static_cast<int>(e.s.size()); ++i) {
        const Stab2D& st = e.stab(i);
        bool belastet = false;
        for (int j = 1; j < static_cast<int>(d.slast.size()); ++j) {
            const Stablasten& sl = d.slast[static_cast<std::size_t>(j)];
            if (sl.stNr != i) continue;
            // The heading of the bar is written at its first load. The flag also tells the dead
            // load and the matrix below whether that has happened.
            if (!belastet) b.zeile("\nStab " + std::to_string(i) + ", l = " + zahl(st.laenge()) + " m:");
            belastet = true;
            // A load case number outside the list counts with the factor 1 instead of reading past
            // the vector.
            const double mult = sl.lastfall >= 1 && sl.lastfall < static_cast<int>(d.lafa.size())
                                    ? d.lafa[static_cast<std::size_t>(sl.lastfall)].lfmult
                                    : 1.0;
            // The multiplier scales load values but never a distance: a point load of 10 at 2 m
            // with factor 1.5 is shown as 15 at 2 m.
            const double a = sl.a_wert * mult, ee = sl.istEinzellast() ? sl.abstand : sl.e_wert * mult;
            lastformeln(b, st, sl.art, a, ee,
                        "Stablast " + std::to_string(j) + ", LF " + std::to_string(sl.lastfall) + ", Art " +
                            sl.art + ": " + (sl.istEinzellast() ? "Wert = " : "a = ") + kurzzahl(a) +
                            (sl.istEinzellast() ? ", Abstand a = " : ", e = ") + kurzzahl(ee) +
                            (mult != 1.0 ? " (mit Multiplikator " + klartext(mult) + ")" : ""));
        }
        // A bar whose section number lies outside the list has no dead load here.
        const double g = st.qsNr >= 1 && st.qsNr < static_cast<int>(d.qs.size())
                             ? d.qs[static_cast<std::size_t>(st.qsNr)].eigengewicht
                             : 0.0;
        // Dead load belongs to load case 1 and takes its multiplier. It is passed as kind z with
        // equal end values, so it runs through the formulas for a uniform load.
        if (g > 0.0 && d.syst.anzLastfaelle >= 1) {
            if (!belastet) b.zeile("\nStab " + std::to_string(i) + ", l = " + zahl(st.laenge()) + " m:");
            belastet = true;
            const double mult = d.lafa.size() > 1 ? d.lafa[1].lfmult : 1.0;
            lastformeln(b, st, "z", g * mult, g * mult,
                        "Eigengewicht in LF 1: g = " + kurzzahl(g * mult) + " kN/m (global z)");
        }
        // A bar without a listed load is left out only if its forces are exactly zero in every
        // column. Otherwise its matrix is still shown, under a heading without the length.
        if (!belastet && st.lv.cwiseAbs().maxCoeff() == 0.0) continue;
        if (!belastet) b.zeile("\nStab " + std::to_string(i) + ":");
        if (st.exaktGebettet(st.bettX, st.bettZ))
            b.zeile("  (gebetteter Stab: s0 aus der Differentialgleichung, nicht aus den Formeln)");
        if (st.hatGelenke())
            b.zeile("  s0 nach der Kondensation der Stabendgelenke " + st.stabendgelenke + ":");
        b.matrix(auswahl(st.lv, "Festeinspannkräfte s0 (lokal), Stab " + std::to_string(i), "s0", i, alle(6),
                         lastfallspalten, lokaleKoepfe(), lastfallkoepfe));
        // For a bar along the x axis local and global forces are the same, so the second matrix is
        // written only for an inclination above the limit.
        if (std::abs(st.stabneigung()) > 1e-06)
            b.matrix(auswahl(st.lvglob,
                             "Festeinspannkräfte global s0_global = Tᵀ · s0, Stab " + std::to_string(i),
                             "s0glob", i, alle(6), lastfallspalten,
                             dofKoepfe(r.freiheitsgrade, positionen(st)), lastfallkoepfe));
    }
    const std::vector<int> n = alle(sy.sm.rows());
    const Eigen::MatrixXd lv = e.ersteOrdnung.lv;
    b.zeile("\nZusammenbau: P[p(i)] += s0_global[i] für jeden Stab.");
    std::string kl;
    for (int j = 1; j < static_cast<int>(d.klast.size()); ++j) {
        const Knotenlasten& k = d.klast[static_cast<std::size_t>(j)];
        // The index counts from 0, the text from 1: node 2 with art 2 gives 3 · 1 + 2 − 1 = 4 and
        // is written as P[5]. The name is looked up only for an index inside the list; otherwise a
        // question mark stands in its place.
        const int z = 3 * (k.knNr - 1) + k.art - 1;
        const double mult = k.lastfall >= 1 && k.lastfall < static_cast<int>(d.lafa.size())
                                ? d.lafa[static_cast<std::size_t>(k.lastfall)].lfmult
                                : 1.0;
        kl += "  Knotenlast " + std::to_string(j) + ", LF " + std::to_string(k.lastfall) + ": P[" +
              std::to_string(z + 1) + "] −= " + kurzzahl(k.lastgroesse * mult) +
              (k.art == 3 ? " kNm" : " kN") + " (" +
              (z >= 0 && z < static_cast<int>(r.freiheitsgrade.size())
                   ? r.freiheitsgrade[static_cast<std::size_t>(z)].name()
                   : std::string("?")) +
              ")\n";
    }
    b.zeile("Knotenlasten gehen mit umgekehrtem Vorzeichen ein (der Lastvektor hält die Knoten fest;");
    b.zeile("gelöst wird K · V = −P). Lastkombinationen sind die Summe der Lastfälle mit ihren Faktoren.");
    if (!kl.empty()) b.text(kl);
    const Eigen::MatrixXd klvt = e.ersteOrdnung.klvt;
    // Load vectors can stay readable where the square system matrix no longer is, so up to 36
    // rows, that is twelve nodes, they are shown as matrices even for a system listed row by row.
    if (r.vollstaendig || n.size() <= 3 * 12) {
        b.matrix(auswahl(lv, "Lastvektoren P aus den Stablasten (global)", "lv", 0, n, spalten,
                         dofKoepfe(r.freiheitsgrade, n), koepfe));
        b.matrix(auswahl(klvt, "Lastvektoren P mit den Knotenlasten (Knotenachsen, vor den Randbedingungen)",
                         "klvt", 0, n, spalten, dofKoepfe(r.freiheitsgrade, n), koepfe));
    } else {
        b.zeile("Lastvektoren P mit den Knotenlasten (Knotenachsen, vor den Randbedingungen):");
        b.text(zeilenweise(klvt, n, spalten, r, "P", false));
    }
    return b.fertig();
}

// ---- step 5: supports --------------------------------------------------------

Rechenschritt schritt5(const Datensatz& d, const Ergebnis& e, const Rechenweg& r) {
    // Shows which rows and columns drop out, then the prescribed displacements, and finally the
    // system that remains to be solved.
    Schrittbauer b("Schritt 5: Randbedingungen");
    const System& sy = e.syst;
    std::string gestrichen;
    // Held rotations without stiffness are in this list too, since they carry the same mark as
    // rigid supports.
    for (const Freiheitsgrad& g : r.freiheitsgrade)
        if (g.gehalten) gestrichen += " " + std::to_string(g.nummer) + " (" + g.name() + ")";
    b.zeile("Gehaltene Freiheitsgrade: Zeile und Spalte gestrichen:" +
            (gestrichen.empty() ? " keine" : gestrichen));
    b.zeile("(Das Programm setzt dort Zeile und Spalte auf 0, die Diagonale auf 1 und die Last auf 0;");
    b.zeile("das ist dasselbe wie Streichen: die Verschiebung ist dort 0.)");
    // The number is written as the reader counts it, so no 1 is subtracted: node 3 with art 2 is
    // V[8].
    for (int j = 1; j < static_cast<int>(d.eav.size()); ++j) {
        const Auflagerverformungen& v = d.eav[static_cast<std::size_t>(j)];
        b.zeile("Eingeprägte Verschiebung " + std::to_string(j) + ", LF " + std::to_string(v.lastfall) +
                ": V[" + std::to_string(3 * (v.knNr - 1) + v.art) + "] = " + kurzzahl(v.verformungswert) +
                "; ihr Einfluss K[:, " + std::to_string(3 * (v.knNr - 1) + v.art) +
                "] · V geht auf die rechte Seite.");
    }
    const Eigen::MatrixXd smt = Eigen::MatrixXd(e.ersteOrdnung.smt);
    const Eigen::MatrixXd lvt = e.ersteOrdnung.lvt;
    const auto koepfe = lastspaltenbezeichnungen(sy);
    const std::vector<int> spalten = lastspalten(sy);
    // Selecting the free rows and columns from the full-size matrix leaves out the unit rows of
    // the held ones, which gives the struck-out form that the text describes.
    if (r.vollstaendig) {
        b.matrix(auswahl(smt, "reduzierte Systemmatrix K_red (freie Freiheitsgrade, mit Federn)", "smt", 0,
                         r.freie, r.freie, dofKoepfe(r.freiheitsgrade, r.freie),
                         dofKoepfe(r.freiheitsgrade, r.freie)));
        b.matrix(auswahl(lvt, "reduzierte Lastvektoren P_red", "lvt", 0, r.freie, spalten,
                         dofKoepfe(r.freiheitsgrade, r.freie), koepfe));
    } else {
        b.zeile("Reduzierte Systemmatrix K_red, Zeile für Zeile:");
        b.text(zeilenweise(smt, r.freie, r.freie, r, "K", false));
        b.zeile("Reduzierte Lastvektoren P_red:");
        b.text(zeilenweise(lvt, r.freie, spalten, r, "P", false));
    }
    b.zeile("Zu lösen: K_red · V_red = −P_red.");
    return b.fertig();
}

// ---- step 6: solution ----------------------------------------------------------

Rechenschritt schritt6(const Datensatz& d, const Ergebnis& e, const Rechenweg& r) {
    // Follows the solution back from the system to the bars: displacements, then end displacements
    // and end forces per bar, then the reactions, and last the equilibrium check for a completed
    // run.
    Schrittbauer b("Schritt 6: Lösung, Stabendschnittgrößen, Auflagerreaktionen");
    const System& sy = e.syst;
    const auto koepfe = lastspaltenbezeichnungen(sy);
    const std::vector<int> spalten = lastspalten(sy);
    const std::vector<int> n = alle(sy.sm.rows());
    const Eigen::MatrixXd vvt = e.ersteOrdnung.vvt;
    b.zeile("Verschiebungen V = −K_red⁻¹ · P_red (m, rad; Knotenachsen; gehaltene Freiheitsgrade 0):");
    // The same limit of twelve nodes as for the load vectors in step 4.
    if (r.vollstaendig || n.size() <= 3 * 12)
        b.matrix(auswahl(vvt, "Verschiebungsvektor V", "vvt", 0, n, spalten, dofKoepfe(r.freiheitsgrade, n),
                         koepfe));
    else
        b.text(zeilenweise(vvt, n, spalten, r, "V", false));
    b.zeile("\nJe Stab: v_global = V an seinen Freiheitsgraden, v = T · v_global, s = k · v + s0");
    b.zeile("(s: Kräfte auf den Stab an seinen Enden, lokal; N, V, M am Anfang sind −s[uA], −s[wA], −s[φA],");
    b.zeile("am Ende s[uE], s[wE], s[φE]).");
    // the end forces of a bar that carries nothing are the noise of k · v: it is
    // measured against the end forces of the whole system, not of that bar alone
    double kraftskala = 0.0;
    // This loop must finish before the first bar is written, because its maximum sets the noise
    // limit for every bar. Results without end forces are passed over, as an empty matrix has no
    // maximum.
    for (int i = 1; i < static_cast<int>(e.s.size()); ++i)
        if (e.ergebnis(i).sev.size() > 0)
            kraftskala = std::max(kraftskala, e.ergebnis(i).sev.cwiseAbs().maxCoeff());
    for (int i = 1; i < static_cast<int>(e.s.size()); ++i) {
        const Stabergebnis& sr = e.ergebnis(i);
        b.zeile("\nStab " + std::to_string(i) + ":");
        b.matrix(auswahl(sr.vv, "Stabendverformungen v (lokal), Stab " + std::to_string(i), "v", i, alle(6),
                         spalten, lokaleKoepfe(), koepfe));
        // With a largest end force of 500 kN in the system, anything up to 5e-8 is written as 0,
        // even in a bar that carries nothing else.
        b.matrix(auswahl(sr.sev, "Stabendschnittgrößen s = k · v + s0 (lokal), Stab " + std::to_string(i),
                         "s", i, alle(6), spalten, lokaleKoepfe(), koepfe, 1e-10 * kraftskala));
    }
    // Springs react as well, so their degrees of freedom join the rigidly held ones although step
    // 1 lists them as free.
    std::vector<int> gehalten;
    for (const Freiheitsgrad& g : r.freiheitsgrade)
        if ((g.gehalten || g.feder) && g.nummer - 1 < static_cast<int>(sy.art.rows()))
            gehalten.push_back(g.nummer - 1);
    b.zeile("\nAuflagerreaktionen A = K · V + P an den gehaltenen Freiheitsgraden (Knotenachsen; kN, kNm;");
    b.zeile("positiv in Richtung der Achsen, an einer Feder −c · Verschiebung):");
    if (!gehalten.empty())
        b.matrix(auswahl(e.ersteOrdnung.art, "Auflagerreaktionen A", "art", 0, gehalten, spalten,
                         dofKoepfe(r.freiheitsgrade, gehalten), koepfe));
    // The check needs a completed run and reactions in the system; without them the step ends with
    // the tables above.
    if (e.vollstaendig && sy.art.rows() > 0) {
        const std::vector<Gleichgewicht> gg = berechneGleichgewicht(d, e);
        b.zeile("\nGleichgewichtskontrolle am Gesamtsystem (Lasten + Reaktionen + Bettung, soll 0):");
        for (std::size_t j = 0; j < gg.size() && j < koepfe.size(); ++j) {
            const Kraftsumme s = gg[j].summe();
            // The limit grows with the loads but never falls below 1e-9: a force scale of 500
            // makes 5e-7 kN count as zero.
            const double gk = 1e-9 * std::max(1.0, gg[j].kraftskala),
                         gm = 1e-9 * std::max(1.0, gg[j].momentskala);
            b.zeile("  " + linksbuendig(koepfe[j], 5) + " ΣFx = " + festkomma(s.fx, gk) +
                    " kN, ΣFz = " + festkomma(s.fz, gk) + " kN, ΣM = " + festkomma(s.my, gm) + " kNm");
        }
    }
    return b.fertig();
}

// ---- step 7: second order ------------------------------------------------------

Rechenschritt schritt7(const Datensatz& d, const Ergebnis& e) {
    (void)d;
    // For each action combination: the axial forces pass by pass, the stability functions at the
    // final forces, the last bar matrices and the buckling factor.
    Schrittbauer b("Schritt 7: Theorie II. Ordnung und Knicken");
    const System& sy = e.syst;
    b.zeile("Je Einwirkungskombination: Durchgang 0 ist die Lösung nach Theorie I. Ordnung; seine");
    b.zeile("Normalkräfte H gehen in die Stabmatrizen des nächsten Durchgangs ein (Stabilitätsfunktionen");
    b.zeile("mit ε = l · √(|H| / EI)), bis sich kein H um mehr als 0.00001 kN ändert.");
    for (int iek = 0; iek < sy.anzEinwKomb; ++iek) {
        const Knickergebnis& kg = sy.knickergebnis(iek);
        b.zeile("\nEK " + std::to_string(iek + 1) + ":");
        const int ns = static_cast<int>(e.s.size()) - 1;
        std::string t = "  Durchgang";
        for (int i = 1; i <= ns; ++i)
            t += rechtsbuendig("H Stab " + std::to_string(i), 14);
        t += "\n";
        // A negative count is raised to 0, so pass 0, the first-order solution, is always tried.
        // With three iterations the table runs from 0 to 3.
        const int passes = std::max(0, kg.nite);
        for (int p = 0; p <= passes; ++p) {
            bool vorhanden = false;
            std::string z = "  " + rechtsbuendig(std::to_string(p), 9);
            for (int i = 1; i <= ns; ++i) {
                const Eigen::MatrixXd& hev = e.ergebnis(i).hev;
                // Rows of hev are passes and columns are combinations. A bar without a value for
                // this pass gets a dash, and a pass for which no bar has a value is left out
                // altogether.
                if (p < hev.rows() && iek < hev.cols()) {
                    z += rechtsbuendig(festkomma(hev(p, iek), 1e-9), 14);
                    vorhanden = true;
                } else {
                    z += rechtsbuendig("–", 14);
                }
            }
            if (vorhanden) t += z + "\n";
        }
        b.text(t);
        // Divergence is tested first, so it wins over "not converged", and only a run with neither
        // mark is called converged.
        b.zeile("  (H in kN, Zug positiv; " + std::to_string(kg.nite) + " Iteration(en)" +
                (kg.divergiert()         ? ", divergiert"
                 : kg.nichtKonvergiert() ? ", nicht konvergiert"
                                         : ", konvergiert") +
                ")");
        for (int i = 1; i <= ns; ++i) {
            const Stab2D& st = e.stab(i);
            // kg.h counts bars from 0, the loop from 1. A bar beyond its end gets 0 and is then
            // skipped by the next line.
            const double h = i - 1 < kg.h.size() ? kg.h(i - 1) : 0.0;
            // Without bending stiffness the division by EI below would fail, and with hardly any
            // axial force the functions stay at their first-order values 4 and 2.
            if (st.ohneBiegesteifigkeit() || std::abs(h) < kOhneNormalkraft) continue;
            const double l = st.laenge();
            // x keeps the sign of H, so that compression and tension can be told apart, while the
            // printed ε uses the magnitude. H = −100, l = 6 and EI = 17547.6 give x = −0.2052 and
            // ε = 0.4529.
            const double x = h * l * l / st.ei;
            double alpha = 4.0, beta = 2.0;
            stabilitaetsfunktionen(x, alpha, beta);
            b.zeile("  Stab " + std::to_string(i) + ": H = " + zahl(h) + " kN, ε = l·√(|H|/EI) = " +
                    zahl(l * std::sqrt(std::abs(h) / st.ei)) + (h < 0 ? " (Druck)" : " (Zug)") +
                    ", α = " + zahl(alpha) + " (statt 4), β = " + zahl(beta) + " (statt 2)");
        }
        // There may be fewer second-order listings than combinations; one without a listing still
        // gets its buckling result below.
        if (static_cast<std::size_t>(iek) < e.zweiteOrdnung.size()) {
            const EKListe& l = e.zweiteOrdnung[static_cast<std::size_t>(iek)];
            for (int i = 1; i < static_cast<int>(l.staebe.size()); ++i) {
                const std::vector<int> sechs = alle(6);
                Rechenwegmatrix m =
                    auswahl(l.staebe[static_cast<std::size_t>(i)].sm,
                            "Stabmatrix k(H) des letzten Durchgangs, Stab " + std::to_string(i), "kII", i,
                            sechs, sechs, lokaleKoepfe(), lokaleKoepfe());
                // auswahl does not know the combination. Without this number, counted from 1,
                // matrices of the same bar from different combinations could not be told apart.
                m.einwirkung = iek + 1;
                b.matrix(std::move(m));
            }
        }
        b.zeile("  Knickbedingung: det K(λ) = 0 mit den λ-fachen Normalkräften.");
        // The more exact factor is added only if it is positive; otherwise the line ends after λ*.
        if (kg.knickfaktorGefunden())
            b.zeile("  Knicklastfaktor λ* = " + zahl(kg.knickfaktor()) +
                    (kg.lambdaExakt > 0.0 ? ", genauer kritischer Faktor " + zahl(kg.lambdaExakt)
                                          : std::string()));
        else
            b.zeile("  Kein Knickversagen bis λ = 99 gefunden.");
    }
    return b.fertig();
}

} // namespace

// Fills the shared lists first and then appends the steps, which read them. A singular run ends
// after step 1 or 2, a solved one reaches step 6, and step 7 needs action combinations and a
// completed run.
Rechenweg erstelleRechenweg(const Datensatz& d, const Ergebnis& e) {
    Rechenweg r;
    r.systemname = d.syst.systemname;
    r.freiheitsgrade = freiheitsgrade(d, e);
    for (const Freiheitsgrad& g : r.freiheitsgrade)
        if (!g.gehalten) r.freie.push_back(g.nummer - 1);
    // Set before the first step is written, as steps 1, 3, 4, 5 and 6 choose between full matrices
    // and row listings by it.
    r.vollstaendig = static_cast<int>(r.freie.size()) <= kRechenwegVoll;
    const int n = static_cast<int>(r.freiheitsgrade.size());
    // One list of bars per place of the system matrix, stored row after row: with n = 9, row 4 and
    // column 1 are found at 4 · 9 + 1 = 37.
    r.beitraege.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), {});
    // The matrix is copied only if its size fits the degrees of freedom, so a run that stopped
    // before the assembly leaves it untouched.
    if (e.ersteOrdnung.sm.rows() == n) r.systemmatrix = Eigen::MatrixXd(e.ersteOrdnung.sm);
    for (int i = 1; i < static_cast<int>(e.s.size()); ++i) {
        const Stab2D& st = e.stab(i);
        // what the rounding of cos 90° leaves is no contribution
        const double grenze = 1e-12 * st.smglob.cwiseAbs().maxCoeff();
        for (int a = 0; a < 6; ++a)
            for (int c = 0; c < 6; ++c) {
                const int za = st.position[static_cast<std::size_t>(a)],
                          zc = st.position[static_cast<std::size_t>(c)];
                if (std::abs(st.smglob(a, c)) <= grenze || za < 0 || zc < 0 || za >= n || zc >= n) continue;
                auto& z = r.beitraege[static_cast<std::size_t>(za * n + zc)];
                // A bar is entered only once per place, even if several of its entries fall there.
                // As the bars are visited in rising order, the lists are sorted.
                if (std::find(z.begin(), z.end(), i) == z.end()) z.push_back(i);
            }
    }
    r.schritte.push_back(schritt1(d, e, r));
    if (!e.ersteOrdnungGeloest) {
        // a singular system: the steps after the DOFs need its solution
        Rechenschritt::Teil t;
        t.text =
            "\nDie Berechnung nach Theorie I. Ordnung endete ohne Lösung: Das Gleichungssystem ist singulär, "
            "das System kinematisch verschieblich; Darstellung → System → Mechanismus zeigt, wie es sich "
            "bewegt. Die weiteren Schritte setzen eine Lösung voraus.\n";
        r.schritte.back().teile.push_back(t);
    }
    // Step 2 reads one stiffness matrix per bar index, so without a full set the result ends after
    // step 1.
    if (e.stabmatrixI.size() != e.s.size()) return r;
    r.schritte.push_back(schritt2(d, e, r));
    // The bar matrices exist without a solution, but the steps after them build on the solved
    // system.
    if (!e.ersteOrdnungGeloest) return r;
    r.schritte.push_back(schritt3(d, e, r));
    r.schritte.push_back(schritt4(d, e, r));
    r.schritte.push_back(schritt5(d, e, r));
    r.schritte.push_back(schritt6(d, e, r));
    if (d.syst.anzEinwKomb > 0 && e.vollstaendig) r.schritte.push_back(schritt7(d, e));
    return r;
}

// Sets a matrix as text with a width of its own for each column: the longest cell or heading plus
// two blanks. Lengths are counted by zeichenlaenge because headings such as φA take more bytes
// than characters in UTF-8.
std::string matrixtext(const Rechenwegmatrix& m) {
    std::size_t kopf = 0;
    for (const auto& z : m.zeilenkopf)
        kopf = std::max(kopf, zeichenlaenge(z));
    std::vector<std::size_t> breite(m.spaltenkopf.size(), 0);
    for (std::size_t j = 0; j < breite.size(); ++j) {
        breite[j] = zeichenlaenge(m.spaltenkopf[j]);
        // Rows may be shorter than the heading; missing cells do not count here and are filled
        // with blanks below.
        for (const auto& z : m.zellen)
            if (j < z.size()) breite[j] = std::max(breite[j], zeichenlaenge(z[j]));
        breite[j] += 2;
    }
    std::string t = "  " + m.titel + ":\n";
    t += "    " + std::string(kopf, ' ') + " ";
    for (std::size_t j = 0; j < breite.size(); ++j)
        t += rechtsbuendig(m.spaltenkopf[j], breite[j]);
    t += "\n";
    for (std::size_t i = 0; i < m.zellen.size(); ++i) {
        t += "    " + linksbuendig(i < m.zeilenkopf.size() ? m.zeilenkopf[i] : std::string(), kopf) + " |";
        for (std::size_t j = 0; j < breite.size(); ++j)
            t += rechtsbuendig(j < m.zellen[i].size() ? m.zellen[i][j] : std::string(), breite[j]);
        t += " |\n";
    }
    return t;
}

// Joins the pieces in their stored order: an index of 0 or more stands for a matrix, a negative
// one for text. The underline is as long as the title in characters.
std::string schritttext(const Rechenschritt& s) {
    std::string t = s.titel + "\n" + std::string(zeichenlaenge(s.titel), '-') + "\n";
    for (const Teil& p : s.teile)
        t += p.matrix >= 0 ? matrixtext(s.matrizen[static_cast<std::size_t>(p.matrix)]) : p.text;
    return t;
}

std::string rechenwegText(const Rechenweg& r) {
    const std::string titel = "Rechenweg des Weggrößenverfahrens: " + r.systemname;
    std::string t = " *************  NUR FÜR STUDIENZWECKE  *************\n\n" + titel + "\n" +
                    std::string(zeichenlaenge(titel), '=') + "\n";
    // A step's text ends with a line break, so the additional one makes a blank line before the
    // next title.
    for (const Rechenschritt& s : r.schritte) {
        t += '\n';
        t += schritttext(s);
    }
    return t;
}

} // namespace fravo
