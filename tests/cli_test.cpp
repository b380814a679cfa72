// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The program as its users meet it: a real process, its exact output and
// exit status. Run as:
// cli_test [--windows [--console DRIVER] | --musl] [--qemu] PROGRAM [ARG...].
// --windows is for the Windows program under Wine, whose text streams end
// lines with CR LF and whose C library behaves otherwise in places, with
// DRIVER the tests' hands at a Windows console (console.cpp); --musl for a
// program on musl, whose error texts differ in places; --qemu for a program
// run by an emulator, PROGRAM being the emulator and ARG the program.

#include "child.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

std::vector<std::string> program;
std::string driver;
bool windows = false;
bool musl = false;
bool emulated = false;

// The texts below end lines with \n; Windows writes CR LF instead.
std::string lines(const std::string& text)
{
    std::string r;
    for (char c : text) {
        r += c == '\n' && windows ? "\r\n" : std::string(1, c);
    }
    return r;
}

const std::string prompt = "input 10 numbers:\n";
const std::string heading = prompt + "the sorted numbers:\n";

struct row {
    const char* name;
    std::string input;
    std::string out;
    std::string err;
    int status;
    source in = source::pipe;
    sink to = sink::pipe;
    std::string rest = {};  // what is left unread of a file
    // Where musl's or Windows' C library behaves otherwise.
    std::optional<std::string> musl_err = {};
    std::optional<std::string> windows_err = {};
    std::optional<std::string> windows_rest = {};
};

void PrintTo(const row& r, std::ostream* os)
{
    *os << r.name;
}

std::string digits(std::size_t n, char d)
{
    return std::string(n, d);
}

