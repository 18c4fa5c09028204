// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "capture/PulseRecorder.h"

#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>

#include <QEventLoop>
#include <QMetaObject>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "capture/BlockAssembler.h"
#include "capture/CaptureText.h"
#include "capture/Levels.h"
#include "capture/PulseLoop.h"

namespace {

using sonorel::capture::CaptureText;
using sonorel::capture::levelFromPeak;
using sonorel::capture::pulse::errorText;
using sonorel::capture::pulse::InCallback;
using sonorel::capture::pulse::inFromNow;
using sonorel::capture::pulse::kStallBeatUsec;
using sonorel::capture::pulse::LoopLock;

// Small fragments, so a block (a 10 ms hop for the window) is handed on within a few ms of its
// last sample arriving; the wake-ups they cost are a small part of the reading's.
constexpr pa_usec_t kFragmentUsec = 3 * PA_USEC_PER_MSEC;
// A block length of sound queued is counted as one of at least this length: blocks of a hop
// fill the queue over the same time as blocks of 100 ms.
constexpr pa_usec_t kShortestCountedUsec = 100 * PA_USEC_PER_MSEC;

// Only PulseAudio's thread raises a peak; the owner's thread swaps it for 0.
void raisePeak(std::atomic<std::int32_t>& peak, std::int32_t value) {
    std::int32_t current = peak.load(std::memory_order_relaxed);
    while (value > current && !peak.compare_exchange_weak(current, value, std::memory_order_relaxed)) {
    }
}

}  // namespace

// Everything below runs on PulseAudio's thread, or on the owner's with the loop's lock held.
struct PulseRecorder::Connection : sonorel::capture::pulse::Client {
    Connection(PulseRecorder* recorder, std::uint64_t gen) : owner(recorder), generation(gen) {}

    ~Connection() {
        close([this] {
            closeStream();
            if (connectTimer != nullptr) pa_threaded_mainloop_get_api(loop)->time_free(connectTimer);
            connectTimer = nullptr;
        });
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool ready() const { return context != nullptr && pa_context_get_state(context) == PA_CONTEXT_READY; }

    template <class F>
    void post(F&& call) {
        QMetaObject::invokeMethod(owner, std::forward<F>(call), Qt::QueuedConnection);
    }

    void closeStream() {
        if (heartbeat != nullptr) {
            pa_threaded_mainloop_get_api(loop)->time_free(heartbeat);
            heartbeat = nullptr;
        }
        if (stream == nullptr) return;
        capturing = false;
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_read_callback(stream, nullptr, nullptr);
        pa_stream_set_suspended_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }

    void reportFailure(const QString& reason) {
        if (failureReported) return;
        failureReported = true;
        post([recorder = owner, s = session, reason] { recorder->captureFailed(s, reason); });
    }

    // ---- connection ----

    static void contextState(pa_context* c, void* data) {
        auto* self = static_cast<Connection*>(data);
        const InCallback inCallback(self->loop);
        const pa_context_state_t state = pa_context_get_state(c);
        if (state == PA_CONTEXT_READY) {
            if (self->connectTimer != nullptr) {
                pa_threaded_mainloop_get_api(self->loop)->time_free(self->connectTimer);
                self->connectTimer = nullptr;
            }
            pa_context_set_subscribe_callback(c, &Connection::serverEvent, self);
            const auto mask = static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER);
            if (pa_operation* op = pa_context_subscribe(c, mask, nullptr, nullptr)) pa_operation_unref(op);
            self->requestListing();
        } else if (!PA_CONTEXT_IS_GOOD(state)) {
            self->lost(errorText(c));
        }
    }

    static void connectTimedOut(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* data) {
        auto* self = static_cast<Connection*>(data);
        const InCallback inCallback(self->loop);
        api->time_free(event);
        self->connectTimer = nullptr;
        if (!self->ready())
            self->lost(CaptureText::tr("The sound server did not answer within %1 ms").arg(self->connectLimit.count()),
                       Reason::Sentence);
    }

    void lost(const QString& reason, Reason kind = Reason::Words) {
        if (lostReported) return;
        lostReported = true;
        post([recorder = owner, g = generation, reason, kind] { recorder->onConnectionLost(g, reason, kind); });
    }

