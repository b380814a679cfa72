// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The program as its users meet it through pipes, files and closed or
// failing streams: the process table (rows.cpp), each row's exact output
// and exit status.

#include "program.h"
#include "rows.h"
#include "texts.h"

#include <gtest/gtest.h>

namespace {

class table : public testing::TestWithParam<row> {};

TEST_P(table, gives_exact_output_and_status)
{
    const row& r = GetParam();
    if (const char* why = cannot_run(r, tested::system)) {
        GTEST_SKIP() << why;
    }
    outcome o = run_program(r.input, r.in, r.to);
    const std::string said = tested::system == tested::kind::windows ? wine_said(o) : "";
    SCOPED_TRACE(said);
    const expected e = expect(r, tested::system);
    EXPECT_EQ(o.out, lines(e.out));
    EXPECT_EQ(o.err, lines(e.err));
    EXPECT_EQ(o.status, e.status);
    if (r.in == source::file) {
        EXPECT_EQ(o.rest, e.rest);
    }
}

INSTANTIATE_TEST_SUITE_P(rows, table, testing::ValuesIn(rows().begin(), rows().end()),
                         [](const testing::TestParamInfo<row>& p) { return p.param.name; });

TEST(dialogue, prompt_comes_before_any_input)
{
    child c(tested::program);
    ASSERT_TRUE(c.expect(lines(texts::prompt + "\n")))
        << "no prompt before any input; the program wrote " << testing::PrintToString(c.shown());
    c.send("3 1 2 9 8 7 6 5 4 0\n");
    const outcome o = c.wait();
    EXPECT_EQ(o.out, lines(texts::prompt + "\n" + texts::heading + "\n0 1 2 3 4 5 6 7 8 9 "));
    EXPECT_EQ(o.status, 0);
}

}  // namespace
