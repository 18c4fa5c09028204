// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "capture/PulsePlayer.h"

#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>

#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "analysis/SoundFormat.h"
#include "capture/CaptureText.h"
#include "capture/PulseLoop.h"
#include "capture/ToneQueue.h"

using sonorel::capture::CaptureText;
using sonorel::capture::Timbre;
using sonorel::capture::ToneQueue;
using sonorel::capture::pulse::errorText;
using sonorel::capture::pulse::InCallback;
using sonorel::capture::pulse::inFromNow;
using sonorel::capture::pulse::LoopLock;

namespace {

constexpr auto kRate = static_cast<std::uint32_t>(sonorel::kSampleRate);
constexpr auto kBufferSamples = static_cast<std::size_t>(PulsePlayer::kBuffer.count() * kRate / 1000);
// A rewrite reaches back over the whole buffer, and as far again for a server that reads late.
constexpr std::size_t kRewriteReach = 2 * kBufferSamples;

}  // namespace

struct PulsePlayer::Connection : sonorel::capture::pulse::Client {
    Connection(PulsePlayer* player, std::uint64_t id) : owner(player), session(id) {}

    ~Connection() {
        close([this] {
            if (heartbeat != nullptr) pa_threaded_mainloop_get_api(loop)->time_free(heartbeat);
            heartbeat = nullptr;
            if (fadeHeard != nullptr) pa_threaded_mainloop_get_api(loop)->time_free(fadeHeard);
            fadeHeard = nullptr;
            if (stream == nullptr) return;
            pa_stream_set_state_callback(stream, nullptr, nullptr);
            pa_stream_set_write_callback(stream, nullptr, nullptr);
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
            stream = nullptr;
        });
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // PulseAudio's thread from here on, the lock held.

    void report(const QString& failure) {
        if (reported) return;
        reported = true;
        QMetaObject::invokeMethod(
            owner, [player = owner, s = session, failure] { player->onEnded(s, failure); }, Qt::QueuedConnection);
    }

    static void contextState(pa_context* c, void* data) {
        auto* self = static_cast<Connection*>(data);
        const InCallback inCallback(self->loop);
        const pa_context_state_t state = pa_context_get_state(c);
        if (state == PA_CONTEXT_READY && self->stream == nullptr) {
            self->openStream();
        } else if (!PA_CONTEXT_IS_GOOD(state)) {
            self->report(self->playing ? CaptureText::tr("The sound server went away (%1)").arg(errorText(c))
                                       : CaptureText::tr("No sound server (%1)").arg(errorText(c)));
        }
        pa_threaded_mainloop_signal(self->loop, 0);
    }

    void openStream() {
        const pa_sample_spec spec{PA_SAMPLE_S16NE, kRate, 1};
        stream = pa_stream_new(context, "Reference tone", &spec, nullptr);
        if (stream == nullptr) {
            report(CaptureText::tr("Cannot open a sound stream (%1)").arg(errorText(context)));
            return;
        }
        pa_stream_set_state_callback(stream, &Connection::streamState, this);
        pa_stream_set_write_callback(stream, &Connection::streamWrite, this);
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        // The stream's own queue, on top of the sink's latency (no PA_STREAM_ADJUST_LATENCY,
        // which would raise the sink's latency, and with it the monitor's, to match).
        attr.tlength = static_cast<std::uint32_t>(kBufferSamples * sizeof(std::int16_t));
        attr.prebuf = static_cast<std::uint32_t>(-1);
        attr.minreq = static_cast<std::uint32_t>(-1);
        attr.fragsize = static_cast<std::uint32_t>(-1);
        // A tone asked for on a named output is played there or not at all: were that output
        // to go, the server would move the tone to another one the user did not choose.
        const auto flags = static_cast<pa_stream_flags_t>(sink.isEmpty() ? PA_STREAM_NOFLAGS : PA_STREAM_DONT_MOVE);
        if (pa_stream_connect_playback(stream, sink.isEmpty() ? nullptr : sinkName.constData(), &attr, flags, nullptr,
                                       nullptr) < 0)
            report(CaptureText::tr("Cannot play on \"%1\" (%2)").arg(sink, errorText(context)));
    }

    static void streamState(pa_stream* s, void* data) {
        auto* self = static_cast<Connection*>(data);
        const InCallback inCallback(self->loop);
        const pa_stream_state_t state = pa_stream_get_state(s);
        if (state == PA_STREAM_READY && !self->playing) {
            self->playing = true;
            self->watch.start(pa_rtclock_now());
            pa_mainloop_api* api = pa_threaded_mainloop_get_api(self->loop);
            const timeval first = inFromNow(sonorel::capture::pulse::kStallBeatUsec);
            self->heartbeat = api->time_new(api, &first, &Connection::beat, self);
            QMetaObject::invokeMethod(
                self->owner, [player = self->owner, id = self->session] { player->onStarted(id); }, Qt::QueuedConnection);
        } else if (!PA_STREAM_IS_GOOD(state)) {
            if (pa_context_get_state(self->context) != PA_CONTEXT_READY)
                self->report(CaptureText::tr("The sound server went away (%1)").arg(errorText(self->context)));
            else if (!self->playing && pa_context_errno(self->context) == PA_ERR_NOENTITY)
                self->report(CaptureText::tr("The sound server has no output \"%1\"").arg(self->sink));
            else if (self->playing && pa_context_errno(self->context) == PA_ERR_KILLED)
                self->report(self->sink.isEmpty()
                                 ? CaptureText::tr("The default output went away while the tone played")
                                 : CaptureText::tr("The output \"%1\" went away while the tone played").arg(self->sink));
            else
                self->report(CaptureText::tr("Playing on \"%1\" failed (%2)")
                                 .arg(self->sink.isEmpty() ? CaptureText::tr("the default output") : self->sink,
                                      errorText(self->context)));
        }
        pa_threaded_mainloop_signal(self->loop, 0);
    }

    static void streamWrite(pa_stream* s, std::size_t nbytes, void* data) {
        auto* self = static_cast<Connection*>(data);
        const InCallback inCallback(self->loop);
        ToneQueue& tone = self->queue;
        self->watch.moved(pa_rtclock_now());
        tone.change(self->owner->m_hz.load(), self->stopRequested.load());
        while (nbytes >= sizeof(std::int16_t) && !tone.finished()) {
            void* buffer = nullptr;
            std::size_t length = nbytes;
            if (pa_stream_begin_write(s, &buffer, &length) < 0 || buffer == nullptr) {
                self->report(CaptureText::tr("Playing failed (%1)").arg(errorText(self->context)));
                return;
            }
            const std::size_t samples = std::min(length, nbytes) / sizeof(std::int16_t);
            const std::size_t made = tone.append(std::span(static_cast<std::int16_t*>(buffer), samples));
            if (made == 0) {
                pa_stream_cancel_write(s);
                break;
            }
            pa_stream_write(s, buffer, made * sizeof(std::int16_t), nullptr, 0, PA_SEEK_RELATIVE);
            nbytes -= made * sizeof(std::int16_t);
        }
        if (tone.finished()) self->drain();
    }

    // The fade-out is written; the tone has ended once the server has played it.
    void drain() {
        if (draining) return;
        draining = true;
        pa_operation* op = pa_stream_drain(
            stream,
            [](pa_stream*, int, void* d) {
                auto* c = static_cast<Connection*>(d);
                const InCallback inDrainCallback(c->loop);
                c->heard();
            },
            this);
        if (op != nullptr) pa_operation_unref(op);
    }

    void heard() {
        drained = true;
        report(QString());
        pa_threaded_mainloop_signal(loop, 0);
    }

    // A new frequency or a stop, written over the queued tone from where the server reads. The
    // read position comes with a fresh timing update; if the server played on meanwhile, it
    // takes the rewritten samples from where it has got to (it rewinds the sink for those it
    // had taken already), and the tone stays continuous. Without a position the change waits
    // for the next write, behind the queue. A fade already written at the queue's end (a write
    // came first) is brought forward the same way.
    void rewriteQueued() {
        if (!playing || reported || stream == nullptr) return;
        pa_operation* op = pa_stream_update_timing_info(stream, &Connection::timingKnown, this);
        if (op != nullptr) pa_operation_unref(op);
    }

    static void timingKnown(pa_stream* s, int success, void* data) {
        auto* self = static_cast<Connection*>(data);
        const InCallback inCallback(self->loop);
        if (success == 0 || self->reported) return;
        const pa_timing_info* timing = pa_stream_get_timing_info(s);
        if (timing == nullptr || timing->read_index_corrupt != 0 || timing->read_index < 0) return;
        const auto readAt = static_cast<std::int64_t>(timing->read_index / static_cast<std::int64_t>(sizeof(std::int16_t)));
        const ToneQueue::Rewrite again =
            self->queue.rewrite(readAt, self->owner->m_hz.load(), self->stopRequested.load());
        if (!again.samples.empty()) {
            const auto back = static_cast<std::int64_t>(self->queue.written() - again.from);
            pa_stream_write(s, again.samples.data(), again.samples.size_bytes(), nullptr,
                            -back * static_cast<std::int64_t>(sizeof(std::int16_t)), PA_SEEK_RELATIVE);
        }
        if (!self->queue.finished()) return;
        // The fade ends where its sound does; what follows it is silence, so the tone is over
        // once the sink has played up to there, without waiting for the queue to drain.
        const auto left = static_cast<pa_usec_t>(
            std::max<std::int64_t>(0, again.from + static_cast<std::int64_t>(again.sounding) - readAt));
        const pa_usec_t wait = left * PA_USEC_PER_SEC / kRate + timing->sink_usec + 20 * PA_USEC_PER_MSEC;
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(self->loop);
        const timeval when = inFromNow(wait);
        if (self->fadeHeard == nullptr)
            self->fadeHeard = api->time_new(
                api, &when,
                [](pa_mainloop_api*, pa_time_event*, const timeval*, void* d) {
                    auto* c = static_cast<Connection*>(d);
                    const InCallback inTimerCallback(c->loop);
                    c->heard();
                },
                self);
        self->drain();
    }

    // The server asks for sound as it plays it: asking no more, by the stall rule, while the
    // tone still has sound to give, is a stall. Said once.
    static void beat(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* data) {
        auto* self = static_cast<Connection*>(data);
        const InCallback inCallback(self->loop);
        const bool quiet = self->watch.look(pa_rtclock_now());
        if (quiet && !self->stallSaid && !self->draining && !self->queue.finished() &&
            pa_stream_get_state(self->stream) == PA_STREAM_READY) {
            self->stallSaid = true;
            QMetaObject::invokeMethod(
                self->owner, [player = self->owner, id = self->session] { player->onStalled(id); }, Qt::QueuedConnection);
        }
        const timeval next = inFromNow(sonorel::capture::pulse::kStallBeatUsec);
        api->time_restart(event, &next);
    }

    PulsePlayer* owner;
    std::uint64_t session;
    pa_stream* stream = nullptr;
    pa_time_event* heartbeat = nullptr;
    pa_time_event* fadeHeard = nullptr;
    sonorel::capture::pulse::StallWatch watch;
    bool stallSaid = false;
    QString sink;
    QByteArray sinkName;
    ToneQueue queue{kRate, kRewriteReach};
    std::atomic<bool> stopRequested{false};
    bool playing = false;   // the stream reached READY
    bool draining = false;
    bool drained = false;
    bool reported = false;  // the end, good or bad, is on its way to the owner
};

PulsePlayer::PulsePlayer(QObject* parent, const QString& applicationName)
    : QObject(parent), m_applicationName(applicationName) {
    m_stopGuard.setSingleShot(true);
    // A server that takes no more sound never plays the fade: the tone ends without it.
    connect(&m_stopGuard, &QTimer::timeout, this, [this] { onEnded(m_session, QString()); });
    m_connectGuard.setSingleShot(true);
    connect(&m_connectGuard, &QTimer::timeout, this, [this] {
        onEnded(m_session, CaptureText::tr("The sound server did not answer within %1 ms").arg(kConnectTimeout.count()));
    });
}

PulsePlayer::~PulsePlayer() {
    if (m_connection && m_connection->loop != nullptr) {
        // Closing while the tone sounds: let it fade rather than cut it with a click.
        Connection& c = *m_connection;
        const LoopLock lock(c.loop);
        if (c.playing && !c.reported) {
            c.stopRequested = true;
            c.rewriteQueued();
            struct Alarm {
                pa_threaded_mainloop* loop;
                bool rang = false;
            } alarm{c.loop};
            const timeval when = inFromNow(static_cast<pa_usec_t>(kCloseTimeout.count()) * PA_USEC_PER_MSEC);
            pa_mainloop_api* api = pa_threaded_mainloop_get_api(c.loop);
            pa_time_event* event = api->time_new(
                api, &when,
                [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
                    auto* a = static_cast<Alarm*>(data);
                    const InCallback inCallback(a->loop);
                    a->rang = true;
                    pa_threaded_mainloop_signal(a->loop, 0);
                },
                &alarm);
            while (!c.drained && !c.reported && !alarm.rang) pa_threaded_mainloop_wait(c.loop);
            api->time_free(event);
        }
    }
    tearDown();
}

void PulsePlayer::play(double hz, Timbre timbre, const QString& sink, double seconds) {
    m_hz = hz;
    if (m_connection) {
        if (!m_connection->stopRequested.load()) return;
        tearDown();  // chosen again while fading out: start afresh
    }

    auto c = std::make_unique<Connection>(this, ++m_session);
    c->sink = sink;
    c->sinkName = sink.toUtf8();
    c->queue.start(hz, timbre, seconds > 0.0 ? std::optional(std::llround(seconds * kRate)) : std::nullopt);

    Connection& connection = *c;
    m_connection = std::move(c);
    if (!connection.start(m_applicationName)) {
        onEnded(m_session, CaptureText::tr("Cannot start the sound server connection"));
        return;
    }
    QString error;
    {
        const LoopLock lock(connection.loop);
        if (!connection.connect(&Connection::contextState, &connection))
            error = CaptureText::tr("No sound server (%1)").arg(errorText(connection.context));
    }
    if (!error.isEmpty()) {
        onEnded(m_session, error);
        return;
    }
    m_connectGuard.start(kConnectTimeout);
}

void PulsePlayer::setFrequency(double hz) {
    if (!(hz > 0.0 && std::isfinite(hz)) || hz == m_hz.load()) return;
    m_hz = hz;
    if (!m_connection) return;
    const LoopLock lock(m_connection->loop);
    m_connection->rewriteQueued();
}

void PulsePlayer::stop() {
    if (!m_connection) return;
    bool sounding = false;
    {
        const LoopLock lock(m_connection->loop);
        sounding = m_connection->playing;
        m_connection->stopRequested = true;
        m_connection->rewriteQueued();
    }
    // Not sounding yet: there is nothing to fade.
    if (!sounding) {
        onEnded(m_session, QString());
        return;
    }
    if (!m_stopGuard.isActive()) m_stopGuard.start(kStopTimeout);
}

void PulsePlayer::cut() {
    if (m_connection) tearDown();
}

void PulsePlayer::onStalled(std::uint64_t session) {
    if (session == m_session && m_connection) emit stalled();
}

void PulsePlayer::onStarted(std::uint64_t session) {
    if (session != m_session || !m_connection) return;
    m_connectGuard.stop();
    emit started();
}

void PulsePlayer::onEnded(std::uint64_t session, const QString& failure) {
    if (session != m_session || !m_connection) return;
    tearDown();
    if (failure.isEmpty())
        emit finished();
    else
        emit failed(failure);
}

void PulsePlayer::tearDown() {
    m_connectGuard.stop();
    m_stopGuard.stop();
    m_connection.reset();  // joins PulseAudio's thread
    ++m_session;           // whatever it had queued for us is stale now
}
