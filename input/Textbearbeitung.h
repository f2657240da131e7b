// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Edits of a data-set text. The text is the source of every data set: a change
// made in the drawing is an edit of the text, made here as a pure function
//
//     bearbeite(text, edit) -> new text, or the old text and a German message.
//
// Records are added at the end of their block (a missing block is inserted at
// its usual place) or removed, the records behind them renumbered, the counts
// of the SYST: line updated and every reference to a renumbered record changed
// with it: bars to nodes and cross-sections, cross-sections to materials, loads
// and supports to nodes and bars, loads, imperfections and combinations to load
// cases, influence lines and imperfections to bars, the numbers that the
// exercise questions (FRAGE: lines) name - bars, nodes, load situations and
// the rows of the displacement vector and of the reduced system matrix, which
// follow their degree of freedom -, and the bars of a load train's path (WEG:).
// Records that refer to a deleted record are deleted with it (a node takes its
// bars, supports, nodal loads and prescribed displacements along; a bar its
// member loads, influence lines and imperfections). Every other line - free text, comments, the
// exercise lines that need no new number, every untouched record - stays byte
// for byte; a changed record keeps its spacing, only the changed fields are
// rewritten. New records are written as a student types them: fields separated
// by one blank (or in the columns or tabs of the block's last records, where
// they stand so), numbers in their plain form (4.0, 0.5, 1.2e-05), coordinates
// rounded to the micrometre. The line ending of the text (LF or CRLF) is kept.
//
// An edit is refused - the text comes back unchanged with a message that says
// why - when it names a record that does not exist, when it would make a record
// the reader rejects, when it would delete what an exercise question asks about
// (a node, bar, load situation or degree of freedom; a DOF asked for in the
// reduced system that a new support would hold) or a bar of a load train's
// path, or when the edited text no longer passes the check (the message of the
// check is quoted). Warnings of the check do not refuse an edit.
//
// Nothing here uses Qt; the window only calls these functions.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fravo {

