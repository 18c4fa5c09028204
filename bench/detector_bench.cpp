// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// Speed of the block handling. The plain nested loop is the reference the vector sums are
// measured against; both run in the same process on the same block.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Tones.h"
#include "analysis/BlockAnalysis.h"
#include "analysis/ClassicDetector.h"
#include "analysis/Refine.h"

namespace {

using sonorel::test::sine;

constexpr std::size_t kN = sonorel::kDetectorSpan;

// Runs `fill(x, out)` for the whole difference function of a 440 Hz block of the given amplitude.
template <typename Value, typename Fill>
void measureDifference(benchmark::State& state, double amplitude, Fill fill) {
    const auto x = sine(440.0, amplitude);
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

// The coarse sums DifferenceFunction bounds D with: 8-bit samples, every lag.
void BM_CoarseDifference(benchmark::State& state) {
    const auto x = sine(440.0, 10000.0);
    std::vector<std::uint8_t> q(2 * kN + 1);
    for (std::size_t i = 0; i < q.size(); ++i) q[i] = static_cast<std::uint8_t>((x[i] >> 8) + 128);
    std::vector<std::int32_t> out(kN + 1);
    for (auto _ : state) {
        sonorel::detector::coarseDifferenceUsing(sonorel::detector::Simd::Avx512, q, sonorel::kDetectorSpan, out) ||
            sonorel::detector::coarseDifferenceUsing(sonorel::detector::Simd::Avx2, q, sonorel::kDetectorSpan, out) ||
            sonorel::detector::coarseDifferenceUsing(sonorel::detector::Simd::Sse2, q, sonorel::kDetectorSpan, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CoarseDifference)->Unit(benchmark::kMicrosecond);

// findPitch as the analysis runs it: its difference function worked out where it is read. The
// counter is the share of lags worked out exactly.
void BM_FindPitchOnDemand(benchmark::State& state) {
    const auto x = sine(static_cast<double>(state.range(0)));
    sonorel::detector::DifferenceFunction D;
    D.reserve(sonorel::kDetectorSpan);
    for (auto _ : state) benchmark::DoNotOptimize(sonorel::detector::findPitchDip(x, sonorel::kDetectorSpan, sonorel::kSampleRate, D));
    state.counters["exact"] = static_cast<double>(D.exactLags()) / (sonorel::kDetectorSpan + 1);
}
BENCHMARK(BM_FindPitchOnDemand)->Arg(82)->Arg(440)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FindPitch(benchmark::State& state) {
    const auto x = sine(static_cast<double>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(sonorel::detector::findPitch(x, sonorel::kDetectorSpan, sonorel::kSampleRate));
}
BENCHMARK(BM_FindPitch)->Arg(82)->Arg(440)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The fine measurement of a period alone, as analyzeBlock runs it: the low-pass, then the
// minimum of the squared difference near the period and at its multiples.
void BM_RefinePeriod(benchmark::State& state) {
    const double hz = static_cast<double>(state.range(0));
    const auto x = sine(hz);
    const double lag = sonorel::kSampleRate / hz;
    for (auto _ : state) {
        const std::vector<double> y = sonorel::lowPass(x, sonorel::measuringCutoff(lag, sonorel::kSampleRate), sonorel::kSampleRate);
        benchmark::DoNotOptimize(sonorel::refinePeriod(y, lag, lag - 1.0, lag + 1.0));
    }
}
BENCHMARK(BM_RefinePeriod)->Arg(82)->Arg(440)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The whole handling of one block by the analyzer the session keeps: gate, detector, octave
// choice, refinement.
void BM_AnalyzeBlock(benchmark::State& state) {
    const auto x = sine(static_cast<double>(state.range(0)));
    sonorel::PitchAnalyzer analyzer;
    for (auto _ : state) benchmark::DoNotOptimize(analyzer.analyze(x, 500));
}
BENCHMARK(BM_AnalyzeBlock)->Arg(82)->Arg(440)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_AnalyzeQuietBlock(benchmark::State& state) {
    const std::vector<std::int16_t> x(static_cast<std::size_t>(sonorel::kBlockLength), 100);
    sonorel::PitchAnalyzer analyzer;
    for (auto _ : state) benchmark::DoNotOptimize(analyzer.analyze(x, 500));
}
BENCHMARK(BM_AnalyzeQuietBlock);

}  // namespace

BENCHMARK_MAIN();
