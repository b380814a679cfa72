// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#pragma once

#include "child.h"
#include "program.h"

#include <optional>
#include <ostream>
#include <span>
#include <string>

// The process table: one row per input, with the exact standard output,
// standard error and exit status the program must give for it, and where a
// system's C library or runtime behaves otherwise, what it gives there.

struct differs {
    std::optional<std::string> out = {};
    std::optional<std::string> err = {};
    std::optional<int> status = {};
    std::optional<std::string> rest = {};
};

struct row {
    const char* name;
    std::string input;
    std::string out;
    std::string err;
    int status;
    source in = source::pipe;
    sink to = sink::pipe;
    std::string rest = {};  // what is left unread of a file
    differs musl = {};
    differs windows = {};
    differs wasi = {};  // through Node.js
};

// The outcome a row asks of a program of that kind, lines ending as it
// ends them.
struct expected {
    std::string out;
    std::string err;
    int status;
    std::string rest;
};

// Rows go by their names in a test's output.
void PrintTo(const row& r, std::ostream* os);

std::span<const row> rows();
expected expect(const row& r, tested::kind system);

// Why a row cannot run against a program of that kind, or without a tool
// it needs, if it cannot.
const char* cannot_run(const row& r, tested::kind system);
