/*
 * Turns the raw settings of the controls into what the drawings and labels use: a format ratio, a
 * scale factor, the controls to enable and the name of a load situation. Two constant tables carry
 * the data: the formats are addressed by index, the drawing codes are searched by their text.
 * Nothing here changes state, so the functions can be called in any order. The table lookups
 * answer an unknown index or text with a neutral value (1.0, an empty text, -1 or nullptr) instead
 * of failing.
 */
#include "graphics/Anzeige.h"

#include <cmath>

#include "graphics/Grundlagen.h"
#include "input/Systemdaten.h"

namespace fravo {

namespace {

struct Format {
    const char* text;
    double faktor;
};
// The position in this table is the format index kept in Anzeige, so the order is fixed: "1/1"
// must stay at 3 for kFormatQuadratisch and for the default.
constexpr Format kFormate[kAnzFormate] = {{"1/3", 1.0 / 3.0}, {"1/2", 0.5}, {"2/3", 2.0 / 3.0}, {"1/1", 1.0},
                                          {"3/2", 1.5},       {"2/1", 2.0}, {"3/1", 3.0}};

// Sets one flag per letter; the order of the letters is irrelevant and a letter outside the six is
// skipped silently. "FS" gives format and stab, with the other four false.
constexpr Steuerzustand S(const char* buchstaben) {
    Steuerzustand z;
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
        default:
            break;
        }
    }
    return z;
}

// A new row needs the 21 raised here and in the header. With fewer rows the rest would hold a null
// code, which sucheAuswahlcode would then compare.
const std::array<Auswahlcode, 21> kCodes = {{
    {"SYO", "clickShowSystem(false)", "System / ohne Stabinformationen", S("F"), -1, false, -1, false},
    {"SYM", "clickShowSystem(true)", "System / mit Stabinformationen", S("FS"), -1, false, -1, false},
    {"MAT", "clickShowMatrix(false)", "Systemmatrix / ohne Randbedingungen", S("S"), -1, false,
     kFormatQuadratisch, false},
    {"MRB", "clickShowMatrix(true)", "Systemmatrix / mit Randbedingungen", S("S"), -1, false,
     kFormatQuadratisch, false},
    {"STL", "clickShowStablasten", "Einwirkungen / Stablasten", S("FLM"), 20, true, -1, false},
    {"KNL", "clickShowKnotenlasten", "Einwirkungen / Knotenlasten", S("FLM"), 20, true, -1, false},
    {"EAV", "clickShowEAV", "Einwirkungen / eingeprägte Verschiebungen", S("FLM"), 50, true, -1, false},
    {"ELI", "clickShowELImpe", "Einwirkungen / Ersatzlasten für Imperfektion", S("FLM"), 20, true, -1, false},
    {"VES", "clickShowVerformungES", "Zustandsgrößen am Einzelstab / Verformungen", S("SLV"), -1, false, -1,
     true},
    {"SES", "clickShowSchnittgrES", "Zustandsgrößen am Einzelstab / Schnittgrößen", S("SLK"), -1, false, -1,
     true},
    {"BES", "clickShowBettungES", "Zustandsgrößen am Einzelstab / Bettungen", S("SLV"), -1, false, -1, true},
    {"NES", "clickShowAusnutzungES", "Zustandsgrößen am Einzelstab / Ausnutzungsgrad", S("SL"), -1, false, -1,
     true},
    {"IES", "clickShowImperfektionES", "Zustandsgrößen am Einzelstab / Imperfektion", S("SLV"), -1, false, -1,
     true},
    {"VGS", "clickShowVerformungGS", "Zustandsgrößen am Gesamtsystem / Biegelinie", S("FLM"), 50, true, -1,
     true},
    {"SGS", "clickShowSchnittgrGS", "Zustandsgrößen am Gesamtsystem / Schnittgrößen", S("FLKM"), 20, true, -1,
     true},
    {"AGS", "clickShowAuflagerreakGS", "Zustandsgrößen am Gesamtsystem / Auflagerreaktionen", S("FLM"), 10,
     true, -1, true},
    {"BGS", "clickShowBettungGS", "Zustandsgrößen am Gesamtsystem / Bettungen", S("FSLVM"), 30, true, -1,
     true},
    {"NGS", "clickShowAusnutzungGS", "Zustandsgrößen am Gesamtsystem / Ausnutzungsgrad", S("FLM"), 30, true,
     -1, true},
    {"IGS", "clickShowImperfektionenGS", "Zustandsgrößen am Gesamtsystem / Imperfektionen", S("FLM"), 20,
     true, -1, true},
    {"KLA", "clickShowKnicklast", "Knicklast und Knickfigur / Knicklasten", S("FL"), -1, true, -1, true},
    {"KFG", "clickShowKnickfigur", "Knicklast und Knickfigur / Knickfigur", S("FLM"), 50, true, -1, true},
}};

} // namespace

