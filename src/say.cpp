// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#include "say.h"

#include <cerrno>
#include <cstring>

int prompt(std::FILE* out)
{
    // Whoever drives us through a pipe must see the prompt before answering.
    if (std::fputs("input 10 numbers:\n", out) == EOF || std::fflush(out) == EOF) {
        return errno;
    }
    return 0;
}

int show(std::FILE* out, const std::int32_t* v, int n)
{
    bool ok = std::fputs("the sorted numbers:\n", out) != EOF;
    for (int i = 0; ok && i < n; ++i) {
        ok = std::fprintf(out, "%-2d", v[i]) >= 0;
    }
    return ok ? 0 : errno;
}

void complain_count(std::FILE* err, const scanned& s, int count)
{
    switch (s.what) {
    // Its callers have only a failed scan to report.
    case verdict::ok:
        return;
    case verdict::read_error:
        complain_errno(err, "read", s.error);
        return;
    case verdict::ended:
        std::fprintf(err, "sort10: input ended after %d of %d numbers\n", s.count, count);
        return;
    case verdict::not_integer:
    case verdict::out_of_range:
        break;
    }
    std::fprintf(err, "sort10: number %d: '", s.count + 1);
    for (int i = 0; i < s.length; ++i) {
        const auto c = static_cast<unsigned char>(s.text[i]);
        // Only printable ASCII, so that no input byte can steer the terminal.
        if (c >= ' ' && c <= '~') {
            std::fputc(c, err);
        } else {
            std::fprintf(err, "\\x%02X", c);
        }
    }
    std::fprintf(err, "%s' %s\n", s.cut ? "..." : "",
                 s.what == verdict::out_of_range ? "is out of range" : "is not an integer");
}

void complain_errno(std::FILE* err, const char* what, int errnum)
{
    std::fprintf(err, "sort10: %s error: %s\n", what, std::strerror(errnum));
}
