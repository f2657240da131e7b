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
#include "protocol/Protokoll.h"

namespace {

using namespace fravo;

class StilleMeldungen : public Meldungen {
  public:
    void eingabefehler(const std::string&, const std::string&, bool) override {}
    void infos(const std::string&, const std::string&) override {}
};

class ZaehlendesProtokoll : public Protokoll {
  public:
    void anhaengen(const std::string& block) override { zeichen += block.size() + 1; }
    std::size_t zeichen = 0;
};

const std::string& temporaereDatei() {
    static const std::string pfad =
        (std::filesystem::temp_directory_path() / ("fravo_fuzz_lesen_" + std::to_string(::getpid()) + ".tmp"))
            .string();
    return pfad;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const GelesenerText g =
        dekodiereDatensatz(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    StilleMeldungen m;
    ZaehlendesProtokoll p;
    try {
        (void)pruefeEingabedaten(g.text, m, &p, temporaereDatei());
    } catch (const Eingabeabbruch&) {
    }
    return 0;
}
