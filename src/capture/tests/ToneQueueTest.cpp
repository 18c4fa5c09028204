// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "capture/ToneQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tuning/ReferenceTone.h"

using sonorel::capture::Timbre;
using sonorel::capture::ToneGenerator;
using sonorel::capture::ToneQueue;

namespace {

constexpr double kRate = 44100.0;
constexpr std::size_t kReach = 8000;

// What the server holds: every sample written at its number, a rewrite laid over the old ones.
struct Server {
    std::vector<std::int16_t> sound;
    void append(ToneQueue& queue, std::size_t count) {
        std::vector<std::int16_t> piece(count);
        piece.resize(queue.append(piece));
        sound.insert(sound.end(), piece.begin(), piece.end());
    }
    void lay(const ToneQueue::Rewrite& again) {
        ASSERT_LE(again.from + static_cast<std::int64_t>(again.samples.size()), static_cast<std::int64_t>(sound.size()));
        std::copy(again.samples.begin(), again.samples.end(), sound.begin() + again.from);
    }
};

// The tone made in one go with each change at its sample: what a listener should hear.
struct Change {
    std::int64_t at;
    double hz;
    bool stop = false;
};
std::vector<std::int16_t> madeInOneGo(Timbre timbre, std::size_t length, const std::vector<Change>& changes) {
    ToneGenerator tone(kRate);
    tone.start(440.0, timbre);
    std::vector<std::int16_t> out(length, 0);
    std::int64_t at = 0;
    for (const Change& c : changes) {
        at += static_cast<std::int64_t>(tone.generate(std::span(out).subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(c.at - at))));
        at = c.at;
        tone.setFrequency(c.hz);
        if (c.stop) tone.stop();
    }
    tone.generate(std::span(out).subspan(static_cast<std::size_t>(at)));
    return out;
}

}  // namespace

// A change written over the queue gives, sample for sample, the tone that had changed at that
// sample: continuous waveform, nothing of the old tone left after it, in both timbres, at a
// mark, between marks, twice over the same stretch, after a change made at the queue's end,
// and for a stop (its fade, then silence).
TEST(ToneQueue, ARewriteGivesTheToneAsIfItHadChangedThere) {
    struct Case {
        const char* name;
        std::vector<Change> rewrites;  // in the order made, each over the queue as it stands
        std::vector<Change> heard;     // the changes as they take effect
        bool changeAtEnd = false;      // 500 Hz from the queue's end (sample 6007) before the rewrites
    };
    const std::vector<Case> cases = {
        {"between marks", {{3001, 660.0}}, {{3001, 660.0}}},
        {"at a mark", {{2250, 660.0}}, {{2250, 660.0}}},
        {"twice", {{1000, 660.0}, {4000, 330.0}}, {{1000, 660.0}, {4000, 330.0}}},
        {"twice, close", {{3001, 660.0}, {3100, 330.0}}, {{3001, 660.0}, {3100, 330.0}}},
        {"back over a rewrite", {{4000, 660.0}, {2500, 330.0}}, {{2500, 330.0}}},
        {"stop", {{3333, 440.0, true}}, {{3333, 440.0, true}}},
        {"before a change at the end", {{2000, 550.0}}, {{2000, 550.0}}, true},
        {"after a change at the end", {{6100, 550.0}}, {{6007, 500.0}, {6100, 550.0}}, true},
    };
    for (const Timbre timbre : {Timbre::Sine, Timbre::Soft}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ToneQueue queue(kRate, kReach);
            queue.start(440.0, timbre);
            Server server;
            server.append(queue, 6007);
            if (c.changeAtEnd) queue.change(500.0, false);
            server.append(queue, 993);
            for (const Change& r : c.rewrites) server.lay(queue.rewrite(r.at, r.hz, r.stop));
            server.append(queue, 2000);
            const std::vector<std::int16_t> expected = madeInOneGo(timbre, server.sound.size(), c.heard);
            ASSERT_EQ(server.sound.size(), c.heard.back().stop ? 7000u : 9000u);
            const auto first = std::mismatch(server.sound.begin(), server.sound.end(), expected.begin());
            EXPECT_TRUE(first.first == server.sound.end()) << "differs from sample " << (first.first - server.sound.begin());
        }
    }
}

TEST(ToneQueue, AStopRewrittenEndsTheToneWithSilenceToTheQueuesEnd) {
    ToneQueue queue(kRate, kReach);
    queue.start(440.0, Timbre::Sine);
    std::vector<std::int16_t> sound(5000);
    ASSERT_EQ(queue.append(sound), 5000u);
    const ToneQueue::Rewrite again = queue.rewrite(1000, 440.0, true);
    EXPECT_EQ(again.from, 1000);
    EXPECT_EQ(again.samples.size(), 4000u);
    EXPECT_EQ(again.sounding, static_cast<std::size_t>(std::llround(sonorel::tuning::kToneFadeSeconds * kRate)));
    EXPECT_TRUE(std::all_of(again.samples.begin() + static_cast<std::ptrdiff_t>(again.sounding), again.samples.end(),
                            [](std::int16_t v) { return v == 0; }));
    EXPECT_TRUE(queue.finished());
    EXPECT_EQ(queue.written(), 5000);
    EXPECT_EQ(queue.append(sound), 0u);
}

// A place further back than the queue reaches starts the rewrite at the earliest it can; one at
// or past the end rewrites nothing and the change goes to what is appended next.
TEST(ToneQueue, ARewriteStaysWithinReachAndAtTheEndChangesWhatFollows) {
    ToneQueue queue(kRate, kReach);
    queue.start(440.0, Timbre::Sine);
    Server server;
    server.append(queue, 20000);
    const ToneQueue::Rewrite far = queue.rewrite(0, 660.0, false);
    EXPECT_EQ(far.from, 20000 - static_cast<std::int64_t>(kReach));
    EXPECT_EQ(far.samples.size(), kReach);
    server.lay(far);

    const ToneQueue::Rewrite late = queue.rewrite(25000, 330.0, false);
    EXPECT_EQ(late.from, 20000);
    EXPECT_TRUE(late.samples.empty());
    server.append(queue, 1000);
    EXPECT_EQ(server.sound, madeInOneGo(Timbre::Sine, 21000, {{12000, 660.0}, {20000, 330.0}}));
}
