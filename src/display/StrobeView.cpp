// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/StrobeView.h"

#include "analysis/NoteNaming.h"
#include "display/DisplayGeometry.h"
#include "display/DisplayStyle.h"
#include "display/StrobeGeometry.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

using namespace sonorel::display;

namespace {

constexpr double kDesignWidth = 289.0;  // the main window's meter, in pixels: the strobe takes its place
constexpr double kDesignHeight = 193.0;
constexpr double kDefaultFramesPerSecond = 60.0;
// The smallest move of the pattern worth a frame, in device pixels: its edges are a pixel soft,
// so a quarter of a pixel still shows as motion.
constexpr double kVisibleStep = 0.25;
constexpr int kMaxFramesSkipped = 32;  // a very slow drift still moves at least twice a second

// The stripes' light half and an empty band's colour, in the light and the dark look.
const QColor kStripeLight(236, 236, 232);
const QColor kBlank(222, 222, 218);
const QColor kStripeNight(28, 28, 30);
const QColor kBlankNight(34, 34, 38);

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

double scaleOf(const QRectF& area) { return std::min(area.width() / kDesignWidth, area.height() / kDesignHeight); }

}  // namespace

StrobeView::StrobeView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Strobe tuner"));
    setFont(defaultDisplayFont(font()));
    setMinimumSize(120, 80);
    setClock({});
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &StrobeView::frame);
    askRefreshRate();
    updateAccessibleText();
}

void StrobeView::setClock(std::function<double()> clock) {
    if (clock) {
        m_clock = std::move(clock);
    } else {
        m_clock = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
    m_lastTime = m_clock();
}

void StrobeView::askRefreshRate() {
    const QScreen* s = screen();
    const double rate = s != nullptr ? s->refreshRate() : 0.0;
    const double fps = rate >= 20.0 && rate <= 500.0 ? rate : kDefaultFramesPerSecond;
    if (fps == m_framesPerSecond) return;
    m_framesPerSecond = fps;  // the fine bands' blur depends on it
    if (m_frames.isActive()) m_frames.setInterval(frameInterval());
    update();
}

int StrobeView::frameInterval() const {
    if (!m_reading.live()) return 0;
    const double period0 = bandsFor(rect()).empty() ? 0.0 : bandsFor(rect()).front().period;
    const double pixelsPerFrame =
        std::abs(strobeAdvance(m_reading.cents, 1.0 / m_framesPerSecond)) * period0 * devicePixelRatioF();
    if (pixelsPerFrame == 0.0) return 0;
    int frames = 1;
    while (frames < kMaxFramesSkipped && pixelsPerFrame * frames < kVisibleStep) frames *= 2;
    return std::max(1, static_cast<int>(std::lround(frames * 1000.0 / m_framesPerSecond)));
}

double StrobeView::movedSincePainted() const {
    const double period0 = bandsFor(rect()).empty() ? 0.0 : bandsFor(rect()).front().period;
    double periods = m_phase - m_paintedPhase;
    periods -= std::round(periods);
    return std::abs(periods) * period0 * devicePixelRatioF();
}

void StrobeView::frame() {
    advance();
    if (movedSincePainted() >= kVisibleStep) update(bandsArea(rect()).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void StrobeView::advance() {
    const double now = m_clock();
    // Only a live note moves the pattern; held or gone, it stays where it stopped.
    if (m_reading.live()) {
        m_phase += strobeAdvance(m_reading.cents, now - m_lastTime);
        m_phase -= std::floor(m_phase);
    }
    m_lastTime = now;
}

// Each change of the reading first brings the pattern up to now: the time until then ran at the
// cents shown until then.
void StrobeView::setDark(bool dark) {
    if (dark == m_dark) return;
    m_dark = dark;
    invalidateFace();
    update();
}

void StrobeView::showReading(const ShownReading& reading) {
    if (reading.showsSame(m_reading)) {
        m_reading = reading;
        return;
    }
    advance();
    const ShownReading was = std::exchange(m_reading, reading);
    updateTimer();
    if (!printsSame(was, reading)) {
        updateAccessibleText();
        invalidateFace();
        update();
        return;
    }
    // The same texts: the bands change only if a fine band blurs or sharpens, which a hidden
    // strobe (the needle shown instead) need not work out.
    if (!isVisible()) return;
    for (int k = 0; k < kStrobeBands; ++k) {
        if (std::lround(255.0 * strobeContrast(was.cents, k, m_framesPerSecond)) !=
            std::lround(255.0 * strobeContrast(reading.cents, k, m_framesPerSecond))) {
            update(bandsArea(rect()).toAlignedRect().adjusted(-1, -1, 1, 1));
            return;
        }
    }
}

void StrobeView::updateTimer() {
    const int interval = isVisible() ? frameInterval() : 0;
    if (interval > 0 && !m_frames.isActive()) {
        m_lastTime = m_clock();
        m_frames.start(interval);
    } else if (interval > 0 && interval != m_frames.interval()) {
        m_frames.setInterval(interval);
    } else if (interval == 0) {
        m_frames.stop();
    }
}

void StrobeView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QWindow* w = window()->windowHandle())
        connect(w, &QWindow::screenChanged, this, &StrobeView::askRefreshRate, Qt::UniqueConnection);
    askRefreshRate();
    updateTimer();
}

void StrobeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateTimer();  // the bands' period, and with it how far a frame moves them, follows the size
}

