// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The About box: title, version from the build, a short description and an OK button that is
// both the default (Enter) and the cancel (Esc) button. Shown modal, owned by the main window.

#include <QDialog>

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* owner);

private:
    void fillLabels();
};
