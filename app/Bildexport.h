// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture export of the batch tool, a module of its own
// (libfravo_bildexport.so) that fravo-batch loads only for --bild and --bericht:
// a protocol run then starts without loading Qt at all. The interface is C
// functions without Qt types, so that the batch tool needs nothing of Qt to call
// them.

#include "graphics/Bericht.h"
#include "graphics/Szene.h"

namespace fravo {

// Raised whenever Szene or the meaning of the call changes: a module of another
// build refuses the call instead of misreading the scene.
inline constexpr int kBildexportVersion = 2;

// The file name of the module and of its entry point.
inline constexpr const char* kBildexportModul = "libfravo_bildexport.so";
inline constexpr const char* kBildexportFunktion = "fravo_bildexport";
inline constexpr const char* kBerichtFunktion = "fravo_bericht";

} // namespace fravo

extern "C" {

// Writes the scene into pfad at breite × hoehe pixels. The kind follows the
// suffix: png, jpg, pdf and svg are drawn as the canvas draws them; json is the
// display list, its labels laid out (in *szene) with the widths of the fonts the
// pictures are drawn with. Starts a QApplication for the call (offscreen when no
// platform is set). Returns nullptr on success, else the reason in German (valid
// until the next call). version is kBildexportVersion of the caller.
const char* fravo_bildexport(int version, fravo::Szene* szene, const char* pfad, int breite, int hoehe);

using FravoBildexport = const char* (*)(int, fravo::Szene*, const char*, int, int);

// Writes the report as a PDF file pfad (A4, page numbers, the drawings as
// vectors; app/Berichtsdruck.h). Returns nullptr on success, else the reason in
// German (valid until the next call).
const char* fravo_bericht(int version, const fravo::Bericht* bericht, const char* pfad);

using FravoBericht = const char* (*)(int, const fravo::Bericht*, const char*);
}
