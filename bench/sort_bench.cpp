// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// sort beside std::sort on the same random 32-bit arrays. Each iteration
// sorts a fresh copy, so both pay the same copy.

#include "sort.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

std::vector<std::int32_t> data(std::int64_t n)
{
    std::mt19937 gen(static_cast<unsigned>(n));
    std::vector<std::int32_t> v(static_cast<std::size_t>(n));
    for (auto& x : v) {
        x = static_cast<std::int32_t>(gen());
    }
    return v;
}

void selection(benchmark::State& state)
{
    const auto in = data(state.range(0));
    std::vector<std::int32_t> v(in.size());
    for (auto _ : state) {
        std::copy(in.begin(), in.end(), v.begin());
        sort(v.data(), static_cast<std::int32_t>(v.size()));
        benchmark::DoNotOptimize(v.data());
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}

void standard(benchmark::State& state)
{
    const auto in = data(state.range(0));
    std::vector<std::int32_t> v(in.size());
    for (auto _ : state) {
        std::copy(in.begin(), in.end(), v.begin());
        std::sort(v.begin(), v.end());
        benchmark::DoNotOptimize(v.data());
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(selection)->Arg(10)->Arg(100)->Arg(1000)->Complexity();
BENCHMARK(standard)->Arg(10)->Arg(100)->Arg(1000)->Complexity();

BENCHMARK_MAIN();
