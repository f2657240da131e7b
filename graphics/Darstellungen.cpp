// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Darstellungen.h"

#include <array>

#include "graphics/Cursorwerte.h"
#include "graphics/Einwirkungen.h"
#include "graphics/Einzelstab.h"
#include "graphics/Ergebnisdarstellung.h"
#include "graphics/Freiheitsgrade.h"
#include "graphics/Grenzliniendarstellung.h"
#include "graphics/Knickdarstellung.h"
#include "graphics/Massstabwahl.h"
#include "graphics/Matrixdarstellung.h"
#include "graphics/Mechanismusdarstellung.h"
#include "graphics/Systemdarstellung.h"
#include "graphics/Uebungsfrage.h"
#include "input/Datensatz.h"

namespace fravo {

namespace {

// The controls by the letters of their columns: F format, S bar, L load
// situation, K internal force, V deformation, M scale.
constexpr Steuerzustand S(const char* buchstaben) {
    // All six flags start false and each letter switches one on, so the order of letters and
    // repeats do not matter. S("FLM") sets format, last and skala, which flags() gives as 1, 0, 1,
    // 0, 0, 1. An empty text leaves everything disabled.
    Steuerzustand z;
    // The loop runs to the terminating zero, so the argument must be a real, terminated text and
    // not a null pointer.
    for (const char* c = buchstaben; *c; ++c) {
        switch (*c) {
        case 'F':
            z.format = true;
            break;
        case 'S':
            z.stab = true;
            break;
        case 'L':
            z.last = true;
            break;
        case 'K':
            z.kg = true;
            break;
        case 'V':
            z.vg = true;
            break;
        case 'M':
            z.skala = true;
            break;
        // A letter outside the six changes nothing. A mistyped one in a row therefore still
        // compiles, and its control simply stays disabled.
        default:
            break;
        }
    }
    return z;
}

// ---- drawing functions that need no results -------------------------------

Zeichnung system(const Datensatz& d, const Anzeige& a, bool mitInfo) {
    // The drawing function gets the address of z.stabinformation, so z must exist before the call
    // and cannot be built in one braced list as in the wrappers below.
    Zeichnung z;
    z.szene = zeichneSystemdarstellung(d, a.grafikFormat(), mitInfo, a.stab, &z.stabinformation);
    return z;
}
// The rows hold plain function pointers of one signature, which cannot carry an extra argument.
// This wrapper and the next therefore fix mitInfo, and they leave the results parameter unnamed
// because it is not used.
Zeichnung systemOhneInfo(const Datensatz& d, const Ergebnis*, const Anzeige& a) {
    return system(d, a, false);
}
Zeichnung systemMitInfo(const Datensatz& d, const Ergebnis*, const Anzeige& a) {
    return system(d, a, true);
}
Zeichnung freiheitsgrade(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    // The braces fill Zeichnung by position: the picture first, then the warning, here none, then
    // an empty third member. Reordering the members of Zeichnung would break each of these lists.
    return Zeichnung{zeichneFreiheitsgrade(d, e, a), std::nullopt, {}};
}
Zeichnung matrixOhneRB(const Datensatz& d, const Ergebnis*, const Anzeige& a) {
    // The flag is the only difference between this wrapper and matrixMitRB; both pass on the bar
    // chosen in the display.
    return Zeichnung{zeichneMatrixdarstellung(d, false, a.stab), std::nullopt, {}};
}
Zeichnung matrixMitRB(const Datensatz& d, const Ergebnis*, const Anzeige& a) {
    return Zeichnung{zeichneMatrixdarstellung(d, true, a.stab), std::nullopt, {}};
}
Zeichnung stablasten(const Datensatz& d, const Ergebnis*, const Anzeige& a) {
    // The drawing brings its own warning, so nothing is added here. Without a single load case it
    // returns cleared axes together with that warning.
    return zeichneStablasten(d, a);
}
Zeichnung knotenlasten(const Datensatz& d, const Ergebnis*, const Anzeige& a) {
    return zeichneKnotenlasten(d, a);
}
Zeichnung verschiebungen(const Datensatz& d, const Ergebnis*, const Anzeige& a) {
    // Unlike the nodal loads, this drawing keeps the system picture when it refuses a combination,
    // because it calls the shared node drawing with zeigtSystemTrotzWarnung set.
    return zeichneAuflagerverschiebungen(d, a);
}
Zeichnung ersatzlasten(const Datensatz& d, const Ergebnis*, const Anzeige& a) {
    // Both refusals, no imperfection entered and no single load case chosen, come back with a
    // warning but without a scene. A caller must not count on a picture being there.
    return zeichneErsatzlastenImperfektion(d, a);
}

// A result drawing without an envelope form refuses an envelope with a warning.
template <Zeichnung (*F)(const Datensatz&, const Ergebnis*, const Anzeige&)>
Zeichnung ohneGrenzlinien(const Datensatz& d, const Ergebnis* e, const Anzeige& a) {
    // The test comes before F, so a drawing wrapped here never has to handle an envelope. The
    // scene stays empty and only the warning is handed back. Since F is a template argument, each
    // use is a plain function of its own that fits the zeichne pointer.
    if (a.last.istGrenzlinie()) return Zeichnung{std::nullopt, keineGrenzlinien(), {}};
    return F(d, e, a);
}

// ---- the record a clicked object stands for ---------------------------------

// The first record of table t (1-based) that passes the test, as keyword and number.
template <class Satz, class Test>
std::optional<Satzverweis> ersterSatz(const std::vector<Satz>& t, const char* block, Test test) {
    // Records are numbered from 1 and element 0 is not a record, so the search skips it. A table
    // with nothing but element 0, or with no element, gives no reference. If records 2 and 3 both
    // pass the test, number 2 is returned.
    for (std::size_t i = 1; i < t.size(); ++i)
        if (test(t[i])) return Satzverweis{block, static_cast<int>(i)};
    // An empty result is not an error: satzDesKnotens and satzDesStabs then fall back to the node
    // or the bar itself.
    return std::nullopt;
}

// "AGS": the support condition of the node.
std::optional<Satzverweis> auflagerDesKnotens(const Datensatz& d, const Anzeige&, int nr) {
    // The number returned is the position in the support table, not the node number. If the
    // support of node 7 is the second record, the result is "RBED:" with 2.
    return ersterSatz(d.rb, "RBED:", [nr](const Auflager& r) { return r.knNr == nr; });
}
// "KNL": the nodal load of the node in the load case on display.
std::optional<Satzverweis> knotenlastDesKnotens(const Datensatz& d, const Anzeige& a, int nr) {
    // lastfallnummer gives 0 when no single load case is on display. Records of load case 1 and up
    // then do not match, and the click leads to the node.
    const int lf = lastfallnummer(d.syst, a.last);
    // A node can carry several loads in one load case, for example a force and a moment. The click
    // leads to the first of them in the table.
    return ersterSatz(d.klast,
                      "KLAS:", [nr, lf](const Knotenlasten& k) { return k.knNr == nr && k.lastfall == lf; });
}
// "EAV": the prescribed displacement of the node in the load case on display.
std::optional<Satzverweis> verschiebungDesKnotens(const Datensatz& d, const Anzeige& a, int nr) {
    const int lf = lastfallnummer(d.syst, a.last);
    return ersterSatz(
        d.eav, "VBED:", [nr, lf](const Auflagerverformungen& v) { return v.knNr == nr && v.lastfall == lf; });
}
// "STL": the member load of the bar in the load case on display.
std::optional<Satzverweis> stablastDesStabs(const Datensatz& d, const Anzeige& a, int nr) {
    const int lf = lastfallnummer(d.syst, a.last);
    // The dead load drawn in load case 1 comes from the cross-section and has no record here. A
    // bar that carries only dead load therefore leads to its own "STAB:" record.
    return ersterSatz(d.slast,
                      "SLAS:", [nr, lf](const Stablasten& s) { return s.stNr == nr && s.lastfall == lf; });
}
// "IGS": the imperfection of the bar (of any load case).
std::optional<Satzverweis> imperfektionDesStabs(const Datensatz& d, const Anzeige&, int nr) {
    // The load case on display is not compared, so with imperfections in several load cases the
    // first record of the bar is taken.
    return ersterSatz(d.imp, "IMPF:", [nr](const Imperfektion& i) { return i.stNr == nr; });
}

// ---- the catalogue ------------------------------------------------------------

constexpr const char* kSystem = "System";
// The rows of a submenu share one constant, so its name is spelled the same in each of them and in
// the text built by menuetext.
constexpr const char* kMatrix = "Systemmatrix";
constexpr const char* kEinwirkungen = "Einwirkungen";
constexpr const char* kEinzelstab = "Zustandsgrößen am Einzelstab";
constexpr const char* kGesamtsystem = "Zustandsgrößen am Gesamtsystem";
constexpr const char* kKnicken = "Knicklast und Knickfigur";

// The rows stand in menu order. Fields left out keep the defaults of Darstellung, such as -1 for
// no preset and nullptr for no function, and those given must follow the order of declaration
// there. The size is fixed: a new row needs a higher number, and a number above the count of rows
// would add a blank row with an empty code and no drawing function. A drawing that needs results
// but has no envelope form goes through ohneGrenzlinien.
const std::array<Darstellung, 26> kDarstellungen = {{
    {.code = "SYO",
     .untermenue = kSystem,
     .eintrag = "ohne Stabinformationen",
     .steuerung = S("F"),
     .imSystem = true,
     .zeichne = systemOhneInfo,
     .auskunft = auskunftSystem},
    {.code = "SYM",
     .untermenue = kSystem,
     .eintrag = "mit Stabinformationen",
     .steuerung = S("FS"),
     .imSystem = true,
     .zeichne = systemMitInfo,
     .auskunft = auskunftSystem},
    // found from the data set alone where no calculation has solved or stopped at it
    {.code = "KIN",
     .untermenue = kSystem,
     .eintrag = "Mechanismus",
     .steuerung = S("F"),
     .imSystem = true,
     .zeichne = zeichneMechanismus},
    {.code = "FHG",
     .untermenue = kSystem,
     .eintrag = "Freiheitsgrade",
     .steuerung = S("F"),
     .imSystem = true,
     .zeichne = freiheitsgrade},
    {.code = "MAT",
     .untermenue = kMatrix,
     .eintrag = "ohne Randbedingungen",
     .steuerung = S("S"),
     .formatVorgabe = kFormatQuadratisch,
     .zeichne = matrixOhneRB},
    {.code = "MRB",
     .untermenue = kMatrix,
     .eintrag = "mit Randbedingungen",
     .steuerung = S("S"),
     .formatVorgabe = kFormatQuadratisch,
     .zeichne = matrixMitRB},

    {.code = "STL",
     .untermenue = kEinwirkungen,
     .eintrag = "Stablasten",
     .steuerung = S("FLM"),
     .sliderVorgabe = 20,
     .sliderZeichnet = true,
     .imSystem = true,
     .zeichne = stablasten,
     .groessteOrdinate = ordinateStablasten,
     .auskunft = auskunftStablasten,
     .stabsatz = stablastDesStabs},
    {.code = "KNL",
     .untermenue = kEinwirkungen,
     .eintrag = "Knotenlasten",
     .steuerung = S("FLM"),
     .sliderVorgabe = 20,
     .sliderZeichnet = true,
     .imSystem = true,
     .zeichne = knotenlasten,
     .groessteOrdinate = ordinateKnotenlasten,
     .auskunft = auskunftKnotenlasten,
     .knotensatz = knotenlastDesKnotens},
    {.code = "EAV",
     .untermenue = kEinwirkungen,
     .eintrag = "eingeprägte Verschiebungen",
     .steuerung = S("FLM"),
     .sliderVorgabe = 50,
     .sliderZeichnet = true,
     .imSystem = true,
     .zeichne = verschiebungen,
     .groessteOrdinate = ordinateVerschiebungen,
     .auskunft = auskunftVerschiebungen,
     .knotensatz = verschiebungDesKnotens},
    {.code = "ELI",
     .untermenue = kEinwirkungen,
     .eintrag = "Ersatzlasten für Imperfektion",
     .steuerung = S("FLM"),
     .sliderVorgabe = 20,
     .sliderZeichnet = true,
     .imSystem = true,
     .zeichne = ersatzlasten,
     .groessteOrdinate = ordinateErsatzlasten,
     .auskunft = auskunftErsatzlasten},

    {.code = "VES",
     .untermenue = kEinzelstab,
     .eintrag = "Verformungen",
     .steuerung = S("SLV"),
     .brauchtErgebnisse = true,
     .zeichne = zeichneVerformungESMitGrenzlinien,
     .auskunft = auskunftVerformungESMitGrenzlinien},
    {.code = "SES",
     .untermenue = kEinzelstab,
     .eintrag = "Schnittgrößen",
     .steuerung = S("SLK"),
     .brauchtErgebnisse = true,
     .zeichne = zeichneSchnittgroesseESMitGrenzlinien,
     .auskunft = auskunftSchnittgroesseESMitGrenzlinien},
    {.code = "BES",
     .untermenue = kEinzelstab,
     .eintrag = "Bettungen",
     .steuerung = S("SLV"),
     .brauchtErgebnisse = true,
     .zeichne = ohneGrenzlinien<zeichneBettungES>,
     .auskunft = auskunftBettungES},
    {.code = "NES",
     .untermenue = kEinzelstab,
     .eintrag = "Ausnutzungsgrad",
     .steuerung = S("SL"),
     .brauchtErgebnisse = true,
     .zeichne = ohneGrenzlinien<zeichneAusnutzungES>,
     .auskunft = auskunftAusnutzungES},
    {.code = "IES",
     .untermenue = kEinzelstab,
     .eintrag = "Imperfektion",
     .steuerung = S("SLV"),
     .brauchtErgebnisse = true,
     .zeichne = ohneGrenzlinien<zeichneImperfektionES>,
     .auskunft = auskunftImperfektionES},

    {.code = "VGS",
     .untermenue = kGesamtsystem,
     .eintrag = "Biegelinie",
     .steuerung = S("FLM"),
     .sliderVorgabe = 50,
     .sliderZeichnet = true,
     .brauchtErgebnisse = true,
     .imSystem = true,
     .zeichne = zeichneBiegelinieMitGrenzlinien,
     .groessteOrdinate = ordinateBiegelinieMitGrenzlinien,
     .auskunft = auskunftBiegelinieMitGrenzlinien,
     .uebungsfrage = frageBiegelinie},
    {.code = "SGS",
     .untermenue = kGesamtsystem,
     .eintrag = "Schnittgrößen",
     .steuerung = S("FLKM"),
     .sliderVorgabe = 20,
     .sliderZeichnet = true,
     .brauchtErgebnisse = true,
     .imSystem = true,
     .zeichne = zeichneSchnittgroessenMitGrenzlinien,
     .groessteOrdinate = ordinateSchnittgroessenMitGrenzlinien,
     .auskunft = auskunftSchnittgroessenMitGrenzlinien,
     .uebungsfrage = frageSchnittgroesse},
    {.code = "AGS",
     .untermenue = kGesamtsystem,
     .eintrag = "Auflagerreaktionen",
     .steuerung = S("FLM"),
     .sliderVorgabe = 10,
     .sliderZeichnet = true,
     .brauchtErgebnisse = true,
     .imSystem = true,
     .zeichne = zeichneAuflagerreaktionenMitGrenzlinien,
     .groessteOrdinate = ordinateAuflagerreaktionen,
     .auskunft = auskunftAuflagerreaktionenMitGrenzlinien,
     .knotensatz = auflagerDesKnotens,
     .uebungsfrage = frageAuflagerreaktion},
    // the bar box is enabled although the drawing shows every bar
    {.code = "BGS",
     .untermenue = kGesamtsystem,
     .eintrag = "Bettungen",
     .steuerung = S("FSLVM"),
     .sliderVorgabe = 30,
     .sliderZeichnet = true,
     .brauchtErgebnisse = true,
     .imSystem = true,
     .zeichne = ohneGrenzlinien<zeichneBettungen>,
     .groessteOrdinate = ordinateBettungen,
     .auskunft = auskunftBettungen},
    {.code = "NGS",
     .untermenue = kGesamtsystem,
     .eintrag = "Ausnutzungsgrad",
     .steuerung = S("FLM"),
     .sliderVorgabe = 30,
     .sliderZeichnet = true,
     .brauchtErgebnisse = true,
     .imSystem = true,
     .zeichne = ohneGrenzlinien<zeichneAusnutzung>,
     .groessteOrdinate = ordinateAusnutzung,
     .auskunft = auskunftAusnutzung},
    {.code = "IGS",
     .untermenue = kGesamtsystem,
     .eintrag = "Imperfektionen",
     .steuerung = S("FLM"),
     .sliderVorgabe = 20,
     .sliderZeichnet = true,
     .brauchtErgebnisse = true,
     .imSystem = true,
     .zeichne = ohneGrenzlinien<zeichneImperfektionen>,
     .groessteOrdinate = ordinateImperfektionen,
     .auskunft = auskunftImperfektionen,
     .stabsatz = imperfektionDesStabs},
    // the load train of the free text on the influence line chosen
    {.code = "LZE",
     .untermenue = kGesamtsystem,
     .eintrag = "Lastzug auf Einflusslinie",
     .steuerung = S("FLM"),
     .sliderVorgabe = 30,
     .sliderZeichnet = true,
     .brauchtErgebnisse = true,
     .imSystem = true,
     .zeichne = zeichneLastzug,
     .groessteOrdinate = ordinateLastzug,
     .auskunft = auskunftLastzug},
    {.code = "LZG",
     .untermenue = kGesamtsystem,
     .eintrag = "Grenzlinien des Lastzugs",
     .steuerung = S("FKM"),
     .sliderVorgabe = 20,
     .sliderZeichnet = true,
     .brauchtErgebnisse = true,
     .imSystem = true,
     .zeichne = zeichneZugumhuellende,
     .groessteOrdinate = ordinateZugumhuellende,
     .auskunft = auskunftZugumhuellende},
    // moved by the train's slider in the window
    {.code = "LZS",
     .untermenue = kGesamtsystem,
     .eintrag = "Schnittgrößen unter dem Lastzug",
     .steuerung = S("FKM"),
     .sliderVorgabe = 20,
     .sliderZeichnet = true,
     .brauchtErgebnisse = true,
     .imSystem = true,
     .zeichne = zeichneZugzustand,
     .groessteOrdinate = ordinateZugzustand,
     .auskunft = auskunftZugzustand},

    // in the slider handler's list, but its slider is disabled
    {.code = "KLA",
     .untermenue = kKnicken,
     .eintrag = "Knicklasten",
     .steuerung = S("FL"),
     .sliderZeichnet = true,
     .brauchtErgebnisse = true,
     .nurZweiteOrdnung = true,
     .zeichne = zeichneKnicklast},
    {.code = "KFG",
     .untermenue = kKnicken,
     .eintrag = "Knickfigur",
     .steuerung = S("FLM"),
     .sliderVorgabe = 50,
     .sliderZeichnet = true,
     .brauchtErgebnisse = true,
     .imSystem = true,
     .nurZweiteOrdnung = true,
     .skalaMitVorzeichen = true,
     .zeichne = zeichneKnickfigur,
     .groessteOrdinate = ordinateKnickfigur,
     .auskunft = auskunftKnickfigur},
}};

} // namespace

std::span<const Darstellung> darstellungen() {
    // The span is a view of the static table, not a copy, so callers may keep it and pointers to
    // its rows while the program runs.
    return kDarstellungen;
}

const Darstellung* sucheDarstellung(std::string_view code) {
    // The comparison is by content and exact, so "sgs" does not find "SGS". The first match wins,
    // which is why codes must stay unique.
    for (const Darstellung& z : kDarstellungen)
        if (code == z.code) return &z;
    // Callers may pass this nullptr on to satzDesKnotens and satzDesStabs, which check for it;
    // menuetext and skalenfaktor take a reference and need a real row.
    return nullptr;
}

std::string menuetext(const Darstellung& z) {
    // The first part is made a std::string because two plain character pointers cannot be joined
    // with +. The row "KLA" gives "Knicklast und Knickfigur / Knicklasten".
    return std::string(z.untermenue) + " / " + z.eintrag;
}

double skalenfaktor(const Darstellung& z, int sliderwert) {
    // In the table only "KFG" sets skalaMitVorzeichen. A new drawing that can be mirrored must set
    // it too, or its slider is read by massstab.
    return z.skalaMitVorzeichen ? knickfigurFaktor(sliderwert) : massstab(sliderwert);
}

Satzverweis satzDesKnotens(const Darstellung* z, const Datensatz& d, const Anzeige& a, int nr) {
    // The row is tested before its function pointer, and that before the result, so an unknown
    // drawing, one without a record function and a node without a record all reach the fallback.
    // In "AGS", a node whose support is record 2 gives "RBED:" with 2, while an unsupported node 6
    // gives "KNOT:" with 6.
    if (z && z->knotensatz)
        if (auto s = z->knotensatz(d, a, nr)) return *s;
    // The number is handed back as it came, without a check against the node table, so the caller
    // must pass a valid one.
    return {"KNOT:", nr};
}

Satzverweis satzDesStabs(const Darstellung* z, const Datensatz& d, const Anzeige& a, int nr) {
    // Only "STL" and "IGS" have such a function. In "ELI", although it draws the loads from
    // imperfections, a clicked bar leads to its own record.
    if (z && z->stabsatz)
        if (auto s = z->stabsatz(d, a, nr)) return *s;
    return {"STAB:", nr};
}

} // namespace fravo
