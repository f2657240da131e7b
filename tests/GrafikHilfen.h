#pragma once
// Shared helpers of the drawing tests: the content a drawing adds on top of the
// frame (global axes and system picture), and its primitives of one kind.

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "graphics/Grundlagen.h"
#include "graphics/Systemdarstellung.h"
#include "input/Datensatz.h"

namespace fravo::test {

// The drawing's own content: what follows the global axes and the system picture.
inline std::vector<Primitiv> inhalt(const Szene& s, const Datensatz& d) {
    const Abmessungen ab = berechneSystemabmessungen(d, 1.0);
    Szene basis = beginneZeichnung(ab, "", "", "");
    zeichneSystem(basis, d, ab, true, true);
    EXPECT_GE(s.elemente.size(), basis.elemente.size());
    return {s.elemente.begin() + static_cast<std::ptrdiff_t>(basis.elemente.size()), s.elemente.end()};
}

template <class T> std::vector<T> nur(const std::vector<Primitiv>& v) {
    std::vector<T> r;
    for (const auto& e : v)
        if (const T* p = std::get_if<T>(&e)) r.push_back(*p);
    return r;
}

} // namespace fravo::test
