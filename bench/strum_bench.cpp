// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// Cost of the strum check's analysis of one 100 ms block: six guitar strings sounding, and one
// alone, beside the chromatic analysis of the same single string (string mode's cost). The blocks
// are generated here, 0.8 s after the strum. Each iteration also feeds the four blocks before
// with the gate shut, as the second look's window holds four: that costs only their low-passes,
// so an iteration's time is one block's, a few tens of microseconds over.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "Strums.h"
#include "analysis/BlockAnalysis.h"
#include "analysis/Strum.h"

namespace {

const std::vector<double> kGuitar{82.4069, 110.0, 146.8324, 195.9977, 246.9417, 329.6276};
const std::vector<double> kOffsets{-23.0, 14.0, 7.5, -11.0, 28.0, -5.0};

std::vector<std::int16_t> sound(bool allSix) {
    std::vector<std::optional<double>> strings;
    for (std::size_t i = 0; i < kGuitar.size(); ++i)
        strings.push_back(allSix || i == 1 ? std::optional(kGuitar[i] * std::exp2(kOffsets[i] / 1200.0)) : std::nullopt);
    return sonorel::test::strummed(strings, 6);
}

void measureStrum(benchmark::State& state, bool allSix) {
    const auto x = sound(allSix);
    const auto block = std::span(x).subspan(5 * sonorel::kBlockLength, sonorel::kBlockLength);
    sonorel::StrumAnalyzer analyzer(kGuitar);
    int found = 0;
    for (auto _ : state) {
        analyzer.reset();
        for (std::size_t b = 1; b < 5; ++b)
            analyzer.analyze(std::span(x).subspan(b * sonorel::kBlockLength, sonorel::kBlockLength), INT16_MAX);
        found = 0;
        for (const sonorel::StrumString& s : analyzer.analyze(block, 500)) found += s.found ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}

void BM_StrumSixStrings(benchmark::State& state) { measureStrum(state, true); }
BENCHMARK(BM_StrumSixStrings)->Unit(benchmark::kMicrosecond);

void BM_StrumOneString(benchmark::State& state) { measureStrum(state, false); }
BENCHMARK(BM_StrumOneString)->Unit(benchmark::kMicrosecond);

// String mode's cost of a block of the single string: the chromatic analysis.
void BM_StringModeOneString(benchmark::State& state) {
    const auto x = sound(false);
    const auto block = std::span(x).subspan(5 * sonorel::kBlockLength, sonorel::kBlockLength);
    for (auto _ : state) benchmark::DoNotOptimize(sonorel::analyzeBlock(block, 500));
}
BENCHMARK(BM_StringModeOneString)->Unit(benchmark::kMicrosecond);

}  // namespace
