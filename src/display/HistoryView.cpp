// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/HistoryView.h"

#include "analysis/NoteNaming.h"
#include "analysis/SoundFormat.h"
#include "display/DisplayStyle.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeySequence>
#include <QImageWriter>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

using namespace sonorel::display;

namespace {

// Length of one block in seconds, so m_seconds / kBlockSeconds is the number of points a full
// window holds.
constexpr double kBlockSeconds = 1.0 / sonorel::kBlocksPerSecond;
// Translucent green (alpha 38 of 255), so the grid lines drawn after it still show through.
const QColor kBandFill(0, 150, 70, 38);
const QColor kGrid(214, 214, 208);
const QColor kLine(70, 70, 76);

// Time and cents with "." as the decimal point, whatever the locale: CSV is read by programs.
QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// At +-10 the lines fall every 5 cents (-10, -5, 0, 5, 10); at the wider ranges they fall every 10
// cents, counted up from -range.
double gridStep(double range) { return range <= 10.0 ? 5.0 : 10.0; }

// 10 s or less gives a line every second, up to 30 s every 5 s, and 60 s every 10 s.
double timeStep(int seconds) { return seconds <= 10 ? 1.0 : (seconds <= 30 ? 5.0 : 10.0); }

}  // namespace

HistoryView::HistoryView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Pitch history"));
    // render fills its whole area with the face colour, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // It takes the focus, so the menu key and Shift+F10 open its menu.
    setFocusPolicy(Qt::StrongFocus);
    buildMenu();
}

void HistoryView::buildMenu() {
    // The menu is a child of this widget; its actions keep object names so they can be found by
    // name.
    m_menu = new QMenu(this);
    QAction* copy = m_menu->addAction(tr("&Copy Image"), this, [this] { copyImage(); });
    copy->setObjectName("historyCopyImage");
    copy->setShortcut(QKeySequence::Copy);
    QAction* png = m_menu->addAction(tr("Save as &PNG..."), this, [this] { askSavePng(); });
    png->setObjectName("historySavePng");
    png->setShortcut(QKeySequence::Save);
    QAction* csv = m_menu->addAction(tr("Save as C&SV..."), this, [this] { askSaveCsv(); });
    csv->setObjectName("historySaveCsv");
    csv->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // Only the three export actions; the length submenu is reached through m_lengthMenu.
    m_exports = {copy, png, csv};
    m_menu->addSeparator();
    QMenu* length = m_menu->addMenu(tr("&Length"));
    m_lengthMenu = length;
    length->menuAction()->setObjectName("historyLength");
    // A QActionGroup is exclusive by default, so only one length shows a check mark.
    auto* group = new QActionGroup(length);
    for (const int s : {5, 10, 20, 30, 60}) {
        QAction* a = length->addAction(tr("%1 s").arg(s));
        a->setObjectName(QStringLiteral("historyLength%1").arg(s));
        a->setCheckable(true);
        a->setData(s);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, s] { setSeconds(s); });
    }
    // The checks are set each time the submenu opens, so a length set through setSeconds or the
    // property is shown right too.
    connect(length, &QMenu::aboutToShow, this, [this, group] {
        for (QAction* a : group->actions()) a->setChecked(a->data().toInt() == m_seconds);
    });
}

void HistoryView::setDark(bool dark) {
    if (dark == m_dark) return;
    m_dark = dark;
    update();
}

void HistoryView::showReading(const ShownReading& reading) {
    m_reading = reading;
    // Only a live reading with a finite, positive frequency adds a pitched point; any other adds a
    // gap point at the same time, breaking the line there.
    const bool pitch = reading.live() && reading.frequency > 0.0 && std::isfinite(reading.frequency);
    addPoint(pitch ? HistoryPoint{reading.time, reading.frequency, reading.writtenNote, reading.cents}
                   : HistoryPoint{reading.time, 0.0, -1, 0.0});
}

void HistoryView::addPoint(const HistoryPoint& point) {
    // A new point at the same time as the newest kept one replaces it; the size test makes sure a
    // kept point exists.
    if (m_points.size() > m_firstKept && m_points.back().time == point.time) m_points.pop_back();
    m_points.push_back(point);
    const double time = point.time;
    while (m_firstKept < m_points.size() && m_points[m_firstKept].time < time - kHistorySecondsMax - 1e-9) ++m_firstKept;
    // The dead prefix is erased only once it outnumbers the kept points, so the cost of moving
    // kept points is spread over many calls. For example, with 1200 points and m_firstKept
    // reaching 601, the first 601 are erased and the index goes back to 0.
    if (m_firstKept > m_points.size() / 2) {
        m_points.erase(m_points.begin(), m_points.begin() + static_cast<std::ptrdiff_t>(m_firstKept));
        m_firstKept = 0;
    }
    update();
}

