#include "capture/FileRecorder.h"

#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <limits>

#include "analysis/SoundFile.h"
#include "capture/Levels.h"

namespace {

// The pace timer only wakes us; how many blocks are due is read from the clock, so a late
// tick delivers the blocks it owes and the pace does not drift.
constexpr int kPaceTickMs = 5;

}  // namespace

FileRecorder::FileRecorder(const QString& path, QObject* parent) : RecorderBase(parent), m_path(path) {
    const QString name = QFileInfo(m_path).fileName();
    setDeviceList({RecorderDevice{m_path, name, {RecorderInput{m_path, QStringLiteral("File")}}, m_path}}, m_path, {});
    m_paceTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_paceTimer, &QTimer::timeout, this, &FileRecorder::onPaceTick);
    connect(&m_levelTimer, &QTimer::timeout, this, &FileRecorder::reportLevels);
}

FileRecorder::~FileRecorder() = default;

bool FileRecorder::acceptsFormat(std::int32_t sampleRate, std::int32_t channels) const {
    return sampleRate >= 1 && channels >= 1;
}

void FileRecorder::StartRecord() {
    if (m_recording || m_starting) return;
    ++m_session;
    m_starting = true;
    if (DeviceUsable() == 0) {
        failLater(QStringLiteral("No usable sound device is selected"));
        return;
    }
    if (m_sampleRate != 44100 || m_channels != 1) {
        failLater(QStringLiteral("A sound file is played as 44100 Hz mono only"));
        return;
    }
    auto reader = std::make_unique<sonorel::SoundFileReader>(m_path.toStdString());
    if (!reader->isOpen()) {
        failLater(QStringLiteral("Cannot read \"%1\" (%2)").arg(m_path, QString::fromStdString(reader->error())));
        return;
    }
    m_reader = std::move(reader);
    m_starting = false;
    m_recording = true;
    m_blocksDelivered = 0;
    m_samplesDelivered = 0;
    m_peak = 0;
    m_lastBlock.clear();
    const std::uint64_t session = m_session;
    QMetaObject::invokeMethod(
        this,
        [this, session] {
            if (session == m_session && m_recording) emit started();
        },
        Qt::QueuedConnection);
    if (m_realTime) {
        m_clock.start();
        m_paceTimer.start(kPaceTickMs);
        if (m_timerInterval > 0) m_levelTimer.start(m_timerInterval);
    } else {
        postNext();
    }
}

void FileRecorder::stop() {
    m_recording = false;
    m_starting = false;
    ++m_session;
    m_paceTimer.stop();
    m_levelTimer.stop();
    m_reader.reset();
}

void FileRecorder::StopRecord() {
    if (m_recording || m_starting) stop();
}

bool FileRecorder::deliverOne() {
    SampleBlock block = m_reader->read(static_cast<std::size_t>(m_blockLength));
    if (block.size() < static_cast<std::size_t>(m_blockLength)) {
        const std::string error = m_reader->error();
        stop();
        if (error.empty())
            emit finished();
        else
            emit failed(QStringLiteral("Reading \"%1\" failed (%2)").arg(m_path, QString::fromStdString(error)));
        return false;
    }
    m_peak = std::max(m_peak, sonorel::capture::blockPeak(block));
    m_samplesDelivered += m_blockLength;
    m_lastBlock = std::move(block);
    emit EndArrayRecord(++m_blocksDelivered);
    return true;
}

void FileRecorder::postNext() {
    const std::uint64_t session = m_session;
    QMetaObject::invokeMethod(
        this,
        [this, session] {
            if (session != m_session || !m_recording) return;
            // A handler may have stopped (or restarted) us; only our own run goes on.
            if (deliverOne() && session == m_session && m_recording) postNext();
        },
        Qt::QueuedConnection);
}

void FileRecorder::onPaceTick() {
    const std::uint64_t session = m_session;
    const std::int64_t due = m_clock.elapsed() * m_sampleRate / 1000 / m_blockLength;
    while (session == m_session && m_recording && m_blocksDelivered < due) {
        if (!deliverOne()) return;
    }
}

void FileRecorder::reportLevels() {
    if (!m_recording) return;
    const std::int32_t level = sonorel::capture::levelFromPeak(m_peak);
    m_peak = 0;
    const auto samples = static_cast<std::int32_t>(std::min<std::int64_t>(m_samplesDelivered, std::numeric_limits<std::int32_t>::max()));
    emit Timer(samples, level, level);
}