const row rows[] = {
    // Good input, laid out every way a user may type it.
    {"one_line", "3 1 2 9 8 7 6 5 4 0\n", heading + "0 1 2 3 4 5 6 7 8 9 ", "", 0},
    {"one_per_line", "3\n1\n2\n9\n8\n7\n6\n5\n4\n0\n", heading + "0 1 2 3 4 5 6 7 8 9 ", "", 0},
    {"crlf", "3\r\n1\r\n2\r\n9\r\n8\r\n7\r\n6\r\n5\r\n4\r\n0\r\n", heading + "0 1 2 3 4 5 6 7 8 9 ", "", 0},
    {"every_blank", "\t 3\v1\f2\r9  8\n\n7 6 5 4 0", heading + "0 1 2 3 4 5 6 7 8 9 ", "", 0},
    {"two_digits_run_together", "19 18 17 16 15 14 13 12 11 10\n", heading + "10111213141516171819", "", 0},
    {"mixed_widths", "5 10 -3 7 11 0 100 -10 2 1\n", heading + "-10-30 1 2 5 7 1011100", "", 0},
    {"duplicates", "4 4 -1 4 0 -1 4 4 0 4\n", heading + "-1-10 0 4 4 4 4 4 4 ", "", 0},
    {"sign_and_leading_zeros", "+7 007 -0 +0 0007 -007 8 9 10 0000000000000000000000000000000000042\n",
     heading + "-70 0 7 7 7 8 9 1042", "", 0},
    {"extremes", "2147483647 -2147483648 0 -1 1 2147483647 -2147483648 5 -5 9\n",
     heading + "-2147483648-2147483648-5-10 1 5 9 21474836472147483647", "", 0},
    {"sign_starts_next_number", "1-2+3-4 5 6 7 8 9 10", heading + "-4-21 3 5 6 7 8 9 10", "", 0},
    {"more_than_ten", "1 2 3 4 5 6 7 8 9 10 11 12 x\n", heading + "1 2 3 4 5 6 7 8 9 10", "", 0},
    {"junk_glued_to_tenth", "1 2 3 4 5 6 7 8 9 10abc\x01\n", heading + "1 2 3 4 5 6 7 8 9 10", "", 0},

    // A file is left for the next reader right after what was consumed.
    {"file_rest_after_tenth", "3 1 2 9 8 7 6 5 4 0 rest\nmore\n", heading + "0 1 2 3 4 5 6 7 8 9 ", "", 0,
     source::file, sink::pipe, " rest\nmore\n", {}, {}, ""},
    {"file_rest_after_letter", "1 2 3 x rest", prompt, "sort10: number 4: 'x' is not an integer\n", 1,
     source::file, sink::pipe, "x rest", {}, {}, ""},
    {"file_rest_after_range", "1 -99999999999+5", prompt, "sort10: number 2: '-99999999999' is out of range\n", 1,
     source::file, sink::pipe, "+5", {}, {}, ""},

    // Standard input left open: the program must not wait for its end.
    {"kept_open_after_tenth", "1 2 3 4 5 6 7 8 9 10\n", heading + "1 2 3 4 5 6 7 8 9 10", "", 0, source::kept},
    {"kept_open_after_bad_character", "1 2 3 x", prompt, "sort10: number 4: 'x' is not an integer\n", 1,
     source::kept},

    // Input that ends early.
    {"empty", "", prompt, "sort10: input ended after 0 of 10 numbers\n", 1},
    {"only_blanks", " \n\t\n", prompt, "sort10: input ended after 0 of 10 numbers\n", 1},
    {"nine_numbers", "1 2 3 4 5 6 7 8 9\n", prompt, "sort10: input ended after 9 of 10 numbers\n", 1},

    // Something that cannot be a number.
    {"letter", "1 2 3 x 5 6 7 8 9 10\n", prompt, "sort10: number 4: 'x' is not an integer\n", 1},
    {"sign_then_letter", "-x", prompt, "sort10: number 1: '-x' is not an integer\n", 1},
    {"sign_then_blank", "1 - 2", prompt, "sort10: number 2: '-' is not an integer\n", 1},
    {"sign_at_end", "1 2 +", prompt, "sort10: number 3: '+' is not an integer\n", 1},
    {"decimal_point", "1 2.5 3", prompt, "sort10: number 3: '.' is not an integer\n", 1},
    {"last_printable", "~", prompt, "sort10: number 1: '~' is not an integer\n", 1},
    {"zeros_then_letter", digits(40, '0') + "1 x", prompt, "sort10: number 2: 'x' is not an integer\n", 1},
    {"control_byte", "1 \x1b[2J", prompt, "sort10: number 2: '\\x1B' is not an integer\n", 1},
    {"non_ascii", "\xc3\xa9", prompt, "sort10: number 1: '\\xC3' is not an integer\n", 1},
    {"nul_byte", std::string("7\0", 2), prompt, "sort10: number 2: '\\x00' is not an integer\n", 1},

    // Numbers past the 32-bit range.
    {"above_max", "2147483648", prompt, "sort10: number 1: '2147483648' is out of range\n", 1},
    {"below_min", "1 -2147483649", prompt, "sort10: number 2: '-2147483649' is out of range\n", 1},
    {"one_digit_past_min", "-21474836480", prompt, "sort10: number 1: '-21474836480' is out of range\n", 1},
    {"leading_zeros_not_shown", "1 " + digits(40, '0') + "3000000000\n", prompt,
     "sort10: number 2: '3000000000' is out of range\n", 1},
    {"sign_kept_zeros_not", "-" + digits(40, '0') + "2147483649", prompt,
     "sort10: number 1: '-2147483649' is out of range\n", 1},
    {"long_number_cut", "+" + digits(40, '9'), prompt,
     "sort10: number 1: '+" + digits(31, '9') + "...' is out of range\n", 1},
    {"thirty_two_characters", digits(32, '1'), prompt,
     "sort10: number 1: '" + digits(32, '1') + "' is out of range\n", 1},
    {"first_fault_wins", "1 x 99999999999", prompt, "sort10: number 2: 'x' is not an integer\n", 1},

    // Standard input or output that cannot be used.
    {"input_is_directory", "", prompt, "sort10: read error: Is a directory\n", 1, source::directory,
     sink::pipe, {}, {}, "sort10: read error: Invalid argument\n"},
    {"input_closed", "", prompt, "sort10: read error: Bad file descriptor\n", 1, source::closed, sink::pipe,
     {}, {}, "sort10: read error: Invalid argument\n"},
    {"output_full", "3 1 2 9 8 7 6 5 4 0\n", "", "sort10: write error: No space left on device\n", 1,
     source::pipe, sink::full},
    {"output_full_and_bad_input", "x", "", "sort10: write error: No space left on device\n", 1,
     source::pipe, sink::full},
    {"output_closed", "3 1 2 9 8 7 6 5 4 0\n", "", "sort10: write error: Bad file descriptor\n", 1,
     source::pipe, sink::closed},
    // Failures that show only when the output is flushed at the end.
    {"reader_gone_after_prompt", "3 1 2 9 8 7 6 5 4 0\n", prompt, "sort10: write error: Broken pipe\n", 1,
     source::pipe, sink::hangup, {}, {}, "sort10: write error: Invalid argument\n"},
    {"file_size_limit", "3 1 2 9 8 7 6 5 4 0\n", prompt, "sort10: write error: File too large\n", 1,
     source::pipe, sink::capped, {}, {}, "sort10: write error: Invalid argument\n"},
    {"close_fails", "3 1 2 9 8 7 6 5 4 0\n", heading + "0 1 2 3 4 5 6 7 8 9 ",
     "sort10: write error: Input/output error\n", 1, source::pipe, sink::close_fails, {},
     "sort10: write error: I/O error\n"},
    {"close_fails_after_bad_input", "x", prompt, "sort10: number 1: 'x' is not an integer\n", 1, source::pipe,
     sink::close_fails},
    // With SIGPIPE or SIGXFSZ at its default, as from a shell, the signal
    // ends the program and standard error stays empty.
    // A pipe whose reader goes away after the prompt: the prompt got through.
    {"reader_gone_after_prompt_sigpipe", "3 1 2 9 8 7 6 5 4 0\n", prompt, "", 128 + SIGPIPE, source::pipe,
     sink::hangup_default},
    // A file that may not grow at all, as after ulimit -f 0: even the prompt
    // is refused.
    {"file_size_limit_zero_sigxfsz", "3 1 2 9 8 7 6 5 4 0\n", "", "", 128 + SIGXFSZ, source::pipe,
     sink::capped_at_zero},
    // A terminal takes each line as it is written, so the line at hand fails.
    {"terminal_gone_before_start", "3 1 2 9 8 7 6 5 4 0\n", "", "sort10: write error: Input/output error\n", 1,
     source::pipe, sink::terminal_gone, {}, "sort10: write error: I/O error\n"},
    {"terminal_gone_after_prompt", "3 1 2 9 8 7 6 5 4 0\n", "input 10 numbers:\r\n",
     "sort10: write error: Input/output error\n", 1, source::pipe, sink::terminal_hangup, {},
     "sort10: write error: I/O error\n"},

    // Ctrl-Z ends text input on Windows, as its C runtime has it.
    {"ctrl_z", "1 2 3\x1a 4 5 6 7 8 9 10\n", prompt, "sort10: number 4: '\\x1A' is not an integer\n", 1,
     source::pipe, sink::pipe, {}, {}, "sort10: input ended after 3 of 10 numbers\n"},
};

