// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// Cost of drawing one frame of the displays that redraw most: the strobe, at the screen's frame
// rate while a note sounds, and the pitch history, once a block. Drawn as on screen, into an
// ARGB32 premultiplied image, at the main window's size for the meter (289 x 193) and at 2x and
// 3x for a window scaled up or a high-DPI screen. The strobe must stay well under 1 ms a frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

#include "analysis/NoteNaming.h"
#include "analysis/SoundFormat.h"
#include "display/CentsGauge.h"
#include "display/HistoryView.h"
#include "display/StrobeView.h"

namespace {

void drawStrobe(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const double cents = static_cast<double>(state.range(1)) / 10.0;
    double clock = 0.0;
    StrobeView strobe;
    strobe.setClock([&clock] { return clock; });
    strobe.showReading(sonorel::display::liveReading(sonorel::noteFrequency(sonorel::kA4Note + cents / 100.0)));
    QImage image(289 * scale, 193 * scale, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        clock += 1.0 / 60.0;
        strobe.advance();
        QPainter painter(&image);
        strobe.render(painter, QRectF(0, 0, image.width(), image.height()));
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetLabel(std::to_string(image.width()) + "x" + std::to_string(image.height()));
}
// Scale 1, 2, 3; 0.5 and 8 cents sharp (every band crisp; the fine bands blurred).
BENCHMARK(drawStrobe)->ArgsProduct({{1, 2, 3}, {5, 80}})->Unit(benchmark::kMicrosecond);

void drawMeter(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    CentsGauge gauge;
    gauge.showReading(sonorel::display::liveReading(441.0));
    QImage image(289 * scale, 193 * scale, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        gauge.render(painter, QRectF(0, 0, image.width(), image.height()));
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetLabel(std::to_string(image.width()) + "x" + std::to_string(image.height()));
}
BENCHMARK(drawMeter)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void drawHistory(benchmark::State& state) {
    const int seconds = static_cast<int>(state.range(0));
    HistoryView history;
    history.setSeconds(seconds);
    // A full history: a slow vibrato across two notes, one point per block.
    for (int i = 0; i < seconds * sonorel::kBlocksPerSecond; ++i) {
        const double hz = sonorel::noteFrequency(sonorel::kA4Note + 0.4 * std::sin(i * 0.05) + (i / 50 % 2));
        history.showReading(sonorel::display::liveReading(hz, sonorel::kConcertA4, 0, static_cast<double>(i) / sonorel::kBlocksPerSecond));
    }
    QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        history.render(painter, QRectF(0, 0, image.width(), image.height()));
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetLabel("800x400, " + std::to_string(seconds * sonorel::kBlocksPerSecond) + " points");
}
BENCHMARK(drawHistory)->Arg(10)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
