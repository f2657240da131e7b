#pragma once
// Zero-filled storage for large result arrays.
//
// The pages of a large block come zeroed from the kernel, so nothing is filled
// twice. A block of several megabytes is asked for in huge pages where the
// system grants them on request: on a virtual machine the first touch of every
// page is a costly fault, and a 2 MB page takes one instead of 512. Smaller
// blocks come from the ordinary heap.

#include <cstddef>
#include <memory>

namespace fravo {

// n doubles, all +0.0; never null (n == 0 gives an empty block of its own).
// Throws std::bad_alloc when the memory is not there.
std::shared_ptr<double[]> nullspeicher(std::size_t n);

} // namespace fravo
