// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Anzeige.h"

#include <cmath>

#include "graphics/Grundlagen.h"

namespace fravo {

namespace {

// Turns the settings of the display controls into factors and label texts. One table pairs the
// written ratio of a format with its number, so text and factor share an index, while the scale is
// computed from the slider value.
struct Format {
    const char* text;
    double faktor;
};
constexpr Format kFormate[kAnzFormate] = {{"1/3", 1.0 / 3.0}, {"1/2", 0.5}, {"2/3", 2.0 / 3.0}, {"1/1", 1.0},
                                          {"3/2", 1.5},       {"2/1", 2.0}, {"3/1", 3.0}};

} // namespace

double grafikFormat(int index) {
    if (index < 0 || index >= kAnzFormate) return 1.0;
    return kFormate[index].faktor;
}

std::string formatText(int index) {
    if (index < 0 || index >= kAnzFormate) return {};
    return std::string("Format: ") + kFormate[index].text;
}

int formatIndex(std::string_view text) {
    // The match is exact and without the prefix: "3/2" gives 4, "Format: 3/2" gives -1.
    for (int i = 0; i < kAnzFormate; ++i)
        if (text == kFormate[i].text) return i;
    return -1;
}

double massstab(int sliderwert) {
    // Ten slider steps are one power of ten: 20 gives 0.1, 30 gives 1 and 40 gives 10.
    return std::pow(10.0, (sliderwert - 30) / 10.0);
}

std::string massstabText(int sliderwert) {
    const double ms = massstab(sliderwert);
    if (ms < 1.0) return "Maßstab 1 :" + zahltext(1.0 / ms, " %3.1F") + "  ";
    return "Maßstab " + zahltext(ms, " %3.1F") + " : 1  ";
}

double Anzeige::grafikFormat() const {
    // The qualifier is needed: without it the name would find this member, which takes no
    // argument.
    return fravo::grafikFormat(formatIndex);
}
double Anzeige::massstab() const {
    return fravo::massstab(slider);
}

} // namespace fravo
