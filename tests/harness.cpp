// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The harness that runs the program as a process (child.cpp), on programs
// of the system's own.

#include "child.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <sys/resource.h>

namespace {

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

}  // namespace
