// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the reader alone: one input is the bytes of a data-set
// file, decoded as the programs decode a file and checked with its input echo.
// Without the calculation and the drawings it runs hundreds of inputs a second
// and digs deeper into the reader and the record checks than the whole-program
// target (fravo_fuzz.cpp) can in the same time.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "input/Einlesen.h"
#include "input/Meldungen.h"
#include "input/Textkodierung.h"
#include "protocol/Durchlauf.h"
#include "protocol/Protokoll.h"
#include "tests/fuzz/FuzzHilfen.h"

using namespace fravo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const GelesenerText g =
        dekodiereDatensatz(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    fuzz::MerkendeMeldungen m;
    fuzz::ZaehlendesProtokoll p;
    try {
        Durchlaufoptionen o;
        o.art = Durchlaufart::Pruefen;
        Durchlauf(&p, m, o).fuehreAus(g.text);
    } catch (const Eingabeabbruch&) {
    }
    return 0;
}
