// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// Streams far larger than any buffer, each to be read in one pass with
// memory that stays flat; of a program run natively, as an emulator's
// memory is not the program's.

#include "program.h"
#include "texts.h"

#include <gtest/gtest.h>

namespace {

const std::string prompt = texts::prompt + "\n";
const std::string heading = prompt + texts::heading + "\n";

std::string digits(std::size_t n, char d)
{
    return std::string(n, d);
}

// The streams are generated here, a block at a time.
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
        child c(tested::program);
        send(c, ' ', 1);
        c.send("3 1 2 9 8 7 6 5 4 0\n");
        c.close_input();
        return c.wait().peak_kib;
    }

    void SetUp() override
    {
        flat_ = small_peak() + 4096;
    }

    long flat_ = 0;
};

TEST_F(huge, white_space_before_the_numbers)
{
    child c(tested::program);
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
    child c(tested::program);
    c.send("5 -1");
    ASSERT_TRUE(send(c, '0', 10'000'000 - 1));
    c.send(" 3\n");
    c.close_input();
    const outcome o = c.wait();
    EXPECT_EQ(o.out, prompt);
    EXPECT_EQ(o.err, texts::out_of_range(2, "-1" + digits(30, '0') + "...") + "\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_LE(o.peak_kib, flat_);
}

TEST_F(huge, junk_after_the_tenth_number_is_not_consumed)
{
    child c(tested::program);
    c.send("3 1 2 9 8 7 6 5 4 0 ");
    EXPECT_FALSE(send(c, 'x', 100 * mib)) << "the program read past the tenth number";
    const outcome o = c.wait();
    EXPECT_EQ(o.out, heading + "0 1 2 3 4 5 6 7 8 9 ");
    EXPECT_EQ(o.status, 0);
    EXPECT_LE(o.peak_kib, flat_);
}

}  // namespace
