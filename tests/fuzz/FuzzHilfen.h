#pragma once
// What both fuzz targets need around one input: messages kept like the window's
// boxes (never waiting for anyone), a protocol that is counted instead of kept,
// and the temporary file of the check, one per fuzzing process.

#include <filesystem>
#include <string>
#include <unistd.h>

#include "input/Meldungen.h"
#include "protocol/Protokoll.h"

namespace fravo::fuzz {

class MerkendeMeldungen : public Meldungen {
  public:
    void eingabefehler(const std::string& tx1, const std::string& tx2, bool) override { merke(tx1, tx2); }
    void infos(const std::string& tx1, const std::string& tx2) override { merke(tx1, tx2); }
    std::size_t anzahl = 0;
    std::string letzte;

  private:
    void merke(const std::string& tx1, const std::string& tx2) {
        ++anzahl;
        letzte = tx1 + tx2;
    }
};

// A large data set writes megabytes; only the building of each block matters.
class ZaehlendesProtokoll : public Protokoll {
  public:
    void anhaengen(const std::string& block) override { zeichen += block.size() + 1; }
    std::size_t zeichen = 0;
};

// fork and job modes run several processes in the same folder: one file each,
// named by the process (a program calls it with one name; the first one holds)
inline const std::string& temporaereDatei(const char* name) {
    static const std::string pfad =
        (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()) + ".tmp"))
            .string();
    return pfad;
}

} // namespace fravo::fuzz