    // ---- device list ----

    void requestListing() {
        if (listing) {
            relist = true;  // a change during a listing: list again once it is done
            return;
        }
        listing = true;
        relist = false;
        sourcesDone = serverDone = false;
        found.clear();
        defaultName.clear();
        pa_operation* sources = pa_context_get_source_info_list(context, &Connection::sourceInfo, this);
        pa_operation* server = pa_context_get_server_info(context, &Connection::serverInfo, this);
        if (sources != nullptr) pa_operation_unref(sources);
        if (server != nullptr) pa_operation_unref(server);
        if (sources == nullptr || server == nullptr) listing = false;  // the context is failing; it says so itself
    }

    static void sourceInfo(pa_context*, const pa_source_info* info, int eol, void* data) {
        auto* self = static_cast<Connection*>(data);
        const InCallback inCallback(self->loop);
        if (eol != 0 || info == nullptr) {
            self->sourcesDone = true;
            self->finishListing();
            return;
        }
        RecorderDevice device;
        device.id = QString::fromUtf8(info->name);
        device.name = QString::fromUtf8(info->description != nullptr ? info->description : info->name);
        for (std::uint32_t p = 0; p < info->n_ports; ++p) {
            const pa_source_port_info* port = info->ports[p];
            device.inputs.append({QString::fromUtf8(port->name),
                                  QString::fromUtf8(port->description != nullptr ? port->description : port->name)});
        }
        if (device.inputs.isEmpty()) {
            device.inputs.append({device.id, device.name});  // one input, the source itself
            device.activeInput = device.id;
        } else {
            device.activeInput = info->active_port != nullptr ? QString::fromUtf8(info->active_port->name)
                                                              : device.inputs.front().id;
        }
        self->found.emplace_back(info->index, std::move(device));
    }

    static void serverInfo(pa_context*, const pa_server_info* info, void* data) {
        auto* self = static_cast<Connection*>(data);
        const InCallback inCallback(self->loop);
        if (info != nullptr && info->default_source_name != nullptr)
            self->defaultName = info->default_source_name;
        self->serverDone = true;
        self->finishListing();
    }

    void finishListing() {
        if (!sourcesDone || !serverDone) return;
        listing = false;
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        sourceIndexes.clear();
        QList<RecorderDevice> devices;
        for (auto& [index, device] : found) {
            sourceIndexes[device.id.toStdString()] = index;
            devices.append(std::move(device));
        }
        found.clear();
        post([recorder = owner, g = generation, devices = std::move(devices), d = QString::fromStdString(defaultName)]() mutable {
            recorder->onListed(g, std::move(devices), std::move(d));
        });
        if (relist) requestListing();
    }

    // The server moves a stream whose source goes away to another source; a tuner that went on
    // listening to some other microphone would mislead, so losing our source is a failure.
    static void serverEvent(pa_context*, pa_subscription_event_type_t type, std::uint32_t index, void* data) {
        auto* self = static_cast<Connection*>(data);
        const InCallback inCallback(self->loop);
        const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (facility == PA_SUBSCRIPTION_EVENT_SOURCE && kind == PA_SUBSCRIPTION_EVENT_REMOVE &&
            index == self->sourceIndex && self->capturing && self->established)
            self->reportFailure(CaptureText::tr("The sound device \"%1\" went away").arg(QString::fromStdString(self->sourceDescription)));
        if (facility == PA_SUBSCRIPTION_EVENT_SOURCE || facility == PA_SUBSCRIPTION_EVENT_SERVER) self->requestListing();
    }

    // ---- capture ----

