// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The automatic noise level: a gate that follows the room.
//
// It measures the background (the room's noise, a fan, mains hum) in the blocks where no note
// sounds and lets through what stands clearly above it: a block opens the gate when its level is
// more than kOpenMarginDb above the room, and while a note is sounding (read within the hold time)
// the gate stays open down to kKeepMarginDb above the room, so a soft string is read to the end
// of its ring. Steady sounds at the room's level never open it, whatever their pitch.
//
// Levels are a block's RMS, its mean (a microphone's offset) taken away, in dBFS: a full-scale
// square wave is 0 dBFS, a full-scale sine -3 dBFS. The room's level is a lower envelope of the
// levels of the blocks without a note: it follows a quieter block at once (half the way each
// 100 ms) and a louder one slowly (kRiseDbPerSecond), so a note that the gate let pass, or the
// tail of one below the gate, hardly lifts it, while a fan switched on is learned in a few seconds.
// Blocks that open the gate but hold no pitch (a knock, a louder room) teach it at a third of
// that rate; blocks with a note teach it nothing. Digital silence (below kSilenceDbfs: a source
// that has not started, a muted input) tells nothing about the room and is skipped.
//
// Until a block with sound has been heard, the room counts as kUnheardRoomDbfs, a quiet room:
// a player who starts with a note is read at once, and the first block of a hum or a fan sets
// the room to its level (or to kUnheardRoomDbfs if louder, from where it rises as above).
// A sound louder than kUnheardRoomDbfs + kOpenMarginDb with a steady pitch from its very first
// block (a loud hum) is read as a note: nothing tells it from an organ's.
//
// Usage: opens() for each block, then learn() with what the analysis found in it. Allocates
// nothing. Not thread-safe.

#include <cstdint>
#include <optional>
#include <span>

namespace sonorel::tuning {

inline constexpr double kOpenMarginDb = 10.0;
inline constexpr double kKeepMarginDb = 3.0;
inline constexpr double kRiseDbPerSecond = 3.0;
inline constexpr double kSilenceDbfs = -96.0;
inline constexpr double kUnheardRoomDbfs = -50.0;

// The block's RMS level in dBFS (see above); -infinity for an empty block or digital silence.
double blockLevelDbfs(std::span<const std::int16_t> block);

// A manual noise level (sample units: a sample strictly above it opens the gate) in dBFS of
// the sample's peak: 500 is -36.3 dBFS; 0 is -infinity, as everything passes.
double noiseLevelDbfs(int level);

class AutoNoiseLevel {
public:
    // Whether a block at `levelDbfs` opens the gate; `noteSounding`: a note has been read within
    // the hold time, so the gate stays open closer to the room.
    bool opens(double levelDbfs, bool noteSounding) const;
    // After the block's analysis: its level, how much sound it holds (s), whether the gate was
    // open for it and whether a pitch was read in it.
    void learn(double levelDbfs, double seconds, bool open, bool pitched);
    // The level a block must exceed to open the gate now, dBFS.
    double gateDbfs(bool noteSounding) const;
    // The room's level as measured, dBFS; nullopt until a block with sound has been heard.
    std::optional<double> roomDbfs() const { return m_room; }
    // Another input, another room: measures it anew.
    void forget() { m_room.reset(); }

private:
    std::optional<double> m_room;
};

}  // namespace sonorel::tuning
