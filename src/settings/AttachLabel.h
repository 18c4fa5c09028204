// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// A caption and its control, joined as a screen reader needs them: the caption becomes the
// control's buddy (its access key moves the focus there) and the control is named after it,
// without the access key's '&', a leading '*' or the trailing ':' ("*Transpose:" names the box
// "Transpose"). A drop-down otherwise takes its current item for its name.

#include <QLabel>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

inline QString captionName(QString caption) {
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    caption = caption.trimmed();
    while (caption.startsWith(QLatin1Char('*'))) caption.remove(0, 1);
    while (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
    return caption.trimmed();
}

inline void attachLabel(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    control->setAccessibleName(captionName(label->text()));
}
