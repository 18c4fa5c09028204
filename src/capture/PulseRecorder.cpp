#include "capture/PulseRecorder.h"

#include <pulse/pulseaudio.h>

#include <QMetaObject>
#include <algorithm>
#include <limits>
#include <span>
#include <utility>

#include "capture/Levels.h"

namespace {

using sonorel::capture::levelFromPeak;

constexpr std::chrono::milliseconds kOperationTimeout{2000};
// Small fragments so a block is handed on within ~10 ms of its last sample arriving.
constexpr pa_usec_t kFragmentUsec = 10 * PA_USEC_PER_MSEC;

// Only PulseAudio's thread raises a peak; the owner's thread swaps it for 0.
void raisePeak(std::atomic<std::int32_t>& peak, std::int32_t value) {
    std::int32_t current = peak.load(std::memory_order_relaxed);
    while (value > current && !peak.compare_exchange_weak(current, value, std::memory_order_relaxed)) {
    }
}

QString errorText(pa_context* context) {
    return QString::fromUtf8(pa_strerror(pa_context_errno(context)));
}

class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : m_loop(loop) { pa_threaded_mainloop_lock(m_loop); }
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

}  // namespace

struct PulseRecorder::Connection {
    explicit Connection(PulseRecorder* recorder) : owner(recorder) {}

    ~Connection() {
        if (loop == nullptr) return;
        {
            LoopLock lock(loop);
            closeStream();
            if (context != nullptr) {
                pa_context_set_state_callback(context, nullptr, nullptr);
                pa_context_set_subscribe_callback(context, nullptr, nullptr);
                pa_context_disconnect(context);
                pa_context_unref(context);
                context = nullptr;
            }
        }
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool ready() const { return context != nullptr && pa_context_get_state(context) == PA_CONTEXT_READY; }

    // With the lock held.
    void closeStream() {
        if (stream == nullptr) return;
        capturing = false;
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_read_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
        pending.clear();
    }

    // With the lock held: lets PulseAudio's thread run until done() or the timeout.
    template <class Done>
    bool waitFor(Done done, std::chrono::milliseconds timeout) {
        if (done()) return true;
        struct Alarm {
            pa_threaded_mainloop* loop;
            bool rang = false;
        } alarm{loop};
        timeval when{};
        pa_gettimeofday(&when);
        pa_timeval_add(&when, static_cast<pa_usec_t>(timeout.count()) * PA_USEC_PER_MSEC);
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop);
        pa_time_event* event = api->time_new(
            api, &when,
            [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
                auto* a = static_cast<Alarm*>(data);
                a->rang = true;
                pa_threaded_mainloop_signal(a->loop, 0);
            },
            &alarm);
        while (!done() && !alarm.rang) pa_threaded_mainloop_wait(loop);
        api->time_free(event);
        return done();
    }

    // PulseAudio's thread from here on.

    void reportFailure(const QString& reason) {
        if (failureReported) return;
        failureReported = true;
        QMetaObject::invokeMethod(
            owner, [recorder = owner, s = session, reason] { recorder->captureFailed(s, reason); },
            Qt::QueuedConnection);
    }

    static void contextState(pa_context* c, void* data) {
        auto* self = static_cast<Connection*>(data);
        const pa_context_state_t state = pa_context_get_state(c);
        if (!PA_CONTEXT_IS_GOOD(state) && self->capturing && self->established)
            self->reportFailure(QStringLiteral("The sound server went away (%1)").arg(errorText(c)));
        pa_threaded_mainloop_signal(self->loop, 0);
    }