double grafikFormat(int index) {
    if (index < 0 || index >= kAnzFormate) return 1.0;
    return kFormate[index].faktor;
}

std::string formatText(int index) {
    if (index < 0 || index >= kAnzFormate) return {};
    return std::string("Format: ") + kFormate[index].text;
}

// The match is exact: "3/2" gives 4, while "Format: 3/2" gives -1.
int formatIndex(std::string_view text) {
    for (int i = 0; i < kAnzFormate; ++i)
        if (text == kFormate[i].text) return i;
    return -1;
}

// Ten slider steps are one power of ten: 20 gives 0.1, 30 gives 1 and 50 gives 100. The value is
// not limited to the slider range here.
double massstab(int sliderwert) {
    return std::pow(10.0, (sliderwert - 30) / 10.0);
}

std::string massstabText(int sliderwert) {
    const double ms = massstab(sliderwert);
    // Below 1 the reciprocal is printed, so the number shown is not a fraction: slider 20 gives
    // 0.1 and thus 1 : 10.0.
    if (ms < 1.0) return "Maßstab 1 :" + zahltext(1.0 / ms, " %3.1F") + "  ";
    return "Maßstab " + zahltext(ms, " %3.1F") + " : 1  ";
}

double Anzeige::grafikFormat() const {
    // The qualifier is needed: the bare name would find this member, which takes no argument.
    // formatIndex is the data member here, not the free function.
    return fravo::grafikFormat(formatIndex);
}
double Anzeige::massstab() const {
    return fravo::massstab(slider);
}

std::array<int, 6> Steuerzustand::flags() const {
    return {format ? 1 : 0, stab ? 1 : 0, last ? 1 : 0, kg ? 1 : 0, vg ? 1 : 0, skala ? 1 : 0};
}

const std::array<Auswahlcode, 21>& auswahlcodes() {
    return kCodes;
}

// The pointer leads into the constant table, so it stays valid and the caller must not free it.
const Auswahlcode* sucheAuswahlcode(std::string_view code) {
    for (const auto& c : kCodes)
        if (code == c.code) return &c;
    return nullptr;
}

// Each Einwirkungskombination counts twice, once per order of theory. The sum must match the
// blocks that lastsituationZusatz walks through.
int anzLastsituationen(const Systemdaten& sy) {
    return sy.anzLastfaelle + sy.anzLastkomb + sy.anzELinien + 2 * sy.anzEinwKomb;
}

std::string lastsituationZusatz(const Systemdaten& sy, int j) {
    // The numbers j run through consecutive blocks. With nLF = 2, nLK = 1, nEL = 0 and nEK = 2, j
    // = 3 is Lastkombination 1, j = 5 is Einwirkungskombination 2 (Th. I. Ord.), j = 6 is number 1
    // in Th. II. Ord., and j = 8 is out of range.
    const int nLF = sy.anzLastfaelle, nLK = sy.anzLastkomb, nEL = sy.anzELinien, nEK = sy.anzEinwKomb;
    if (j < 1) return {};
    if (j <= nLF) return ", Lastfall " + std::to_string(j);
    if (j <= nLF + nLK) return ", Lastkombination " + std::to_string(j - nLF);
    if (j <= nLF + nLK + nEL) return ", Einflusslinie " + std::to_string(j - nLF - nLK);
    const int n = j - nLF - nLK - nEL;
    if (n <= nEK) return ", Einwirkungskombination " + std::to_string(n) + " (Th. I. Ord.)";
    if (n <= 2 * nEK) return ", Einwirkungskombination " + std::to_string(n - nEK) + " (Th. II. Ord.)";
    return {};
}

} // namespace fravo
