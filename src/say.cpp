#include "say.h"

#include <charconv>
#include <cstdarg>
#include <cstring>

void prompt(std::FILE* out)
{
    std::fputs("input 10 numbers:\n", out);
    // Whoever drives us through a pipe must see the prompt before answering.
    std::fflush(out);
}

void show(std::FILE* out, const std::int32_t* v, int n)
{
    std::fputs("the sorted numbers:\n", out);
    for (int i = 0; i < n; ++i) {
        char field[12];  // "-2147483648"
        char* end = std::to_chars(field, field + sizeof field, v[i]).ptr;
        if (end - field < 2) {
            *end++ = ' ';  // a left-justified field of width 2
        }
        std::fwrite(field, 1, static_cast<std::size_t>(end - field), out);
    }
}

namespace {

[[gnu::format(printf, 2, 3)]] void say(std::FILE* err, const char* format, ...)
{
    std::fputs("sort10: ", err);
    std::va_list args;
    va_start(args, format);
    std::vfprintf(err, format, args);
    va_end(args);
    std::fputc('\n', err);
}

// The input's bytes as printable ASCII, so none can steer the terminal.
const char* printable(const scanned& s, char (&buf)[4 * scanned::most + 4])
{
    char* p = buf;
    for (int i = 0; i < s.length; ++i) {
        const auto c = static_cast<unsigned char>(s.text[i]);
        if (c >= ' ' && c <= '~') {
            *p++ = static_cast<char>(c);
        } else {
            p += std::snprintf(p, 5, "\\x%02X", c);
        }
    }
    std::strcpy(p, s.cut ? "..." : "");
    return buf;
}

}  // namespace

void complain(std::FILE* err, const scanned& s, int n)
{
    char text[4 * scanned::most + 4];
    switch (s.what) {
    case scanned::ok:
        break;
    case scanned::ended:
        say(err, "input ended after %d of %d numbers", s.count, n);
        break;
    case scanned::not_integer:
        say(err, "number %d: '%s' is not an integer", s.count + 1, printable(s, text));
        break;
    case scanned::out_of_range:
        say(err, "number %d: '%s' is out of range", s.count + 1, printable(s, text));
        break;
    case scanned::read_error:
        complain(err, "read", s.error);
        break;
    }
}

void complain(std::FILE* err, const char* what, int error)
{
    say(err, "%s error: %s", what, std::strerror(error));
}
