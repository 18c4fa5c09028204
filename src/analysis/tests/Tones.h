#pragma once
// Test signals, generated in the test: never read from disk.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace sonorel::test {

// round(amplitude * sin(2 pi f n / rate + phase)), n = 0 .. count - 1
inline std::vector<std::int16_t> sine(double hz, double amplitude = 10000.0, std::size_t count = 4410,
                                      double phase = 0.0, double rate = 44100.0) {
    std::vector<std::int16_t> x(count);
    for (std::size_t n = 0; n < count; ++n) {
        x[n] = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(n) / rate + phase)));
    }
    return x;
}

// Partials 1..8 (or 2..8 without the fundamental) with amplitudes 1/h, peak near `amplitude`,
// dropping partials above 20 kHz.
inline std::vector<std::int16_t> harmonic(double hz, bool withFundamental, double amplitude, std::size_t count,
                                          std::mt19937& rng) {
    std::uniform_real_distribution<double> phaseDist(0.0, 2.0 * std::numbers::pi);
    std::vector<double> phases(9);
    for (double& p : phases) p = phaseDist(rng);
    std::vector<double> y(count, 0.0);
    double peak = 0.0;
    for (std::size_t n = 0; n < count; ++n) {
        double v = 0.0;
        for (int h = withFundamental ? 1 : 2; h <= 8; ++h) {
            if (h * hz > 20000.0) break;
            v += std::sin(2.0 * std::numbers::pi * h * hz * static_cast<double>(n) / 44100.0 + phases[static_cast<std::size_t>(h)]) / h;
        }
        y[n] = v;
        peak = std::max(peak, std::abs(v));
    }
    std::vector<std::int16_t> x(count);
    for (std::size_t n = 0; n < count; ++n) x[n] = static_cast<std::int16_t>(std::lround(y[n] / peak * amplitude));
    return x;
}

inline double centsBetween(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }

inline double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace sonorel::test
