// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <cstdio>

// What scan found. On a fault, count numbers were stored and the one after
// them is at fault; text holds what was taken there (sign and significant
// digits for out_of_range, sign and offending byte for not_integer).
struct scanned {
    enum verdict { ok, ended, not_integer, out_of_range, read_error };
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
