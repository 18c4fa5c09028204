// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// Draws the four displays, laid out as on the main window, for a handful of notes, and writes
// one PNG per case and scale into the directory given on the command line.
#include "display/CentsGauge.h"
#include "display/ClefPaths.h"
#include "display/KeyboardView.h"
#include "display/StaffView.h"
#include "display/HistoryView.h"
#include "display/StrobeView.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <initializer_list>

using sonorel::display::liveReading;
using sonorel::display::ShownReading;

namespace {

struct Case {
    const char* file;
    double hz;
    qint16 transpose;
};

double hzOf(int midi, double cents) { return 440.0 * std::pow(2.0, (midi - 69 + cents / 100.0) / 12.0); }

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    const Case cases[] = {
        {"idle", 0.0, 0},  // before the first note: a quiet reading changes nothing
        {"e2-piano", hzOf(40, -4), 0},
        {"a4-in-tune", 440.0, 0},
        {"a4-plus20-bb-clarinet", hzOf(69, 20), 2},
        {"c6", hzOf(84, -11), 0},
        {"e1-below-keyboard", hzOf(28, 7), 0},
        {"middle-c", hzOf(60, 1.4), 0},
        {"fsharp3-minus33", hzOf(54, -33), 0},
        {"c8-alto-sax", hzOf(99, 38), 9},
    };

    for (const Case& c : cases) {
        CentsGauge gauge;
        StaffView treble;
        StaffView bass;
        KeyboardView keys;
        bass.setClef(sonorel::display::Clef::Bass);
        // The window hands the readings on as single-precision frequencies.
        const ShownReading reading = c.hz > 0.0 ? liveReading(static_cast<float>(c.hz), 440, c.transpose) : ShownReading{};
        for (sonorel::display::ReadingView* view : std::initializer_list<sonorel::display::ReadingView*>{&keys, &treble, &bass, &gauge})
            view->showReading(reading);

        const bool closeUp = QString::fromLatin1(c.file) == QStringLiteral("middle-c");
        for (int scale : {1, 2, 4}) {
            if (scale == 4 && !closeUp) {
                continue;
            }
            // Places on the main window in pixels (1/1440 inch over 15), less a margin.
            const QPointF origin(190, 30);
            const auto at = [&](double x, double y, double w, double h) {
                return QRectF((x - origin.x()) * scale, (y - origin.y()) * scale, w * scale, h * scale);
            };
            QImage image(570 * scale, 320 * scale, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(192, 192, 192));
            QPainter painter(&image);
            gauge.render(painter, at(200, 40, 289, 193));
            treble.render(painter, at(496, 40, 121, 193));
            bass.render(painter, at(624, 40, 121, 193));
            keys.render(painter, at(200, 248, 545, 93));
            painter.end();
            const QString path = out.filePath(QStringLiteral("%1@%2x.png").arg(QString::fromLatin1(c.file)).arg(scale));
            if (!image.save(path)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
            std::printf("%s  %s / %s\n", qPrintable(path), qPrintable(gauge.accessibleDescription()),
                        qPrintable(keys.accessibleDescription()));
        }
    }

    // The strobe in the meter's place: standing, drifting, blurred far from pitch, held, empty.
    struct StrobeCase {
        const char* file;
        double hz;
        bool hold;
    };
    const StrobeCase strobes[] = {
        {"strobe-a4-in-tune", 440.0, false},    {"strobe-e4-plus1", hzOf(64, 1), false},
        {"strobe-e4-minus12", hzOf(64, -12), false}, {"strobe-g3-held", hzOf(55, 3), true},
        {"strobe-idle", 0.0, false},
    };
    for (const StrobeCase& c : strobes) {
        double clock = 0.0;
        StrobeView strobe;
        strobe.setClock([&clock] { return clock; });
        ShownReading reading = c.hz > 0.0 ? liveReading(static_cast<float>(c.hz)) : ShownReading{};
        strobe.showReading(reading);
        clock = 0.3;
        strobe.advance();
        if (c.hold) {
            reading.state = sonorel::display::NoteState::Held;
            strobe.showReading(reading);
        }
        for (int scale : {1, 2}) {
            QImage image(289 * scale, 193 * scale, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(192, 192, 192));
            QPainter painter(&image);
            strobe.render(painter, QRectF(0, 0, 289 * scale, 193 * scale));
            painter.end();
            const QString path = out.filePath(QStringLiteral("%1@%2x.png").arg(QString::fromLatin1(c.file)).arg(scale));
            if (!image.save(path)) return 1;
            std::printf("%s  %s\n", qPrintable(path), qPrintable(strobe.accessibleDescription()));
        }
    }

    // The history of a singer: A4 a little flat settling in tune, a breath, a glide up to C5.
    HistoryView history;
    history.resize(640, 300);
    double t = 0.0;
    const auto sing = [&](int midi, double cents) {
        const double hz = hzOf(midi, cents);
        history.showReading(liveReading(hz, 440, 0, t));
        t += 0.1;
    };
    for (int i = 0; i < 30; ++i) sing(69, -9.0 * std::exp(-i / 6.0) + 0.8 * std::sin(i * 0.9));
    for (int i = 0; i < 5; ++i) {
        history.showReading(ShownReading{sonorel::display::NoteState::None, 0.0, -1, -1, 0.0, 440, t, {}});
        t += 0.1;
    }
    for (int i = 0; i <= 30; ++i) sing(69, i * 10.0);  // a glide of three semitones in 3 s
    for (int i = 0; i < 25; ++i) sing(72, 3.0 * std::cos(i * 0.7) - 1.0);
    {
        const QString path = out.filePath(QStringLiteral("history.png"));
        if (!history.image().save(path)) return 1;
        std::printf("%s\n", qPrintable(path));
    }

    // Odd shapes, as a stretched layout might give them, and a 2x device pixel ratio screen.
    CentsGauge gauge;
    StaffView bass;
    KeyboardView keys;
    bass.setClef(sonorel::display::Clef::Bass);
    keys.setRange(21, 108);
    const ShownReading g3Sharp = liveReading(static_cast<float>(hzOf(56, 2)));
    gauge.showReading(g3Sharp);
    bass.showReading(g3Sharp);
    keys.showReading(g3Sharp);
    QImage odd(900, 560, QImage::Format_ARGB32_Premultiplied);
    odd.setDevicePixelRatio(2.0);
    odd.fill(QColor(192, 192, 192));
    QPainter painter(&odd);
    gauge.render(painter, QRectF(5, 5, 250, 80));
    bass.render(painter, QRectF(260, 5, 60, 200));
    gauge.render(painter, QRectF(5, 90, 140, 115));
    keys.render(painter, QRectF(5, 215, 250, 60));
    keys.setRange(61, 70);
    keys.render(painter, QRectF(330, 5, 115, 40));
    // The outline clefs used without a music font, large, over a staff.
    const double sp = 9.0;
    for (int i = 0; i < 5; ++i) {
        painter.setPen(QPen(Qt::black, 1.0));
        painter.drawLine(QPointF(260, 215 + i * sp), QPointF(440, 215 + i * sp));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    QTransform g;
    g.translate(275, 215 + 3 * sp);  // G line
    g.scale(sp, sp);
    painter.drawPath(g.map(sonorel::display::drawnTrebleClef()));
    QTransform f;
    f.translate(350, 215 + 1 * sp);  // F line
    f.scale(sp, sp);
    painter.drawPath(f.map(sonorel::display::drawnBassClef()));
    painter.end();
    const QString path = out.filePath(QStringLiteral("odd-sizes@dpr2.png"));
    if (!odd.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
