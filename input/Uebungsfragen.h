#pragma once
// Exercise questions in a data set's free text (the lines before SYST: that the
// reader otherwise skips), one per line:
//
//     FRAGE: LF1 My Stab 2 x=3.0        a state quantity along a bar (local axes)
//     FRAGE: EK1-II w Knoten 3          a node displacement (global axes)
//     FRAGE: LK1 Az Knoten 1            a support reaction
//     FRAGE: EK1 lambda                 the critical load factor
//
// Load situations: LFn, LKn, ELn, EKn (first order of the action combination),
// EKn-II (second order). Quantities along a bar: N, Vz, My, u, w, phi (or φ);
// at a node: u, w, phi; reactions: Ax, Az, Mphi (or Mφ). The student's answers
// are ANTWORT: lines of the same form with " = value [unit]" appended.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fravo {

struct Datensatz;
class Meldungen;

struct Uebungsfrage {
    enum class Lage { LF, LK, EL, EK, EKII };
    enum class Groesse { N, Vz, My, u, w, phi, Ax, Az, Mphi, lambda };
    enum class Objekt { Stab, Knoten, System };

    std::string text;      // the question as written (after "FRAGE:")
    std::size_t zeile = 0; // its line in the data set, 1-based (0: not from a data set)
    Lage lage = Lage::LF;
    int lageNr = 1;
    Groesse groesse = Groesse::N;
    Objekt objekt = Objekt::Stab;
    int nummer = 0; // bar or node
    double x = 0.0; // position along the bar, m

    // the text in its normal form, as the pane and the answer file write it
    std::string normalform() const;
    // the unit of the answer: "kN", "kNm", "m", "rad" or "" (load factor)
    const char* einheit() const;
};

// One question from the text after "FRAGE:"; nullopt with a German reason.
std::optional<Uebungsfrage> leseUebungsfrage(std::string_view text, std::string& fehler);

// The FRAGE: lines among the lines before SYST: (zeilen 0 … ende − 1), each
// checked against the data set: a question that names a load situation, bar,
// node, support or position the data set lacks is an input error with its line.
std::vector<Uebungsfrage> leseUebungsfragen(const std::vector<std::string>& zeilen, std::size_t ende,
                                            const Datensatz& d, Meldungen& m);

struct Uebungsantwort {
    Uebungsfrage frage;
    double wert = 0.0;   // in the unit of the question (the unit given converted)
    std::string eingabe; // the answer as written
};

// "value [unit]" for the question: the value in the question's unit. The unit is
// optional; m, cm, mm; kN, N, MN; kNm, Nm, MNm; rad, mrad are understood.
std::optional<double> leseAntwortwert(std::string_view text, const Uebungsfrage& f, std::string& fehler);

// The ANTWORT: lines of an answer file ("ANTWORT: <question> = <value> [unit]").
// Lines that are not answers are skipped; a malformed answer gives its reason.
struct Antwortdatei {
    std::vector<Uebungsantwort> antworten;
    std::vector<std::string> fehler; // "Zeile n: reason"
};
Antwortdatei leseAntwortdatei(const std::string& text);

} // namespace fravo
