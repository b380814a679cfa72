// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#include "program.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tested {

std::vector<std::string> program;
kind system = kind::glibc;
std::string driver;
// Empty unless the command line gives --strace; cannot_run() then skips the rows whose close must
// fail.
std::string strace;

}  // namespace tested

std::string lines(const std::string& text)
{
    std::string r;
    for (char c : text) {
        r += c == '\n' && tested::system == tested::kind::windows ? "\r\n" : std::string(1, c);
    }
    return r;
}

outcome run_program(std::string_view input, source in, sink out)
{
    return run(tested::program, input, in, out, tested::strace);
}

std::string wine_said(outcome& o)
{
    std::string said;
    std::string rest;
    for (std::size_t at = 0, end = 0; at < o.err.size(); at = end) {
        // One past the newline, or the end of the text when the last line has none: for "ab", find
        // gives npos, min gives 1 and end is 2. The loop condition keeps the text from being empty
        // here, so size() - 1 cannot wrap.
        end = std::min(o.err.find('\n', at), o.err.size() - 1) + 1;
        const std::string_view line(o.err.data() + at, end - at);
        const std::size_t id = line.find_first_not_of("0123456789abcdef");
        // At least four lowercase hex digits, then ":err:" at once: "0024:err:" gives id 4 and
        // matches, while "sort10:" gives 0 and stays in the program's own text.
        const bool wine = id >= 4 && id != std::string_view::npos && line.find(":err:", id) == id;
        (wine ? said : rest) += line;
    }
    o.err = rest;
    if (said.empty() && o.out.empty() && o.err.empty() && o.status != 0) {
        said = "status " + std::to_string(o.status) + " and nothing written, which sort10 never does:"
               " a failure of Wine\n";
    }
    return said.empty() ? said : "Wine said:\n" + said;
}

std::string hex(const std::string& text)
{
    static const char digit[] = "0123456789abcdef";
    std::string h;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Without the unsigned cast above, a byte such as 0xC3 could be negative and index outside
        // the digits; as 195 it gives 12 and 3, "c3".
        h += {digit[b >> 4], digit[b & 15]};
    }
    return h;
}

std::string contents(const std::string& name)
{
    // Binary, so that CR LF is kept as it stands; a file that cannot be opened gives an empty
    // string.
    std::ifstream f(name, std::ios::binary);
    std::ostringstream text;
    text << f.rdbuf();
    return text.str();
}
