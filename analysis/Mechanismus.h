// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a system cannot stand: the ways the supported structure can move without
// any force (the null space of its first-order stiffness matrix), each in words
// — which node and direction nothing holds, which bars turn about which hinge,
// which node no bar uses — with the record lines to look at, and the mode
// itself for its drawing.
//
// And what is no mechanism although the matrix has an empty row: a node
// rotation that no bar and no support stiffens (every bar hinged there, or
// without bending stiffness) carries nothing as long as no load acts on it. It
// is taken out of the equation system like a member-end hinge.

#include <Eigen/Dense>
#include <cstddef>
#include <string>
#include <vector>

namespace fravo {

struct Datensatz;
class Stab2D;
class System;

// A record to look at: its line in the data-set text and what it is.
struct Satzstelle {
    std::size_t zeile = 0; // 1-based line of the data-set text
    std::string was;       // "RBED: Knoten 1, Richtung 2"
};

// One independent way the structure moves without force.
struct Mechanismusform {
    // The mode in global axes, 3 per node (u, w in m, φ in rad) scaled so that
    // the largest node translation is +1 (a mode of rotations only: the largest
    // rotation is +1).
    Eigen::VectorXd v;
    std::vector<std::string> texte;  // the mode in words, one sentence each
    std::vector<int> gelenkknoten;   // nodes about which parts turn against each other or a support
    std::vector<Satzstelle> stellen; // the records to look at, the most telling first
};

struct Mechanismus {
    // the modes; empty when the supported structure stands
    std::vector<Mechanismusform> formen;
    // nodes whose rotation carries nothing (no bar, no support, no load): held at
    // 0 in the equation system; in node order
    std::vector<int> freieDrehungen;
    // the data set could not be examined (an input error of the assembly): why
    std::string fehler;

    bool vorhanden() const { return !formen.empty(); }
    // The modes in words, one line per mode ("Bewegungsmöglichkeit 2: …" when
    // there are several) followed by the lines to look at, each line after
    // einzug.
    std::string beschreibung(const std::string& einzug = "") const;
    // the line of the first record to look at; 0: none
    std::size_t ersteZeile() const;
};

// The nodes (1-based, ascending) whose rotation row and column of the supported
// system matrix smt are empty although a bar ends there, and whose load rows in
// lvt are zero in every column: rotations that carry nothing.
std::vector<int> unbelasteteFreieDrehungen(const Datensatz& d, const Eigen::MatrixXd& smt,
                                           const Eigen::MatrixXd& lvt);

// The modes of the singular supported first-order system of sy (smt and lvt as
// baueSystemmatrizenAuf left them, bars s with their positions).
// The larger side of the box around the nodes (m), 1 where the nodes do not span one:
// the length a mode's rotations are measured with and its drawing is scaled to.
double knotenausdehnung(const Datensatz& d);

Mechanismus bestimmeMechanismus(const Datensatz& d, const System& sy, const std::vector<Stab2D>& s);

// The same for a checked data set that has not been calculated: its first-order
// system is assembled (nothing else), and when it is regular the result holds
// no mode, only the eliminated free rotations.
Mechanismus untersucheMechanismus(const Datensatz& d);

// The last sentence of the message of a mechanism.
inline constexpr const char* kMechanismusZeigen =
    "Die Darstellung System / Mechanismus (Code KIN) zeigt, wie sich das System bewegt.";

// "Die Verdrehung φ an Knoten 4 wird …" / "Die Verdrehungen φ an den Knoten 2
// und 4 werden …": the note on eliminated free rotations (message text and
// informative text), empty for none.
std::string freieDrehungenText(const std::vector<int>& knoten);
std::string freieDrehungenInfo();

} // namespace fravo
