// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The rows of the process table that a page can run, those whose standard
// input and output are plain pipes, as the WASI program must answer them,
// for the browser tests: a JSON array of {"name", "stdin", "stdout",
// "stderr", "status"}, bytes in lowercase hexadecimal, as inputs hold NUL,
// control bytes and invalid UTF-8.

#include "rows.h"

#include <cstdio>
#include <string>

int main()
{
    const char* comma = "";
    std::printf("[");
    for (const row& r : rows()) {
        if (r.in != source::pipe || r.to != sink::pipe) {
            continue;
        }
        const expected e = expect(r, tested::kind::wasi);
        std::printf("%s\n{\"name\": \"%s\", \"stdin\": \"%s\", \"stdout\": \"%s\", \"stderr\": \"%s\", \"status\": %d}",
                    comma, r.name, hex(r.input).c_str(), hex(e.out).c_str(), hex(e.err).c_str(), e.status);
        comma = ",";
    }
    std::printf("\n]\n");
    return std::fclose(stdout) == 0 ? 0 : 1;
}
