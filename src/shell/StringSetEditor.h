// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The string set editor: the sets listed, built-in ones to copy from, the player's own to
// change, rename or remove. A change that is refused says why beside the fields and leaves the
// sets as they were.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class StringMode;

class StringSetEditor : public QDialog {
    Q_OBJECT

public:
    StringSetEditor(StringMode& mode, QWidget* parent = nullptr);

    // The reason the last change was refused; "" after one was made.
    QString problem() const;

private:
    void fillList(const QString& select);
    void showSelected();
    void save();
    void remove();
    void startNew();
    QString selectedName() const;
    bool selectedIsOwn() const;
    void report(const QString& error);

    StringMode& m_mode;
    QListWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_notes = nullptr;
    QLabel* m_problem = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_remove = nullptr;
};