    static void streamState(pa_stream* s, void* data) {
        auto* self = static_cast<Connection*>(data);
        const InCallback inCallback(self->loop);
        const pa_stream_state_t state = pa_stream_get_state(s);
        if (state == PA_STREAM_READY && !self->established) {
            self->established = true;
            self->sourceIndex = pa_stream_get_device_index(s);
            self->watch.start(pa_rtclock_now());
            pa_mainloop_api* api = pa_threaded_mainloop_get_api(self->loop);
            const timeval first = inFromNow(kStallBeatUsec);
            self->heartbeat = api->time_new(api, &first, &Connection::beat, self);
            self->post([recorder = self->owner, session = self->session] { recorder->onStreamReady(session); });
            return;
        }
        if (PA_STREAM_IS_GOOD(state) || !self->capturing) return;
        if (!self->established) {
            self->reportFailure(CaptureText::tr("Cannot record from \"%1\" (%2)")
                                    .arg(QString::fromStdString(self->sourceDescription), errorText(self->context)));
        } else if (pa_context_get_state(self->context) == PA_CONTEXT_READY) {
            // A stream fails on its own when its source is unplugged or unloaded; when the
            // whole server goes, the context says so.
            self->reportFailure(CaptureText::tr("The sound device \"%1\" went away (%2)")
                                    .arg(QString::fromStdString(self->sourceDescription), errorText(self->context)));
        } else {
            self->reportFailure(CaptureText::tr("The sound server went away (%1)").arg(errorText(self->context)));
        }
    }

    static void streamRead(pa_stream* s, std::size_t /*nbytes*/, void* data) {
        auto* self = static_cast<Connection*>(data);
        const InCallback inCallback(self->loop);
        while (pa_stream_readable_size(s) > 0) {
            const void* bytes = nullptr;
            std::size_t length = 0;
            if (pa_stream_peek(s, &bytes, &length) < 0) {
                self->reportFailure(CaptureText::tr("Reading from \"%1\" failed (%2)")
                                        .arg(QString::fromStdString(self->sourceDescription), errorText(self->context)));
                return;
            }
            if (length == 0) break;
            self->heard();
            if (bytes == nullptr) {
                const std::int64_t before = self->assembler.skippedBlocks();
                self->assembler.lose(length / sizeof(std::int16_t));
                self->owner->m_lost.fetch_add(self->assembler.skippedBlocks() - before);
            } else if (self->capturing) {
                self->take(std::span(static_cast<const std::int16_t*>(bytes), length / sizeof(std::int16_t)));
            }
            pa_stream_drop(s);
        }
    }

    void take(std::span<const std::int16_t> samples) {
        // Mono, the tuner's own format, is one plain pass; stereo samples alternate left, right.
        std::int32_t peaks[2] = {0, 0};
        if (channels == 1) {
            peaks[0] = sonorel::capture::blockPeak(samples);
        } else {
            for (std::size_t i = 0; i < samples.size(); ++i)
                peaks[i % 2] = std::max(peaks[i % 2], std::abs(static_cast<std::int32_t>(samples[i])));
        }
        raisePeak(owner->m_peakLeft, peaks[0]);
        raisePeak(owner->m_peakRight, peaks[1]);
        assembler.take(samples, [this](std::int64_t number, SampleBlock block) {
            if (owner->m_inFlight.load() >= maxInFlight) {
                owner->m_dropped.fetch_add(1);
                return;
            }
            owner->m_inFlight.fetch_add(1);
            const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(number, std::numeric_limits<std::int32_t>::max()));
            post([recorder = owner, s = session, n, b = std::move(block)]() mutable {
                recorder->deliverBlock(s, n, std::move(b));
            });
        });
    }

    // Sound came: the count of quiet looks starts again, and a stall is over.
    void heard() {
        watch.moved(pa_rtclock_now());
        if (stalled) {
            stalled = false;
            post([recorder = owner, s = session] { recorder->onSoundResumed(s); });
        }
    }

    void stall() {
        if (stalled || !capturing || !established) return;
        stalled = true;
        post([recorder = owner, s = session] { recorder->onStalled(s); });
    }

    // The server suspended our source (idle, or the device taken away for a while): no sound
    // will come, and the server says so.
    static void streamSuspended(pa_stream* s, void* data) {
        auto* self = static_cast<Connection*>(data);
        const InCallback inCallback(self->loop);
        if (pa_stream_is_suspended(s) > 0) self->stall();
    }

    static void beat(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* data) {
        auto* self = static_cast<Connection*>(data);
        const InCallback inCallback(self->loop);
        ++self->owner->m_beats;
        if (self->watch.look(pa_rtclock_now()) && self->stream != nullptr &&
            pa_stream_get_state(self->stream) == PA_STREAM_READY)
            self->stall();
        const timeval next = inFromNow(kStallBeatUsec);
        api->time_restart(event, &next);
    }

    PulseRecorder* owner;
    const std::uint64_t generation;
    pa_stream* stream = nullptr;
    pa_time_event* connectTimer = nullptr;
    pa_time_event* heartbeat = nullptr;
    std::chrono::milliseconds connectLimit{0};
    bool lostReported = false;

    bool listing = false;
    bool relist = false;
    bool sourcesDone = false;
    bool serverDone = false;
    std::vector<std::pair<std::uint32_t, RecorderDevice>> found;
    // Plain strings on this side: Qt's shared strings, handed between threads, would share their
    // data with the owner's copies.
    std::string defaultName;
    std::map<std::string, std::uint32_t> sourceIndexes;  // of the last listing

    // Set by the owner's thread under the lock before the stream connects; then PulseAudio's.
    std::uint64_t session = 0;
    bool capturing = false;    // cleared before a deliberate disconnect, which is no failure
    bool established = false;  // the stream reached READY: failures before that are start's
    bool failureReported = false;
    bool stalled = false;  // said, and no sound since
    int channels = 1;
    int maxInFlight = kMaxBlocksInFlight;  // as many blocks as kMaxBlocksInFlight of 100 ms
    sonorel::capture::pulse::StallWatch watch;
    sonorel::capture::BlockAssembler assembler;
    std::uint32_t sourceIndex = PA_INVALID_INDEX;  // the source we asked for, wherever the server moves us
    std::string sourceDescription;
};

