// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// Sound lost in a stream must not shift the blocks after it: block n always starts at sample
// (n - 1) * length of the sound, holes included, and is whole, unbroken sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "capture/BlockAssembler.h"

using sonorel::capture::BlockAssembler;

namespace {

// A run of the stream: `kept` samples arrive, or `lost` are a hole.
struct Piece {
    std::size_t kept = 0;
    std::size_t lost = 0;
};

}  // namespace

TEST(BlockAssembler, HolesSkipTheBlocksTheyTouchAndTheNumbersStayTrueToTime) {
    constexpr std::size_t kLength = 10;
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        std::vector<std::int64_t> delivered;
        std::int64_t skipped;
    };
    const Case cases[] = {
        {"no hole", {{35, 0}}, {1, 2, 3}, 0},
        {"a hole inside a block", {{25, 0}, {0, 3}, {22, 0}}, {1, 2, 4, 5}, 1},
        {"a hole across a block edge", {{25, 0}, {0, 7}, {28, 0}}, {1, 2, 5, 6}, 2},
        {"a hole ending on a block edge", {{20, 0}, {0, 10}, {20, 0}}, {1, 2, 4, 5}, 1},
        {"a hole of many blocks", {{5, 0}, {0, 43}, {32, 0}}, {6, 7, 8}, 5},
        {"pieces smaller than a block", {{3, 0}, {3, 0}, {3, 0}, {3, 0}, {0, 1}, {8, 0}}, {1}, 1},
    };
    for (const Case& c : cases) {
        BlockAssembler assembler(kLength);
        std::vector<std::int64_t> delivered;
        std::size_t position = 0;  // each sample holds its place in the sound
        for (const Piece& piece : c.pieces) {
            std::vector<std::int16_t> samples(piece.kept);
            std::iota(samples.begin(), samples.end(), static_cast<std::int16_t>(position));
            position += piece.kept + piece.lost;
            if (piece.lost > 0) assembler.lose(piece.lost);
            assembler.take(samples, [&](std::int64_t number, std::vector<std::int16_t> block) {
                delivered.push_back(number);
                ASSERT_EQ(block.size(), kLength) << c.what;
                for (std::size_t i = 0; i < kLength; ++i)
                    ASSERT_EQ(block[i], static_cast<std::int16_t>((number - 1) * std::int64_t(kLength) + std::int64_t(i)))
                        << c.what << ": block " << number;
            });
        }
        EXPECT_EQ(delivered, c.delivered) << c.what;
        EXPECT_EQ(assembler.skippedBlocks(), c.skipped) << c.what;
        EXPECT_EQ(assembler.blockNumber(), static_cast<std::int64_t>(position / kLength)) << c.what;
    }
}
