// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the bytes of a data-set file, as the window and the batch tool do it:
// only a regular file, and only up to a size no real data set comes near. A
// device (/dev/zero), a named pipe without a writer or a file of gigabytes would
// otherwise fill the memory or wait for ever.

#include <cstddef>
#include <string>

namespace fravo {

// Far above any data set: 99 nodes, bars and load cases with long comments are
// well below one megabyte.
inline constexpr std::size_t kMaxDatensatzBytes = std::size_t{64} << 20;

struct Dateiinhalt {
    std::string bytes;  // the content, undecoded; empty on failure
    std::string fehler; // empty on success, otherwise the reason in German (one sentence)
    bool ok() const { return fehler.empty(); }
};

// The whole file at pfad (a symbolic link is followed). Never blocks on a named
// pipe or a device: they are refused before anything is read, and so is a file
// larger than grenze bytes (also one that grows while it is read).
Dateiinhalt leseDatensatzdatei(const std::string& pfad, std::size_t grenze = kMaxDatensatzBytes);

} // namespace fravo