PulseRecorder::PulseRecorder(QObject* parent, const QString& applicationName)
    : RecorderBase(parent), m_applicationName(applicationName) {
    m_startTimer.setObjectName(QStringLiteral("startTimer"));
    connect(&m_levelTimer, &QTimer::timeout, this, &PulseRecorder::reportLevels);
    m_startTimer.setSingleShot(true);
    connect(&m_startTimer, &QTimer::timeout, this, &PulseRecorder::startTimedOut);
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] {
        if (!m_connection) connectToServer();
    });
}

void PulseRecorder::setTimeLimits(std::chrono::milliseconds connect, std::chrono::milliseconds start) {
    m_connectLimit = connect;
    m_startLimit = start;
}

PulseRecorder::~PulseRecorder() {
    m_levelTimer.stop();
    m_connection.reset();  // joins PulseAudio's thread before our members go
}

void PulseRecorder::connectToServer() {
    if (m_connection) return;  // connected, or on the way
    m_connection = std::make_unique<Connection>(this, ++m_generation);
    Connection& c = *m_connection;
    const auto failSoon = [this, generation = m_generation](const QString& reason) {
        QMetaObject::invokeMethod(
            this, [this, generation, reason] { onConnectionLost(generation, reason, Reason::Words); }, Qt::QueuedConnection);
    };
    if (!c.start(m_applicationName)) {
        failSoon(CaptureText::tr("cannot start the sound server connection"));
        return;
    }
    const LoopLock lock(c.loop);
    if (!c.connect(&Connection::contextState, &c)) {
        failSoon(errorText(c.context));
        return;
    }
    if (m_connectLimit.count() <= 0) return;
    c.connectLimit = m_connectLimit;
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(c.loop);
    const timeval when = inFromNow(static_cast<pa_usec_t>(m_connectLimit.count()) * PA_USEC_PER_MSEC);
    c.connectTimer = api->time_new(api, &when, &Connection::connectTimedOut, &c);
}

void PulseRecorder::dropConnection() {
    m_serverReady = false;
    m_connection.reset();
}

void PulseRecorder::watchDevices() {
    m_watching = true;
    connectToServer();
}

bool PulseRecorder::waitForDevices(std::chrono::milliseconds timeout) {
    if (devicesListed()) return true;
    connectToServer();
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &AudioRecorder::devicesChanged, &loop, &QEventLoop::quit);
    limit.start(timeout);
    loop.exec();
    return devicesListed();
}

void PulseRecorder::onListed(std::uint64_t generation, QList<RecorderDevice> devices, QString defaultId) {
    if (generation != m_generation || !m_connection) return;
    m_serverReady = true;
    m_retryTimer.stop();
    setDeviceList(std::move(devices), std::move(defaultId), QString());
    bool streamOpen = false;
    if (m_connection) {
        LoopLock lock(m_connection->loop);
        streamOpen = m_connection->stream != nullptr;
    }
    if (m_starting && !streamOpen) beginStream();
}

