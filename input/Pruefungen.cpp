// SPDX-License-Identifier: GPL-3.0-or-later
// The checks every input record makes on itself. Each applicable test replaces the
// informative text, so the last applicable test in the order below is the one
// shown; one record produces at most one error box.

#include <algorithm>
#include <cmath>

#include "base/Zahlformat.h"
#include "input/Datensatz.h"
#include "input/Meldungen.h"

namespace fravo {

namespace {

// Validates the input records one at a time against the counts in d.syst and, for some, against
// other records. A check collects its finding in a local text and hands it to the local melde,
// which does nothing for an empty text and otherwise reports an input error that leaves the check
// by exception. Apart from Querschnitt::leiteWerteAb, which derives stiffnesses and must run
// before the cross-section check reads them, the record methods change nothing. Load checks look
// into d.s and the load combination check into d.lafa, so bars and load cases have to be filled in
// before them.
std::string T(int v) {
    return std::to_string(v);
}
// The argument type picks the overload: numbers of records go to the int version, measured values
// to this one. A std::size_t argument would be ambiguous between the two and not compile, hence
// the plain int counts in the calls below.
std::string T(double v) {
    return klartext(v);
}

// An empty tx2 means that no test applied. Otherwise meldeEingabefehler is called with abbruch =
// true and throws Eingabeabbruch, so statements after a call of this function run only for a
// record that passed.
void melde(Meldungen& m, const std::string& kopf, const std::string& tx2) {
    if (!tx2.empty()) meldeEingabefehler(m, kopf, tx2, true);
}

// True for an empty string as well, because nothing outside "01" is found in it; the length has to
// be tested separately.
bool nurNullEins(const std::string& code) {
    return code.find_first_not_of("01") == std::string::npos;
}

} // namespace

void Werkstoff::kontrolliereEingabe(const Datensatz& d, Meldungen& m) const {
    const int n = d.syst.anzWerkstoffe;
    std::string tx2;
    if (art != "LINELA" && art != "LINPLA" && art != "BETONE" && art != "STAHL1" && art != "XXXXXX")
        tx2 = "Die gewählte Materialart " + art + " ist nicht implementiert.";
    // Exactly zero is tested here; a negative modulus gets its own text below.
    if (emodul == 0.0 || fliessgrenze == 0.0)
        tx2 = "E-Modul oder Fließgrenze sind bei der Werkstoffnr." + T(nr) + "gleich Null.";
    // A negative modulus turns every stiffness of the material negative.
    if (emodul < 0.0) tx2 = "Der E-Modul der Werkstoffnr. " + T(nr) + " darf nicht negativ sein.";
    // The range is 1 to n, both included. The text names n + 1 as the bound: with 3 materials it
    // says smaller than 4.
    if (nr < 1 || nr > n) tx2 = "Die Werkstoffnummer muss >= 1 und kleiner als " + T(n + 1) + " sein.";
    if (gamma < 0.0) tx2 = "Das spezifische Gewicht des Materials darf nicht negativ sein.";
    melde(m, "Eingabefehler bei Materialdaten: \n", tx2);
}

// Sets the values that kontrolliereEingabe tests afterwards. A second call gives the same result,
// since the products are recomputed from the entered fields and the axis distance is filled in
// only while it is 0.
void Querschnitt::leiteWerteAb(const Datensatz& d) {
    // wsNr indexes d.ws directly, so the range is tested before the access. With an invalid number
    // the three products keep their previous values, and the check reports the number.
    if (wsNr >= 1 && wsNr <= d.syst.anzWerkstoffe) {
        const Werkstoff& w = d.ws[static_cast<std::size_t>(wsNr)];
        // Area in cm² times E in kN/cm² gives kN directly: A = 100 and E = 21000 make EA = 2100000
        // kN.
        dehnsteifigkeit = flaeche * w.emodul;
        // The division turns kNcm² into kNm²: I = 10000 cm⁴ and E = 21000 kN/cm² make EI = 21000
        // kNm².
        biegesteifigkeit = traegheitsmoment * w.emodul / 10000.0;
        // The division turns cm² into m²: A = 100 cm² at 78.5 kN/m³ gives 0.785 kN/m.
        eigengewicht = flaeche * w.gamma / 10000.0;
    }
    // An axis distance of 0 counts as not entered and becomes half the height, as for a symmetric
    // section; a height of 20 gives 10.
    if (achsabstand == 0.0) achsabstand = hoehe / 2.0;
}

void Querschnitt::kontrolliereEingabe(const Datensatz& d, Meldungen& m) const {
    const int nWs = d.syst.anzWerkstoffe;
    const int n = d.syst.anzQuerschnitte;
    // Without a valid material leiteWerteAb has computed no stiffness, so the tests on derived
    // values are skipped and the material number is reported instead.
    const bool wsGueltig = wsNr >= 1 && wsNr <= nWs;
    std::string tx2;
    // Only both stiffnesses being zero is an error; a section with EA alone passes.
    if (wsGueltig && dehnsteifigkeit == 0.0 && biegesteifigkeit == 0.0)
        tx2 = "Die Steifigkeiten EA und EI sind bei Querschnittsnr." + T(nr) + "beide gleich Null.";
    if (hoehe == 0.0) tx2 = "Die Querschnittshöhe ist bei Querschnittsnr." + T(nr) + "gleich Null.";
    // Also catches a negative height whose axis distance was defaulted: h = -20 gives hu = -10,
    // and -20 + 10 is below 0.
    if (hoehe - achsabstand < 0)
        tx2 = "Bei Querschnittsnr. " + T(nr) + " liegt die Schwerachse außerhalb (hu > h).";
    if (flaeche < 0.0 || traegheitsmoment < 0.0)
        tx2 = "Fläche und Trägheitsmoment dürfen bei Querschnittsnr. " + T(nr) +
              " nicht negativ sein (A = " + T(flaeche) + " cm², I = " + T(traegheitsmoment) + " cm⁴).";
    // Values that are each finite can still give a product beyond the range of
    // double, which would spread inf and nan through the whole calculation.
    if (wsGueltig &&
        !(std::isfinite(dehnsteifigkeit) && std::isfinite(biegesteifigkeit) && std::isfinite(eigengewicht)))
        tx2 = "Bei Querschnittsnr. " + T(nr) +
              " sind Steifigkeiten oder Eigengewicht nicht darstellbar (EA = " + T(dehnsteifigkeit) +
              " kN, EI = " + T(biegesteifigkeit) + " kNm², g = " + T(eigengewicht) +
              " kN/m). Die Querschnitts- oder Werkstoffwerte sind zu groß.";
    if (!wsGueltig) tx2 = "Die zugehörige Werkstoffnummer muss >= 1 und <= " + T(nWs) + " sein.";
    if (nr < 1 || nr > n) tx2 = "Die Querschnittsnummer muss >= 1 und kleiner als " + T(n + 1) + " sein.";
    melde(m, "Eingabefehler bei Querschnittsdaten: \n", tx2);
}

void Knoten::kontrolliereEingabe(const Datensatz& d, Meldungen& m) const {
    const int n = d.syst.anzKnoten;
    std::string tx2;
    // Written as a negated comparison so that NaN is rejected too, since every comparison with NaN
    // is false. Exactly 360 and -360 are allowed.
    if (!(std::abs(phi) <= 360.0))
        tx2 = "Die Neigung des Knotens " + T(nr) + " (" + T(phi) +
              " Grad) liegt außerhalb von -360 bis 360 Grad.";
    if (nr < 1 || nr > n) tx2 = "Knotennummer muss >= 1 und kleiner als " + T(n + 1) + " sein.";
    melde(m, "Eingabefehler bei Knotendaten: \n", tx2);
}

void Stabdaten::kontrolliereEingabe(const Datensatz& d, Meldungen& m) const {
    const Systemdaten& sy = d.syst;
    const std::string& g = stabendgelenke;
    std::string tx2;
    if (g.size() == 6) {
        // Positions are counted from 1 as in the conditions below, hence i - 1. The surrounding
        // length test keeps all six accesses inside the string.
        auto frei = [&](int i) { return g[static_cast<std::size_t>(i - 1)] == '1'; };
        // Each of the four groups alone is enough to reject the bar. "100100" fails through
        // positions 1 and 4 and "001011" through 3, 5 and 6, while "001001" passes, as positions 3
        // and 6 together complete no group.
        if ((frei(1) && frei(4)) || (frei(2) && frei(5)) || (frei(3) && frei(5) && frei(6)) ||
            (frei(2) && frei(3) && frei(6)))
            tx2 = "Gewählte Stabendgelenke bei Stab " + T(nr) + " führen zu kinematischem System.\n" +
                  "Die vorgegebene Kombination " + g + " ist nicht zulässig.";
    }
    if (nr > sy.anzStaebe)
        tx2 = "Die Stabnummer des Stabes " + T(nr) + " ist größer als die Anzahl der vorgesehenen Stäbe.";
    if (qsNr > sy.anzQuerschnitte)
        tx2 = "Die Querschnittsnummer " + T(qsNr) + " ist größer als bei Systemdaten vorgegeben.";
    // Two bar ends with one digit per degree of freedom: 3 degrees of freedom require 6 digits.
    // This also reports the strings that the combination test above skipped because of their
    // length.
    if (g.size() != static_cast<std::size_t>(2 * sy.freiheitsgrade))
        tx2 = "Die eingegebene Zeichenkette für Stabendgelenke ist aufgrund ihrer Länge ungültig: " + g;
    // The length is asked for only when knotenGueltig() holds; the order of the two operands
    // matters. Nodes that coincide or lie within 1e-06 m of each other end up here.
    if (knotenGueltig() && laenge() <= 1e-06)
        tx2 = "Die Stablänge beträgt unzulässigerweise " + T(laenge()) + " m. ";
    // An infinite or NaN length passes the comparison above, so it needs this test.
    if (knotenGueltig() && !std::isfinite(laenge()))
        tx2 = "Die Länge des Stabes " + T(nr) +
              " ist nicht darstellbar (Überlauf): Die Knotenkoordinaten sind zu groß.";
    if (bettX < 0.0 || bettZ < 0.0 || bettPhi < 0.0)
        tx2 = "Die Bettung des Stabes " + T(nr) + " darf nicht negativ sein (kx = " + T(bettX) +
              ", kz = " + T(bettZ) + ", kphi = " + T(bettPhi) + ").";
    // References and codes the tests above do not cover.
    if (qsNr < 1) tx2 = "Die Querschnittsnummer " + T(qsNr) + " des Stabes " + T(nr) + " muss >= 1 sein.";
    if (ak < 1 || ak > sy.anzKnoten)
        tx2 = "Der Anfangsknoten " + T(ak) + " des Stabes " + T(nr) + " muss >= 1 und <= " + T(sy.anzKnoten) +
              " sein.";
    if (ek < 1 || ek > sy.anzKnoten)
        tx2 = "Der Endknoten " + T(ek) + " des Stabes " + T(nr) + " muss >= 1 und <= " + T(sy.anzKnoten) +
              " sein.";
    // Placed last, so it outranks the length test: "0102" with 3 degrees of freedom is both too
    // short and has a wrong digit, and the text about the digits is shown.
    if (!nurNullEins(g))
        tx2 = "Die Zeichenkette für Stabendgelenke " + g + " des Stabes " + T(nr) +
              " darf nur die Ziffern 0 und 1 enthalten.";
    melde(m, "Eingabefehler bei Stabdaten (Stab2D): \n", tx2);
}

// Besides the counts this reads stiffness and length of the loaded bar from d.s, so the bars must
// be complete before the loads are checked.
void Stablasten::kontrolliereEingabe(const Datensatz& d, Meldungen& m) const {
    const Systemdaten& sy = d.syst;
    std::string tx2;
    if (nr > sy.anzStablasten) tx2 = "Die Stablastnummer größer als die Anzahl der vorgesehenen Stablasten";
    if (stNr > sy.anzStaebe) tx2 = "Die Stabnummer ist größer als die Anzahl der vorgesehenen Stäbe";
    // The range test guards the index into d.s. A bar number outside it skips this lookup and gets
    // its own text from the tests on stNr.
    if (stNr >= 1 && stNr <= sy.anzStaebe && d.s[static_cast<std::size_t>(stNr)].ei == 0)
        tx2 = "Die Stablast " + T(nr) + " belastet einen Stab ohne Biegesteifigkeit.";
    if (lastfall > sy.anzLastfaelle)
        tx2 = "Die Lastfallnummer größer als die Anzahl der vorgesehenen Lastfälle";
    // Lists the kinds other than single loads; istEinzellast() accepts the rest, so a new kind of
    // distributed load has to be added here.
    if (art != "n" && art != "q" && art != "m" && art != "X" && art != "x" && art != "Z" && art != "z" &&
        art != "T" && art != "t" && !istEinzellast())
        tx2 = "Die Lastart" + art + "ist nicht definiert.";
    if (istEinzellast()) {
        // the load point must lie inside the bar: at a node it is a nodal load
        if (std::isnan(abstand)) {
            // NaN stands for a distance that was not entered. It is handled first because the
            // range test below would also fire on it, with a text about a wrong position.
            tx2 = "Bei der Einzellast " + T(nr) + " (Lastart " + art +
                  ") fehlt der Abstand a vom Stabanfang (6. Feld, in m).";
        } else if (stNr >= 1 && stNr <= sy.anzStaebe) {
            // For a bar of 5 m, a = 0 and a = 5 are rejected as lying on a node. The closeness
            // limit is then 5e-11 m, so a = 2e-11 is refused and a = 0.001 accepted.
            const double l = d.s[static_cast<std::size_t>(stNr)].laenge();
            if (!(abstand > 0.0 && abstand < l))
                tx2 = "Der Abstand a = " + T(abstand) + " m der Einzellast " + T(nr) +
                      " liegt nicht im Stab " + T(stNr) + ". Zulässig ist 0 < a < l = " + T(l) +
                      " m; eine Last am Stabende ist als Knotenlast (KLAS:) einzugeben.";
            // closer to an end than this the bar's short section is so stiff that
            // its end loses the digits of the result (a free end first)
            else if (std::min(abstand, l - abstand) < 1e-11 * l)
                tx2 = "Die Einzellast " + T(nr) + " liegt mit a = " + T(abstand) +
                      " m so nahe am Ende des Stabes " + T(stNr) +
                      ", dass sie nicht genau gerechnet werden kann; sie ist als Knotenlast (KLAS:) "
                      "einzugeben.";
        }
    }
    // A bar number of 0 gets past the upper bound and both guarded lookups above; here it is
    // reported.
    if (stNr < 1) tx2 = "Die Stabnummer der Stablast " + T(nr) + " muss >= 1 sein.";
    if (lastfall < 1) tx2 = "Die Lastfallnummer der Stablast " + T(nr) + " muss >= 1 sein.";
    melde(m, "Eingabefehler bei Stablasten (SLAS): \n", tx2);
}

// Compares with the counts in d.syst only and reads no other record, so it does not depend on
// nodes or load cases being filled in.
void Knotenlasten::kontrolliereEingabe(const Datensatz& d, Meldungen& m) const {
    const Systemdaten& sy = d.syst;
    std::string tx2;
    if (knNr > sy.anzKnoten) tx2 = "Die Knotennummer ist größer als die Anzahl der vorgesehenen Systemknoten";
    if (lastfall > sy.anzLastfaelle)
        tx2 = "Die Lastfallnummer ist größer als die Anzahl der vorgesehenen Lastfälle";
    if (art > 3 || art < 1) tx2 = "Die Lastart einer Knotenlast muss 1 = Fx, 2 = Fz oder 3 = My sein.";
    if (knNr < 1) tx2 = "Die Knotennummer der Knotenlast " + T(nr) + " muss >= 1 sein.";
    if (lastfall < 1) tx2 = "Die Lastfallnummer der Knotenlast " + T(nr) + " muss >= 1 sein.";
    melde(m, "Eingabefehler bei Knotenlasten (KLAS): \n", tx2);
}

// The later tests outrank the earlier ones: if no combination is planned and the estimated normal
// force is 0 as well, only the text about the force appears.
void Imperfektion::kontrolliereEingabe(const Datensatz& d, Meldungen& m) const {
    const Systemdaten& sy = d.syst;
    std::string tx2;
    if (stNr > sy.anzStaebe) tx2 = "Die Stabnummer ist größer als die Anzahl der vorgesehenen Stäbe";
    if (lastfall > sy.anzLastfaelle)
        tx2 = "Die Lastfallnummer ist größer als die Anzahl der vorgesehenen Lastfälle";
    // This concerns the data set as a whole, not the single record: with a count of 0 the first
    // imperfection checked already raises the error and ends the command.
    if (sy.anzEinwKomb == 0)
        tx2 = std::string("Es ist keine Einwirkungskombination vorgesehen, die nach Theorie II. Ordnung \n") +
              "berechnet werden soll. Imperfektionen werden deshalb nicht berücksichtigt.";
    if (stNr < 1) tx2 = "Die Stabnummer der Imperfektion " + T(nr) + " muss >= 1 sein.";
    if (lastfall < 1) tx2 = "Die Lastfallnummer der Imperfektion " + T(nr) + " muss >= 1 sein.";
    // The equivalent loads are rescaled by H / hKraft.
    if (hKraft == 0.0)
        tx2 = "Der Schätzwert der Normalkraft (N-Schätzwert) der Imperfektion " + T(nr) +
              " darf nicht 0 sein.\nDie Ersatzlasten werden mit dem Verhältnis N / N-Schätzwert umgerechnet.";
    melde(m, "Eingabefehler bei Imperfektionen (IMPF): \n", tx2);
}

void Auflagerverformungen::kontrolliereEingabe(const Datensatz& d, Meldungen& m) const {
    const Systemdaten& sy = d.syst;
    std::string tx2;
    if (nr > sy.anzVerfbed)
        tx2 = "Die Nummer der Bedingung ist größer als die Anzahl der vorgesehenen Bedingungen";
    if (knNr > sy.anzKnoten) tx2 = "Die Knotennummer ist größer als die Anzahl der vorgesehenen Systemknoten";
    if (lastfall > sy.anzLastfaelle)
        tx2 = "Die Lastfallnummer ist größer als die Anzahl der vorgesehenen Lastfälle";
    if (art > 3 || art < 1) tx2 = " Die Art der eingeprägten Auflagerverformung muss 1, 2 oder 3 sein.";
    // The lower bounds come after the test on art, so a condition with art = 0 and node 0 is
    // reported for its node.
    if (knNr < 1) tx2 = "Die Knotennummer der Bedingung " + T(nr) + " muss >= 1 sein.";
    if (lastfall < 1) tx2 = "Die Lastfallnummer der Bedingung " + T(nr) + " muss >= 1 sein.";
    melde(m, "Eingabefehler bei eingeprägten Auflagerverformungen (VBED): \n", tx2);
}

// Only the record's own fields and the counts matter here; whether two supports act on the same
// node is not looked at.
void Auflager::kontrolliereEingabe(const Datensatz& d, Meldungen& m) const {
    const Systemdaten& sy = d.syst;
    std::string tx2;
    if (nr > sy.anzRandbed)
        tx2 = "Die Auflagernummer ist größer als die Anzahl der vorgesehenen Randbedingungen";
    if (knNr > sy.anzKnoten) tx2 = "Die Knotennummer ist größer als die Anzahl der vorgesehenen Systemknoten";
    if (art > 3 || art < 1) tx2 = "Die Lagerungsart muss als Zahl zwischen 1 und 3 angegeben werden.";
    if (federsteifigkeit < -1)
        tx2 = std::string("Negative Federsteifigkeiten sind nicht möglich.\n") +
              "Ausnahme: Starre Auflagerbedingunen werden mit -1 eingegeben.";
    if (knNr < 1) tx2 = "Die Knotennummer der Randbedingung " + T(nr) + " muss >= 1 sein.";
    melde(m, "Eingabefehler bei Auflagerbedingungen (RBED): \n", tx2);
}

void Lastfall::kontrolliereEingabe(const Datensatz& d, Meldungen& m) const {
    std::string tx2;
    // A number equal to the count is still valid: with 4 load cases, 4 passes and 5 is rejected.
    if (nr > d.syst.anzLastfaelle)
        tx2 = "Die Nummer des Lastfalls ist größer als die Anzahl der vorgesehenen Lastfälle";
    melde(m, "Eingabefehler bei Lastfalldaten (LAFA): \n", tx2);
}

// Keeps two texts, unlike the other checks: tx2 for an error that stops the command, tx3 for a
// warning after which the work goes on.
void Lastkombination::kontrolliereEingabe(const Datensatz& d, Meldungen& m) const {
    const Systemdaten& sy = d.syst;
    const std::string kopf = "Eingabefehler bei Lastkombinationen (LAKO): \n";
    std::string tx2, tx3;
    if (nr > sy.anzLastkomb)
        tx2 = std::string("Die Nummer der Kombination ist größer als die Anzahl der ") +
              "vorgesehenen Lastkombinationen (max. = " + T(sy.anzLastkomb) + ").";
    // Load cases count from 1, so faktoren and d.lafa both need at least anzLastfaelle + 1
    // elements.
    for (int i = 1; i <= sy.anzLastfaelle; ++i) {
        // A factor of 0 leaves the load case out and raises nothing. Each hit overwrites tx3: if
        // load cases 2 and 4 are both imperfection cases with factor 1.35, the warning names 4.
        const double f = faktoren[static_cast<std::size_t>(i)];
        if (f > 0.0 && d.lafa[static_cast<std::size_t>(i)].impLF > 0)
            tx3 = "Bei der Lastkombination " + T(nr) + " wird unzulässigerweise der " + "Lastfall " + T(i) +
                  " mit dem Faktor " + T(f) + " aufgeführt. " +
                  "Es wird als Imperfektionslastfall bei einer Lastkombination nicht berücksichtigt.";
    }
    // The error takes precedence and the warning is then dropped, so the record still shows a
    // single box.
    if (!tx2.empty())
        meldeEingabefehler(m, kopf, tx2, true);
    else if (!tx3.empty())
        meldeEingabefehler(m, kopf, tx3, false);
}

void Einflusslinie::kontrolliereEingabe(const Datensatz& d, Meldungen& m) const {
    const Systemdaten& sy = d.syst;
    const std::string kopf = "Eingabefehler bei Daten für Einflusslinien (EFLI): \n";
    std::string tx2;
    // A code of wrong length or with other characters than digits; digits 2 to 9
    // are left to the digit-sum test below.
    if (kennung.size() != 6 || kennung.find_first_not_of("0123456789") != std::string::npos)
        tx2 = "Die Kennung " + kennung + " der E-Linie " + T(nr) +
              " muss aus genau sechs Ziffern 0 oder 1 bestehen (höchstens eine 1).";
    if (nr > sy.anzELinien)
        tx2 = std::string("Die Nummer des E-Linie ist größer als die Anzahl der vorgesehenen ") +
              "E-Linien (max. = " + T(sy.anzELinien) + ").";
    // Adding the digits covers two mistakes at once: "110000" and "000200" both give 2 and are
    // rejected, "000100" gives 1 and passes.
    int summe = 0;
    // Other characters are left out of the sum, as c - '0' would give meaningless amounts for
    // them; the test on the code's form has already caught them.
    for (char c : kennung)
        if (c >= '0' && c <= '9') summe += c - '0';
    if (summe > 1) tx2 = "Eine Ziffernfolge mit mehr als einer 1 ist nicht zulässig.";
    if (stab > sy.anzStaebe)
        tx2 = std::string("Ein Stabnummer ist größer als die Anzahl der vorgegebenen ") +
              "Stäbe (max. = " + T(sy.anzStaebe) + ").";
    if (stab < 1) tx2 = "Die Stabnummer der E-Linie " + T(nr) + " muss >= 1 sein.";
    // Throws if any test applied, so the warning below is raised only for a record that is
    // otherwise valid and never as a second box.
    melde(m, kopf, tx2);
    // Six zeros are valid input that asks for no line. With abbruch = false this is a warning, and
    // the command continues.
    if (kennung == "000000")
        meldeEingabefehler(m, kopf, "Die Kennung ist 000000; folglich wird keine Einflusslinie berechnet.",
                           false);
}

void EWKombination::kontrolliereEingabe(const Datensatz& d, Meldungen& m) const {
    std::string tx2;
    // Only the number is compared with the planned count; the factors of the combination are not
    // looked at here.
    if (nr > d.syst.anzEinwKomb)
        tx2 = std::string("Die Nummer der Kombination ist größer als die Anzahl der ") +
              "vorgesehenen EW-Kombinationen (max. = " + T(d.syst.anzEinwKomb) + ").";
    melde(m, "Eingabefehler bei Einwirkungskombinationen (EWKO): \n", tx2);
}

} // namespace fravo
