// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The command line of every test of the program as a process (program.h).

#include "program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    using tested::kind;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!tested::program.empty() || arg.rfind("--", 0) != 0) {
            // The examples run in a folder of their own.
            const bool path = std::filesystem::exists(arg);
            tested::program.push_back(path ? std::filesystem::absolute(arg).string() : arg);
        } else if (arg == "--musl") {
            tested::system = kind::musl;
        } else if (arg == "--windows") {
            tested::system = kind::windows;
        } else if (arg == "--wasi") {
            tested::system = kind::wasi;
        } else if (arg == "--console" && i + 1 < argc) {
            tested::driver = std::filesystem::absolute(argv[++i]).string();
        } else if (arg == "--strace" && i + 1 < argc) {
            tested::strace = argv[++i];
        } else {
            tested::program.clear();
            break;
        }
    }
    if (tested::program.empty()) {
        std::fprintf(stderr, "usage: %s [--musl | --windows [--console DRIVER] | --wasi] "
                             "[--strace STRACE] PROGRAM [ARG...]\n", argv[0]);
        return 2;
    }
    return RUN_ALL_TESTS();
}