void PulseRecorder::onConnectionLost(std::uint64_t generation, const QString& reason, Reason kind) {
    if (generation != m_generation) return;
    dropConnection();
    const bool wasRecording = m_recording;
    const bool wasStarting = m_starting;
    const QString message = kind == Reason::Sentence
                                ? reason
                                : CaptureText::tr("No sound server (%1)").arg(reason);
    setDeviceList({}, {}, message);
    if (m_watching) m_retryTimer.start(kRetryInterval);
    if (wasRecording || wasStarting) {
        // A handler of devicesChanged may have stopped capture already.
        if (!m_recording && !m_starting) return;
        endRun();
        emit failed(wasRecording ? CaptureText::tr("The sound server went away (%1)").arg(reason) : message);
    }
}

void PulseRecorder::start() {
    if (m_recording || m_starting) return;
    ++m_session;
    m_starting = true;
    if (m_startLimit.count() > 0) m_startTimer.start(m_startLimit);
    if (m_serverReady)
        beginStream();
    else
        connectToServer();  // onListed goes on
}

void PulseRecorder::beginStream() {
    const RecorderDevice* device = currentDevice();
    const auto refuse = [this](const QString& reason) {
        m_startTimer.stop();
        ++m_session;  // a refusal already on its way is the only answer to this start
        failLater(reason);
    };
    if (device == nullptr) {
        refuse(deviceList().isEmpty() ? CaptureText::tr("The sound server has no input device")
                                      : CaptureText::tr("The sound device \"%1\" is no longer available").arg(deviceName()));
        return;
    }
    Connection& c = *m_connection;
    LoopLock lock(c.loop);
    if (!c.ready()) {
        refuse(CaptureText::tr("The sound server went away"));
        return;
    }
    c.closeStream();
    const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(m_sampleRate),
                              static_cast<std::uint8_t>(m_channels)};
    c.stream = pa_stream_new(c.context, "Tuner input", &spec, nullptr);
    if (c.stream == nullptr) {
        refuse(CaptureText::tr("Cannot record from \"%1\" (%2)").arg(device->name, errorText(c.context)));
        return;
    }
    c.session = m_session;
    c.capturing = true;
    c.established = false;
    c.failureReported = false;
    c.stalled = false;
    c.channels = m_channels;
    const pa_usec_t blockUsec = static_cast<pa_usec_t>(m_blockLength) * PA_USEC_PER_SEC / static_cast<pa_usec_t>(m_sampleRate);
    c.maxInFlight = static_cast<int>(kMaxBlocksInFlight * std::max(blockUsec, kShortestCountedUsec) /
                                     std::max<pa_usec_t>(blockUsec, 1));
    c.assembler = sonorel::capture::BlockAssembler(static_cast<std::size_t>(m_blockLength) *
                                                   static_cast<std::size_t>(m_channels));
    c.sourceIndex = PA_INVALID_INDEX;
    c.sourceDescription = device->name.toStdString();
    m_peakLeft = 0;
    m_peakRight = 0;
    m_dropped = 0;
    m_lost = 0;
    pa_stream_set_state_callback(c.stream, &Connection::streamState, &c);
    pa_stream_set_read_callback(c.stream, &Connection::streamRead, &c);
    pa_stream_set_suspended_callback(c.stream, &Connection::streamSuspended, &c);

    pa_buffer_attr attributes{};
    attributes.maxlength = std::numeric_limits<std::uint32_t>::max();
    attributes.tlength = std::numeric_limits<std::uint32_t>::max();
    attributes.prebuf = std::numeric_limits<std::uint32_t>::max();
    attributes.minreq = std::numeric_limits<std::uint32_t>::max();
    attributes.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(kFragmentUsec, &spec));
    // Asked for by name: the source the user picked, or none at all.
    if (pa_stream_connect_record(c.stream, device->id.toUtf8().constData(), &attributes, PA_STREAM_ADJUST_LATENCY) < 0) {
        const QString why = errorText(c.context);
        c.closeStream();
        refuse(CaptureText::tr("Cannot record from \"%1\" (%2)").arg(device->name, why));
        return;
    }
    m_recordingChannels = m_channels;
}

