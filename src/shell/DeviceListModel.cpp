// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/DeviceListModel.h"

namespace {

// Returns the index of the first entry whose id matches, or -1 when none does; the device list and
// each device's input list are both searched this way.
int positionOf(const QList<DeviceListModel::Entry>& entries, const QString& id) {
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].id == id) return i;
    return -1;
}

}  // namespace

// The return value compares whether the choice was shown before and after the new list: a chosen
// device that was listed and is now missing gives Vanished, one that comes back gives Returned,
// and no choice gives None.
DeviceListModel::Change DeviceListModel::update(const QList<RecorderDevice>& devices, const QString& defaultId) {
    const bool wasShown = chosenIsShown();
    // The full devices are kept at the same positions as m_devices, so m_devicePosition indexes
    // both lists and inputs() can reach the shown device's inputs.
    m_listed = devices;
    m_defaultId = defaultId;
    m_devices.clear();
    for (const RecorderDevice& device : devices) m_devices.append({device.id, device.name});
    show();
    if (m_chosen.isEmpty() || wasShown == chosenIsShown()) return Change::None;
    return wasShown ? Change::Vanished : Change::Returned;
}

void DeviceListModel::choose(const QString& deviceId) {
    // Picking a different device drops the input pick, so inputPosition() falls back to the active
    // input of the new device.
    if (deviceId != m_chosen) m_chosenInput.clear();
    m_chosen = deviceId;
    show();
}

void DeviceListModel::chooseInput(const QString& inputId) { m_chosenInput = inputId; }

void DeviceListModel::show() {
    m_devicePosition = positionOf(m_devices, m_chosen);
    if (m_devicePosition >= 0) {
        // m_chosenName changes only while the choice is listed, so it keeps the last listed name
        // after the device goes away.
        m_chosenName = m_devices[m_devicePosition].name;
        return;
    }
    // The system's default stands in; when the server names none that is listed, the last entry.
    m_devicePosition = positionOf(m_devices, m_defaultId);
    // An empty list leaves -1 here, which makes deviceId() empty and inputs() empty.
    if (m_devicePosition < 0) m_devicePosition = static_cast<int>(m_devices.size()) - 1;
}

QList<DeviceListModel::Entry> DeviceListModel::inputs() const {
    QList<Entry> entries;
    if (m_devicePosition < 0) return entries;
    for (const RecorderInput& input : m_listed[m_devicePosition].inputs) entries.append({input.id, input.name});
    return entries;
}

int DeviceListModel::inputPosition() const {
    if (m_devicePosition < 0) return -1;
    const QList<Entry> entries = inputs();
    // The input shown is the user's pick if this device lists it, otherwise the device's active
    // input, otherwise the first input, or -1 when there are none.
    const int chosen = positionOf(entries, m_chosenInput);
    if (chosen >= 0) return chosen;
    const int active = positionOf(entries, m_listed[m_devicePosition].activeInput);
    return active >= 0 ? active : (entries.isEmpty() ? -1 : 0);
}

QString DeviceListModel::inputId() const {
    const int position = inputPosition();
    return position < 0 ? QString() : inputs()[position].id;
}
