#include "base/Nullspeicher.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace fravo {

namespace {

constexpr std::size_t grosseSeite = std::size_t{2} << 20;

#if defined(__linux__)
// A mapping of its own, its usable part aligned to a huge page; munmapped
// whole when the last owner lets go.
std::shared_ptr<double[]> abgebildet(std::size_t bytes) {
    const std::size_t laenge = (bytes + grosseSeite - 1) / grosseSeite * grosseSeite + grosseSeite;
    void* basis = mmap(nullptr, laenge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (basis == MAP_FAILED) return nullptr;
    const auto a = reinterpret_cast<std::uintptr_t>(basis);
    const std::uintptr_t anfang = (a + grosseSeite - 1) / grosseSeite * grosseSeite;
    auto* p = reinterpret_cast<double*>(anfang);
    // only a wish: without transparent huge pages the block keeps small pages
    madvise(p, laenge - (anfang - a), MADV_HUGEPAGE);
    return std::shared_ptr<double[]>(p, [basis, laenge](double*) { munmap(basis, laenge); });
}
#endif

} // namespace

std::shared_ptr<double[]> nullspeicher(std::size_t n) {
    if (n > (SIZE_MAX / sizeof(double))) throw std::bad_alloc();
#if defined(__linux__)
    if (n * sizeof(double) >= grosseSeite)
        if (auto p = abgebildet(n * sizeof(double))) return p;
#endif
    return std::shared_ptr<double[]>(new double[n == 0 ? 1 : n]());
}

} // namespace fravo
