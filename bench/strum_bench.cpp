// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// Cost of the strum check's analysis of one 100 ms block: six guitar strings sounding, and one
// alone, beside the chromatic analysis of the same single string (string mode's cost); and the
// long look (analysis/Strum.h) alone, where it runs: the six strings, E4 left for it to read. A
// block it runs in costs about the six strings' time and its own. And the early look alone, the
// second look over two and three blocks, which the four blocks from the second after a strum's
// onset run beside the second look's own.
// The blocks are generated here, 1.2 s after the strum. Each iteration first feeds the eight
// blocks before with the gate shut (the long look's window holds eight), untimed: an
// iteration's time is the one block's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "Strums.h"
#include "analysis/BlockAnalysis.h"
#include "analysis/Strum.h"
#include "analysis/StrumPartials.h"

namespace {

const std::vector<double> kGuitar{82.4069, 110.0, 146.8324, 195.9977, 246.9417, 329.6276};
const std::vector<double> kOffsets{-23.0, 14.0, 7.5, -11.0, 28.0, -5.0};
constexpr std::size_t kMeasured = 9;  // the block measured; the ones before fill the windows

std::vector<std::int16_t> sound(bool allSix) {
    std::vector<std::optional<double>> strings;
    for (std::size_t i = 0; i < kGuitar.size(); ++i)
        strings.push_back(allSix || i == 1 ? std::optional(kGuitar[i] * std::exp2(kOffsets[i] / 1200.0)) : std::nullopt);
    return sonorel::test::strummed(strings, kMeasured + 1);
}

void measureStrum(benchmark::State& state, const std::vector<std::int16_t>& x) {
    const auto block = std::span(x).subspan(kMeasured * sonorel::kBlockLength, sonorel::kBlockLength);
    sonorel::StrumAnalyzer analyzer(kGuitar);
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        analyzer.reset();
        for (std::size_t b = 1; b < kMeasured; ++b)
            analyzer.analyze(std::span(x).subspan(b * sonorel::kBlockLength, sonorel::kBlockLength), INT16_MAX);
        state.ResumeTiming();
        found = 0;
        for (const sonorel::StrumString& s : analyzer.analyze(block, 500)) found += s.found ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}

void BM_StrumSixStrings(benchmark::State& state) { measureStrum(state, sound(true)); }
BENCHMARK(BM_StrumSixStrings)->Unit(benchmark::kMicrosecond);

void BM_StrumLongLook(benchmark::State& state) {
    const auto x = sound(true);
    sonorel::StrumPartials look(kGuitar, 8);
    for (std::size_t b = 1; b <= kMeasured; ++b) look.take(std::span(x).subspan(b * sonorel::kBlockLength, sonorel::kBlockLength));
    std::vector<sonorel::StrumString> strings(kGuitar.size());
    int found = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kGuitar.size(); ++i)
            strings[i] = i + 1 < kGuitar.size() ? sonorel::StrumString{true, kGuitar[i] * std::exp2(kOffsets[i] / 1200.0)}
                                                : sonorel::StrumString{};
        look.complete(strings);
        found = strings.back().found ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["E4 found"] = found;
}
BENCHMARK(BM_StrumLongLook)->Unit(benchmark::kMicrosecond);

// The early look over `blocks` blocks, the cancellation's readings of the six strings given.
void BM_StrumEarlyLook(benchmark::State& state) {
    const auto x = sound(true);
    sonorel::StrumPartials look(kGuitar, static_cast<std::size_t>(state.range(0)));
    for (std::size_t b = 1; b <= kMeasured; ++b) look.take(std::span(x).subspan(b * sonorel::kBlockLength, sonorel::kBlockLength));
    std::vector<sonorel::StrumString> strings(kGuitar.size());
    int found = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kGuitar.size(); ++i)
            strings[i] = sonorel::StrumString{true, kGuitar[i] * std::exp2(kOffsets[i] / 1200.0)};
        look.complete(strings);
        found = 0;
        for (const sonorel::StrumString& s : strings) found += s.found ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_StrumEarlyLook)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_StrumOneString(benchmark::State& state) { measureStrum(state, sound(false)); }
BENCHMARK(BM_StrumOneString)->Unit(benchmark::kMicrosecond);

// String mode's cost of a block of the single string: the chromatic analysis.
void BM_StringModeOneString(benchmark::State& state) {
    const auto x = sound(false);
    const auto block = std::span(x).subspan(kMeasured * sonorel::kBlockLength, sonorel::kBlockLength);
    for (auto _ : state) benchmark::DoNotOptimize(sonorel::analyzeBlock(block, 500));
}
BENCHMARK(BM_StringModeOneString)->Unit(benchmark::kMicrosecond);

}  // namespace
