// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/ReadingReadout.h"

#include "shell/ReadingPhrases.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

// A text to read, not a pane: screen readers read a focused label's name as it changes.
QAccessibleInterface* readoutAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("ReadingReadout") && object != nullptr && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    return nullptr;
}

}  // namespace

ReadingReadout::ReadingReadout(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(readoutAccessible);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleDescription(tr("The note played and how far it is from in tune"));
    setAccessibleName(tr("Reading: %1").arg(ReadingPhrases::shown({})));
}

void ReadingReadout::showReading(const sonorel::display::ShownReading& reading) {
    // The words are made only for what they could differ by: not for every hop of one note or
    // of silence.
    if (m_worded && ReadingPhrases::shownSame(reading, m_worded.value())) return;
    m_worded = reading;
    const QString words = tr("Reading: %1").arg(ReadingPhrases::shown(reading));
    if (words == accessibleName()) return;
    setAccessibleName(words);
    ++m_changes;
}

void ReadingReadout::paintEvent(QPaintEvent*) {
    if (!hasFocus()) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(1, 1, -1, -1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void ReadingReadout::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void ReadingReadout::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
