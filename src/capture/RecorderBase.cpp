// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "capture/RecorderBase.h"

#include <QMetaObject>
#include <algorithm>

// A format the recorder does not accept leaves the previous one whole, so rate and channels change
// together or not at all.
void RecorderBase::setFormat(std::int32_t sampleRate, std::int32_t channels) {
    if (!acceptsFormat(sampleRate, channels)) return;
    m_sampleRate = sampleRate;
    m_channels = channels;
}

std::int32_t RecorderBase::samplesIn(std::int32_t milliseconds) const {
    // Rounds to the nearest sample, and the 64-bit product keeps large rates times long spans from
    // overflowing: at 44100 Hz, 3 ms gives (132300 + 500) / 1000 = 132.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(m_sampleRate) * milliseconds + 500) / 1000);
}

void RecorderBase::setBlockLength(std::int32_t length) {
    // Lengths below one sample are ignored.
    if (length >= 1) m_blockLength = length;
}

void RecorderBase::setLevelInterval(std::int32_t milliseconds) {
    // Zero is accepted and only negative intervals are ignored.
    if (milliseconds >= 0) m_levelInterval = milliseconds;
}

void RecorderBase::failLater(const QString& reason) {
    // The session is taken now and compared when the queued call runs, so a stop or start that
    // bumps it in between silences this failure.
    const std::uint64_t session = m_session;
    QMetaObject::invokeMethod(
        this,
        [this, session, reason] {
            if (session != m_session || !m_starting) return;
            m_starting = false;
            emit failed(reason);
        },
        Qt::QueuedConnection);
}

void RecorderBase::setDeviceList(QList<RecorderDevice> devices, QString defaultId, QString error) {
    // The first list counts as a change even when it is empty, so the first report always raises
    // devicesChanged.
    const bool changed = !m_listed || devices != m_devices || defaultId != m_defaultId || error != m_devicesError;
    m_listed = true;
    m_devices = std::move(devices);
    m_defaultId = std::move(defaultId);
    m_devicesError = std::move(error);
    // Keeps the name of the current device, so deviceName() still answers after that device leaves
    // the list.
    if (const RecorderDevice* device = currentDevice()) m_lastDeviceName = device->name;
    if (changed) emit devicesChanged();
}

const RecorderDevice* RecorderBase::currentDevice() const {
    const QString id = m_deviceId.value_or(m_defaultId);
    const auto found = std::find_if(m_devices.begin(), m_devices.end(), [&](const RecorderDevice& d) { return d.id == id; });
    if (found != m_devices.end()) return &*found;
    // Before any choice, with no default named: the first device.
    if (!m_deviceId && m_defaultId.isEmpty() && !m_devices.isEmpty()) return &m_devices.front();
    return nullptr;
}

QString RecorderBase::deviceId() const {
    const RecorderDevice* device = currentDevice();
    return device != nullptr ? device->id : QString();
}

void RecorderBase::chooseDevice(const QString& id) {
    // Compares the resolved ids: explicitly choosing the device that is already the default pins
    // the choice but calls no hook.
    const QString before = deviceId();
    m_deviceId = id;
    if (const RecorderDevice* device = currentDevice()) m_lastDeviceName = device->name;
    if (deviceId() == before) return;
    // Input ids belong to one device, so a new device starts from the input it uses now.
    m_inputId.reset();
    deviceChosen();
}

namespace {

const RecorderInput* findInput(const RecorderDevice* device, const QString& id) {
    if (device == nullptr) return nullptr;
    const auto found = std::find_if(device->inputs.begin(), device->inputs.end(),
                                    [&](const RecorderInput& input) { return input.id == id; });
    return found != device->inputs.end() ? &*found : nullptr;
}

}  // namespace

QString RecorderBase::inputId() const {
    const RecorderDevice* device = currentDevice();
    // An explicit input choice wins over the device's active input, and an id no longer among the
    // device's inputs yields an empty string.
    const RecorderInput* input = device != nullptr ? findInput(device, m_inputId.value_or(device->activeInput)) : nullptr;
    return input != nullptr ? input->id : QString();
}

QString RecorderBase::inputName() const {
    const RecorderDevice* device = currentDevice();
    const RecorderInput* input = findInput(device, inputId());
    return input != nullptr ? input->name : QString();
}

void RecorderBase::chooseInput(const QString& id) {
    const RecorderDevice* device = currentDevice();
    // An unknown id, or no current device, is ignored, so m_inputId only ever holds an id the
    // device listed when it was chosen.
    if (findInput(device, id) == nullptr) return;
    m_inputId = id;
    inputSelected(*device, id);
}
