// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// Speed of the block handling. The plain nested loop is the reference the vector sums are
// measured against; both run in the same process on the same block.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "analysis/BlockAnalysis.h"
#include "analysis/ClassicDetector.h"
#include "analysis/Refine.h"

namespace {

std::vector<std::int16_t> tone(double hz, double amplitude = 10000.0) {
    std::vector<std::int16_t> x(static_cast<std::size_t>(sonorel::kBlockLength));
    for (std::size_t n = 0; n < x.size(); ++n) {
        x[n] = static_cast<std::int16_t>(std::lround(amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(n) / 44100.0)));
    }
    return x;
}

constexpr std::size_t kN = sonorel::kDetectorSpan;

// Runs `fill(x, out)` for the whole difference function of a 440 Hz block of the given amplitude.
template <typename Value, typename Fill>
void measureDifference(benchmark::State& state, double amplitude, Fill fill) {
    const auto x = tone(440.0, amplitude);
    std::vector<Value> out(kN + 1);
    for (auto _ : state) {
        fill(x, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["diffs/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * (kN + 1) * (kN + 1),
                                                   benchmark::Counter::kIsRate);
}

// The plain nested loops: the reference the vector sums are measured against.
template <typename Value>
void plainLoop(const std::vector<std::int16_t>& x, std::vector<Value>& out) {
    for (std::size_t k = 0; k <= kN; ++k) {
        Value s = 0;
        for (std::size_t i = 0; i <= kN; ++i) {
            s += std::abs(static_cast<Value>(x[i]) - static_cast<Value>(x[i + k]));
        }
        out[k] = s;
    }
}

void BM_DifferencePlainLoop(benchmark::State& state) { measureDifference<std::int32_t>(state, 10000.0, plainLoop<std::int32_t>); }
BENCHMARK(BM_DifferencePlainLoop)->Unit(benchmark::kMicrosecond);

void BM_DifferencePlainDoubleLoop(benchmark::State& state) { measureDifference<double>(state, 10000.0, plainLoop<double>); }
BENCHMARK(BM_DifferencePlainDoubleLoop)->Unit(benchmark::kMicrosecond);

void vectorSums(const std::vector<std::int16_t>& x, std::vector<std::int32_t>& out) { sonorel::detector::differenceFunction(x, sonorel::kDetectorSpan, out); }

void BM_DifferenceVector(benchmark::State& state) { measureDifference<std::int32_t>(state, 10000.0, vectorSums); }
BENCHMARK(BM_DifferenceVector)->Unit(benchmark::kMicrosecond);

// A block that uses more than half the 16-bit range takes the general vector path.
void BM_DifferenceVectorFullScale(benchmark::State& state) { measureDifference<std::int32_t>(state, 30000.0, vectorSums); }
BENCHMARK(BM_DifferenceVectorFullScale)->Unit(benchmark::kMicrosecond);

void BM_FindPitch(benchmark::State& state) {
    const auto x = tone(static_cast<double>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(sonorel::detector::findPitch(x, sonorel::kDetectorSpan, 44100));
}
BENCHMARK(BM_FindPitch)->Arg(82)->Arg(440)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_Refine(benchmark::State& state) {
    const auto x = tone(static_cast<double>(state.range(0)));
    const auto dip = sonorel::detector::findPitchDip(x, sonorel::kDetectorSpan, 44100);
    for (auto _ : state) benchmark::DoNotOptimize(sonorel::RefineFrequency(x, dip, 44100));
}
BENCHMARK(BM_Refine)->Arg(82)->Arg(440)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The whole handling of one 100 ms block: gate, detector, refinement.
void BM_AnalyzeBlock(benchmark::State& state) {
    const auto x = tone(static_cast<double>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(sonorel::analyzeBlock(x, 500));
}
BENCHMARK(BM_AnalyzeBlock)->Arg(82)->Arg(440)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_AnalyzeQuietBlock(benchmark::State& state) {
    const std::vector<std::int16_t> x(4410, 100);
    for (auto _ : state) benchmark::DoNotOptimize(sonorel::analyzeBlock(x, 500));
}
BENCHMARK(BM_AnalyzeQuietBlock);

}  // namespace

BENCHMARK_MAIN();
