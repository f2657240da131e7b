// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exercises of fravo-batch: a student's answers marked against the
// questions of the data set (--uebung), as the window's Übung pane marks them.

#include <string>

namespace fravo::batch {

// --uebung ANTWORTEN DATEI: the answers marked against the calculated values;
// exit status 0 when every question is answered right, 1 otherwise.
int bewerteUebung(const std::string& antwortdatei, const std::string& datei);

} // namespace fravo::batch