void PulseRecorder::onStreamReady(std::uint64_t session) {
    if (session != m_session || !m_starting) return;
    m_starting = false;
    m_recording = true;
    m_startTimer.stop();
    if (m_levelInterval > 0) m_levelTimer.start(m_levelInterval);
    emit started();
}

void PulseRecorder::startTimedOut() {
    if (!m_starting) return;
    endRun();
    closeStream();
    emit failed(m_serverReady ? CaptureText::tr("Cannot record from \"%1\" (no answer within %2 ms)")
                                    .arg(deviceName())
                                    .arg(m_startLimit.count())
                              : CaptureText::tr("The sound server did not answer within %1 ms").arg(m_startLimit.count()));
}

void PulseRecorder::closeStream() {
    if (!m_connection) return;
    LoopLock lock(m_connection->loop);
    m_connection->closeStream();
}

void PulseRecorder::endRun() {
    m_recording = false;
    m_stalled = false;
    m_starting = false;
    ++m_session;
    m_startTimer.stop();
    m_levelTimer.stop();
}

void PulseRecorder::stop() {
    if (!m_recording && !m_starting) return;
    endRun();
    closeStream();
}

void PulseRecorder::deviceChosen() {
    if (m_starting && m_serverReady) {
        beginStream();  // the stream on its way goes to the old device: open the right one
        return;
    }
    if (!m_recording || !m_connection) return;
    const RecorderDevice* device = currentDevice();
    if (device == nullptr) return;
    Connection& c = *m_connection;
    LoopLock lock(c.loop);
    if (c.stream == nullptr || !c.ready()) return;
    const auto index = c.sourceIndexes.find(device->id.toStdString());
    if (index == c.sourceIndexes.end() || index->second == c.sourceIndex) return;
    // Moving the stream keeps the block count and the block in progress: no gap for the window.
    pa_operation* op = pa_context_move_source_output_by_index(c.context, pa_stream_get_index(c.stream), index->second,
                                                              nullptr, nullptr);
    if (op != nullptr) pa_operation_unref(op);
    c.sourceIndex = index->second;
    c.sourceDescription = device->name.toStdString();
}

void PulseRecorder::inputSelected(const RecorderDevice& device, const QString& inputId) {
    // A source without ports has one input standing for the source itself.
    if (inputId == device.id || !m_connection) return;
    Connection& c = *m_connection;
    LoopLock lock(c.loop);
    if (!c.ready()) return;
    pa_operation* op = pa_context_set_source_port_by_name(c.context, device.id.toUtf8().constData(),
                                                          inputId.toUtf8().constData(), nullptr, nullptr);
    if (op != nullptr) pa_operation_unref(op);
}

bool PulseRecorder::acceptsFormat(std::int32_t sampleRate, std::int32_t channels) const {
    return sampleRate >= 8000 && sampleRate <= 192000 && channels >= 1 && channels <= 2;
}

void PulseRecorder::deliverBlock(std::uint64_t session, std::int32_t number, SampleBlock block) {
    m_inFlight.fetch_sub(1);
    if (session != m_session || !m_recording) return;
    emit blockReady(number, block);
}

void PulseRecorder::captureFailed(std::uint64_t session, const QString& reason) {
    if (session != m_session || (!m_recording && !m_starting)) return;
    endRun();
    closeStream();
    emit failed(reason);
}

void PulseRecorder::onStalled(std::uint64_t session) {
    if (session != m_session || !m_recording || m_stalled) return;
    m_stalled = true;
    emit stalled();
}

void PulseRecorder::onSoundResumed(std::uint64_t session) {
    if (session != m_session || !m_recording || !m_stalled) return;
    m_stalled = false;
    emit soundResumed();
}

void PulseRecorder::reportLevels() {
    if (!m_recording) return;
    const std::int32_t left = m_peakLeft.exchange(0);
    const std::int32_t right = m_recordingChannels == 1 ? left : m_peakRight.exchange(0);
    emit levelReported(levelFromPeak(std::max(left, right)));
}
