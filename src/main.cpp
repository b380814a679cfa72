// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#include "hold.h"
#include "say.h"
#include "scan.h"
#include "sort.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

// The one way out. Some file systems report a failed write only when the
// file is closed, so standard output is closed here, checked; flushed first,
// as not every C library's fclose reports a failed flush.
int finish(int status, int error)
{
    if (error == 0 && std::fflush(stdout) != 0) {
        error = errno;
    }
    if (std::fclose(stdout) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0) {
        return status;
    }
    // Only the first failure is reported.
    if (status == 0) {
        complain_errno(stderr, "write", error);
    }
    return 1;
}

}  // namespace

int main()
{
    constexpr int n = 10;
    std::int32_t v[n];
    int status = 0;
    int error = prompt(stdout);
    // Nobody saw a prompt that failed: skip to the write error.
    if (error == 0) {
        const scanned got = scan(stdin, v, n);
        if (got.what == verdict::ok) {
            sort(v, n);
            error = show(stdout, v, n);
        } else {
            complain_count(stderr, got, n);
            status = 1;
        }
    }
    const bool keep = alone_at_console();
    status = finish(status, error);
    if (keep) {
        hold(status);
    }
    return status;
}
