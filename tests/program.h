// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#pragma once

#include "child.h"

#include <string>
#include <vector>

// The program under test, as a test's command line names it (main.cpp):
//   TEST [--musl | --windows [--console DRIVER] | --wasi] [--strace STRACE]
//        PROGRAM [ARG...]
// --musl: a program on musl, whose error texts differ in places; --windows:
// the Windows program under Wine, PROGRAM being Wine's loader and ARG the
// program, with DRIVER the tests' hands at a Windows console (console.cpp);
// --wasi: the WASI program through its Node.js runner, PROGRAM being
// Node.js and ARG the runner; under qemu, PROGRAM is qemu and ARG its
// options and the program. STRACE: strace, for a failing close.
namespace tested {

enum class kind { glibc, musl, windows, wasi };

extern std::vector<std::string> program;
extern kind system;
extern std::string driver;
extern std::string strace;

}  // namespace tested

// Text whose lines end with \n, as the program writes it: CR LF on Windows.
std::string lines(const std::string& text);

// Runs the program under test to its end with input, as run() does.
outcome run_program(std::string_view input, source in = source::pipe, sink out = sink::pipe);

// Wine's own error lines, taken out of a run's standard error, and a note
// when nothing at all was written, which the program never does (it writes
// the prompt or an error line first), so that Wine failed; empty unless
// something is to be said, to be shown with a failure.
std::string wine_said(outcome& o);

// Text as two lowercase hexadecimal digits a byte.
std::string hex(const std::string& text);

// The whole of a file.
std::string contents(const std::string& name);
