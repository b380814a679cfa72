// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// sort on tables of arrays, its passes one at a time, and random arrays
// against std::sort.

#include "sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

using values = std::vector<std::int32_t>;

constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();

// Sorts v where a step past its end meets an unreadable page, and a step
// before its start a guard value that sort must leave alone.
values sorted(values v)
{
    constexpr std::int32_t guard = 0x5a5a5a5a;
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Bytes for the values and one guard, rounded up to whole pages. With 4096-byte pages, 10
    // values need 44 bytes and get 4096; 1023 fill the page exactly, and 1024 need 4100 and get
    // 8192.
    const std::size_t span = ((v.size() + 1) * sizeof(std::int32_t) + page - 1) / page * page;
    void* map = ::mmap(nullptr, span + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    EXPECT_NE(map, MAP_FAILED);
    char* fence = static_cast<char*>(map) + span;
    EXPECT_EQ(::mprotect(fence, page, PROT_NONE), 0);
    std::int32_t* end = reinterpret_cast<std::int32_t*>(fence);
    // The array ends flush against the fence, so a[v.size()] faults at once. The extra slot
    // counted in span keeps a[-1] inside the mapping, even for an empty v, where a equals end.
    std::int32_t* a = end - v.size();
    a[-1] = guard;
    std::copy(v.begin(), v.end(), a);
    sort(a, static_cast<std::int32_t>(v.size()));
    EXPECT_EQ(a[-1], guard);
    // Copied out before the unmapping, as a and end point into the map.
    values r(a, end);
    ::munmap(map, span + page);
    return r;
}

values reference(values v)
{
    std::sort(v.begin(), v.end());
    return v;
}

struct row {
    // Also the suffix of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    values in;
    values out;
};

const row rows[] = {
    {"none", {}, {}},
    {"one", {hi}, {hi}},
    {"two_descending", {2, 1}, {1, 2}},
    {"ascending", {-3, 0, 1, 2, 5, 8}, {-3, 0, 1, 2, 5, 8}},
    {"all_equal", {7, 7, 7, 7}, {7, 7, 7, 7}},
    {"duplicates", {3, 1, 3, 1, 2, 3}, {1, 1, 2, 3, 3, 3}},
    {"extremes", {hi, 0, lo, -1, hi, lo, 1}, {lo, lo, -1, 0, 1, hi, hi}},
    {"ten_descending", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
};

void PrintTo(const row& r, std::ostream* os)
{
    *os << r.name;
}

class table : public testing::TestWithParam<row> {};

TEST_P(table, sorts)
{
    EXPECT_EQ(sorted(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(rows, table, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<row>& p) { return p.param.name; });

TEST(sort, counts_below_one_touch_nothing)
{
    // Descending, so that sorting even these two would show.
    std::int32_t a[2] = {2, 1};
    sort(a, 0);
    sort(a, -1);
    // The least count there is: subtracting one from it would overflow.
    sort(a, lo);
    EXPECT_EQ(a[0], 2);
    EXPECT_EQ(a[1], 1);
}

// A pass: the numbers, its place, then where it says the smallest was and
// the numbers after it.
struct step {
    values in;
    std::int32_t p;
    std::int32_t from;
    values out;
};

TEST(pass, takes_the_first_smallest_of_the_rest)
{
    const step steps[] = {
        {{3, 1, 2, 1}, 0, 1, {1, 3, 2, 1}},
        {{1, 3, 2, 1}, 1, 3, {1, 1, 2, 3}},
        {{1, 1, 2, 3}, 1, 1, {1, 1, 2, 3}},
        {{5, 5, 5}, 0, 0, {5, 5, 5}},
        {{hi, lo, lo}, 0, 1, {lo, hi, lo}},
        {{9, 8, 7}, 2, 2, {9, 8, 7}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "row " << &s - steps);
        values a = s.in;
        EXPECT_EQ(pass(a.data(), static_cast<std::int32_t>(a.size()), s.p), s.from);
        EXPECT_EQ(a, s.out);
    }
}

TEST(sort, agrees_with_std_sort_on_random_arrays)
{
    std::mt19937 gen(20261214);
    // Narrow ranges give many duplicates, the full range the extremes.
    const std::int32_t spans[] = {2, 100, hi};
    for (int i = 0; i < 3000; ++i) {
        const std::int32_t span = spans[i % 3];
        // -hi is lo + 1, so the full range names lo itself or would never draw it. A span of 2
        // draws from -2 to 2, so six values must repeat one.
        std::uniform_int_distribution<std::int32_t> value(span == hi ? lo : -span, span);
        // Lengths run from 0 to 39, the empty array among them.
        values v(static_cast<std::size_t>(gen() % 40));
        for (auto& x : v) {
            x = value(gen);
        }
        // Both take v by value, so each sorts its own copy of the same input.
        ASSERT_EQ(sorted(v), reference(v));
    }
}

}  // namespace
