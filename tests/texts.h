// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

// The program's own texts, as its users see them, written once for the
// tests, the console driver (which is given them) and the benchmark. Lines
// without their line end.
namespace texts {

inline const std::string prompt = "input 10 numbers:";
inline const std::string heading = "the sorted numbers:";
// Written to the console by sort10.exe alone on a console of its own.
inline const std::string pause = "press Enter to close";

inline std::string ended(int count)
{
    return "sort10: input ended after " + std::to_string(count) + " of 10 numbers";
}

inline std::string not_integer(int k, const std::string& text)
{
    return "sort10: number " + std::to_string(k) + ": '" + text + "' is not an integer";
}

inline std::string out_of_range(int k, const std::string& text)
{
    return "sort10: number " + std::to_string(k) + ": '" + text + "' is out of range";
}

inline std::string read_error(const std::string& reason)
{
    return "sort10: read error: " + reason;
}

inline std::string write_error(const std::string& reason)
{
    return "sort10: write error: " + reason;
}

}  // namespace texts
