#include "capture/RecorderBase.h"

#include <QMetaObject>
#include <algorithm>
#include <limits>

namespace {

std::int16_t clampCount(qsizetype n) {
    return static_cast<std::int16_t>(std::clamp<qsizetype>(n, 0, std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

void RecorderBase::SetFormat(std::int32_t sampleRate, std::int32_t channels) {
    if (!acceptsFormat(sampleRate, channels)) return;
    m_sampleRate = sampleRate;
    m_channels = channels;
}

std::int32_t RecorderBase::TimeToLength(std::int32_t milliseconds) const {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(m_sampleRate) * milliseconds + 500) / 1000);
}

void RecorderBase::setBlockLength(std::int32_t length) {
    if (length >= 1) m_blockLength = length;
}

void RecorderBase::setTimerInterval(std::int32_t milliseconds) {
    if (milliseconds >= 0) m_timerInterval = milliseconds;
}

void RecorderBase::failLater(const QString& reason) {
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
    const bool changed = !m_listed || devices != m_devices || defaultId != m_defaultId || error != m_devicesError;
    m_listed = true;
    m_devices = std::move(devices);
    m_defaultId = std::move(defaultId);
    m_devicesError = std::move(error);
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

std::int16_t RecorderBase::DeviceCount() { return clampCount(m_devices.size()); }

std::int16_t RecorderBase::Device() const {
    const RecorderDevice* device = currentDevice();
    return device == nullptr ? std::int16_t(-1) : clampCount(device - m_devices.data());
}

void RecorderBase::setDevice(std::int16_t index) {
    // An index past the list chooses nothing usable (an id no device has).
    setDeviceId(index >= 0 && index < m_devices.size() ? m_devices[index].id : QString());
}

std::int16_t RecorderBase::DeviceUsable() const { return currentDevice() != nullptr ? 1 : 0; }

QString RecorderBase::DeviceName() const {
    const RecorderDevice* device = currentDevice();
    return device != nullptr ? device->name : QString();
}

QString RecorderBase::DeviceId() const {
    const RecorderDevice* device = currentDevice();
    return device != nullptr ? device->id : QString();
}

void RecorderBase::setDeviceId(const QString& id) {
    const QString before = DeviceId();
    m_deviceId = id;
    if (const RecorderDevice* device = currentDevice()) m_lastDeviceName = device->name;
    if (DeviceId() == before) return;
    m_inputId.reset();
    deviceChosen();
}

std::int16_t RecorderBase::LastInput() const {
    const RecorderDevice* device = currentDevice();
    return device == nullptr || device->inputs.isEmpty() ? std::int16_t(0) : clampCount(device->inputs.size() - 1);
}

std::int16_t RecorderBase::Input() const {
    const RecorderDevice* device = currentDevice();
    if (device == nullptr) return 0;
    const QString id = m_inputId.value_or(device->activeInput);
    for (qsizetype i = 0; i < device->inputs.size(); ++i)
        if (device->inputs[i].id == id) return clampCount(i);
    return m_inputId ? std::int16_t(-1) : std::int16_t(0);
}

void RecorderBase::setInput(std::int16_t index) {
    const RecorderDevice* device = currentDevice();
    m_inputId = device != nullptr && index >= 0 && index < device->inputs.size() ? device->inputs[index].id : QString();
}

QString RecorderBase::InputName() const {
    const RecorderDevice* device = currentDevice();
    const std::int16_t input = Input();
    return device != nullptr && input >= 0 && input < device->inputs.size() ? device->inputs[input].name : QString();
}

QString RecorderBase::InputId() const {
    const RecorderDevice* device = currentDevice();
    const std::int16_t input = Input();
    return device != nullptr && input >= 0 && input < device->inputs.size() ? device->inputs[input].id : QString();
}

void RecorderBase::setInputSelected(bool selected) {
    // Releasing an input means nothing to a sound server: a source always has one in use.
    if (!selected) return;
    const RecorderDevice* device = currentDevice();
    const QString input = InputId();
    if (device != nullptr && !input.isEmpty()) inputSelected(*device, input);
}
