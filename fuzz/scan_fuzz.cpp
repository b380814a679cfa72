// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// Checks the reader against a plain one built on the C library, and sort
// against std::sort. Any disagreement is a finding.

#include "scan.h"
#include "sort.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int n = 10;

// The text here is never shortened, unlike the one in scanned, so the comparison cuts it and
// derives the cut flag from its full size.
struct expected {
    verdict what = verdict::ok;
    int count = 0;
    std::int32_t v[n] = {};
    std::string text;
    long stop = 0;  // where reading stopped
};

expected reference(const unsigned char* data, std::size_t size)
{
    expected e;
    std::size_t i = 0;
    for (; e.count < n; ++e.count) {
        while (i < size && std::isspace(data[i])) {
            ++i;
        }
        if (i == size) {
            e.what = verdict::ended;
            break;
        }
        e.text.clear();
        const bool minus = data[i] == '-';
        if (data[i] == '+' || data[i] == '-') {
            e.text += static_cast<char>(data[i++]);
        }
        // The offending byte is noted but not consumed: "+x" gives the text "+x" and stops at
        // offset 1. After a lone sign at the end or before white space, the text is the sign
        // alone.
        if (i == size || !std::isdigit(data[i])) {
            if (i < size && !std::isspace(data[i])) {
                e.text += static_cast<char>(data[i]);
            }
            e.what = verdict::not_integer;
            break;
        }
        std::size_t j = i;
        while (j < size && std::isdigit(data[j])) {
            ++j;
        }
        const std::string run(data + i, data + j);
        // "-007" leaves "-7". For a run of zeros alone the search gives npos, which min brings
        // down to the run's size, as substr throws past the end.
        e.text += run.substr(std::min(run.find_first_not_of('0'), run.size()));
        i = j;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // be taken for a new one.
        errno = 0;
        const long long magnitude = std::strtoll(run.c_str(), nullptr, 10);
        if (errno == ERANGE || magnitude > (minus ? 2147483648LL : 2147483647LL)) {
            e.what = verdict::out_of_range;
            break;
        }
        e.v[e.count] = static_cast<std::int32_t>(minus ? -magnitude : magnitude);
    }
    e.stop = static_cast<long>(i);
    return e;
}

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "finding: %s\n", what);
        std::abort();
    }
}

void check_sort(std::vector<std::int32_t> v)
{
    std::vector<std::int32_t> want = v;
    std::sort(want.begin(), want.end());
    sort(v.data(), static_cast<std::int32_t>(v.size()));
    check(v == want, "sort differs from std::sort");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    check(in != nullptr, "fmemopen failed");
    std::int32_t v[n];
    const scanned got = scan(in, v, n);
    // Must come before fclose. A byte given back by ungetc counts as unread here, so the offset
    // matches the reference's index.
    const long stop = std::ftell(in);
    std::fclose(in);

    const expected e = reference(data, size);
    check(got.what == e.what, "verdict");
    check(got.count == e.count, "count");
    // After a fault the slots from count on were never filled, so only those before it are
    // compared.
    check(std::equal(v, v + got.count, e.v), "values");
    check(stop == e.stop, "where reading stopped");
    // On ended the reference may still hold the text of the number before, so text is compared for
    // these two verdicts only.
    if (got.what == verdict::not_integer || got.what == verdict::out_of_range) {
        const std::string text = e.text.substr(0, scanned::most);
        check(std::string(got.text, static_cast<std::size_t>(got.length)) == text, "text");
        check(got.cut == (e.text.size() > scanned::most), "cut");
    }
    if (got.what == verdict::ok) {
        check_sort({v, v + n});
    }
    // The input's bytes as numbers too, for counts other than ten; a prefix,
    // as the sort is quadratic.
    std::vector<std::int32_t> raw(std::min<std::size_t>(size / sizeof raw[0], 512));
    // Fewer than four bytes make no number; the empty array is still sorted below, as the case of
    // count zero.
    if (!raw.empty()) {
        std::memcpy(raw.data(), data, raw.size() * sizeof raw[0]);
    }
    check_sort(raw);
    return 0;
}
