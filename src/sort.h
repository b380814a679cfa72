// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The selection sort, and its pass, which the page runs one at a time.

#pragma once

#include <cstdint>

// Puts a[0..n) into ascending order in place by selection.
void sort(std::int32_t* a, std::int32_t n);

// The pass of sort that settles place p of a[0..n): it exchanges the
// smallest of a[p..n), the first of equals, into a[p], even from a[p]
// itself, and says where that smallest was. p must lie in [0, n).
inline std::int32_t pass(std::int32_t* a, std::int32_t n, std::int32_t p)
{
    std::int32_t m = p;
    for (std::int32_t q = p + 1; q < n; ++q) {
        if (a[q] < a[m]) {
            m = q;
        }
    }
    const std::int32_t t = a[m];
    a[m] = a[p];
    a[p] = t;
    return m;
}