namespace bearbeitung {

// A point of the x-z plane, m (z downwards).
struct Punkt {
    double x = 0.0, z = 0.0;
};

// The end of a new bar: an existing node by its number, or a point (the node
// already lying there within 1 mm, else a new node made there).
using Knotenwahl = std::variant<int, Punkt>;

// One degree of freedom of a support (u, w or phi in the node's own axes).
struct Lagerung {
    enum class Art { frei, starr, feder };
    Art art = Art::frei;
    double steifigkeit = 0.0; // Art::feder: kN/m (u, w) or kNm/rad (phi), >= 0
    static Lagerung frei() { return {}; }
    static Lagerung starr() { return {Art::starr, 0.0}; }
    static Lagerung feder(double c) { return {Art::feder, c}; }
};

// ---- the edits ----

// A new node at the end of KNOT:. Refused when a node already lies there (1 mm).
struct KnotenHinzufuegen {
    Punkt p;
};
// Node knoten to p (its inclination stays).
struct KnotenVerschieben {
    int knoten = 0;
    Punkt p;
};
// Deletes the node with its bars (and everything a deleted bar takes along),
// supports, nodal loads and prescribed displacements.
struct KnotenLoeschen {
    int knoten = 0;
};

// A new bar at the end of STAB:. Refused for a bar from a node to itself and
// for a second bar between the same two nodes.
struct StabHinzufuegen {
    Knotenwahl anfang = 0, ende = 0;
    int querschnitt = 1;
    std::string gelenke = "000000"; // end-release code; "000000" is not written
};
// Splits bar stab at p, a point on its axis (within 1 mm) between its ends: a
// node at p (a new one at the end of KNOT:, or the one lying there), the bar
// then ends there and a new bar at the end of STAB: runs on to the old end
// node, with the same cross-section and bedding and the hinges of the old end.
// Distributed member loads follow: a linear one is cut at its value at p, a
// constant one or a temperature is copied onto the new bar. Refused for a bar
// with a member load of another kind (point loads), an influence line or an
// imperfection, or one a load train's path or an exercise question names.
struct StabTeilen {
    int stab = 0;
    Punkt p;
};
// Deletes the bar with its member loads, influence lines and imperfections (its
// hinges are part of its line). Its nodes stay.
struct StabLoeschen {
    int stab = 0;
};
// The end-release code of the bar: six characters 0/1, u w phi at the start,
// u w phi at the end (a moment hinge at the end: "000001"). "000000" on a line
// of 5 fields removes the field.
struct GelenkeSetzen {
    int stab = 0;
    std::string gelenke = "000000";
};
// The bar gets cross-section querschnitt (and so that section's material).
struct QuerschnittSetzen {
    int stab = 0;
    int querschnitt = 1;
};

// The supports of a node: the RBED: lines of the node are made to say exactly
// u, w, phi (an unchanged line stays as it is, a line whose degree of freedom
// becomes free is deleted, a new one is added at the end of RBED:). With
// neigung the node's inclination (degrees, KNOT: field 4) is set as well; a
// node whose inclination becomes 0 loses the field.
struct LagerungSetzen {
    int knoten = 0;
    Lagerung u, w, phi;
    std::optional<double> neigung;
};

// A nodal load: art 1 = Fx, 2 = Fz (kN), 3 = My (kNm), in the node's axes.
struct KnotenlastHinzufuegen {
    int knoten = 0;
    int art = 2;
    int lastfall = 1;
    double wert = 0.0;
};
struct KnotenlastAendern { // nr: number of the KLAS: record
    int nr = 0;
    int art = 2;
    int lastfall = 1;
    double wert = 0.0;
};
struct KnotenlastLoeschen {
    int nr = 0;
};

// A prescribed displacement: art 1 = u, 2 = w (m), 3 = phi (rad).
struct VerformungHinzufuegen {
    int knoten = 0;
    int art = 2;
    int lastfall = 1;
    double wert = 0.0;
};
struct VerformungLoeschen {
    int nr = 0;
};

// A member load: art the kind letter ("q", "n", "z", "T", ...), then the fields
// after the load case as the reader takes them: werte[0] the value at the bar
// start (field 5), werte[1] (field 6, optional) the value at the end - or what
// the kind reads from there; more values are written as further fields.
struct StablastHinzufuegen {
    int stab = 0;
    std::string art = "q";
    int lastfall = 1;
    std::vector<double> werte;
};
struct StablastAendern { // nr: number of the SLAS: record; the bar stays unless stab > 0
    int nr = 0;
    int stab = 0;
    std::string art = "q";
    int lastfall = 1;
    std::vector<double> werte;
};
struct StablastLoeschen {
    int nr = 0;
};

// A material at the end of MATE: ("1 STAHL1 21000 23.5 1.2e-05" - gamma only
// when given).
struct WerkstoffHinzufuegen {
    std::string art = "STAHL1";
    double emodul = 21000.0;     // kN/cm²
    double fliessgrenze = 23.5;  // kN/cm²
    double alphaT = 1.2e-05;     // 1/K
    std::optional<double> gamma; // kN/m³
};
// A cross-section at the end of QUER:. With profil not empty the fields after
// the material are the text of profil as it stands (a section by name, where the
// reader takes one); otherwise A, I, h and hu when given.
struct QuerschnittHinzufuegen {
    int werkstoff = 1;
    double flaeche = 0.0;              // cm²
    double traegheitsmoment = 0.0;     // cm⁴
    double hoehe = 0.0;                // cm
    std::optional<double> achsabstand; // cm
    std::string profil;
};

// A load case at the end of LAFA:; every combination line gets the factor
// faktorInKombinationen for it (in its place after the last load case).
struct LastfallHinzufuegen {
    std::string name = "Lastfall"; // one word: blanks are written as '_'
    std::optional<double> faktor;  // lfmult, written only when given
    double faktorInKombinationen = 0.0;
};
// Deletes the load case with its member loads, nodal loads, prescribed
// displacements and imperfections and its factor in every combination line.
struct LastfallLoeschen {
    int nr = 0;
};
// A load combination (LAKO:, einwirkung false) or an action combination
// (EWKO:, einwirkung true): one factor per load case, missing ones 0.
struct KombinationHinzufuegen {
    bool einwirkung = false;
    std::vector<double> faktoren;
};
struct KombinationLoeschen {
    bool einwirkung = false;
    int nr = 0;
};

using Bearbeitung =
    std::variant<KnotenHinzufuegen, KnotenVerschieben, KnotenLoeschen, StabHinzufuegen, StabLoeschen,
                 StabTeilen, GelenkeSetzen, QuerschnittSetzen, LagerungSetzen, KnotenlastHinzufuegen,
                 KnotenlastAendern, KnotenlastLoeschen, VerformungHinzufuegen, VerformungLoeschen,
                 StablastHinzufuegen, StablastAendern, StablastLoeschen, WerkstoffHinzufuegen,
                 QuerschnittHinzufuegen, LastfallHinzufuegen, LastfallLoeschen, KombinationHinzufuegen,
                 KombinationLoeschen>;

// The outcome of an edit.
struct Ergebnis {
    bool ok = false;
    std::string text;    // the new text; on refusal the old text unchanged
    std::string meldung; // on refusal: why, in German (empty when ok)
    // 1-based line of the record the edit made or changed in the new text
    // (the new node of KnotenHinzufuegen, the new bar, the moved node, the first
    // RBED: line of the node - or its KNOT: line when it has no support left and
    // the inclination was set -, ...); 0 when the edit only deleted.
    std::size_t zeile = 0;
    // number of that record (node, bar, load, ... number); 0: none
    int nummer = 0;
};

// Applies the edit to the text. Never throws for a text or an edit, whatever
// they hold.
Ergebnis bearbeite(const std::string& text, const Bearbeitung& edit);

// ---- the counts of the SYST: line ----

// One count of the SYST: line that setzeZaehler changed.
struct Zaehleraenderung {
    int position = 0;  // 1 to 13: the count's place after the system name
    std::string block; // its block, "KNOT:" …
    int vorher = 0, nachher = 0;
};

struct Zaehlerergebnis {
    bool ok = false;
    std::string text;                        // the text with the counts set; on refusal unchanged
    std::string meldung;                     // on refusal: why (no SYST: line, no system name)
    std::size_t zeile = 0;                   // 1-based line of the SYST: counts
    std::vector<Zaehleraenderung> geaendert; // empty: the counts were right
};

// Sets the 13 counts of the SYST: line to the record lines that stand under
// each block keyword: the lines right below it that read as records of the
// block (their number in turn, field count and field kinds), up to the first
// that does not; a block that is missing counts 0. The rest of the text stays
// byte for byte; a SYST: line with too few or too many counts gets all 13, one
// of 13 whole numbers without a name the name "System".
Zaehlerergebnis setzeZaehler(const std::string& text);

// The 13 blocks in the order of the counts of the SYST: line.
extern const char* const kZaehlerBlock[13];

} // namespace bearbeitung

} // namespace fravo