void HistoryView::clear() {
    m_points.clear();
    m_firstKept = 0;
    update();
}

void HistoryView::setSeconds(int seconds) {
    seconds = clampHistorySeconds(seconds);
    if (seconds == m_seconds) return;
    m_seconds = seconds;
    update();
    emit secondsChanged(seconds);
}

// The clock is the newest point's time, not the wall clock, so the plot stands still while no
// readings come; with no points it is 0.
double HistoryView::now() const { return points().empty() ? 0.0 : points().back().time; }

// The left margin fits the widest cents label, "−50", plus 10 px; top and bottom each fit one text
// line plus 8 px for the note names and time labels.
QRectF HistoryView::plotRect(const QRectF& area) const {
    const QFontMetricsF fm(font());
    const double left = fm.horizontalAdvance(QStringLiteral("\u221250")) + 10.0;
    const double top = fm.height() + 8.0;
    const double bottom = fm.height() + 8.0;
    return area.adjusted(left, top, -10.0, -bottom);
}

// The same call render makes, so callers see exactly the points and labels drawn in `area`.
HistoryPlot HistoryView::layout(const QRectF& area) const {
    return layoutHistory(points(), now(), m_seconds, toBox(plotRect(area)));
}

void HistoryView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter, rect());
}

// Draws into any painter and rectangle, so paintEvent and image() share it; the painter's state is
// saved and restored around the whole drawing.
void HistoryView::render(QPainter& painter, const QRectF& area) const {
    const DisplayColours& pal = displayColours(m_dark);
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(area, pal.face);
    const QRectF plot = plotRect(area);
    const Box box = toBox(plot);
    const HistoryPlot laid = layoutHistory(points(), now(), m_seconds, box);
    const double range = laid.centsRange;
    const QFontMetricsF fm(painter.font());

    // The in-tune band, then the cents grid with its scale on the left.
    const double bandTop = historyY(kInTuneCents, range, box);
    const double bandBottom = historyY(-kInTuneCents, range, box);
    painter.fillRect(QRectF(plot.left(), bandTop, plot.width(), bandBottom - bandTop), kBandFill);
    const double step = gridStep(range);
    // The tolerance lets the loop reach +range despite rounding in the repeated additions.
    for (double c = -range; c <= range + 1e-9; c += step) {
        const double y = historyY(c, range, box);
        // The zero line is drawn heavier and greener than the rest of the grid.
        painter.setPen(QPen(c == 0.0 ? QColor(150, 190, 160) : kGrid, c == 0.0 ? 1.5 : 1.0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(pal.dimInk.darker(130));
        const QString label = c > 0 ? QStringLiteral("+%1").arg(c) : (c < 0 ? QStringLiteral("\u2212%1").arg(-c) : QStringLiteral("0"));
        painter.drawText(QRectF(area.left(), y - fm.height() / 2, plot.left() - area.left() - 5.0, fm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    // Time: a line every second (or 5 or 10 for longer lengths), "now" at the right edge.
    const double tStep = timeStep(m_seconds);
    // t counts seconds back from the right edge. For example, at 10 s and a plot 500 wide, t = 1
    // sits 50 px left of the right edge.
    for (double t = 0.0; t <= m_seconds + 1e-9; t += tStep) {
        const double x = plot.right() - plot.width() * t / m_seconds;
        painter.setPen(kGrid);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(pal.dimInk.darker(130));
        const QString label = t == 0.0 ? tr("now") : tr("\u2212%1 s").arg(t);
        const double w = fm.horizontalAdvance(label) + 2.0;
        // Each time label is centred on its line but clamped inside the area, so "now" at the
        // right edge and the oldest label at the left are not cut off.
        const double left = std::clamp(x - w / 2.0, area.left() + 1.0, area.right() - w - 1.0);
        painter.drawText(QRectF(left, plot.bottom() + 3.0, w, fm.height()), Qt::AlignHCenter | Qt::AlignTop, label);
    }
    painter.setPen(QPen(pal.faceBorder, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    painter.save();
    // The extra 4 px keeps whole dots that sit on the plot's edges (clamped cents) while stopping
    // them from spilling into the scales.
    painter.setClipRect(plot.adjusted(-4, -4, 4, 4), Qt::IntersectClip);
    for (const auto& run : laid.runs) {
        // A run of one point has no line, only its dot.
        if (run.size() > 1) {
            QPainterPath path(QPointF(run.front().x, run.front().y));
            for (std::size_t i = 1; i < run.size(); ++i) path.lineTo(run[i].x, run[i].y);
            painter.setPen(QPen(kLine, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
        painter.setPen(Qt::NoPen);
        // The dot radius is 35% of the spacing between blocks across the plot, kept between 1.6
        // and 3.2 px.
        const double dot = std::clamp(plot.width() / (m_seconds / kBlockSeconds) * 0.35, 1.6, 3.2);
        for (const PlotPoint& p : run) {
            painter.setBrush(p.inTune ? pal.inTune : pal.outOfTune);
            painter.drawEllipse(QPointF(p.x, p.y), dot, dot);
        }
    }
    painter.restore();

    // Note names where the note changes, above their first point, never over each other.
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    const QFontMetricsF bm(bold);
    // Right edge of the last drawn name plus a 6 px gap; a name that would start before it is
    // skipped rather than moved.
    double freeFrom = -1e9;
    for (const NoteLabel& label : laid.labels) {
        const QString text = withSharpSign(QString::fromStdString(sonorel::noteName(label.note, m_reading.spelling)));
        const double w = bm.horizontalAdvance(text);
        // Centred on the run's first point but clamped so the name stays within the plot's width.
        double x = std::clamp(label.x - w / 2.0, plot.left(), plot.right() - w);
        if (x < freeFrom) continue;
        // Above both the point and the plot's top, but never above the area's top plus 2.
        const double y = std::max(area.top() + 2.0, std::min(label.y, plot.top()) - bm.height() - 4.0);
        painter.setPen(pal.ink);
        painter.drawText(QRectF(x, y, w + 1.0, bm.height()), Qt::AlignLeft | Qt::AlignTop, text);
        freeFrom = x + w + 6.0;
    }
    // No run means no pitched point in the window, so a notice takes the line's place.
    if (laid.runs.empty()) {
        painter.setFont(font());
        painter.setPen(pal.dimInk);
        painter.drawText(plot, Qt::AlignCenter, tr("No note in the last %1 s").arg(m_seconds));
    }
    painter.restore();
}

QImage HistoryView::image() const {
    const qreal ratio = devicePixelRatioF();
    // Allocated at the device pixel ratio so the copy is as sharp as the screen; render fills the
    // whole area, so no pixel stays uninitialised.
    QImage out((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(ratio);
    QPainter painter(&out);
    // A painter on an image starts with a default font, so the widget's font is set to match what
    // the screen shows.
    painter.setFont(font());
    render(painter, QRectF(QPointF(0, 0), QSizeF(size())));
    return out;
}

bool HistoryView::saveCsv(const QString& path, QString* error) const {
    // Only pitched points within the shown window are written; time counts from the first such
    // point, cents carry a "+" when not negative.
    QString text = QStringLiteral("time,frequency,note,cents\n");
    const double from = now() - m_seconds;
    // -1 marks that no point has been written yet; times are never negative, so the first point
    // sets it.
    double first = -1.0;
    for (const HistoryPoint& p : points()) {
        if (p.time < from - 1e-9 || !(p.frequency > 0.0)) continue;
        if (first < 0.0) first = p.time;
        text += QStringLiteral("%1,%2,%3,%4\n")
                    .arg(fixed(p.time - first, 1), fixed(p.frequency, 4), QString::fromStdString(sonorel::noteName(p.writtenNote)),
                         (p.cents >= 0.0 ? QStringLiteral("+") : QString()) + fixed(p.cents, 2));
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        if (error != nullptr) *error = tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

bool HistoryView::savePng(const QString& path, QString* error) const {
    QImageWriter writer(path, "png");
    // The image is rendered afresh at the widget's current size.
    if (!writer.write(image())) {
        if (error != nullptr) *error = tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), writer.errorString());
        return false;
    }
    return true;
}

void HistoryView::copyImage() const { QApplication::clipboard()->setImage(image()); }

void HistoryView::contextMenuEvent(QContextMenuEvent* event) { m_menu->popup(event->globalPos()); }

void HistoryView::askSavePng() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save the History as PNG"), QStringLiteral("history.png"),
                                                      tr("PNG images (*.png)"));
    QString error;
    // An empty path means the dialog was cancelled, and nothing is written or reported.
    if (!path.isEmpty() && !savePng(path, &error)) QMessageBox::warning(this, window()->windowTitle(), error);
}

void HistoryView::askSaveCsv() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save the History as CSV"), QStringLiteral("history.csv"),
                                                      tr("CSV files (*.csv)"));
    QString error;
    // Same flow as askSavePng: a write error goes to a warning titled with the window's title.
    if (!path.isEmpty() && !saveCsv(path, &error)) QMessageBox::warning(this, window()->windowTitle(), error);
}