void StrobeView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    advance();
    updateTimer();
}

QString StrobeView::noteName() const { return QString::fromStdString(writtenName(m_reading)); }

void StrobeView::updateAccessibleText() {
    if (!m_reading.hasNote()) {
        setAccessibleDescription(tr("No note yet"));
        return;
    }
    const QString state = m_reading.held() ? tr(", held") : (isInTune(m_reading.cents) ? tr(", in tune") : QString());
    setAccessibleDescription(tr("%1, %2 cents%3").arg(noteName(), QString::fromStdString(centsText(m_reading.cents)), state));
}

QSize StrobeView::sizeHint() const { return {static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight)}; }

QRectF StrobeView::bandsArea(const QRectF& area) const {
    const double s = scaleOf(area);
    const QRectF face = faceRect(area, s);
    const double top = face.top() + 0.34 * face.height();
    const double bottom = face.bottom() - 0.14 * face.height();
    return {face.left() + 10.0 * s, top, face.width() - 20.0 * s, std::max(0.0, bottom - top)};
}

const std::vector<StrobeBand>& StrobeView::bandsFor(const QRectF& area) const {
    if (area != m_bandsFor || m_bands.empty()) {
        m_bands = strobeBands(toBox(bandsArea(area)));
        m_bandsFor = area;
    }
    return m_bands;
}

StrobeBand StrobeView::bandAt(int band, const QRectF& area) const {
    const auto& bands = bandsFor(area);
    return band >= 0 && band < static_cast<int>(bands.size()) ? bands[static_cast<std::size_t>(band)] : StrobeBand{};
}

QRectF StrobeView::bandRect(int band, const QRectF& area) const { return toRect(bandAt(band, area).box); }
double StrobeView::bandPeriod(int band, const QRectF& area) const { return bandAt(band, area).period; }

void StrobeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter, rect());
    m_paintedPhase = m_phase;
}

void StrobeView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) invalidateFace();
    QWidget::changeEvent(event);
}

void StrobeView::render(QPainter& painter, const QRectF& area) const {
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (area.size() * ratio).toSize();
    if (pixels.isEmpty()) return;
    if (!m_faceValid || m_face.size() != pixels || m_face.devicePixelRatioF() != ratio) {
        // Opaque (the face fills its whole area), so putting it on screen is a plain copy.
        m_face = QImage(pixels, QImage::Format_RGB32);
        m_face.setDevicePixelRatio(ratio);
        m_face.fill(displayColours(m_dark).window);
        QPainter facePainter(&m_face);
        renderFace(facePainter, QRectF(QPointF(0, 0), area.size()));
        m_faceValid = true;
    }
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.drawImage(area.topLeft(), m_face);

    // The bands: a repeating gradient per band, shifted by the phase, blurred by speed.
    const bool hasNote = m_reading.hasNote();
    const bool live = m_reading.live();
    const QColor ink = !live ? displayColours(m_dark).dimInk : (isInTune(m_reading.cents) ? displayColours(m_dark).inTune : displayColours(m_dark).ink);
    const auto& bands = bandsFor(area);
    const double period0 = bands.empty() ? 0.0 : bands.front().period;
    const double offset = strobeOffset(m_phase, period0);
    const double fps = m_framesPerSecond;
    for (std::size_t k = 0; k < bands.size(); ++k) {
        const StrobeBand& band = bands[k];
        const QRectF r = toRect(band.box);
        if (!hasNote || band.period < 1.0) {
            painter.fillRect(r, m_dark ? kBlankNight : kBlank);
            continue;
        }
        const double contrast = live ? strobeContrast(m_reading.cents, static_cast<int>(k), fps) : 1.0;
        const QColor& stripeLight = m_dark ? kStripeNight : kStripeLight;
        const QColor grey = mix(ink, stripeLight, 0.5);
        const QColor dark = mix(grey, ink, contrast);
        const QColor light = mix(grey, stripeLight, contrast);
        // Edges a pixel soft, so a pattern that moves by a fraction of a pixel moves visibly.
        const double x0 = band.box.x + offset;
        QLinearGradient stripes(QPointF(x0, 0), QPointF(x0 + band.period, 0));
        stripes.setSpread(QGradient::RepeatSpread);
        const double soft = std::min(0.1, 0.5 / band.period);
        stripes.setColorAt(0.0, mix(dark, light, 0.5));
        stripes.setColorAt(soft, dark);
        stripes.setColorAt(0.5 - soft, dark);
        stripes.setColorAt(0.5, mix(dark, light, 0.5));
        stripes.setColorAt(0.5 + soft, light);
        stripes.setColorAt(1.0 - soft, light);
        stripes.setColorAt(1.0, mix(dark, light, 0.5));
        painter.fillRect(r, QBrush(stripes));
    }
    painter.restore();
}