// What Wine itself reported of a run, taken out of its standard error, to
// be shown with a failure: its own error lines, some of them mere noise, and
// whether nothing at all was written, which the program never does (it
// writes the prompt or an error line first), so that Wine failed.
std::string wine_said(outcome& o)
{
    std::string said;
    std::string rest;
    for (std::size_t at = 0, end = 0; at < o.err.size(); at = end) {
        end = std::min(o.err.find('\n', at), o.err.size() - 1) + 1;
        const std::string_view line(o.err.data() + at, end - at);
        const std::size_t id = line.find_first_not_of("0123456789abcdef");
        const bool wine = id >= 4 && id != std::string_view::npos && line.find(":err:", id) == id;
        (wine ? said : rest) += line;
    }
    o.err = rest;
    if (said.empty() && o.out.empty() && o.err.empty() && o.status != 0) {
        said = "status " + std::to_string(o.status) + " and nothing written, which sort10 never does:"
               " a failure of Wine\n";
    }
    return said.empty() ? said : "Wine said:\n" + said;
}

std::string contents(const std::string& name)
{
    std::ifstream f(name, std::ios::binary);
    std::ostringstream text;
    text << f.rdbuf();
    return text.str();
}

// Why a row cannot run against this program, if it cannot.
const char* cannot_run(const row& r)
{
    if (r.to == sink::close_fails && (windows || !can_fail_close())) {
        return "needs strace, on Linux";
    }
    if ((r.to == sink::terminal_hangup || r.to == sink::terminal_gone) && windows) {
        return "a pseudo-terminal is not a Windows console";
    }
    if ((r.to == sink::hangup_default || r.to == sink::capped_at_zero) && windows) {
        return "Windows has no SIGPIPE or SIGXFSZ";
    }
    return nullptr;
}

