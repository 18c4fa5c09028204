// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/StatusBar.h"

#include "display/DisplayStyle.h"
#include "settings/Conversions.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kPanelWidth = 60;  // the first panel's least width, pixels

QLabel* styled(QLabel* label, const char* name) {
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setContentsMargins(3, 0, 3, 0);
    return label;
}

QLabel* panel(QStatusBar* bar, const char* name, const QString& text) { return styled(new QLabel(text, bar), name); }

bool isCount(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The first panel. A count that changes ten times a second is drawn where a label draws its
// text, from images of the ten digits made once for a font, palette and pixel ratio, over a face
// (background and frame) made once for a size: laying a new count out and drawing the frame
// were two fifths of what a repaint cost. Any other text is drawn as a label draws it.
class CountPanel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        const QString shown = text();
        if (!isCount(shown) || (alignment() & Qt::AlignVCenter) == 0 || margin() != 0) {
            QLabel::paintEvent(event);
            return;
        }
        const qreal ratio = devicePixelRatioF();
        if (m_ratio != ratio || m_face.size() != (QSizeF(size()) * ratio).toSize()) makeImages(ratio);
        const QFontMetrics metrics(font());
        // Where QLabel puts a line of text: inside the contents, an indent of half an "x" in from
        // a frame, centred in height.
        const QRect area = contentsRect();
        const int inset = indent() >= 0 ? indent() : (frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0);
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        // Advances to a fraction of a pixel, as a label lays its text out; each digit is put at the
        // whole pixel nearest its place.
        qreal width = 0.0;
        for (const QChar c : shown) width += m_advances[digitOf(c)];
        qreal x = area.left() + inset;
        if (align & Qt::AlignRight) {
            x = area.right() + 1 - inset - width;
        } else if (align & Qt::AlignHCenter) {
            x = area.left() + (area.width() - width) / 2.0;
        }
        const int top = area.top() + (area.height() - metrics.height()) / 2;
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_face);
        for (const QChar c : shown) {
            const std::size_t digit = digitOf(c);
            painter.drawPixmap(static_cast<int>(std::lround(x)) - kBleed, top, m_digits[digit]);
            x += m_advances[digit];
        }
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
            event->type() == QEvent::StyleChange)
            m_ratio = 0.0;  // made again at the next paint
        QLabel::changeEvent(event);
    }

private:
    static constexpr int kBleed = 2;  // pixels each side of a digit's advance that its ink may reach
    static std::size_t digitOf(QChar c) { return static_cast<std::size_t>(c.unicode() - u'0'); }

    void makeImages(qreal ratio) {
        m_ratio = ratio;
        m_face = QPixmap((QSizeF(size()) * ratio).toSize());
        m_face.setDevicePixelRatio(ratio);
        m_face.fill(palette().color(backgroundRole()));
        {
            QPainter painter(&m_face);
            drawFrame(&painter);
        }
        const QFontMetrics metrics(font());
        const QFontMetricsF exact(font());
        for (std::size_t digit = 0; digit < m_digits.size(); ++digit) {
            const QString glyph(QChar(static_cast<char16_t>(u'0' + digit)));
            m_advances[digit] = exact.horizontalAdvance(glyph);
            QPixmap image((QSizeF(std::ceil(m_advances[digit]) + 2 * kBleed, metrics.height()) * ratio).toSize());
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setFont(font());
            painter.setPen(palette().color(foregroundRole()));
            painter.drawText(kBleed, metrics.ascent(), glyph);
            m_digits[digit] = image;
        }
    }

    qreal m_ratio = 0.0;  // of the images made; 0 while none are
    QPixmap m_face;
    std::array<QPixmap, 10> m_digits;
    std::array<qreal, 10> m_advances{};
};

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("statusBar");
    setFixedHeight(sonorel::twipsToPixels(270) + 2);
    m_capture = styled(new CountPanel(this), "capturePanel");
    // Opaque, so that a new count repaints the panel alone and not the bar beneath it as well.
    m_capture->setAutoFillBackground(true);
    setPanelText(tr("Status"));
    m_notice = panel(this, "noticePanel", QString());
    m_notice->setFrameStyle(QFrame::NoFrame);
    // A long message must not widen the window: it is cut and shown whole in its tooltip.
    m_notice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette red = m_notice->palette();
    red.setColor(QPalette::WindowText, sonorel::display::kAlertRed);
    m_notice->setPalette(red);
    m_date = panel(this, "datePanel", QString());
    m_time = panel(this, "timePanel", QString());
    addWidget(m_capture);
    addWidget(m_notice, 1);
    addPermanentWidget(m_date);
    addPermanentWidget(m_time);

    m_clock = new QTimer(this);
    m_clock->setSingleShot(true);
    m_clock->setTimerType(Qt::PreciseTimer);  // a coarse timer may come seconds late over a minute
    connect(m_clock, &QTimer::timeout, this, &StatusBar::updateClock);
    updateClock();
}

