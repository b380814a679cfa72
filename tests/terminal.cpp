// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// A person at a terminal: what they type, and every byte the terminal
// shows, the echo of the typed keys among the program's own output. Each
// answer must come as soon as its line is entered, with nothing more typed.

#include "program.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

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

// The terminal turns each line end the program writes into CR LF.
const std::string prompt = texts::prompt + "\r\n";

const typing sessions[] = {
    {"two_lines_of_five", {"3 1 2 9 8\r", "7 6 5 4 0\r"},
     prompt + "3 1 2 9 8\r\n7 6 5 4 0\r\n" + texts::heading + "\r\n0 1 2 3 4 5 6 7 8 9 ", 0},
    {"ctrl_d_after_three", {"1 2 3\r", "\x04"}, prompt + "1 2 3\r\n" + texts::ended(3) + "\r\n", 1},
    {"letter_on_first_line", {"1 2 x 4\r"}, prompt + "1 2 x 4\r\n" + texts::not_integer(3, "x") + "\r\n", 1},
};

class terminal : public testing::TestWithParam<typing> {};

TEST_P(terminal, shows_each_answer_at_once)
{
    const typing& t = GetParam();
    child c(tested::program, source::terminal);
    ASSERT_TRUE(c.expect(prompt)) << "no prompt before typing; the terminal shows: " << testing::PrintToString(c.shown());
    for (const auto& k : t.keys) {
        ASSERT_TRUE(c.send(k));
    }
    ASSERT_TRUE(c.expect(t.screen)) << "no answer without more typing; the terminal shows: "
                                    << testing::PrintToString(c.shown());
    const outcome o = c.wait();
    EXPECT_EQ(o.out, t.screen);
    EXPECT_EQ(o.status, t.status);
}

INSTANTIATE_TEST_SUITE_P(sessions, terminal, testing::ValuesIn(sessions),
                         [](const testing::TestParamInfo<typing>& p) { return p.param.name; });

}  // namespace
