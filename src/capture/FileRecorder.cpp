// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "capture/FileRecorder.h"

#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <utility>

#include "analysis/SoundFile.h"
#include "capture/CaptureText.h"
#include "capture/Levels.h"

using sonorel::capture::CaptureText;

namespace {

// The pace timer only wakes us; how many blocks are due is read from the clock, so a late
// tick delivers the blocks it owes and the pace does not drift.
constexpr int kPaceTickMs = 5;

}  // namespace

// The file is listed as its own device: the path serves as the device id, the one input's id and
// the active input, so deviceId() is non-empty from the start. A precise timer keeps the 5 ms pace
// ticks from being coarsened.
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

// Bumping m_session before any check means a queued call from an earlier run sees a different
// session and does nothing. The reader is kept only once it opened, so a failed start leaves
// m_reader as it was.
void FileRecorder::start() {
    if (m_recording || m_starting) return;
    ++m_session;
    m_starting = true;
    if (deviceId().isEmpty()) {
        failLater(CaptureText::tr("No usable sound device is selected"));
        return;
    }
    if (m_sampleRate != sonorel::kSampleRate || m_channels != 1) {
        failLater(CaptureText::tr("A sound file is played as %1 Hz mono only").arg(sonorel::kSampleRate));
        return;
    }
    auto reader = std::make_unique<sonorel::SoundFileReader>(m_path.toStdString());
    if (!reader->isOpen()) {
        failLater(CaptureText::tr("Cannot read \"%1\" (%2)").arg(m_path, QString::fromStdString(reader->error())));
        return;
    }
    m_reader = std::move(reader);
    m_starting = false;
    m_recording = true;
    m_blocksDelivered = 0;
    m_peak = 0;
    const std::uint64_t session = m_session;
    // `started` is queued so it comes from the event loop, never inside start(); a stop() before
    // it runs changes the session, and the call then drops it.
    QMetaObject::invokeMethod(
        this,
        [this, session] {
            if (session == m_session && m_recording) emit started();
        },
        Qt::QueuedConnection);
    // The clock starts here, so the first block is due one block duration after start().
    if (m_realTime) {
        m_clock.start();
        m_paceTimer.start(kPaceTickMs);
        if (m_levelInterval > 0) m_levelTimer.start(m_levelInterval);
    } else {
        postNext();
    }
}

// Bumping the session cancels every queued started or postNext call of this run, and releasing the
// reader closes the file.
void FileRecorder::endRun() {
    m_recording = false;
    m_starting = false;
    ++m_session;
    m_paceTimer.stop();
    m_levelTimer.stop();
    m_reader.reset();
}

void FileRecorder::stop() {
    if (m_recording || m_starting) endRun();
}

// A short read marks the end of the file or an error. The error is read before endRun(), because
// endRun() drops the reader. Blocks are numbered from 1.
bool FileRecorder::deliverOne() {
    SampleBlock block = m_reader->read(static_cast<std::size_t>(m_blockLength));
    if (block.size() < static_cast<std::size_t>(m_blockLength)) {
        const std::string error = m_reader->error();
        endRun();
        if (error.empty())
            emit finished();
        else
            emit failed(CaptureText::tr("Reading \"%1\" failed (%2)").arg(m_path, QString::fromStdString(error)));
        return false;
    }
    m_peak = std::max(m_peak, sonorel::capture::blockPeak(block));
    emit blockReady(++m_blocksDelivered, block);
    return true;
}

// Fast mode posts one block at a time, so each block's handlers return before the next is read.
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
    const std::int64_t elapsed = m_elapsedMs ? m_elapsedMs() : m_clock.elapsed();
    // Example: 250 ms elapsed at 44100 Hz with 4410-sample blocks gives 11025 samples, so 2 blocks
    // are due. A late tick delivers every block it owes.
    const std::int64_t due = elapsed * m_sampleRate / 1000 / m_blockLength;
    // A blockReady handler may stop or restart us, so the session is checked again before each
    // block.
    while (session == m_session && m_recording && m_blocksDelivered < due) {
        if (!deliverOne()) return;
    }
}

void FileRecorder::reportLevels() {
    if (!m_recording) return;
    // Exchanging the peak with 0 makes each report cover only the blocks since the last one.
    emit levelReported(sonorel::capture::levelFromPeak(std::exchange(m_peak, 0)));
}
