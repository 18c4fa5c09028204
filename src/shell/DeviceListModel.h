// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The sound devices and inputs the main window offers, keyed by the recorder's ids (the sound
// server's source and port names), never by a position in a list that may have changed since.
//
// Usage: update() with every list the recorder reports; choose() and chooseInput() with the
// user's picks. The device shown is the user's choice while it is listed. When it goes away
// (or before any choice) the default device stands in, or the last one when the default is not
// listed, and the choice is kept: when a device with its
// id comes back (the same USB microphone plugged in again) it is shown again. The inputs are
// those of the device shown; the input chosen is kept while that device lists it, otherwise the
// input the device uses now.

#include <QList>
#include <QString>

#include "capture/AudioRecorder.h"

class DeviceListModel {
public:
    struct Entry {
        QString id;
        QString name;
    };
    // What an update did to the user's choice, for the status bar.
    enum class Change { None, Vanished, Returned };

    Change update(const QList<RecorderDevice>& devices, const QString& defaultId);
    void choose(const QString& deviceId);
    void chooseInput(const QString& inputId);

    const QList<Entry>& devices() const { return m_devices; }
    // Position and id of the device shown (-1 and "" when the list is empty).
    int devicePosition() const { return m_devicePosition; }
    QString deviceId() const { return m_devicePosition < 0 ? QString() : m_devices[m_devicePosition].id; }
    QList<Entry> inputs() const;
    int inputPosition() const;
    QString inputId() const;
    // The user's choice by name, as it was last listed (it may be gone).
    QString chosenName() const { return m_chosenName; }
    bool hasChoice() const { return !m_chosen.isEmpty(); }
    bool chosenIsShown() const { return !m_chosen.isEmpty() && deviceId() == m_chosen; }

private:
    void show();

    QList<RecorderDevice> m_listed;
    QList<Entry> m_devices;
    QString m_defaultId;
    QString m_chosen;       // the user's choice ("" before any)
    QString m_chosenName;
    QString m_chosenInput;  // "" for the input the device uses now
    int m_devicePosition = -1;
};
