// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "capture/PulseRecorder.h"

#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>

#include <QEventLoop>
#include <QMetaObject>
#include <algorithm>
#include <cmath>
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

// Fragments of a hop (the window's blocks are hops of 10 ms): one wake-up a hop. Fragments of
// 3 ms woke this thread three times as often, at twice its CPU, and handed a note on only a few
// ms sooner (A4 from a source its readers pace: 23 ms median from the tone's start to the
// reading, against 27 ms with these).
constexpr pa_usec_t kFragmentUsec = 10 * PA_USEC_PER_MSEC;
// Quiet spells (PulseRecorder.h): after this long quiet, the fragments asked for, the pace at
// which input held back is read, and the sound handed on at a time. Fragments of 30 ms take a
// fifth off the window's cost in silence against 20 ms. On a server that sends every few ms
// (the monitor of a sink a player holds at 10 ms: some 400 pieces a second), a pace of 30 ms
// against 20 takes a quarter off PulseAudio's thread (0.9-1.0 % of a core to 0.6-0.7 %), and
// handing on half a second at a time against 200 ms a third off the window's thread; a note
// after a spell waits up to a pace more (A4 on that monitor, median 27-32 ms from the tone's
// start to its reading at 20 ms, 41 at 40 ms).
constexpr pa_usec_t kQuietAfterUsec = 5 * PA_USEC_PER_SEC;
constexpr pa_usec_t kQuietFragmentUsec = 30 * PA_USEC_PER_MSEC;
constexpr pa_usec_t kQuietPaceUsec = 30 * PA_USEC_PER_MSEC;
constexpr pa_usec_t kQuietHandOverUsec = 500 * PA_USEC_PER_MSEC;
// A block length of sound queued is counted as one of at least this length: blocks of a hop
// fill the queue over the same time as blocks of 100 ms.
constexpr pa_usec_t kShortestCountedUsec = 100 * PA_USEC_PER_MSEC;

