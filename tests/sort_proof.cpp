// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// sort only compares and moves values, so what it does to ten of them
// depends on their weak order alone: which are smaller, equal or larger.
// Checking one input of each of the 102,247,563 weak orders of ten values
// therefore checks every input of ten.

#include "sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace {

constexpr int n = 10;
constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();

// The ordered Bell (Fubini) number of ten: the count of weak orders.
constexpr long long orders = 102'247'563;

// Any increasing values would do for a sort that only compares. The lowest
// rank takes the least int32 and the highest the greatest, so that a sort
// that subtracted, and overflowed, would show it. A rank between takes its
// entry here; rank 0 never does.
constexpr std::int32_t between[n - 1] = {0, lo + 1, -65536, -1, 0, 1, 65536, 1 << 30, hi - 1};

// sort must leave the values either side of its array alone.
constexpr std::int32_t guard = 0x5a5a5a5a;

std::string text(const std::int32_t* v, int count)
{
    std::ostringstream os;
    for (int i = 0; i < count; ++i) {
        os << (i == 0 ? "" : " ") << v[i];
    }
    return os.str();
}

// A weak order of ten values is an ordered split of their positions into
// non-empty sets of equals: the positions of the lowest rank, then of the
// next, and so on. Each split is made once, one rank at a time, and its
// sorted form with it.
struct proof {
    std::int32_t in[n] = {};
    std::int32_t want[n] = {};
    long long checked = 0;
    bool failed = false;

    // rest holds the positions still without a rank, one bit each; the
    // first filled places of want are done.
    void split(unsigned rest, int rank, int filled)
    {
        for (unsigned s = rest; s != 0 && !failed; s = (s - 1) & rest) {
            const std::int32_t v = rank == 0 ? lo : s == rest ? hi : between[rank];
            int end = filled;
            for (unsigned b = s; b != 0; b &= b - 1) {
                in[std::countr_zero(b)] = v;
                want[end++] = v;
            }
            if (s == rest) {
                check();
            } else {
                split(rest & ~s, rank + 1, end);
            }
        }
    }

    // The sorted form is the one ordered rearrangement of the input, so
    // matching it proves both.
    void check()
    {
        std::int32_t a[n + 2];
        a[0] = guard;
        a[n + 1] = guard;
        std::copy(in, in + n, a + 1);
        sort(a + 1, n);
        ++checked;
        if (a[0] != guard || a[n + 1] != guard || !std::equal(want, want + n, a + 1)) {
            failed = true;
            ADD_FAILURE() << "sort of " << text(in, n) << " gave " << text(a + 1, n) << " between "
                          << a[0] << " and " << a[n + 1] << ", not " << text(want, n) << " between "
                          << guard << " and " << guard;
        }
    }
};

TEST(sort, sorts_every_weak_order_of_ten_values)
{
    proof p;
    p.split((1U << n) - 1, 0, 0);
    ASSERT_FALSE(p.failed);
    EXPECT_EQ(p.checked, orders);
}

}  // namespace
