// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#include "scan.h"

#include <cerrno>

namespace {

// The white space of "%d" in the C locale, whatever the locale in force.
bool blank(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool digit(int c)
{
    return c >= '0' && c <= '9';
}

void keep(scanned& s, int c)
{
    if (s.length < scanned::most) {
        s.text[s.length++] = static_cast<char>(c);
    } else {
        s.cut = true;
    }
}

// The byte that ends a number stays for the next read.
void putback(int c, std::FILE* in)
{
    if (c != EOF) {
        std::ungetc(c, in);
    }
}

verdict number(std::FILE* in, scanned& s, std::int32_t& out)
{
    int c = std::getc(in);
    while (blank(c)) {
        c = std::getc(in);
    }
    if (c == EOF) {
        return verdict::ended;
    }
    const bool minus = c == '-';
    if (c == '+' || c == '-') {
        keep(s, c);
        c = std::getc(in);
    }
    if (!digit(c)) {
        if (c != EOF && !blank(c)) {
            keep(s, c);
        }
        putback(c, in);
        return verdict::not_integer;
    }
    // The magnitude stops growing once past the range, so any number of
    // digits is taken without overflow.
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; digit(c); c = std::getc(in)) {
        // Leading zeros would hide the digits that matter in a message.
        if (magnitude != 0 || c != '0') {
            keep(s, c);
        }
        if (magnitude <= limit) {
            magnitude = magnitude * 10 + (c - '0');
        }
    }
    putback(c, in);
    if (magnitude > (minus ? limit : limit - 1)) {
        return verdict::out_of_range;
    }
    out = static_cast<std::int32_t>(minus ? -magnitude : magnitude);
    return verdict::ok;
}

}  // namespace

scanned scan(std::FILE* in, std::int32_t* v, int n)
{
    scanned s;
    for (; s.count < n; ++s.count) {
        s.length = 0;
        s.cut = false;
        s.what = number(in, s, v[s.count]);
        // getc gives EOF for a failed read too; only ferror tells them apart.
        if (std::ferror(in) != 0) {
            s.what = verdict::read_error;
            s.error = errno;
        }
        if (s.what != verdict::ok) {
            break;
        }
    }
    return s;
}
