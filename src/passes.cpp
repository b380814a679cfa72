// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// For the page, from the WASI program alone: the program's reader on its
// standard input, then its sort a pass at a time, on ten numbers kept here
// for the page to read from the module's memory between the calls.

#include "scan.h"
#include "sort.h"

#include <cstdint>
#include <cstdio>

namespace {

std::int32_t numbers[10];

}  // namespace

// Reads the ten numbers as the program does: 1 when all ten were read.
extern "C" [[clang::export_name("sort10_read")]] int sort10_read()
{
    return scan(stdin, numbers, 10).what == verdict::ok ? 1 : 0;
}

// Where the numbers lie in the module's memory.
extern "C" [[clang::export_name("sort10_numbers")]] const std::int32_t* sort10_numbers()
{
    return numbers;
}

// Pass p of the sort, from 0 to 8: where the smallest it placed came from,
// or -1 for any other p, which names no pass.
extern "C" [[clang::export_name("sort10_pass")]] std::int32_t sort10_pass(std::int32_t p)
{
    if (p < 0 || p > 8) {
        return -1;
    }
    return pass(numbers, 10, p);
}
