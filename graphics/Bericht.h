// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report a student hands in, as data: headings, paragraphs, fixed-pitch
// tables and drawings, in order. It holds the system with its node and bar
// numbers, supports and hinges; the loads of every load case; for every load
// situation the deflected shape, N, Vz, My and the support reactions (for an
// action combination by second-order theory, with the buckled shape) and its
// result overview; the marks of the exercise when the data set asks questions.
//
// Written from the data set and the result like the protocol: the drawings are
// the display lists of the canvas (zeichneAuswahl), the tables the result
// overview. Pages, fonts and page numbers are the renderer's (app/Berichtsdruck.h).

#include <optional>
#include <string>
#include <vector>

#include "graphics/Szene.h"

namespace fravo {

struct Datensatz;
struct Ergebnis;

struct Berichtsteil {
    enum class Art {
        Kapitel,   // a heading of the first level: begins a new page
        Abschnitt, // a heading of the second level
        Absatz,    // running text, wrapped at the page width
        Festtext,  // lines in a fixed-pitch font (tables), kept as they are
        Zeichnung  // a drawing with its caption (text)
    };
    Art art = Art::Absatz;
    std::string text;
    std::vector<std::string> zeilen; // Festtext
    // Festtext: runs of lines that belong together (a matrix with its title and
    // column heads). Lines [anfang, ende) stay on one page where they fit on one;
    // a longer run is broken with its first kopf lines repeated on the next page.
    struct Block {
        std::size_t anfang = 0, ende = 0, kopf = 0;
    };
    std::vector<Block> bloecke;
    std::optional<Szene> szene;     // Zeichnung
    double seitenverhaeltnis = 1.5; // Zeichnung: width / height of its plot
};

struct Bericht {
    std::string titel;     // "Statische Berechnung: <system name>"
    std::string datensatz; // the file name of the data set
    std::string datum;     // when the calculation finished ("05.03.2024, 14:07 Uhr")
    std::vector<Berichtsteil> teile;
};

// The report of a completed calculation. antworten: the student's answers to
// the exercise questions in the form of an answer file (ANTWORT: lines), or
// none; the questions are then listed without marks.
Bericht baueBericht(const Datensatz& d, const Ergebnis& e, const std::string& datensatzname,
                    const std::string* antworten = nullptr);

} // namespace fravo
