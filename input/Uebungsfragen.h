// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exercise questions in a data set's free text (the lines before SYST: that the
// reader otherwise skips), one per line:
//
//     FRAGE: LF1 My Stab 2 x=3.0        a state quantity along a bar (local axes)
//     FRAGE: EK1-II w Knoten 3          a node displacement (global axes)
//     FRAGE: LK1 Az Knoten 1            a support reaction (node axes)
//     FRAGE: EK1 lambda toleranz=10%    the critical load factor, an estimate within 10 %
//     UEBUNG: ohne Lösung               homework: the window shows no solutions
//
//     FRAGE: k Stab 1 lokal 2 3         an entry of a bar's stiffness (row 2, column 3 of uA wA φA uE wE φE)
//     FRAGE: k Stab 1 global 2 3        the same in global axes
//     FRAGE: Kred 2 3                   an entry of the system matrix after the supports, counted in the
//                                       reduced system (the free DOFs in their order)
//     FRAGE: LF1 s0 Stab 1 2            a fixed-end force (local, entry 2 of the bar's load column)
//     FRAGE: LF1 V 5                    entry 5 of the displacement vector (node axes)
//     FRAGE: LF1 s Stab 1 5             an end force s = k·v + s0 (local, entry 5)
//
// The intermediate values (the last six) are those of the first order: load
// cases and load combinations.
//
// Load situations: LFn, LKn, ELn, EKn (first order of the action combination),
// EKn-II (second order). Quantities along a bar: N, Vz, My, u, w, phi (or φ), and
// for action combinations N-II, Vz-II (along and across the rotated axis; N and Vz
// are N-I and Vz-I, the forces of the state vector along and across the unrotated
// axis); at a node: u, w, phi; reactions: Ax, Az, Mphi (or Mφ). The student's
// answers are ANTWORT: lines of the same form with " = value [unit]" appended.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fravo {

struct Datensatz;
class Meldungen;

struct Uebungsfrage {
    enum class Lage { LF, LK, EL, EK, EKII };
    // kLokal … sEnd: the intermediate values of the Rechenweg (a matrix entry)
    enum class Groesse {
        N,
        Vz,
        My,
        u,
        w,
        phi,
        Ax,
        Az,
        Mphi,
        lambda,
        NII,
        VzII,
        kLokal,
        kGlobal,
        Kred,
        s0,
        V,
        sEnd
    };
    enum class Objekt { Stab, Knoten, System };

    std::string text;      // the question as written (after "FRAGE:")
    std::size_t zeile = 0; // its line in the data set, 1-based (0: not from a data set)
    Lage lage = Lage::LF;
    int lageNr = 1;
    Groesse groesse = Groesse::N;
    Objekt objekt = Objekt::Stab;
    int nummer = 0; // bar or node
    double x = 0.0; // position along the bar, m
    // the entry of a matrix question (1-based): row and column of k or Kred, the
    // row of s0, s and V
    int matZeile = 0, matSpalte = 0;
    // Kred: the system DOFs (1-based) its row and column stand for, set when read
    // from a data set (0: not known, as in an answer file)
    int kredZeileDof = 0, kredSpalteDof = 0;
    // the teacher's tolerance in percent of the value ("toleranz=10%"); 0: the usual 1 %
    double toleranzProzent = 0.0;
    // which axes and which force the question means, for the question list ("global",
    // "Vz-I, quer zur unverformten Achse", …); set when read from a data set
    std::string bezug;
    // the data set is homework ("UEBUNG: ohne Lösung"): its solutions are not shown
    bool loesungVerborgen = false;

    // the text in its normal form, as the pane and the answer file write it (without
    // the tolerance: an answer names the question, not how it is marked)
    std::string normalform() const;
    // the unit of the answer: "kN", "kNm", "m", "rad" or "" (load factor); a
    // stiffness entry in "kN/m", "kN/rad", "kNm/m" or "kNm/rad"
    const char* einheit() const;
    // a question about an intermediate value of the Rechenweg
    bool zwischenwert() const { return groesse >= Groesse::kLokal; }
};

// One question from the text after "FRAGE:"; nullopt with a German reason. An
// answer line names its question without a tolerance (toleranzErlaubt false).
std::optional<Uebungsfrage> leseUebungsfrage(std::string_view text, std::string& fehler,
                                             bool toleranzErlaubt = true);

// The FRAGE: and UEBUNG: lines among the lines before SYST: (zeilen 0 … ende − 1),
// each question checked against the data set: a question that names a load
// situation, bar, node, support or position the data set lacks is an input error
// with its line.
std::vector<Uebungsfrage> leseUebungsfragen(const std::vector<std::string>& zeilen, std::size_t ende,
                                            const Datensatz& d, Meldungen& m);

struct Uebungsantwort {
    Uebungsfrage frage;
    double wert = 0.0;   // in the unit of the question (the unit given converted)
    std::string eingabe; // the answer as written
};

// "value [unit]" for the question: the value in the question's unit. The value is
// a number or a small calculation (+ − * / and parentheses, decimal point or comma,
// the Unicode minus, · and × for the product), e.g. "1,35*18.125 + 1.5*5". The unit
// is optional; m, cm, mm; kN, N, MN; kNm, Nm, MNm; rad, mrad are understood, and
// kN, kNm and rad in any case (m and mm, M and m, stay as written: there the case
// is the meaning).
std::optional<double> leseAntwortwert(std::string_view text, const Uebungsfrage& f, std::string& fehler);

// The ANTWORT: lines of an answer file ("ANTWORT: <question> = <value> [unit]").
// Other lines are free text and skipped, except those that look like a slipped
// answer ("ANTWORT" without its colon); a malformed answer gives its reason. A
// second answer to the same question replaces the first: the last one counts, and
// the replaced one is named in doppelt.
struct Antwortdatei {
    std::vector<Uebungsantwort> antworten; // one per question, in the order first asked
    std::vector<std::string> fehler;       // "Zeile n: reason"
    std::vector<std::string> doppelt;      // "Zeile n: …" for every answer replaced by a later one
};
Antwortdatei leseAntwortdatei(const std::string& text);

// A text typed by a user, to be quoted in a message or a table: at most 60
// characters (then "…"), control characters written as visible symbols (␛ for
// ESC), so that a long or hostile answer neither floods nor steers a terminal.
std::string alsZitat(std::string_view text);

// The words of a free-text line (split at white space), a number with a point or
// a comma as students write it (finite, nothing after it), and a number in its
// shortest form: shared by the readers of the lines in the free text.
std::vector<std::string> freitextWoerter(std::string_view text);
std::optional<double> freitextZahl(std::string text);
std::string kurzeZahl(double v);

} // namespace fravo
