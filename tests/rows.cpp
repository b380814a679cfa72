// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#include "rows.h"

#include "texts.h"

#include <csignal>

namespace {

const std::string prompt = texts::prompt + "\n";
const std::string heading = prompt + texts::heading + "\n";

std::string line(const std::string& text)
{
    return text + "\n";
}

std::string digits(std::size_t n, char d)
{
    return std::string(n, d);
}

const row table[] = {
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
     source::file, sink::pipe, " rest\nmore\n", {}, {.rest = ""}},
    {"file_rest_after_letter", "1 2 3 x rest", prompt, line(texts::not_integer(4, "x")), 1, source::file,
     sink::pipe, "x rest", {}, {.rest = ""}},
    {"file_rest_after_range", "1 -99999999999+5", prompt, line(texts::out_of_range(2, "-99999999999")), 1,
     source::file, sink::pipe, "+5", {}, {.rest = ""}},

    // Standard input left open: the program must not wait for its end.
    {"kept_open_after_tenth", "1 2 3 4 5 6 7 8 9 10\n", heading + "1 2 3 4 5 6 7 8 9 10", "", 0, source::kept},
    {"kept_open_after_bad_character", "1 2 3 x", prompt, line(texts::not_integer(4, "x")), 1, source::kept},

    // Input that ends early.
    {"empty", "", prompt, line(texts::ended(0)), 1},
    {"only_blanks", " \n\t\n", prompt, line(texts::ended(0)), 1},
    {"nine_numbers", "1 2 3 4 5 6 7 8 9\n", prompt, line(texts::ended(9)), 1},

    // Something that cannot be a number.
    {"letter", "1 2 3 x 5 6 7 8 9 10\n", prompt, line(texts::not_integer(4, "x")), 1},
    {"sign_then_letter", "-x", prompt, line(texts::not_integer(1, "-x")), 1},
    {"sign_then_blank", "1 - 2", prompt, line(texts::not_integer(2, "-")), 1},
    {"sign_at_end", "1 2 +", prompt, line(texts::not_integer(3, "+")), 1},
    {"decimal_point", "1 2.5 3", prompt, line(texts::not_integer(3, ".")), 1},
    {"last_printable", "~", prompt, line(texts::not_integer(1, "~")), 1},
    {"zeros_then_letter", digits(40, '0') + "1 x", prompt, line(texts::not_integer(2, "x")), 1},
    {"control_byte", "1 \x1b[2J", prompt, line(texts::not_integer(2, "\\x1B")), 1},
    {"non_ascii", "\xc3\xa9", prompt, line(texts::not_integer(1, "\\xC3")), 1},
    {"nul_byte", std::string("7\0", 2), prompt, line(texts::not_integer(2, "\\x00")), 1},

    // Numbers past the 32-bit range.
    {"above_max", "2147483648", prompt, line(texts::out_of_range(1, "2147483648")), 1},
    {"below_min", "1 -2147483649", prompt, line(texts::out_of_range(2, "-2147483649")), 1},
    {"one_digit_past_min", "-21474836480", prompt, line(texts::out_of_range(1, "-21474836480")), 1},
    {"leading_zeros_not_shown", "1 " + digits(40, '0') + "3000000000\n", prompt,
     line(texts::out_of_range(2, "3000000000")), 1},
    {"sign_kept_zeros_not", "-" + digits(40, '0') + "2147483649", prompt,
     line(texts::out_of_range(1, "-2147483649")), 1},
    {"long_number_cut", "+" + digits(40, '9'), prompt, line(texts::out_of_range(1, "+" + digits(31, '9') + "...")),
     1},
    {"thirty_two_characters", digits(32, '1'), prompt, line(texts::out_of_range(1, digits(32, '1'))), 1},
    {"first_fault_wins", "1 x 99999999999", prompt, line(texts::not_integer(2, "x")), 1},