// Whether `piece` (channels interleaved) stays at or below the quiet level: its RMS, its mean
// taken away, at most `rms`, or its peak at most `peak` (sample units).
bool quietPiece(std::span<const std::int16_t> piece, QuietMeasure measure, double level) {
    if (piece.empty()) return true;
    if (measure == QuietMeasure::Peak) return sonorel::capture::blockPeak(piece) <= level;
    std::int64_t sum = 0;
    std::int64_t squares = 0;
    for (const std::int16_t s : piece) {
        sum += s;
        squares += static_cast<std::int64_t>(s) * s;
    }
    const auto n = static_cast<double>(piece.size());
    const double mean = static_cast<double>(sum) / n;
    return static_cast<double>(squares) / n - mean * mean <= level * level;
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
        endQuiet();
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
            self->lastLook = pa_rtclock_now();
            self->watch.start(self->lastLook);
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
        for (;;) {
            const void* bytes = nullptr;
            std::size_t length = 0;
            if (pa_stream_peek(s, &bytes, &length) < 0) {
                self->reportFailure(CaptureText::tr("Reading from \"%1\" failed (%2)")
                                        .arg(QString::fromStdString(self->sourceDescription), errorText(self->context)));
                return;
            }
            if (length == 0) break;  // nothing (more) to read
            self->heard();
            ++self->chunks;
            if (bytes == nullptr) {
                const std::int64_t before = self->assembler.skippedBlocks();
                self->assembler.lose(length / sizeof(std::int16_t));
                self->owner->m_lost.fetch_add(self->assembler.skippedBlocks() - before);
            } else if (self->capturing) {
                self->take(std::span(static_cast<const std::int16_t*>(bytes), length / sizeof(std::int16_t)));
            }
            pa_stream_drop(s);
        }
        self->lookAsSoundComes();
    }

    // While sound comes, the stall watch's looks ride on it: a look is taken as it is read, once
    // a beat has passed, and the timer put back by a beat and a half (sound that comes a beat
    // apart would race it at one), so that it fires only once the sound has stopped; then its
    // looks, a beat apart, count. Input held back has a pace of its own, which the looks ride on
    // (beat).
    void lookAsSoundComes() {
        if (quiet && paced->held()) return;
        const pa_usec_t now = pa_rtclock_now();
        if (now - lastLook < kStallBeatUsec) return;
        look(now);
        restartBeat(kStallBeatUsec * 3 / 2);
    }

    void take(std::span<const std::int16_t> samples) {
        assembler.take(samples, [this](std::int64_t number, SampleBlock block) {
            followQuiet(block);
            if (owner->m_inFlight.load() + static_cast<int>(pending.size()) >= maxInFlight) {
                owner->m_dropped.fetch_add(1);
                return;
            }
            const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(number, std::numeric_limits<std::int32_t>::max()));
            if (!quiet) followRest();
            if (!quiet && !paired && pending.empty()) {
                owner->m_inFlight.fetch_add(1);
                post([recorder = owner, s = session, n, b = std::move(block)]() mutable {
                    recorder->deliverBlock(s, n, std::move(b));
                });
                return;
            }
            pending.emplace_back(n, std::move(block));
            // In a quiet spell, sound is handed on a stretch at a time, at the stretch's end; while
            // the reading rests, two pieces at a time.
            const auto end = static_cast<std::uint64_t>(number) * pieceSamples;
            const bool due = quiet ? end / handOverSamples != (end - pieceSamples) / handOverSamples
                                   : !paired || pending.size() >= 2;
            if (due) handOver();
        });
    }

    // Posts the pieces held back, in one call.
    void handOver() {
        if (pending.empty()) return;
        owner->m_inFlight.fetch_add(static_cast<int>(pending.size()));
        post([recorder = owner, s = session, pieces = std::move(pending)]() mutable {
            recorder->deliverBlocks(s, std::move(pieces));
        });
        pending = {};
    }

    // ---- a reading at rest ----

    // Pieces go on two at a time while the owner says its reading rests, and the stream asks
    // for fragments of two: a source its readers pace then wakes us half as often. The first
    // piece after the owner says otherwise goes on at once, with the one held back.
    void followRest() {
        const bool atRest = owner->m_atRest.load(std::memory_order_relaxed);
        if (atRest == paired) return;
        paired = atRest;
        askFragments(paired ? 2 * fragmentBytes : fragmentBytes);
    }

    // ---- quiet spells ----

    // Follows whether the sound stays quiet, piece by piece: a spell begins after kQuietAfterUsec
    // of quiet pieces and ends with the first piece above the level.
    void followQuiet(std::span<const std::int16_t> piece) {
        const auto measure = static_cast<QuietMeasure>(owner->m_quietMeasure.load(std::memory_order_relaxed));
        if (measure == QuietMeasure::Off || !quietPiece(piece, measure, owner->m_quietLevel.load(std::memory_order_relaxed))) {
            quietSamples = 0;
            if (quiet) leaveQuiet();
            return;
        }
        quietSamples += piece.size();
        if (!quiet && quietSamples >= quietAfterSamples) enterQuiet();
    }

    void enterQuiet() {
        quiet = true;
        paired = false;
        ++owner->m_quietSpells;
        chunks = 0;
        paced->hold(true);  // until the server's pace is known: most of them hand on sound every few ms
        askFragments(quietFragmentBytes);
        restartBeat(kQuietPaceUsec);
    }

    void leaveQuiet() {
        quiet = false;
        paced->hold(false);
        askFragments(fragmentBytes);
        restartBeat(kStallBeatUsec - std::min(kStallBeatUsec, pa_rtclock_now() - lastLook));
    }

    // A new fragment size for the running stream (the server's pace, where readers set it).
    void askFragments(std::uint32_t bytes) {
        if (stream == nullptr || pa_stream_get_state(stream) != PA_STREAM_READY) return;
        pa_buffer_attr attributes{};
        attributes.maxlength = std::numeric_limits<std::uint32_t>::max();
        attributes.tlength = std::numeric_limits<std::uint32_t>::max();
        attributes.prebuf = std::numeric_limits<std::uint32_t>::max();
        attributes.minreq = std::numeric_limits<std::uint32_t>::max();
        attributes.fragsize = bytes;
        if (pa_operation* op = pa_stream_set_buffer_attr(stream, &attributes, nullptr, nullptr)) pa_operation_unref(op);
    }

    void restartBeat(pa_usec_t in) {
        if (heartbeat == nullptr) return;
        const timeval next = inFromNow(in);
        pa_threaded_mainloop_get_api(loop)->time_restart(heartbeat, &next);
    }

    // At a look in a quiet spell: input is held back while the server hands sound on more often
    // than every two thirds of kQuietPaceUsec (span / chunks below it: every 20 ms), and read as
    // it comes while it keeps about the pace asked, which holding back would only delay.
    void choosePace(pa_usec_t span) {
        paced->hold(chunks * kQuietPaceUsec * 2 > span * 3);
        chunks = 0;
    }

    void endQuiet() {
        quiet = false;
        paired = false;
        quietSamples = 0;
        pending.clear();
        if (paced) paced->hold(false);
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

    // The timer of the stall watch and of quiet spells: a look every kStallBeatUsec, and in a
    // spell whose input is held back, input let in every kQuietPaceUsec.
    static void beat(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* data) {
        auto* self = static_cast<Connection*>(data);
        const InCallback inCallback(self->loop);
        const pa_usec_t now = pa_rtclock_now();
        if (self->quiet) self->paced->arm();
        if (!self->quiet || now - self->lastLook + kQuietPaceUsec / 2 >= kStallBeatUsec) self->look(now);
        const timeval next = inFromNow(self->quiet && self->paced->held() ? kQuietPaceUsec : kStallBeatUsec);
        api->time_restart(event, &next);
    }

    void look(pa_usec_t now) {
        ++owner->m_beats;
        if (quiet) choosePace(now - lastLook);
        lastLook = now;
        if (watch.look(now) && stream != nullptr && pa_stream_get_state(stream) == PA_STREAM_READY) stall();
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
    pa_usec_t lastLook = 0;
    sonorel::capture::BlockAssembler assembler;
    std::uint64_t pieceSamples = 1;  // samples of a block, channels interleaved
    // Quiet spells: whether one runs, how much quiet sound has come in a row, the pieces held
    // back to hand on together, chunks of sound read since the last look, and the stream's sizes.
    bool quiet = false;
    bool paired = false;  // pieces go on two at a time (followRest)
    std::uint64_t quietSamples = 0;
    std::uint64_t quietAfterSamples = 0;
    std::uint64_t handOverSamples = 1;
    std::vector<std::pair<std::int32_t, SampleBlock>> pending;
    std::uint64_t chunks = 0;
    std::uint32_t fragmentBytes = 0;
    std::uint32_t quietFragmentBytes = 0;
    std::uint32_t sourceIndex = PA_INVALID_INDEX;  // the source we asked for, wherever the server moves us
    std::string sourceDescription;
};

PulseRecorder::PulseRecorder(QObject* parent, const QString& applicationName)
    : RecorderBase(parent), m_applicationName(applicationName) {
    m_startTimer.setObjectName(QStringLiteral("startTimer"));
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
    if (!c.start(m_applicationName, true)) {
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
    c.pieceSamples = static_cast<std::uint64_t>(m_blockLength) * static_cast<std::uint64_t>(m_channels);
    const auto interleaved = [&spec](pa_usec_t usec) { return static_cast<std::uint64_t>(pa_usec_to_bytes(usec, &spec) / 2); };
    c.quietAfterSamples = interleaved(kQuietAfterUsec);
    c.handOverSamples = std::max<std::uint64_t>(interleaved(kQuietHandOverUsec), 1);
    c.fragmentBytes = static_cast<std::uint32_t>(pa_usec_to_bytes(kFragmentUsec, &spec));
    c.quietFragmentBytes = static_cast<std::uint32_t>(pa_usec_to_bytes(kQuietFragmentUsec, &spec));
    c.sourceIndex = PA_INVALID_INDEX;
    c.sourceDescription = device->name.toStdString();
    m_levelPeak = 0;
    m_levelSamples = 0;
    m_levelEvery = m_levelInterval > 0 ? std::max<std::int64_t>(samplesIn(m_levelInterval), 1) : 0;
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
    attributes.fragsize = c.fragmentBytes;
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
    if (session == m_session && m_recording) followLevel(block);  // unless a handler stopped capture
}

void PulseRecorder::deliverBlocks(std::uint64_t session, std::vector<std::pair<std::int32_t, SampleBlock>> blocks) {
    m_inFlight.fetch_sub(static_cast<int>(blocks.size()));
    for (const auto& [number, block] : blocks) {
        // A handler may stop capture, or start another run, between two blocks.
        if (session != m_session || !m_recording) return;
        emit blockReady(number, block);
        if (session == m_session && m_recording) followLevel(block);
    }
}

void PulseRecorder::followLevel(const SampleBlock& block) {
    if (m_levelEvery <= 0) return;
    // Both channels of a stereo block count alike: the level is the louder one's.
    m_levelPeak = std::max(m_levelPeak, sonorel::capture::blockPeak(block));
    m_levelSamples += static_cast<std::int64_t>(block.size()) / m_recordingChannels;
    if (m_levelSamples < m_levelEvery) return;
    m_levelSamples %= m_levelEvery;
    emit levelReported(levelFromPeak(std::exchange(m_levelPeak, 0)));
}

void PulseRecorder::setQuietLevel(double dbfs, QuietMeasure measure) {
    const double level = std::isfinite(dbfs) ? 32768.0 * std::pow(10.0, dbfs / 20.0) : (dbfs > 0.0 ? 32768.0 : 0.0);
    m_quietLevel.store(level, std::memory_order_relaxed);
    m_quietMeasure.store(static_cast<int>(measure), std::memory_order_relaxed);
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
    // No sound is coming: the level is none, until it comes again (unless a handler stopped).
    if (session == m_session && m_recording && m_levelEvery > 0) {
        m_levelPeak = 0;
        emit levelReported(0);
    }
}

void PulseRecorder::onSoundResumed(std::uint64_t session) {
    if (session != m_session || !m_recording || !m_stalled) return;
    m_stalled = false;
    emit soundResumed();
}

