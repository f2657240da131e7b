// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of fravo-batch: one drawing of the "Darstellung" menu, chosen by
// its selection code and the values of the display controls, into an image file
// or its display list (--bild), and the report as a PDF file (--bericht). Both
// are drawn by the picture export module (Bildexportmodul.h); a build without
// Qt writes display lists only.

#include <map>
#include <optional>
#include <string>

namespace fravo::batch {

// The options of --bild, as given (numbers still 1-based where the user counts).
struct Bildaufruf {
    std::string code;
    std::string bilddatei;
    std::map<std::string, std::string> werte; // --last, --stab, --kg, --vg, --skala, --format
};

// --bild: the drawing of b for the data set in the file datei; the exit status.
int zeichneBild(const Bildaufruf& b, const std::string& datei);

// --bericht BERICHT.pdf [--uebung ANTWORTEN] DATEI: the report of the calculation
// as a PDF file, drawn by the picture export; with answers their marks. The
// exit status.
int schreibeBericht(const std::string& berichtdatei, const std::string& datei,
                    const std::optional<std::string>& antwortdatei);

} // namespace fravo::batch