class table : public testing::TestWithParam<row> {};

TEST_P(table, gives_exact_output_and_status)
{
    const row& r = GetParam();
    if (const char* why = cannot_run(r)) {
        GTEST_SKIP() << why;
    }
    outcome o = run(program, r.input, r.in, r.to);
    // Wine's own lines out of standard error, to be shown with a failure.
    const std::string said = windows ? wine_said(o) : "";
    SCOPED_TRACE(said);
    EXPECT_EQ(o.out, lines(r.out));
    EXPECT_EQ(o.err, lines((windows ? r.windows_err : musl ? r.musl_err : std::nullopt).value_or(r.err)));
    EXPECT_EQ(o.status, r.status);
    if (r.in == source::file) {
        EXPECT_EQ(o.rest, (windows ? r.windows_rest : std::nullopt).value_or(r.rest));
    }
}

INSTANTIATE_TEST_SUITE_P(rows, table, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<row>& p) { return p.param.name; });

TEST(dialogue, prompt_comes_before_any_input)
{
    child c(program);
    ASSERT_TRUE(c.expect(lines(prompt)));
    c.send("3 1 2 9 8 7 6 5 4 0\n");
    const outcome o = c.wait();
    EXPECT_EQ(o.out, lines(heading + "0 1 2 3 4 5 6 7 8 9 "));
    EXPECT_EQ(o.status, 0);
}

// A person at a console: what they type, and every byte the terminal shows,
// the echo of the typed keys among the program's own output. Each answer must
// come as soon as its line is entered, with nothing more typed.
struct typing {
    const char* name;
    std::vector<std::string> keys;
    std::string screen;
    int status;
};

void PrintTo(const typing& t, std::ostream* os)
{
    *os << t.name;
}

const std::string shown_prompt = "input 10 numbers:\r\n";

const typing sessions[] = {
    {"two_lines_of_five", {"3 1 2 9 8\r", "7 6 5 4 0\r"},
     shown_prompt + "3 1 2 9 8\r\n7 6 5 4 0\r\nthe sorted numbers:\r\n0 1 2 3 4 5 6 7 8 9 ", 0},
    {"ctrl_d_after_three", {"1 2 3\r", "\x04"},
     shown_prompt + "1 2 3\r\nsort10: input ended after 3 of 10 numbers\r\n", 1},
    {"letter_on_first_line", {"1 2 x 4\r"},
     shown_prompt + "1 2 x 4\r\nsort10: number 3: 'x' is not an integer\r\n", 1},
};

class console : public testing::TestWithParam<typing> {};

