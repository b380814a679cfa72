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
// Enter or Ctrl-Z, which the driver presses half a second after it is asked
// for, the keys of answer before it each leaving the program waiting;
// sharing the console with cmd /c, or with a stream that is not the console,
// it must not. \r is Enter, \t Tab, \b Backspace, \x1a Ctrl-Z, \x03 Ctrl-C;
// shift and focus below.
struct at_console {
    const char* name;
    std::string keys;
    std::string screen;
    std::string end;  // "exit N", or "killed" at the deadline
    bool held = true;
    const char* start = "--explorer";  // or --cmd, --nul-in, --nul-out
    std::string answer = "\r";         // pressed when asked, if held
    int ms = 15'000;                    // the deadline
};

void PrintTo(const at_console& a, std::ostream* os)
{
    *os << a.name;
}

// The driver's keys of no character (console.cpp).
const std::string shift = "\uE000";
const std::string focus = "\uE001";

const std::string prompt = texts::prompt + "\n";
const std::string ask = "\n" + texts::pause;
const std::string typed_answer = prompt + "3 1 2 9 8 7 6 5 4 0\n" + texts::heading + "\n0 1 2 3 4 5 6 7 8 9";
const std::string typed_word = prompt + "1 2 x 4\n" + texts::not_integer(3, "x") + "\n";

const at_console windows_sessions[] = {
    {"one_line", "3 1 2 9 8 7 6 5 4 0\r", typed_answer + ask, "exit 0"},
    {"several_lines", "3 1 2\r9 8 7 6\r5 4 0\r",
     prompt + "3 1 2\n9 8 7 6\n5 4 0\n" + texts::heading + "\n0 1 2 3 4 5 6 7 8 9" + ask, "exit 0"},
    {"backspace_mends_a_slip", "12\b0 1 2 9 8 7 6 5 4 3\r",
     prompt + "10 1 2 9 8 7 6 5 4 3\n" + texts::heading + "\n1 2 3 4 5 6 7 8 9 10" + ask, "exit 0"},
    {"ctrl_z_after_four", "1 2 3 4\r\x1a\r", prompt + "1 2 3 4\n^Z\n" + texts::ended(4) + "\n" + ask, "exit 1"},
    {"word", "1 2 x 4\r", typed_word + ask, "exit 1"},
    // Keys typed before the question are no answer to it: neither the rest
    // of the line, still in the C library's buffer, nor a line typed ahead.
    {"more_than_ten", "1 2 3 4 5 6 7 8 9 10 11 12\r",
     prompt + "1 2 3 4 5 6 7 8 9 10 11 12\n" + texts::heading + "\n1 2 3 4 5 6 7 8 9 10" + ask, "exit 0"},
    {"enter_typed_ahead", "3 1 2 9 8 7 6 5 4 0\r\r", typed_answer + ask, "exit 0"},
    // Only Enter and Ctrl-Z answer: another key, one with no character, or
    // the window's focus coming and going leaves the question waiting.
    {"letter_at_the_question", "3 1 2 9 8 7 6 5 4 0\r", typed_answer + ask, "exit 0", true, "--explorer", "a\r"},
    {"tab_at_the_question", "3 1 2 9 8 7 6 5 4 0\r", typed_answer + ask, "exit 0", true, "--explorer", "\t\r"},
    {"shift_at_the_question", "3 1 2 9 8 7 6 5 4 0\r", typed_answer + ask, "exit 0", true, "--explorer",
     shift + "\r"},
    {"focus_at_the_question", "3 1 2 9 8 7 6 5 4 0\r", typed_answer + ask, "exit 0", true, "--explorer",
     focus + "\r"},
    // Ctrl-Z, closing the window or Ctrl-C keeps the status the program
    // chose.
    {"ctrl_z_at_the_question", "1 2 x 4\r", typed_word + ask, "exit 1", true, "--explorer", "\x1a"},
    {"ctrl_c_at_the_question", "1 2 x 4\r", typed_word + ask, "exit 1", true, "--explorer", "\x03"},
    {"shared_with_cmd", "3 1 2 9 8 7 6 5 4 0\r", typed_answer, "exit 0", false, "--cmd"},
    // NUL is a character device, as a console is, but no console.
    {"input_from_nul", "", prompt + texts::ended(0) + "\n", "exit 1", false, "--nul-in"},
    {"output_to_nul", "3 1 2 9 8 7 6 5 4 0\r", "3 1 2 9 8 7 6 5 4 0\n", "exit 0", false, "--nul-out"},
    {"nothing_typed", "", prompt, "killed", false, "--explorer", "\r", 5'000},
};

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
    argv.insert(argv.end(), {"--prompt", texts::prompt, "--pause", texts::pause, std::to_string(a.ms), where,
                             hex(a.keys)});
    // An answer tells the driver to await the question; it says so if none
    // comes.
    if (a.held) {
        argv.push_back(hex(a.answer));
    }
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
