// SPDX-License-Identifier: GPL-3.0-or-later
// Eigen's SSE path includes <mmintrin.h> before <emmintrin.h>; Emscripten maps
// the SSE headers to WebAssembly SIMD but has no MMX header, and Eigen uses none
// of its types. So this one is empty.
#pragma once