TEST_P(console, shows_each_answer_at_once)
{
    if (windows) {
        GTEST_SKIP() << "a pseudo-terminal is not a Windows console";
    }
    const typing& t = GetParam();
    child c(program, source::terminal);
    ASSERT_TRUE(c.expect(shown_prompt)) << "no prompt before typing";
    for (const auto& k : t.keys) {
        ASSERT_TRUE(c.send(k));
    }
    ASSERT_TRUE(c.expect(t.screen)) << "no answer without more typing";
    const outcome o = c.wait();
    EXPECT_EQ(o.out, t.screen);
    EXPECT_EQ(o.status, t.status);
}

INSTANTIATE_TEST_SUITE_P(sessions, console, testing::ValuesIn(sessions),
                         [](const testing::TestParamInfo<typing>& p) { return p.param.name; });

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
    if (driver.empty()) {
        GTEST_SKIP() << "needs --windows --console DRIVER";
    }
    const at_console& a = GetParam();
    // Wine takes a Windows path to start; / is drive Z: in every prefix.
    std::string where = "Z:" + program.back();
    std::replace(where.begin(), where.end(), '/', '\\');
    std::vector<std::string> argv = {program.front(), driver, "run"};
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
    if (driver.empty()) {
        GTEST_SKIP() << "needs --windows --console DRIVER";
    }
    outcome o = run({program.front(), driver, "about", program.back()}, "");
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

// The examples in the README and the man page, run as they are shown: each
// "$ " and a command, then what the terminal shows, up to the next "$"
// (the prompt, after the output or on a line of its own).
struct example {
    std::string command;
    std::string shown;
};

void add_examples(const std::string& block, std::vector<example>& to)
{
    std::size_t at = 0;
    while (block.compare(at, 2, "$ ") == 0) {
        const std::size_t end = block.find('\n', at);
        const std::size_t next = block.find('$', end);
        if (end == std::string::npos || next == std::string::npos) {
            ADD_FAILURE() << "an example without the prompt after it: " << block.substr(at);
            return;
        }
        to.push_back({block.substr(at + 2, end - at - 2), block.substr(end + 1, next - end - 1)});
        // The prompt that ends the output may start the next command.
        at = next;
        if (block.compare(at, 2, "$ ") != 0 && block.compare(++at, 1, "\n") == 0) {
            ++at;
        }
    }
    EXPECT_EQ(at, block.size()) << "text after the last prompt: " << block.substr(at);
}

// The lines between each opening and closing line of a file, as one text.
std::vector<std::string> blocks(const std::string& name, std::string_view open, std::string_view close)
{
    std::vector<std::string> found;
    std::istringstream lines(contents(name));
    std::string line;
    bool in = false;
    while (std::getline(lines, line)) {
        if (line.rfind(in ? close : open, 0) == 0) {
            if (!in) {
                found.emplace_back();
            }
            in = !in;
        } else if (in) {
            found.back() += line + "\n";
        }
    }
    return found;
}

// Fenced blocks that begin with "$ ".
std::vector<example> readme_examples()
{
    std::vector<example> found;
    for (const auto& block : blocks(SORT10_README, "```", "```")) {
        if (block.rfind("$ ", 0) == 0) {
            add_examples(block, found);
        }
    }
    return found;
}

