// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Speicher.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fravo {

namespace {

// Linux only; elsewhere, the WebAssembly build among them, a block is zeroed
// memory of the heap.
#if defined(__linux__)
constexpr std::size_t grosseSeite = std::size_t{2} << 20;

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

void heapInGrossenSeiten() {
#if defined(__linux__) && defined(__GLIBC__)
    // a limited address space keeps the C library's own way: the reserve
    // would count against the limit
    rlimit grenze{};
    if (getrlimit(RLIMIT_AS, &grenze) != 0 || grenze.rlim_cur != RLIM_INFINITY) return;
    constexpr int reserve = 256 << 20;
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 2 * reserve);
    // one block larger than what is left at the top makes the heap grow by the
    // reserve now; its address range gets the wish for huge pages. Later growth
    // goes in the usual small steps again.
    void* const ende = sbrk(0);
    if (ende == reinterpret_cast<void*>(-1)) return;
    const auto vorher = reinterpret_cast<std::uintptr_t>(ende);
    mallopt(M_TOP_PAD, reserve);
    void* volatile block = std::malloc(std::size_t{1} << 20);
    const auto nachher = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t anfang = (vorher + grosseSeite - 1) / grosseSeite * grosseSeite;
    if (nachher > anfang) madvise(reinterpret_cast<void*>(anfang), nachher - anfang, MADV_HUGEPAGE);
    std::free(block);
    mallopt(M_TOP_PAD, 128 << 10); // the C library's default
#endif
}

void gibFreienSpeicherZurueck() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace fravo
