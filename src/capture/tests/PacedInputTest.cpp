// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// PacedInput on a plain libpulse main loop, stepped by the test (pa_mainloop_iterate without
// blocking), with pipes for descriptors: no server, no clock.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <string>

#include "capture/PacedInput.h"

namespace {

using sonorel::capture::pulse::PacedInput;

class Pipe {
public:
    Pipe() {
        EXPECT_EQ(::pipe2(m_ends.data(), O_NONBLOCK | O_CLOEXEC), 0);
    }
    ~Pipe() {
        closeWriter();
        if (m_ends[0] >= 0) ::close(m_ends[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int reader() const { return m_ends[0]; }
    int writer() const { return m_ends[1]; }
    void put(const std::string& bytes) const { EXPECT_EQ(::write(m_ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    void closeWriter() {
        if (m_ends[1] >= 0) ::close(m_ends[1]);
        m_ends[1] = -1;
    }

private:
    std::array<int, 2> m_ends{-1, -1};
};

// What an io event's callback saw: one byte read a call, as a reader that reads a frame at a time.
struct Reads {
    pa_mainloop_api* api = nullptr;
    pa_io_event* event = nullptr;
    std::string bytes;
    int calls = 0;
    int hangUps = 0;
    int writable = 0;
};

void onInput(pa_mainloop_api* api, pa_io_event* event, int fd, pa_io_event_flags_t flags, void* data) {
    auto& reads = *static_cast<Reads*>(data);
    ++reads.calls;
    reads.api = api;
    reads.event = event;
    if ((flags & PA_IO_EVENT_HANGUP) != 0) {
        ++reads.hangUps;
        api->io_free(event);  // as a connection does once its server is gone
        return;
    }
    if ((flags & PA_IO_EVENT_OUTPUT) != 0) ++reads.writable;
    if ((flags & PA_IO_EVENT_INPUT) == 0) return;
    char byte = 0;
    if (::read(fd, &byte, 1) == 1) reads.bytes += byte;
}

class PacedInputTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (m_loop != nullptr) pa_mainloop_free(m_loop);
    }
    // Runs the loop until nothing more is ready, at most `times` passes; none of them waits.
    void settle(int times = 20) {
        for (int i = 0; i < times; ++i) pa_mainloop_iterate(m_loop, 0, nullptr);
    }

    pa_mainloop* m_loop = pa_mainloop_new();
    PacedInput m_paced{pa_mainloop_get_api(m_loop)};
};

// Held input wakes nothing until it is armed; once armed it is read to its end, then held again.
TEST_F(PacedInputTest, HeldInputIsReadWhenArmedToItsEndThenHeldAgain) {
    pa_mainloop_api* api = m_paced.api();
    Pipe pipe;
    Reads reads;
    pa_io_event* event = api->io_new(api, pipe.reader(), PA_IO_EVENT_INPUT, &onInput, &reads);
    ASSERT_NE(event, nullptr);

    pipe.put("a");
    settle();
    EXPECT_EQ(reads.bytes, "a") << "not held: read as it comes";
    EXPECT_EQ(reads.api, api) << "callbacks get the interface the event was made with";
    EXPECT_EQ(reads.event, event);

    m_paced.hold(true);
    pipe.put("bcd");
    settle();
    EXPECT_EQ(reads.bytes, "a") << "held: nothing is read";
    m_paced.arm();
    settle();
    EXPECT_EQ(reads.bytes, "abcd") << "armed: read until nothing is left, a byte at a time";
    pipe.put("e");
    settle();
    EXPECT_EQ(reads.bytes, "abcd") << "held again after it was read";
    m_paced.arm();
    m_paced.arm();
    settle();
    EXPECT_EQ(reads.bytes, "abcde");
    EXPECT_EQ(m_paced.armedReads(), 4);

    // Re-enabled by its owner while held (as a reader does once it has taken what it was
    // told of), an event stays held.
    api->io_enable(event, PA_IO_EVENT_NULL);
    api->io_enable(event, PA_IO_EVENT_INPUT);
    pipe.put("f");
    settle();
    EXPECT_EQ(reads.bytes, "abcde");
    m_paced.hold(false);
    settle();
    EXPECT_EQ(reads.bytes, "abcdef") << "let go: read at once";
    api->io_free(event);
    settle();
}

// Output and hang-ups are not held: what is sent goes out, a server that goes is seen at once.
TEST_F(PacedInputTest, OutputAndHangUpsPassWhileHeld) {
    pa_mainloop_api* api = m_paced.api();
    m_paced.hold(true);
    Pipe out;
    Reads writes;
    pa_io_event* writer = api->io_new(api, out.writer(), PA_IO_EVENT_OUTPUT, &onInput, &writes);
    settle(1);
    EXPECT_EQ(writes.writable, 1);
    api->io_free(writer);

    Pipe in;
    Reads reads;
    api->io_new(api, in.reader(), PA_IO_EVENT_INPUT, &onInput, &reads);
    in.put("x");
    settle();
    EXPECT_EQ(reads.calls, 0);
    in.closeWriter();
    settle();
    EXPECT_EQ(reads.hangUps, 1) << "a hang-up is dispatched while input is held";
}

struct Seen {
    pa_mainloop_api* api = nullptr;
    void* event = nullptr;
    int calls = 0;
    int destroyed = 0;
};

// Time and defer events are the real loop's, handed back with our interface; every event's
// destroy callback runs, when freed and when the loop goes.
TEST_F(PacedInputTest, TimeAndDeferEventsComeBackThroughItAndAllAreDestroyed) {
    pa_mainloop_api* api = m_paced.api();
    Seen deferSeen;
    pa_defer_event* defer = api->defer_new(
        api,
        [](pa_mainloop_api* a, pa_defer_event* e, void* data) {
            auto& seen = *static_cast<Seen*>(data);
            seen.api = a;
            seen.event = e;
            ++seen.calls;
            a->defer_enable(e, 0);
        },
        &deferSeen);
    api->defer_set_destroy(defer, [](pa_mainloop_api*, pa_defer_event*, void* data) { ++static_cast<Seen*>(data)->destroyed; });
    Seen timeSeen;
    const timeval past{0, 0};  // due at once
    pa_time_event* time = api->time_new(
        api, &past,
        [](pa_mainloop_api* a, pa_time_event* e, const timeval*, void* data) {
            auto& seen = *static_cast<Seen*>(data);
            seen.api = a;
            seen.event = e;
            ++seen.calls;
        },
        &timeSeen);
    api->time_set_destroy(time, [](pa_mainloop_api*, pa_time_event*, void* data) { ++static_cast<Seen*>(data)->destroyed; });
    Pipe pipe;
    const auto ioNothing = [](pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void*) {};
    const auto ioGone = [](pa_mainloop_api*, pa_io_event*, void* data) { ++static_cast<Seen*>(data)->destroyed; };
    Seen freedSeen;
    pa_io_event* freed = api->io_new(api, pipe.reader(), PA_IO_EVENT_NULL, ioNothing, &freedSeen);
    api->io_set_destroy(freed, ioGone);
    api->io_free(freed);
    Seen keptSeen;
    pa_io_event* kept = api->io_new(api, pipe.reader(), PA_IO_EVENT_NULL, ioNothing, &keptSeen);
    api->io_set_destroy(kept, ioGone);

    settle();
    EXPECT_EQ(deferSeen.calls, 1);
    EXPECT_EQ(deferSeen.api, api);
    EXPECT_EQ(deferSeen.event, defer);
    EXPECT_EQ(timeSeen.calls, 1);
    EXPECT_EQ(timeSeen.api, api);
    EXPECT_EQ(timeSeen.event, time);
    api->time_free(time);
    settle();
    EXPECT_EQ(timeSeen.destroyed, 1);
    EXPECT_EQ(freedSeen.destroyed, 1);
    EXPECT_EQ(deferSeen.destroyed, 0);
    EXPECT_EQ(keptSeen.destroyed, 0);

    pa_mainloop_free(m_loop);  // frees the events still made, through their destroy callbacks
    m_loop = nullptr;
    EXPECT_EQ(deferSeen.destroyed, 1);
    EXPECT_EQ(keptSeen.destroyed, 1);
    EXPECT_EQ(freedSeen.destroyed, 1);
}

}  // namespace