// Man page text with the few escapes it may use undone.
std::string unescape(const std::string& man)
{
    const std::pair<std::string, std::string> escapes[] = {
        {"\\e", "\\"}, {"\\-", "-"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\&", ""}};
    std::string text;
    for (std::size_t i = 0; i < man.size();) {
        if (man[i] != '\\') {
            text += man[i++];
            continue;
        }
        const auto* e = std::find_if(std::begin(escapes), std::end(escapes), [&](const auto& x) {
            return man.compare(i, x.first.size(), x.first) == 0;
        });
        if (e == std::end(escapes)) {
            ADD_FAILURE() << "an escape the test does not know: " << man.substr(i, 8);
            return text;
        }
        text += e->second;
        i += e->first.size();
    }
    return text;
}

// The man page's .EX blocks.
std::vector<example> man_examples()
{
    std::vector<example> found;
    for (const auto& block : blocks(SORT10_MAN, ".EX", ".EE")) {
        add_examples(unescape(block), found);
    }
    return found;
}

// A word as the shell reads it, whatever it holds.
std::string quoted(const std::string& word)
{
    std::string q = "'";
    for (char c : word) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// An example of sort10 alone, at a terminal: once the prompt shows, the
// lines shown between it and the program's next line are typed, and the
// screen must then show the whole example, the terminal's CR LF aside.
void typed(const std::string& shown)
{
    std::vector<std::string> keys;
    std::istringstream text(shown);
    std::string line;
    std::getline(text, line);
    child c(program, source::terminal);
    ASSERT_TRUE(c.expect(line + "\r\n")) << "$ sort10: no prompt before typing";
    while (std::getline(text, line) && line.rfind("the sorted numbers:", 0) != 0 && line.rfind("sort10:", 0) != 0) {
        keys.push_back(line + "\r");
    }
    for (const auto& k : keys) {
        ASSERT_TRUE(c.send(k)) << "$ sort10";
    }
    std::string screen = c.wait().out;
    for (std::size_t at; (at = screen.find("\r\n")) != std::string::npos;) {
        screen.erase(at, 1);
    }
    EXPECT_EQ(screen, shown) << "$ sort10, typed";
}

void run_examples(const std::vector<example>& examples)
{
    if (windows) {
        GTEST_SKIP() << "the examples are shell commands";
    }
    ASSERT_FALSE(examples.empty());
    // In a folder of their own, for the files they make, with a sort10 there
    // that runs the program as the tests do, emulator and all.
    char scratch[] = "/tmp/examples.XXXXXX";
    ASSERT_NE(::mkdtemp(scratch), nullptr);
    const std::string dir = scratch;
    {
        std::ofstream wrapper(dir + "/sort10");
        wrapper << "#!/bin/sh\nexec";
        for (const auto& word : program) {
            wrapper << ' ' << quoted(word);
        }
        wrapper << " \"$@\"\n";
    }
    std::filesystem::permissions(dir + "/sort10", std::filesystem::perms::owner_all);
    const auto home = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (dir + ":" + path).c_str(), 1);
    for (const auto& e : examples) {
        if (e.command == "sort10") {
            typed(e.shown);
            continue;
        }
        const outcome o = run({"/bin/sh", "-c", "exec 2>&1; " + e.command}, "");
        EXPECT_EQ(o.out, e.shown) << "$ " << e.command;
    }
    ::setenv("PATH", path.c_str(), 1);
    std::filesystem::current_path(home);
    std::filesystem::remove_all(dir);
}

TEST(examples, readme)
{
    run_examples(readme_examples());
}

TEST(examples, man_page)
{
    run_examples(man_examples());
}

// The messages of README's table and of the man page's DIAGNOSTICS, K, TEXT
// and REASON standing for what varies, as patterns.
std::vector<std::regex> patterns(const std::vector<std::string>& messages)
{
    const std::regex placeholder(R"(\b(K|TEXT|REASON)\b)");
    const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::vector<std::regex> found;
    for (const auto& m : messages) {
        std::string re;
        std::sregex_iterator it(m.begin(), m.end(), placeholder);
        std::size_t at = 0;
        for (; it != std::sregex_iterator(); ++it) {
            const auto& p = *it;
            re += std::regex_replace(m.substr(at, static_cast<std::size_t>(p.position()) - at), special, "\\$&");
            re += p.str() == "K" ? "[0-9]+" : p.str() == "TEXT" ? ".*" : ".+";
            at = static_cast<std::size_t>(p.position() + p.length());
        }
        re += std::regex_replace(m.substr(at), special, "\\$&");
        found.emplace_back(re);
    }
    return found;
}

// README's table: rows whose first cell is a message in backquotes.
std::vector<std::string> readme_messages()
{
    std::vector<std::string> found;
    std::istringstream lines(contents(SORT10_README));
    for (std::string line; std::getline(lines, line);) {
        const std::string open = "| `sort10: ";
        if (line.rfind(open, 0) == 0) {
            found.push_back(line.substr(3, line.find('`', open.size()) - 3));
        }
    }
    return found;
}

// The man page's DIAGNOSTICS: each tagged line, its quoted words joined.
std::vector<std::string> man_messages()
{
    std::vector<std::string> found;
    std::istringstream lines(contents(SORT10_MAN));
    bool in = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH", 0) == 0) {
            in = line == ".SH DIAGNOSTICS";
        } else if (in && (line.rfind(".BI ", 0) == 0 || line.rfind(".B ", 0) == 0)) {
            // The macro's arguments, quoted or not, joined without the
            // blanks between them, as it sets them.
            std::string words;
            for (std::size_t at = line.find(' '); at < line.size();) {
                if (line[at] == ' ') {
                    ++at;
                    continue;
                }
                const bool quoted = line[at] == '"';
                const std::size_t end = std::min(line.find(quoted ? '"' : ' ', at + 1), line.size());
                words += line.substr(at + (quoted ? 1 : 0), end - at - (quoted ? 1 : 0));
                at = end + (quoted ? 1 : 0);
            }
            if (words.rfind("sort10:", 0) == 0) {
                found.push_back(unescape(words));
            }
        }
    }
    return found;
}