    // The server moves a stream whose source goes away to another source; a tuner that went on
    // listening to some other microphone would mislead, so losing our source is a failure.
    static void sourceEvent(pa_context*, pa_subscription_event_type_t type, std::uint32_t index, void* data) {
        auto* self = static_cast<Connection*>(data);
        const bool removed = (type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SOURCE &&
                             (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE;
        if (removed && index == self->sourceIndex && self->capturing && self->established)
            self->reportFailure(QStringLiteral("The sound device \"%1\" went away").arg(self->sourceDescription));
    }

    static void streamState(pa_stream* s, void* data) {
        auto* self = static_cast<Connection*>(data);
        const pa_stream_state_t state = pa_stream_get_state(s);
        if (state == PA_STREAM_READY) self->established = true;
        if (!PA_STREAM_IS_GOOD(state) && self->capturing && self->established) {
            // A stream fails on its own when its source is unplugged or unloaded; when the
            // whole server goes, the context says so.
            if (pa_context_get_state(self->context) == PA_CONTEXT_READY)
                self->reportFailure(QStringLiteral("The sound device \"%1\" went away (%2)")
                                        .arg(self->sourceDescription, errorText(self->context)));
            else
                self->reportFailure(QStringLiteral("The sound server went away (%1)").arg(errorText(self->context)));
        }
        pa_threaded_mainloop_signal(self->loop, 0);
    }

    static void streamRead(pa_stream* s, std::size_t /*nbytes*/, void* data) {
        auto* self = static_cast<Connection*>(data);
        while (pa_stream_readable_size(s) > 0) {
            const void* bytes = nullptr;
            std::size_t length = 0;
            if (pa_stream_peek(s, &bytes, &length) < 0) {
                self->reportFailure(QStringLiteral("Reading from \"%1\" failed (%2)")
                                        .arg(self->sourceDescription, errorText(self->context)));
                return;
            }
            if (length == 0) break;
            if (bytes == nullptr) {
                // A hole: samples were lost, so the block in progress would not be consecutive.
                self->pending.clear();
            } else if (self->capturing) {
                self->take(std::span(static_cast<const std::int16_t*>(bytes), length / sizeof(std::int16_t)));
            }
            pa_stream_drop(s);
        }
    }

    void take(std::span<const std::int16_t> samples) {
        std::int32_t peaks[2] = {0, 0};
        std::size_t channel = pending.size() % static_cast<std::size_t>(channels);
        for (const std::int16_t sample : samples) {
            const std::int32_t magnitude = sample < 0 ? -static_cast<std::int32_t>(sample) : sample;
            peaks[channel] = std::max(peaks[channel], magnitude);
            channel = (channel + 1) % static_cast<std::size_t>(channels);
        }
        raisePeak(owner->m_peakLeft, peaks[0]);
        raisePeak(owner->m_peakRight, peaks[1]);
        owner->m_framesCaptured.fetch_add(static_cast<std::int64_t>(samples.size()) / channels,
                                          std::memory_order_relaxed);

        while (!samples.empty()) {
            const std::size_t room = blockSamples - pending.size();
            const std::size_t now = std::min(room, samples.size());
            pending.insert(pending.end(), samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(now));
            samples = samples.subspan(now);
            if (pending.size() == blockSamples) finishBlock();
        }
    }

    void finishBlock() {
        SampleBlock block;
        block.swap(pending);
        pending.reserve(blockSamples);
        ++blockNumber;
        if (owner->m_inFlight.load() >= kMaxBlocksInFlight) {
            owner->m_dropped.fetch_add(1);
            return;
        }
        owner->m_inFlight.fetch_add(1);
        QMetaObject::invokeMethod(
            owner,
            [recorder = owner, s = session, n = blockNumber, b = std::move(block)]() mutable {
                recorder->deliverBlock(s, n, std::move(b));
            },
            Qt::QueuedConnection);
    }

    PulseRecorder* owner;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;

    // Set by the owner's thread under the lock before the stream connects; then PulseAudio's.
    std::uint64_t session = 0;
    bool capturing = false;    // cleared before a deliberate disconnect, which is no failure
    bool established = false;  // the stream reached READY: failures before that are StartRecord's
    bool failureReported = false;
    std::size_t blockSamples = 0;
    std::int32_t blockNumber = 0;  // of the run, from 1, dropped blocks included
    int channels = 1;
    SampleBlock pending;
    std::uint32_t sourceIndex = PA_INVALID_INDEX;  // the source we asked for, wherever the server moves us
    QString sourceDescription;
};

PulseRecorder::PulseRecorder(QObject* parent, const QString& applicationName)
    : RecorderBase(parent), m_applicationName(applicationName) {
    connect(&m_levelTimer, &QTimer::timeout, this, &PulseRecorder::reportLevels);
}

PulseRecorder::~PulseRecorder() {
    m_levelTimer.stop();
    m_connection.reset();  // joins PulseAudio's thread before our members go
}

bool PulseRecorder::connectToServer() {
    if (m_connection) {
        LoopLock lock(m_connection->loop);
        if (m_connection->ready()) return true;
    }
    m_connection.reset();

    auto connection = std::make_unique<Connection>(this);
    connection->loop = pa_threaded_mainloop_new();
    if (connection->loop == nullptr) {
        m_connectionError = QStringLiteral("Cannot start the sound server connection");
        return false;
    }
    connection->context =
        pa_context_new(pa_threaded_mainloop_get_api(connection->loop), m_applicationName.toUtf8().constData());
    if (connection->context == nullptr || pa_threaded_mainloop_start(connection->loop) < 0) {
        m_connectionError = QStringLiteral("Cannot start the sound server connection");
        return false;
    }
    {
        LoopLock lock(connection->loop);
        pa_context_set_state_callback(connection->context, &Connection::contextState, connection.get());
        // No autospawn: starting a server behind the user's back can block for seconds.
        if (pa_context_connect(connection->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            m_connectionError = QStringLiteral("No sound server (%1)").arg(errorText(connection->context));
            return false;
        }
        pa_context* context = connection->context;
        const bool settled = connection->waitFor(
            [context] {
                const pa_context_state_t state = pa_context_get_state(context);
                return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
            },
            kConnectTimeout);
        if (!settled) {
            m_connectionError = QStringLiteral("The sound server did not answer within %1 ms").arg(kConnectTimeout.count());
            return false;
        }
        if (!connection->ready()) {
            m_connectionError = QStringLiteral("No sound server (%1)").arg(errorText(context));
            return false;
        }
        pa_context_set_subscribe_callback(context, &Connection::sourceEvent, connection.get());
        pa_operation* subscribed = pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SOURCE, nullptr, nullptr);
        if (subscribed != nullptr) pa_operation_unref(subscribed);
    }
    m_connectionError.clear();
    m_connection = std::move(connection);
    return true;
}

bool PulseRecorder::refreshSources() {
    m_listed = true;
    if (!connectToServer()) {
        m_sources.clear();
        m_defaultPosition = 0;
        return false;
    }
    struct Listing {
        pa_threaded_mainloop* loop;
        std::vector<Source> sources;
        std::string defaultName;
        bool sourcesDone = false;
        bool serverDone = false;
    } listing{m_connection->loop, {}, {}};

    Connection& c = *m_connection;
    LoopLock lock(c.loop);
    pa_operation* sourcesOp = pa_context_get_source_info_list(
        c.context,
        [](pa_context*, const pa_source_info* info, int eol, void* data) {
            auto* l = static_cast<Listing*>(data);
            if (eol != 0 || info == nullptr) {
                l->sourcesDone = true;
                pa_threaded_mainloop_signal(l->loop, 0);
                return;
            }
            Source source;
            source.index = info->index;
            source.name = info->name;
            source.description = QString::fromUtf8(info->description != nullptr ? info->description : info->name);
            for (std::uint32_t p = 0; p < info->n_ports; ++p) {
                const pa_source_port_info* port = info->ports[p];
                source.ports.push_back(
                    {port->name, QString::fromUtf8(port->description != nullptr ? port->description : port->name)});
            }
            l->sources.push_back(std::move(source));
        },
        &listing);
    pa_operation* serverOp = pa_context_get_server_info(
        c.context,
        [](pa_context*, const pa_server_info* info, void* data) {
            auto* l = static_cast<Listing*>(data);
            if (info != nullptr && info->default_source_name != nullptr) l->defaultName = info->default_source_name;
            l->serverDone = true;
            pa_threaded_mainloop_signal(l->loop, 0);
        },
        &listing);
    pa_context* context = c.context;
    const bool done = c.waitFor(
        [&] { return (listing.sourcesDone && listing.serverDone) || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context)); },
        kOperationTimeout);
    // Cancelled before `listing` leaves scope, so no late callback can write into it.
    for (pa_operation* op : {sourcesOp, serverOp}) {
        if (op == nullptr) continue;
        if (pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_operation_cancel(op);
        pa_operation_unref(op);
    }
    if (!done || !listing.sourcesDone || !listing.serverDone) {
        m_connectionError = QStringLiteral("The sound server did not list its devices (%1)").arg(errorText(context));
        m_sources.clear();
        m_defaultPosition = 0;
        return false;
    }

    std::sort(listing.sources.begin(), listing.sources.end(),
              [](const Source& a, const Source& b) { return a.index < b.index; });
    m_sources = std::move(listing.sources);
    m_defaultPosition = 0;
    for (std::size_t i = 0; i < m_sources.size(); ++i)
        if (m_sources[i].name == listing.defaultName) m_defaultPosition = static_cast<std::int16_t>(i);
    return true;
}

const PulseRecorder::Source* PulseRecorder::currentSource() const {
    const int position = Device();
    if (position < 0 || static_cast<std::size_t>(position) >= m_sources.size()) return nullptr;
    return &m_sources[static_cast<std::size_t>(position)];
}

std::int16_t PulseRecorder::DeviceCount() {
    refreshSources();
    return static_cast<std::int16_t>(std::min<std::size_t>(m_sources.size(), std::numeric_limits<std::int16_t>::max()));
}

std::int16_t PulseRecorder::Device() const { return m_device.value_or(m_defaultPosition); }

void PulseRecorder::setDevice(std::int16_t index) {
    m_device = index;
    const Source* source = currentSource();
    m_deviceSource = source != nullptr ? source->name : std::string();
    if (source == nullptr || !m_recording || !m_connection) return;
    Connection& c = *m_connection;
    LoopLock lock(c.loop);
    if (c.stream == nullptr || !c.ready()) return;
    // Moving the stream keeps the block count and the block in progress: no gap for the window.
    pa_operation* op = pa_context_move_source_output_by_index(c.context, pa_stream_get_index(c.stream),
                                                              source->index, nullptr, nullptr);
    if (op != nullptr) pa_operation_unref(op);
    c.sourceIndex = source->index;
    c.sourceDescription = source->description;
}

std::int16_t PulseRecorder::DeviceUsable() const { return currentSource() != nullptr ? 1 : 0; }

QString PulseRecorder::DeviceName() const {
    const Source* source = currentSource();
    return source != nullptr ? source->description : QString();
}

QString PulseRecorder::deviceSourceName() const {
    const Source* source = currentSource();
    return source != nullptr ? QString::fromStdString(source->name) : QString();
}

bool PulseRecorder::deviceIsDefault() const { return currentSource() != nullptr && Device() == m_defaultPosition; }

std::int16_t PulseRecorder::LastInput() const {
    const Source* source = currentSource();
    if (source == nullptr || source->ports.empty()) return 0;
    return static_cast<std::int16_t>(std::min<std::size_t>(source->ports.size() - 1, std::numeric_limits<std::int16_t>::max()));
}

std::int16_t PulseRecorder::Input() const { return m_input; }

void PulseRecorder::setInput(std::int16_t index) { m_input = index; }

QString PulseRecorder::InputName() const {
    const Source* source = currentSource();
    if (source == nullptr || m_input < 0) return {};
    if (source->ports.empty()) return m_input == 0 ? source->description : QString();
    const auto input = static_cast<std::size_t>(m_input);
    return input < source->ports.size() ? source->ports[input].description : QString();
}

void PulseRecorder::setInputSelected(bool selected) {
    // Releasing a port means nothing to PulseAudio: a source always has one active port.
    if (!selected) return;
    const Source* source = currentSource();
    if (source == nullptr || source->ports.empty() || m_input < 0) return;
    const auto input = static_cast<std::size_t>(m_input);
    if (input >= source->ports.size() || !connectToServer()) return;
    Connection& c = *m_connection;
    LoopLock lock(c.loop);
    pa_operation* op = pa_context_set_source_port_by_index(c.context, source->index,
                                                           source->ports[input].name.c_str(), nullptr, nullptr);
    if (op != nullptr) pa_operation_unref(op);
}

bool PulseRecorder::acceptsFormat(std::int32_t sampleRate, std::int32_t channels) const {
    return sampleRate >= 8000 && sampleRate <= 192000 && channels >= 1 && channels <= 2;
}

void PulseRecorder::StartRecord() {
    if (m_recording) return;
    ++m_session;
    if (!connectToServer()) {
        failLater(m_connectionError);
        return;
    }
    // The list may have changed since DeviceCount (a reconnect renumbers everything), so the
    // device is found again by its source name; the default device is whatever is default now.
    const bool followDefault = !m_device.has_value();
    const std::string wanted = m_deviceSource;
    const QString wantedDescription = DeviceName();
    if (!followDefault && wanted.empty()) {
        failLater(QStringLiteral("No usable sound device is selected"));
        return;
    }
    if (!refreshSources()) {
        failLater(m_connectionError);
        return;
    }
    if (!followDefault) {
        const auto found = std::find_if(m_sources.begin(), m_sources.end(),
                                        [&](const Source& s) { return s.name == wanted; });
        if (found == m_sources.end()) {
            failLater(QStringLiteral("The sound device \"%1\" is no longer available").arg(wantedDescription));
            return;
        }
        m_device = static_cast<std::int16_t>(found - m_sources.begin());
    }
    const Source* source = currentSource();
    if (source == nullptr) {
        failLater(QStringLiteral("The sound server has no input device"));
        return;
    }

    Connection& c = *m_connection;
    {
        LoopLock lock(c.loop);
        const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(m_sampleRate),
                                  static_cast<std::uint8_t>(m_channels)};
        c.stream = pa_stream_new(c.context, "Tuner input", &spec, nullptr);
        if (c.stream == nullptr) {
            failLater(QStringLiteral("Cannot record from \"%1\" (%2)").arg(source->description, errorText(c.context)));
            return;
        }
        c.session = m_session;
        c.capturing = true;
        c.established = false;
        c.failureReported = false;
        c.channels = m_channels;
        c.blockSamples = static_cast<std::size_t>(m_blockLength) * static_cast<std::size_t>(m_channels);
        c.blockNumber = 0;
        c.pending.clear();
        c.pending.reserve(c.blockSamples);
        c.sourceIndex = source->index;
        c.sourceDescription = source->description;
        m_peakLeft = 0;
        m_peakRight = 0;
        m_framesCaptured = 0;
        pa_stream_set_state_callback(c.stream, &Connection::streamState, &c);
        pa_stream_set_read_callback(c.stream, &Connection::streamRead, &c);

        pa_buffer_attr attributes{};
        attributes.maxlength = std::numeric_limits<std::uint32_t>::max();
        attributes.tlength = std::numeric_limits<std::uint32_t>::max();
        attributes.prebuf = std::numeric_limits<std::uint32_t>::max();
        attributes.minreq = std::numeric_limits<std::uint32_t>::max();
        attributes.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(kFragmentUsec, &spec));
        const int connected =
            pa_stream_connect_record(c.stream, source->name.c_str(), &attributes, PA_STREAM_ADJUST_LATENCY);
        pa_stream* stream = c.stream;
        const bool ready = connected == 0 && c.waitFor(
                                                 [stream] {
                                                     const pa_stream_state_t state = pa_stream_get_state(stream);
                                                     return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
                                                 },
                                                 kOperationTimeout) &&
                           pa_stream_get_state(stream) == PA_STREAM_READY;
        if (!ready) {
            const QString why = pa_context_errno(c.context) != 0 ? errorText(c.context) : QStringLiteral("no answer");
            c.closeStream();
            failLater(QStringLiteral("Cannot record from \"%1\" (%2)").arg(source->description, why));
            return;
        }
    }
    m_recording = true;
    m_recordingChannels = m_channels;
    m_lastBlock.clear();
    if (m_timerInterval > 0) m_levelTimer.start(m_timerInterval);
}

