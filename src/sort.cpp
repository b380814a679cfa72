// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#include "sort.h"

void sort(std::int32_t* a, std::int32_t n)
{
    // p + 1 < n rather than p < n - 1: no overflow for any count.
    for (std::int32_t p = 0; p + 1 < n; ++p) {
        pass(a, n, p);
    }
}
