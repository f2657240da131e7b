// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing of text files for the window. Failures come back as a
// reason the user can read; nothing here shows a box.

#include <QString>
#include <optional>

namespace fravo::gui {

struct Textdatei {
    QString text;    // the content; empty when the file could not be read
    QString fehler;  // empty on success, otherwise the reason
    QString hinweis; // a conversion of the encoding or line ends, empty for plain UTF-8
    bool ok() const { return fehler.isEmpty(); }
};

// Reads a whole file as the batch tool reads it (a regular file of at most
// kMaxDatensatzBytes, Datensatzdatei.h): UTF-8, or UTF-16 and text that is
// not valid UTF-8 (written by an old Windows editor, say, read as Windows-1252)
// converted, so its umlauts survive; hinweis names the conversion.
Textdatei leseTextdatei(const QString& pfad);

// Writes the text as UTF-8 through a temporary file that replaces the target only
// when everything was written: a failed save leaves the old file as it was. A text
// file ends with a line break (mitSchlussumbruch). Returns the reason of a failure,
// or an empty text.
QString schreibeTextdatei(const QString& pfad, const QString& text);

// The text with a line break at its end, unless it has one (or is empty): tools
// that read line by line would otherwise miss or mangle the last line.
QString mitSchlussumbruch(const QString& text);

// The suffix of a file filter without the dot: "txt" for "Text-Datei (*.txt)";
// empty when the filter names no single suffix.
QString endungDesFilters(const QString& filter);

// The file name with the suffix of the chosen filter when it has no suffix of its
// own: "b3mod" saved as "Text-Datei (*.txt)" becomes "b3mod.txt".
QString mitEndung(const QString& pfad, const QString& filter);

} // namespace fravo::gui
