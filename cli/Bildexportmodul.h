// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture export with Qt is a module of its own (app/Bildexport.h), loaded
// only for --bild and --bericht, so that every other run starts without loading
// a GUI library. It is looked for by absolute path: beside the executable (the
// build tree), then in the library folder of the install, both found from
// /proc/self/exe; never in the working directory or along LD_LIBRARY_PATH. It
// stays loaded until the end: Qt does not like to be unloaded.

#include <string>

namespace fravo::batch {

// The entry point funktion of the module (kBildexportFunktion,
// kBerichtFunktion); null, with the reason in fehler, when the module is
// missing, does not load or lacks it.
void* ladeBildexport(const char* funktion, std::string& fehler);

} // namespace fravo::batch
