// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The history's own window (Tuner > History): the pitch history with a menu bar that offers,
// with their usual keys, what its context menu offers: copy the picture (Ctrl+C), save it as
// PNG (Ctrl+S) or the points as CSV (Ctrl+Shift+S), the length shown, and Close (Ctrl+W).

#include <QWidget>

class HistoryView;

class HistoryWindow : public QWidget {
    Q_OBJECT

public:
    explicit HistoryWindow(QWidget* parent = nullptr);

    HistoryView* view() const { return m_view; }

private:
    HistoryView* m_view = nullptr;  // owned through Qt parenting
};
