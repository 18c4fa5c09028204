// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The reading for screen readers: a control in the Tab order that lies over the tuning meter
// (or the strobe in its place), draws nothing but the focus frame and lets the mouse through.
// Its accessible name is the reading in words ("Reading: A4, 4 cents flat"), so a screen reader
// reads it when it gets the focus and whenever asked; the name changes only when those words do
// (whole cents, the note, held or not), not with every block.

#include <QWidget>

#include <optional>

#include "display/ShownReading.h"

class ReadingReadout : public QWidget {
    Q_OBJECT

public:
    explicit ReadingReadout(QWidget* parent = nullptr);

    void showReading(const sonorel::display::ShownReading& reading);
    // The words a screen reader reads now.
    QString words() const { return accessibleName(); }
    // How often the words changed (each change is one event to assistive technology).
    int changes() const { return m_changes; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_changes = 0;
    std::optional<sonorel::display::ShownReading> m_worded;  // the reading the words are made of
};