void PulseRecorder::closeStream() {
    if (!m_connection) return;
    LoopLock lock(m_connection->loop);
    m_connection->closeStream();
}

void PulseRecorder::StopRecord() {
    if (!m_recording) return;
    m_recording = false;
    ++m_session;
    m_levelTimer.stop();
    closeStream();
}

void PulseRecorder::deliverBlock(std::uint64_t session, std::int32_t number, SampleBlock block) {
    m_inFlight.fetch_sub(1);
    if (session != m_session || !m_recording) return;
    m_lastBlock = std::move(block);
    emit EndArrayRecord(number);
}

void PulseRecorder::captureFailed(std::uint64_t session, const QString& reason) {
    if (session != m_session || !m_recording) return;
    m_recording = false;
    ++m_session;
    m_levelTimer.stop();
    closeStream();
    bool serverGone = true;
    if (m_connection) {
        LoopLock lock(m_connection->loop);
        serverGone = !m_connection->ready();
    }
    // A dead context cannot come back; the next StartRecord makes a new one.
    if (serverGone) m_connection.reset();
    emit failed(reason);
}

void PulseRecorder::reportLevels() {
    if (!m_recording) return;
    const std::int32_t left = m_peakLeft.exchange(0);
    const std::int32_t right = m_recordingChannels == 1 ? left : m_peakRight.exchange(0);
    const std::int64_t frames = std::min<std::int64_t>(m_framesCaptured.load(), std::numeric_limits<std::int32_t>::max());
    emit Timer(static_cast<std::int32_t>(frames), levelFromPeak(left), levelFromPeak(right));
}
