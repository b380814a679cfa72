// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The reader: n integers from a stream, and where and why it stopped.

#pragma once

#include <cstdint>
#include <cstdio>

// Why scan stopped.
enum class verdict : std::uint8_t { ok, ended, not_integer, out_of_range, read_error };

// What scan found. On a fault, count numbers were stored and the one after
// them is at fault; text holds what was taken there (sign and significant
// digits for out_of_range, sign and offending byte for not_integer).
struct scanned {
    static constexpr int most = 32;

    verdict what = verdict::ok;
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
