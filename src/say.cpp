#include "say.h"

#include <charconv>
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

void say(std::FILE* err, const char* line)
{
    std::fprintf(err, "sort10: %s\n", line);
}

// The input's bytes as printable ASCII, so none can steer the terminal.
struct printable {
    explicit printable(const scanned& s)
    {
        char* p = text;
        for (int i = 0; i < s.length; ++i) {
            const auto c = static_cast<unsigned char>(s.text[i]);
            if (c >= ' ' && c <= '~') {
                *p++ = static_cast<char>(c);
            } else {
                p += std::snprintf(p, 5, "\\x%02X", c);
            }
        }
        std::snprintf(p, 4, "%s", s.cut ? "..." : "");
    }

    char text[4 * scanned::most + 4];
};

}  // namespace

void complain(std::FILE* err, const scanned& s, int n)
{
    char line[256];
    switch (s.what) {
    case scanned::ok:
        return;
    case scanned::ended:
        std::snprintf(line, sizeof line, "input ended after %d of %d numbers", s.count, n);
        break;
    case scanned::not_integer:
    case scanned::out_of_range:
        std::snprintf(line, sizeof line, "number %d: '%s' %s", s.count + 1, printable(s).text,
                      s.what == scanned::not_integer ? "is not an integer" : "is out of range");
        break;
    case scanned::read_error:
        complain(err, "read", s.error);
        return;
    }
    say(err, line);
}

void complain(std::FILE* err, const char* what, int error)
{
    char line[256];
    std::snprintf(line, sizeof line, "%s error: %s", what, std::strerror(error));
    say(err, line);
}
