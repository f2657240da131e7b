// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both fuzz targets need around one input: messages kept like the window's
// boxes (never waiting for anyone) and a protocol that is counted instead of kept.

#include <string>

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

} // namespace fravo::fuzz