void StrobeView::renderFace(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double s = scaleOf(area);
    const QRectF face = drawFace(painter, area, s, displayColours(m_dark));
    const bool hasNote = m_reading.hasNote();
    const bool live = m_reading.live();
    const bool tuned = live && isInTune(m_reading.cents);
    const QColor ink = !live ? displayColours(m_dark).dimInk : (tuned ? displayColours(m_dark).inTune : displayColours(m_dark).ink);

    // Note name and reading above the bands.
    const QRectF header(face.left(), face.top() + 2.0 * s, face.width(), 0.34 * face.height() - 4.0 * s);
    painter.setPen(ink);
    painter.setFont(sansFont(font(), 0.21 * face.height(), true));
    const QRectF nameBox(header.left(), header.top(), header.width() * 0.5 + 14.0 * s, header.height());
    painter.drawText(nameBox, Qt::AlignRight | Qt::AlignVCenter, hasNote ? withSharpSign(noteName()) : QStringLiteral("\u2013"));
    if (hasNote) {
        painter.setFont(sansFont(font(), 14.0 * s, tuned));
        const QRectF centsBox(nameBox.right() + 8.0 * s, header.top(), header.right() - nameBox.right() - 8.0 * s, header.height());
        painter.drawText(centsBox, Qt::AlignLeft | Qt::AlignVCenter,
                         tr("%1 cents").arg(QString::fromStdString(centsText(m_reading.cents))));
    }

    const QRectF bandsBox = bandsArea(area);
    const auto& bands = bandsFor(area);
    painter.setPen(Qt::NoPen);
    // The window's index marks above and below the middle, as on a strobe's disc window.
    if (!bands.empty()) {
        const double cx = bandsBox.center().x();
        const double m = 5.0 * s;
        painter.setBrush(displayColours(m_dark).markInk);
        const QPointF top[] = {{cx - m, bandsBox.top() - m - 1.0 * s}, {cx + m, bandsBox.top() - m - 1.0 * s}, {cx, bandsBox.top() - 1.0 * s}};
        const QPointF bottom[] = {{cx - m, bandsBox.bottom() + m + 1.0 * s}, {cx + m, bandsBox.bottom() + m + 1.0 * s}, {cx, bandsBox.bottom() + 1.0 * s}};
        painter.drawPolygon(top, 3);
        painter.drawPolygon(bottom, 3);
    }

    // Which way is which, the reference and the frequency, small, along the bottom.
    painter.setFont(smallFont(font(), s));
    painter.setPen(displayColours(m_dark).quietInk);
    const QRectF footer = face.adjusted(7.0 * s, 0, -7.0 * s, -4.0 * s);
    painter.drawText(footer, static_cast<int>(Qt::AlignLeft | Qt::AlignBottom), tr("A4 = %1 Hz").arg(m_reading.a4));
    // A temperament other than equal, named in the top corner, clear of the note and the bands.
    if (!m_reading.temperament.empty())
        painter.drawText(face.adjusted(7.0 * s, 4.0 * s, -7.0 * s, 0), static_cast<int>(Qt::AlignLeft | Qt::AlignTop),
                         QString::fromStdString(m_reading.temperament));
    painter.drawText(footer, static_cast<int>(Qt::AlignHCenter | Qt::AlignBottom), tr("\u25C0 flat    sharp \u25B6"));
    if (hasNote)
        painter.drawText(footer, static_cast<int>(Qt::AlignRight | Qt::AlignBottom), tr("%1 Hz").arg(m_reading.frequency, 0, 'f', 1));
    painter.restore();
}
