// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory for large calculations.
//
// On a virtual machine the first touch of every page of memory is a costly
// fault; a calculation of a large frame touches a hundred megabytes. Huge pages
// (2 MB) take one fault where small ones take 512. Both helpers only ask for
// them: where the system grants none, the memory is the same, only slower.

#include <cstddef>
#include <memory>

namespace fravo {

// n doubles, all +0.0; never null (n == 0 gives an empty block of its own).
// The pages of a large block come zeroed from the kernel, so nothing is filled
// twice; a block of several megabytes is asked for in huge pages. Throws
// std::bad_alloc when the memory is not there.
std::shared_ptr<double[]> nullspeicher(std::size_t n);

// For the command-line programs, first thing in main: the heap of the main
// thread reserves 256 MB of address space at once (only touched pages take
// memory) and asks for huge pages there; blocks up to 32 MB come from the heap
// and stay with the process when freed instead of going back to the system and
// faulting anew. Nothing happens where the address space is limited (ulimit -v)
// or the C library is not glibc.
void heapInGrossenSeiten();

// Gives the freed memory of every heap (also those of finished worker threads)
// back to the system, where the C library can (glibc: malloc_trim): after a large
// protocol was cleared the process shrinks to what it still holds.
void gibFreienSpeicherZurueck();

} // namespace fravo