void StatusBar::setCaptureText(const QString& text) {
    setPanelText(text);
    m_capture->setAccessibleName(tr("Capture: %1").arg(text));
}

// With an accessible name of its own, the label's new text raises no name change.
void StatusBar::showBlockCount(int count) { setPanelText(QString::number(count)); }

// The first panel shows a new count for every block. It keeps one size while its texts are of
// one length: a label of a fixed size repaints alone, where one that may change its size lays
// the whole status bar out anew and repaints its neighbours.
void StatusBar::setPanelText(const QString& text) {
    const bool refit = text.size() != m_capture->text().size() || m_capture->minimumHeight() != m_capture->maximumHeight();
    m_capture->setText(text);
    if (refit) fitCapturePanel();
}

// As wide as its text (a count as wide as the widest digit makes it), at least kPanelWidth; as
// high as the status bar lays it out once it is shown.
void StatusBar::fitCapturePanel() {
    const QString text = m_capture->text();
    int width = m_capture->sizeHint().width();
    if (isCount(text)) {
        const QFontMetrics metrics(m_capture->font());
        int widest = 0;
        for (char digit = '0'; digit <= '9'; ++digit)
            widest = std::max(widest, metrics.horizontalAdvance(QString(text.size(), QLatin1Char(digit))));
        width += widest - metrics.horizontalAdvance(text);
    }
    m_capture->setFixedWidth(std::max(kPanelWidth, width));
    if (m_capture->isVisible()) m_capture->setFixedHeight(m_capture->height());
}
QString StatusBar::captureText() const { return m_capture->text(); }

void StatusBar::showNotice(NoticeKind kind, const QString& text) {
    if (text.isEmpty()) {
        clearNotice(kind);
        return;
    }
    m_notices[kind] = text;
    showTopNotice();
}

void StatusBar::clearNotice(NoticeKind kind) {
    if (m_notices.erase(kind) > 0) showTopNotice();
}

QString StatusBar::noticeText() const { return m_notices.empty() ? QString() : m_notices.begin()->second; }

void StatusBar::showTopNotice() {
    const QString text = noticeText();
    if (text == m_notice->text()) return;
    m_notice->setText(text);
    m_notice->setToolTip(text);
    emit noticeChanged(text);
}

// The clock shows minutes (seconds where the locale's short time has them) and wakes the
// window when what it shows changes, not every second; at least every 15 s all the same, as a
// timer keeps no step with the wall clock across a suspend or a clock set anew.
void StatusBar::updateClock() {
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    m_date->setText(locale.toString(now.date(), QLocale::ShortFormat));
    m_time->setText(locale.toString(now.time(), QLocale::ShortFormat));
    const bool seconds = locale.timeFormat(QLocale::ShortFormat).contains(QLatin1Char('s'));
    const int intoShown = now.time().msec() + (seconds ? 0 : 1000 * now.time().second());
    constexpr int kLate = 20;  // ms after the change, so the new minute is there to read
    m_clock->start(std::min((seconds ? 1000 : 60000) - intoShown + kLate, 15000));
}
