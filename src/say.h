// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#pragma once

#include "scan.h"

#include <cstdint>
#include <cstdio>

// Everything the program writes. The writers return 0, or the errno of the
// write that failed.

int prompt(std::FILE* out);
int show(std::FILE* out, const std::int32_t* v, int n);

// One line each, as "sort10: what: why". complain_count takes a failed scan
// of count numbers, complain_errno the errno of a failed call.
void complain_count(std::FILE* err, const scanned& s, int count);
void complain_errno(std::FILE* err, const char* what, int errnum);
