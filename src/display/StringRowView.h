// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// A row of an instrument's strings, named in sounding pitch, for string mode: the string being
// played lit, a mark on each string that has been brought in tune, a lock on the string chosen
// by a click or a number key, and, in the strum check, a small meter under every string with
// its own cents (empty where the string could not be told apart). Beneath the row, a line for
// the lit string: "in tune", or which way to turn the peg and how far.

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace sonorel::display {

struct StringCell {
    std::string name;              // "E2"
    bool lit = false;              // the string being played
    bool held = false;             // ...its reading held, greyed, after the sound stopped
    bool marked = false;           // brought in tune
    bool locked = false;           // chosen by a click or a number key
    std::optional<double> cents;   // strum check: the string's own reading; none when not told apart

    bool operator==(const StringCell&) const = default;
};

struct StringRow {
    std::vector<StringCell> cells;
    bool strum = false;            // the strum check: every cell has its meter
    std::string advice;            // the line under the row: "Tune up: 230 cents", "In tune", ""
    bool operator==(const StringRow&) const = default;
};

}  // namespace sonorel::display

class StringRowView : public QWidget {
    Q_OBJECT

public:
    explicit StringRowView(QWidget* parent = nullptr);

    void showRow(const sonorel::display::StringRow& row);
    const sonorel::display::StringRow& row() const { return m_row; }
    void setDark(bool dark);

    // The cell of string `index` when drawn into `area`.
    QRectF cellRect(int index, const QRectF& area) const;
    // The string under `pos` when drawn into `area`, or -1.
    int stringAt(const QPointF& pos, const QRectF& area) const;

    void render(QPainter& painter, const QRectF& area) const;
    QSize sizeHint() const override;

signals:
    // A string was clicked with the left button.
    void stringClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF rowArea(const QRectF& area) const;
    void updateAccessibleText();

    sonorel::display::StringRow m_row;
    bool m_dark = false;
};
