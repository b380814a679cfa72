// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The reader: n integers from a stream, and where and why it stopped.

#pragma once

#include <cstdint>
#include <cstdio>

// What scan found. On a fault, count numbers were stored and the one after
// them is at fault; text holds what was taken there (sign and significant
// digits for out_of_range, sign and offending byte for not_integer).
struct scanned {
    // One of these, in a word: clang-tidy would have an enum of them a
    // byte, which saves nothing here and would change every program's code.
    using verdict = unsigned;
    static constexpr verdict ok = 0;
    static constexpr verdict ended = 1;
    static constexpr verdict not_integer = 2;
    static constexpr verdict out_of_range = 3;
    static constexpr verdict read_error = 4;
    static constexpr int most = 32;

    verdict what = ok;
    int count = 0;
    int error = 0;  // errno of a failed read
    char text[most] = {};
    int length = 0;
    bool cut = false;  // text stops after most characters
};

// Reads n decimal integers into v, each after optional white space, with an
// optional sign. Reads nothing past the byte that ends the n-th number, and
// leaves that byte unread.
scanned scan(std::FILE* in, std::int32_t* v, int n);
