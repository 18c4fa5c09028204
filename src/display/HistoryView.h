// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Pitch history: the cents of every block against time over the last few seconds (5 to 60, 10
// by default), with the note named where it changes and the in-tune band (+-2 cents) shaded.
// It fills whatever size it is given. Its context menu copies the picture to the clipboard,
// saves it as PNG, saves the points as CSV (time, frequency, note, cents) and sets the length.
//
// Every reading shown adds a point at its time: a live one its note and cents, any other a gap
// in the line. A reading at the time of the last point (the same sound re-read after a new
// reference) takes that point's place. The last kHistorySecondsMax seconds are kept whatever
// the length shown, so a longer length shows what came before at once.

#include <QList>
#include <QWidget>

#include <span>
#include <vector>

#include "display/HistoryGeometry.h"
#include "display/ShownReading.h"

class QAction;
class QMenu;
class QPainter;

class HistoryView : public QWidget, public sonorel::display::ReadingView {
    Q_OBJECT
    Q_PROPERTY(int seconds READ seconds WRITE setSeconds NOTIFY secondsChanged)

public:
    explicit HistoryView(QWidget* parent = nullptr);

    void showReading(const sonorel::display::ShownReading& reading) override;
    const sonorel::display::ShownReading& reading() const override { return m_reading; }
    // The dark look (Tuner > Dark): light on near-black.
    void setDark(bool dark) override;
    bool dark() const { return m_dark; }
    void clear();
    std::span<const sonorel::display::HistoryPoint> points() const {
        return std::span(m_points).subspan(m_firstKept);
    }

    int seconds() const { return m_seconds; }
    void setSeconds(int seconds);  // clamped to kHistorySecondsMin..kHistorySecondsMax

    // The plot area inside `area` (without the scales' margins) and what is drawn in it.
    QRectF plotRect(const QRectF& area) const;
    sonorel::display::HistoryPlot layout(const QRectF& area) const;

    void render(QPainter& painter, const QRectF& area) const;
    QImage image() const;  // the history as shown, at the widget's size and pixel ratio

    // The points shown, one line each after a header: "time,frequency,note,cents", time in
    // seconds from the first point. Return false and set `error` when the file cannot be written.
    bool saveCsv(const QString& path, QString* error) const;
    bool savePng(const QString& path, QString* error) const;
    void copyImage() const;

    // The context menu, as it pops up (also from the keyboard: the menu key or Shift+F10).
    QMenu* contextMenu() { return m_menu; }
    // Its items, for a window's menu bar: copy (Ctrl+C), save as PNG (Ctrl+S) and as CSV
    // (Ctrl+Shift+S); and the length submenu.
    const QList<QAction*>& exportActions() const { return m_exports; }
    QMenu* lengthMenu() const { return m_lengthMenu; }

    QSize sizeHint() const override { return {640, 320}; }
    QSize minimumSizeHint() const override { return {280, 140}; }

signals:
    void secondsChanged(int seconds);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildMenu();
    void askSavePng();
    void askSaveCsv();
    double now() const;

    void addPoint(const sonorel::display::HistoryPoint& point);

    sonorel::display::ShownReading m_reading;
    bool m_dark = false;
    // The points kept are m_points from m_firstKept on: older ones go in bulk, now and then,
    // rather than by moving every point kept each time a point comes.
    std::vector<sonorel::display::HistoryPoint> m_points;
    std::size_t m_firstKept = 0;
    int m_seconds = sonorel::display::kHistorySecondsDefault;
    QMenu* m_menu = nullptr;  // owned through Qt parenting
    QMenu* m_lengthMenu = nullptr;
    QList<QAction*> m_exports;
};
