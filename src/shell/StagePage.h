// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The stage view's page (Tuner > Stage view): the note and cents as large as the window, with
// the needle's scale beneath, or a strobe while the strobe is chosen. It takes whatever room the
// form's page leaves: the window's size is the form's.

#include <QWidget>

class StageView;
class StrobeView;

class StagePage : public QWidget {
    Q_OBJECT

public:
    explicit StagePage(QWidget* parent = nullptr);

    StageView* view() const { return m_stage; }
    StrobeView* strobe() const { return m_strobe; }
    void setStrobeShown(bool shown);

private:
    StageView* m_stage = nullptr;
    StrobeView* m_strobe = nullptr;
};