    // Standard input or output that cannot be used.
    {"input_is_directory", "", prompt, line(texts::read_error("Is a directory")), 1, source::directory,
     sink::pipe, {}, {}, {.err = line(texts::read_error("Invalid argument"))},
     {.err = line(texts::read_error("Bad file descriptor"))}},
    // Node.js opens /dev/null in the place of a closed standard stream.
    {"input_closed", "", prompt, line(texts::read_error("Bad file descriptor")), 1, source::closed, sink::pipe,
     {}, {}, {.err = line(texts::read_error("Invalid argument"))}, {.err = line(texts::ended(0))}},
    {"output_full", "3 1 2 9 8 7 6 5 4 0\n", "", line(texts::write_error("No space left on device")), 1,
     source::pipe, sink::full},
    {"output_full_and_bad_input", "x", "", line(texts::write_error("No space left on device")), 1, source::pipe,
     sink::full},
    {"output_closed", "3 1 2 9 8 7 6 5 4 0\n", "", line(texts::write_error("Bad file descriptor")), 1,
     source::pipe, sink::closed, {}, {}, {}, {.err = "", .status = 0}},
    // Failures that show only when the output is flushed at the end.
    {"reader_gone_after_prompt", "3 1 2 9 8 7 6 5 4 0\n", prompt, line(texts::write_error("Broken pipe")), 1,
     source::pipe, sink::hangup, {}, {}, {.err = line(texts::write_error("Invalid argument"))}},
    {"file_size_limit", "3 1 2 9 8 7 6 5 4 0\n", prompt, line(texts::write_error("File too large")), 1,
     source::pipe, sink::capped, {}, {}, {.err = line(texts::write_error("Invalid argument"))}},
    {"close_fails", "3 1 2 9 8 7 6 5 4 0\n", heading + "0 1 2 3 4 5 6 7 8 9 ",
     line(texts::write_error("Input/output error")), 1, source::pipe, sink::close_fails, {},
     {.err = line(texts::write_error("I/O error"))}, {}, {.err = line(texts::write_error("I/O error"))}},
    {"close_fails_after_bad_input", "x", prompt, line(texts::not_integer(1, "x")), 1, source::pipe,
     sink::close_fails},
    // With SIGPIPE or SIGXFSZ at its default, as from a shell, the signal
    // ends the program and standard error stays empty; Node.js ignores both.
    // A pipe whose reader goes away after the prompt: the prompt got through.
    {"reader_gone_after_prompt_sigpipe", "3 1 2 9 8 7 6 5 4 0\n", prompt, "", 128 + SIGPIPE, source::pipe,
     sink::hangup_default, {}, {}, {}, {.err = line(texts::write_error("Broken pipe")), .status = 1}},
    // A file that may not grow at all, as after ulimit -f 0: even the prompt
    // is refused.
    {"file_size_limit_zero_sigxfsz", "3 1 2 9 8 7 6 5 4 0\n", "", "", 128 + SIGXFSZ, source::pipe,
     sink::capped_at_zero, {}, {}, {}, {.err = line(texts::write_error("File too large")), .status = 1}},
    // A terminal takes each line as it is written, so the line at hand fails.
    {"terminal_gone_before_start", "3 1 2 9 8 7 6 5 4 0\n", "", line(texts::write_error("Input/output error")), 1,
     source::pipe, sink::terminal_gone, {}, {.err = line(texts::write_error("I/O error"))}, {},
     {.err = line(texts::write_error("I/O error"))}},
    {"terminal_gone_after_prompt", "3 1 2 9 8 7 6 5 4 0\n", texts::prompt + "\r\n",
     line(texts::write_error("Input/output error")), 1, source::pipe, sink::terminal_hangup, {},
     {.err = line(texts::write_error("I/O error"))}, {}, {.err = line(texts::write_error("I/O error"))}},

    // Ctrl-Z ends text input on Windows, as its C runtime has it.
    {"ctrl_z", "1 2 3\x1a 4 5 6 7 8 9 10\n", prompt, line(texts::not_integer(4, "\\x1A")), 1, source::pipe,
     sink::pipe, {}, {}, {.err = line(texts::ended(3))}},
};

}  // namespace

void PrintTo(const row& r, std::ostream* os)
{
    *os << r.name;
}

std::span<const row> rows()
{
    return table;
}

expected expect(const row& r, tested::kind system)
{
    using tested::kind;
    const differs none;
    const differs& d = system == kind::musl ? r.musl : system == kind::windows ? r.windows
                       : system == kind::wasi ? r.wasi : none;
    return {d.out.value_or(r.out), d.err.value_or(r.err), d.status.value_or(r.status), d.rest.value_or(r.rest)};
}

const char* cannot_run(const row& r, tested::kind system)
{
    const bool windows = system == tested::kind::windows;
    if (r.to == sink::close_fails && windows) {
        return "strace runs Linux programs";
    }
    // The build shows these as skipped, by a test of their own.
    if (r.to == sink::close_fails && tested::strace.empty()) {
        return "needs strace";
    }
    if ((r.to == sink::terminal_hangup || r.to == sink::terminal_gone) && windows) {
        return "a pseudo-terminal is not a Windows console";
    }
    if ((r.to == sink::hangup_default || r.to == sink::capped_at_zero) && windows) {
        return "Windows has no SIGPIPE or SIGXFSZ";
    }
    return nullptr;
}
