// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// sort10.exe at a real Windows console, under Wine, through the tests' own
// driver (console.cpp), and its version resource and manifest.

#include "program.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A person at a Windows console under Wine, through the driver: the keys
// typed, then what the console shows (its rows up to the cursor, trailing
// blanks cut) and how the program ended. Started as Explorer starts it, the
// program is alone on its console and must hold its answer there until
// Enter, which the driver presses half a second after it is asked for;
// sharing the console with cmd /c, or with a stream that is not the console,
// it must not. \r is Enter, \b Backspace, \x1a Ctrl-Z, \x03 Ctrl-C.
struct at_console {
    const char* name;
    std::string keys;
    std::string screen;
    std::string end;  // "exit N", or "killed" at the deadline
    bool held = true;
    const char* start = "--explorer";  // or --cmd, --nul-in, --nul-out
    std::string answer = "\r";         // pressed when asked for Enter
    int ms = 15'000;                    // the deadline
};

void PrintTo(const at_console& a, std::ostream* os)
{
    *os << a.name;
}

const std::string ask = "\npress Enter to close";
const std::string typed_answer =
    "input 10 numbers:\n3 1 2 9 8 7 6 5 4 0\nthe sorted numbers:\n0 1 2 3 4 5 6 7 8 9";
const std::string typed_word = "input 10 numbers:\n1 2 x 4\nsort10: number 3: 'x' is not an integer\n";

const at_console windows_sessions[] = {
    {"one_line", "3 1 2 9 8 7 6 5 4 0\r", typed_answer + ask, "exit 0"},
    {"several_lines", "3 1 2\r9 8 7 6\r5 4 0\r",
     "input 10 numbers:\n3 1 2\n9 8 7 6\n5 4 0\nthe sorted numbers:\n0 1 2 3 4 5 6 7 8 9" + ask, "exit 0"},
    {"backspace_mends_a_slip", "12\b0 1 2 9 8 7 6 5 4 3\r",
     "input 10 numbers:\n10 1 2 9 8 7 6 5 4 3\nthe sorted numbers:\n1 2 3 4 5 6 7 8 9 10" + ask, "exit 0"},
    {"ctrl_z_after_four", "1 2 3 4\r\x1a\r",
     "input 10 numbers:\n1 2 3 4\n^Z\nsort10: input ended after 4 of 10 numbers\n" + ask, "exit 1"},
    {"word", "1 2 x 4\r", typed_word + ask, "exit 1"},
    // Keys typed before the question are no answer to it: neither the rest
    // of the line, still in the C library's buffer, nor a line typed ahead.
    {"more_than_ten", "1 2 3 4 5 6 7 8 9 10 11 12\r",
     "input 10 numbers:\n1 2 3 4 5 6 7 8 9 10 11 12\nthe sorted numbers:\n1 2 3 4 5 6 7 8 9 10" + ask, "exit 0"},
    {"enter_typed_ahead", "3 1 2 9 8 7 6 5 4 0\r\r", typed_answer + ask, "exit 0"},
    // Closing the window or Ctrl-C keeps the status the program chose.
    {"ctrl_c_at_the_question", "1 2 x 4\r", typed_word + ask, "exit 1", true, "--explorer", "\x03"},
    {"shared_with_cmd", "3 1 2 9 8 7 6 5 4 0\r", typed_answer, "exit 0", false, "--cmd"},
    // NUL is a character device, as a console is, but no console.
    {"input_from_nul", "", "input 10 numbers:\nsort10: input ended after 0 of 10 numbers\n", "exit 1", false,
     "--nul-in"},
    {"output_to_nul", "3 1 2 9 8 7 6 5 4 0\r", "3 1 2 9 8 7 6 5 4 0\n", "exit 0", false, "--nul-out"},
    {"nothing_typed", "", "input 10 numbers:\n", "killed", false, "--explorer", "\r", 5'000},
};

std::string hex(const std::string& text)
{
    std::string h;
    for (char c : text) {
        static const char digit[] = "0123456789abcdef";
        const auto b = static_cast<unsigned char>(c);
        h += {digit[b >> 4], digit[b & 15]};
    }
    return h;
}

class windows_console : public testing::TestWithParam<at_console> {};

TEST_P(windows_console, holds_the_answer_when_alone)
{
    if (tested::driver.empty()) {
        GTEST_SKIP() << "needs --windows --console DRIVER";
    }
    const at_console& a = GetParam();
    // Wine takes a Windows path to start; / is drive Z: in every prefix.
    std::string where = "Z:" + tested::program.back();
    std::replace(where.begin(), where.end(), '/', '\\');
    std::vector<std::string> argv = {tested::program.front(), tested::driver, "run"};
    if (std::string(a.start) != "--explorer") {
        argv.emplace_back(a.start);
    }
    argv.insert(argv.end(), {std::to_string(a.ms), where, hex(a.keys), hex(a.answer)});
    outcome o = run(argv, "");
    const std::string said = wine_said(o);
    SCOPED_TRACE(said);
    ASSERT_EQ(o.status, 0) << "the console driver failed, not sort10: " << o.err;
    EXPECT_EQ(o.out, a.end + (a.held ? "\nheld\n" : "\nnot held\n") + a.screen);
}

INSTANTIATE_TEST_SUITE_P(sessions, windows_console, testing::ValuesIn(windows_sessions),
                         [](const testing::TestParamInfo<at_console>& p) { return p.param.name; });

// Explorer's name and version of the program, and its manifest.
TEST(windows_console, names_itself)
{
    if (tested::driver.empty()) {
        GTEST_SKIP() << "needs --windows --console DRIVER";
    }
    outcome o = run({tested::program.front(), tested::driver, "about", tested::program.back()}, "");
    const std::string said = wine_said(o);
    SCOPED_TRACE(said);
    ASSERT_EQ(o.status, 0) << "the console driver failed: " << o.err;
    const std::string v = SORT10_VERSION;
    std::string want = "FILEVERSION " + v + ".0\nPRODUCTVERSION " + v + ".0\n"
                       "FileDescription sort10: sort ten integers\nFileVersion " + v + "\n"
                       "LegalCopyright Copyright (c) 2026 The sort10 authors. MIT license.\n"
                       "OriginalFilename sort10.exe\nProductName sort10\nProductVersion " + v + "\n";
    const std::size_t cut = std::min(o.out.size(), want.size());
    EXPECT_EQ(o.out.substr(0, cut), want);
    // The manifest as the project has it, byte for byte.
    EXPECT_EQ(o.out.substr(cut), contents(SORT10_MANIFEST));
}

}  // namespace
