// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The string panel, shown in string mode where the keyboard stands: the set chosen, a button
// that opens the set editor, and the row of the set's strings (a click locks onto a string).

#include <QWidget>

class QComboBox;
class QPushButton;
class StringMode;
class StringRowView;

class StringPanel : public QWidget {
    Q_OBJECT

public:
    StringPanel(StringMode& mode, QWidget* parent = nullptr);

    StringRowView* row() const { return m_row; }
    QComboBox* setCombo() const { return m_sets; }
    void setDark(bool dark);

signals:
    void editRequested();
    void stringClicked(int index);

private:
    void fillSets();
    void showMode();

    StringMode& m_mode;
    QComboBox* m_sets = nullptr;
    QPushButton* m_edit = nullptr;
    StringRowView* m_row = nullptr;
};
