// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/StatusBar.h"

#include "display/DisplayStyle.h"
#include "settings/Conversions.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QTime>
#include <QTimer>

namespace {

QLabel* panel(QStatusBar* bar, const char* name, const QString& text) {
    auto* label = new QLabel(text, bar);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setContentsMargins(3, 0, 3, 0);
    return label;
}

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("statusBar");
    setFixedHeight(sonorel::twipsToPixels(270) + 2);
    m_capture = panel(this, "capturePanel", tr("Status"));
    m_capture->setMinimumWidth(60);
    m_notice = panel(this, "noticePanel", QString());
    m_notice->setFrameStyle(QFrame::NoFrame);
    // A long message must not widen the window: it is cut and shown whole in its tooltip.
    m_notice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette red = m_notice->palette();
    red.setColor(QPalette::WindowText, sonorel::display::kAlertRed);
    m_notice->setPalette(red);
    m_date = panel(this, "datePanel", QString());
    m_time = panel(this, "timePanel", QString());
    addWidget(m_capture);
    addWidget(m_notice, 1);
    addPermanentWidget(m_date);
    addPermanentWidget(m_time);

    m_clock = new QTimer(this);
    connect(m_clock, &QTimer::timeout, this, &StatusBar::updateClock);
    m_clock->start(1000);
    updateClock();
}

void StatusBar::setCaptureText(const QString& text) {
    m_capture->setText(text);
    m_capture->setAccessibleName(tr("Capture: %1").arg(text));
}

// With an accessible name of its own, the label's new text raises no name change.
void StatusBar::showBlockCount(int count) { m_capture->setText(QString::number(count)); }
QString StatusBar::captureText() const { return m_capture->text(); }

void StatusBar::showNotice(NoticeKind kind, const QString& text) {
    if (text.isEmpty()) {
        clearNotice(kind);
        return;
    }
    m_notices[kind] = text;
    showTopNotice();
}

void StatusBar::clearNotice(NoticeKind kind) {
    if (m_notices.erase(kind) > 0) showTopNotice();
}

QString StatusBar::noticeText() const { return m_notices.empty() ? QString() : m_notices.begin()->second; }

void StatusBar::showTopNotice() {
    const QString text = noticeText();
    if (text == m_notice->text()) return;
    m_notice->setText(text);
    m_notice->setToolTip(text);
    emit noticeChanged(text);
}

void StatusBar::updateClock() {
    const QLocale locale;
    m_date->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    m_time->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
}
