// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The main window's status bar: the capture panel ("OFF", "ON", the block count), the notice
// the window has for the user, and the date and time, kept current once a second.
//
// Notices come by kind, each with its text, and each is taken back by its kind once what it
// says is over (a device back, sound coming again): the bar shows the most important notice
// still standing, so a lesser one that comes later never hides it, and a notice's wording,
// which is translated, never decides anything.

#include <QStatusBar>

#include <map>

class QLabel;
class QTimer;

// From the most important down.
enum class NoticeKind {
    SettingsNotSaved,   // the settings file cannot be written
    CaptureStopped,     // capture could not start or stopped by itself
    SoundStalled,       // sound stopped coming while capture runs
    NoDevice,           // no sound input, or still looking for one
    DeviceChanged,      // the chosen device went away, or came back
    ReferenceTone,      // the reference tone cannot play
    Speech,             // spoken readings cannot be spoken
    Temperament,        // the stored temperament cannot be used
    Settings,           // a stored value was read in another way than written, and the like
};

class StatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit StatusBar(QWidget* parent = nullptr);

    // The capture state in words ("OFF", "ON"), which is also what assistive technology reads.
    void setCaptureText(const QString& text);
    // The blocks received, shown in the capture panel while capture runs. A screen reader is
    // not told of each: ten changes a second would drown everything else it has to say.
    void showBlockCount(int count);
    QString captureText() const;

    // Puts up (or replaces) the notice of `kind`; an empty text takes it back.
    void showNotice(NoticeKind kind, const QString& text);
    void clearNotice(NoticeKind kind);
    bool hasNotice(NoticeKind kind) const { return m_notices.contains(kind); }
    // The notice shown: the most important one standing ("" when none).
    QString noticeText() const;

signals:
    // The notice shown changed (its text is also the capture label's tooltip).
    void noticeChanged(const QString& text);

private:
    void showTopNotice();
    void updateClock();
    void setPanelText(const QString& text);
    void fitCapturePanel();

    QLabel* m_capture = nullptr;
    QLabel* m_notice = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_time = nullptr;
    QTimer* m_clock = nullptr;
    std::map<NoticeKind, QString> m_notices;
};