// Each line that the table's rows make the program write to standard error
// is exactly one of each document's messages, and each message is written
// by some row: a message changed in the program or in either document alone
// fails, and so does a message widened to take in others' lines, as TEXT
// and REASON match anything.
TEST(docs, messages_are_the_programs)
{
    std::vector<std::string> said;
    for (const row& r : rows) {
        if (cannot_run(r) != nullptr) {
            continue;
        }
        outcome o = run(program, r.input, r.in, r.to);
        if (windows) {
            wine_said(o);
        }
        std::istringstream err(o.err);
        for (std::string line; std::getline(err, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            said.push_back(line);
        }
    }
    // Many rows write the same line; one report of each is enough.
    std::sort(said.begin(), said.end());
    said.erase(std::unique(said.begin(), said.end()), said.end());
    const std::pair<const char*, std::vector<std::string>> docs[] = {
        {SORT10_README, readme_messages()}, {SORT10_MAN, man_messages()}};
    for (const auto& [doc, messages] : docs) {
        ASSERT_FALSE(messages.empty()) << doc << " lists no message";
        const auto res = patterns(messages);
        std::vector<bool> used(res.size());
        for (const auto& line : said) {
            std::vector<std::string> matched;
            for (std::size_t i = 0; i < res.size(); ++i) {
                if (std::regex_match(line, res[i])) {
                    used[i] = true;
                    matched.push_back(messages[i]);
                }
            }
            EXPECT_FALSE(matched.empty()) << doc << " does not list what the program wrote: " << line;
            EXPECT_LE(matched.size(), 1U) << doc << " lists " << matched.size()
                                          << " messages that each match what the program wrote: " << line
                                          << "\n  " << testing::PrintToString(matched);
        }
        for (std::size_t i = 0; i < res.size(); ++i) {
            EXPECT_TRUE(used[i]) << doc << " lists what the program never wrote: " << messages[i];
        }
    }
}

// The harness itself: a run must neither hang the tests nor pass when the
// program never started.
void outlive_the_deadline()
{
    child c({"/bin/sh", "-c", "exec >&- 2>&-; exec sleep 30"});
    c.deadline_in(std::chrono::milliseconds(300));
    c.wait();
}

void start_nothing()
{
    child other({"/bin/sh", "-c", "exit 3"});
    child c({"/nonexistent/sort10"});
    EXPECT_EQ(c.wait().status, -1);
    EXPECT_EQ(other.wait().status, 3) << "the failed run took another's exit";
}

TEST(harness, kills_a_program_at_the_deadline)
{
    EXPECT_NONFATAL_FAILURE(outlive_the_deadline(), "did not end in time");
}

TEST(harness, fails_a_program_that_cannot_start)
{
    EXPECT_NONFATAL_FAILURE(start_nothing(), "cannot run");
}

// The limits lowered for one program must not stay on the tests after it.
TEST(harness, keeps_its_own_limits)
{
    rlimit fsize{};
    rlimit core{};
    ::getrlimit(RLIMIT_FSIZE, &fsize);
    ::getrlimit(RLIMIT_CORE, &core);
    run({"/bin/true"}, "", source::pipe, sink::capped_at_zero);
    rlimit now{};
    ::getrlimit(RLIMIT_FSIZE, &now);
    EXPECT_EQ(now.rlim_cur, fsize.rlim_cur);
    ::getrlimit(RLIMIT_CORE, &now);
    EXPECT_EQ(now.rlim_cur, core.rlim_cur);
}

// Streams far larger than any buffer: each must be read in one pass with
// memory that stays flat. Generated here, a block at a time.
class huge : public testing::Test {
protected:
    static constexpr std::size_t mib = 1 << 20;

    // Sends count copies of fill; false once the program stopped reading.
    static bool send(child& c, char fill, std::size_t count)
    {
        const std::string block(mib, fill);
        for (; count > mib; count -= mib) {
            if (!c.send(block)) {
                return false;
            }
        }
        return c.send(std::string_view(block).substr(0, count));
    }

    // Peak memory of a run with the same sending, on a small input.
    static long small_peak()
    {
        child c(program);
        send(c, ' ', 1);
        c.send("3 1 2 9 8 7 6 5 4 0\n");
        c.close_input();
        return c.wait().peak_kib;
    }

    void SetUp() override
    {
        if (windows || emulated) {
            GTEST_SKIP() << "run natively only";
        }
        flat_ = small_peak() + 4096;
    }

    long flat_ = 0;
};

TEST_F(huge, white_space_before_the_numbers)
{
    child c(program);
    ASSERT_TRUE(send(c, ' ', 100 * mib));
    ASSERT_TRUE(send(c, '\n', 100 * mib));
    c.send("3 1 2 9 8 7 6 5 4 0");
    c.close_input();
    const outcome o = c.wait();
    EXPECT_EQ(o.out, heading + "0 1 2 3 4 5 6 7 8 9 ");
    EXPECT_EQ(o.status, 0);
    EXPECT_LE(o.peak_kib, flat_);
}

TEST_F(huge, number_of_ten_million_digits)
{
    child c(program);
    c.send("5 -1");
    ASSERT_TRUE(send(c, '0', 10'000'000 - 1));
    c.send(" 3\n");
    c.close_input();
    const outcome o = c.wait();
    EXPECT_EQ(o.out, prompt);
    EXPECT_EQ(o.err, "sort10: number 2: '-1" + digits(30, '0') + "...' is out of range\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_LE(o.peak_kib, flat_);
}

TEST_F(huge, junk_after_the_tenth_number_is_not_consumed)
{
    child c(program);
    c.send("3 1 2 9 8 7 6 5 4 0 ");
    EXPECT_FALSE(send(c, 'x', 100 * mib)) << "the program read past the tenth number";
    const outcome o = c.wait();
    EXPECT_EQ(o.out, heading + "0 1 2 3 4 5 6 7 8 9 ");
    EXPECT_EQ(o.status, 0);
    EXPECT_LE(o.peak_kib, flat_);
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--windows") {
            windows = true;
        } else if (std::string(argv[i]) == "--console" && i + 1 < argc) {
            driver = std::filesystem::absolute(argv[++i]).string();
        } else if (std::string(argv[i]) == "--musl") {
            musl = true;
        } else if (std::string(argv[i]) == "--qemu") {
            emulated = true;
        } else if (std::filesystem::exists(argv[i])) {
            // The examples run in a folder of their own.
            program.push_back(std::filesystem::absolute(argv[i]).string());
        } else {
            program.emplace_back(argv[i]);
        }
    }
    if (program.empty()) {
        std::fprintf(stderr, "usage: cli_test [--windows [--console DRIVER] | --musl] [--qemu] PROGRAM [ARG...]\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
