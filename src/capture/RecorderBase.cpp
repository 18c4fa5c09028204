#include "capture/RecorderBase.h"

#include <QMetaObject>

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
            if (session == m_session && !m_recording) emit failed(reason);
        },
        Qt::QueuedConnection);
}
