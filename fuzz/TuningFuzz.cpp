// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// The tuning core on arbitrary blocks: any length, any samples, any block numbers (gaps, a
// restart, numbers near the ends of their range), with the options (reference, manual or
// automatic noise level, transposition, steady needle, temperament) changed between blocks as a
// player would, and as no player would. The input is a little program:
// each step is one opcode byte and its operands. Whatever it feeds, the session answers with
// a reading whose numbers are finite and consistent with its state.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "analysis/SoundFormat.h"
#include "tuning/Temperament.h"
#include "tuning/TuningSession.h"

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_at >= m_size; }
    std::uint8_t byte() { return empty() ? 0 : m_data[m_at++]; }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
    // Up to `count` samples of the rest of the input, as 16-bit little-endian values.
    std::size_t samples(std::span<std::int16_t> out) {
        std::size_t n = 0;
        for (; n < out.size() && m_at + 1 < m_size; ++n) {
            out[n] = static_cast<std::int16_t>(m_data[m_at] | (m_data[m_at + 1] << 8));
            m_at += 2;
        }
        return n;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

void check(bool condition) {
    if (!condition) std::abort();
}

// `widest`: the largest offset of the session's temperament from equal temperament, in cents.
void checkReading(const sonorel::tuning::Reading& r, double widest) {
    using sonorel::tuning::ReadingState;
    check(std::isfinite(r.frequency) && r.frequency >= 0.0);
    check(std::isfinite(r.blockFrequency) && r.blockFrequency >= 0.0);
    check(std::isfinite(r.classicFrequency) && r.classicFrequency >= 0.0F);
    check((r.state == ReadingState::None) == (r.frequency == 0.0));
    if (r.state == ReadingState::Live) check(r.blockFrequency > 0.0);
    // Within half a semitone of the note, give or take the temperament's offset of it.
    if (r.state != ReadingState::None) check(std::isfinite(r.note.cents) && std::abs(r.note.cents) <= 50.0 + widest + 1e-6);
}

double widest(const sonorel::tuning::TuningSession& session) {
    double most = 0.0;
    for (const double offset : session.options().temperament.offsets()) most = std::max(most, std::abs(offset));
    return most;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    sonorel::tuning::TuningSession session;
    std::vector<std::int16_t> block;
    std::int64_t number = 0;
    const auto feed = [&] {
        number = number == std::numeric_limits<std::int64_t>::max() ? 1 : number + 1;
        const sonorel::tuning::Reading r = session.feed(number, block);
        check(r.block == number && std::isfinite(r.seconds));
        checkReading(r, widest(session));
        const sonorel::tuning::GateState gate = session.gate();
        check(!std::isnan(gate.levelDbfs) && (!gate.roomDbfs || std::isfinite(*gate.roomDbfs)));
    };
    // A few whole programs' worth of blocks at most: each block costs the analysis, and the
    // fuzzer is after the inputs, not the length of a run.
    for (int step = 0; step < 64 && !in.empty(); ++step) {
        switch (in.byte() % 10) {
        case 0:
            session.setA4(static_cast<std::int16_t>(in.word()));
            break;
        case 1: {
            const std::uint16_t level = in.word();
            if (level >= 0xF000)
                session.setAutoNoiseLevel();
            else
                session.setNoiseLevel(static_cast<std::int16_t>(level));
            break;
        }
        case 2:
            session.setTranspose(static_cast<std::int16_t>(in.word()));
            break;
        case 3:
            session.setSteady((in.byte() & 1) != 0);
            break;
        case 4:
            if ((in.byte() & 1) != 0)
                session.release();
            else
                session.changeInput();
            checkReading(session.reading(), widest(session));
            break;
        case 9: {
            // Blocks lost (a gap of up to a few seconds), the numbering started again, or numbers
            // near either end of their range.
            const std::uint8_t how = in.byte();
            if (how < 200)
                number = number > std::numeric_limits<std::int64_t>::max() - 32 ? number : number + how / 8;
            else if (how < 240)
                number = 0;
            else
                number = how % 2 == 0 ? std::numeric_limits<std::int64_t>::max() - 3 : std::numeric_limits<std::int64_t>::min();
            break;
        }
        case 5: {
            // A tone the input shapes, so the fuzzer reaches pitched blocks and the steady
            // needle, not only noise: frequency, amplitude, length.
            const double hz = 20.0 + in.word() * 0.1;
            const double amplitude = in.word() / 2.0;
            block.resize(in.word() % 9000);
            for (std::size_t i = 0; i < block.size(); ++i)
                block[i] = static_cast<std::int16_t>(std::lround(amplitude * std::sin(6.283185307179586 * hz * double(i) / sonorel::kSampleRate)));
            feed();
            break;
        }
        case 6: {
            // A named temperament on any key, or a scale of the input's own offsets (as a Scala
            // file may give), within a quarter tone.
            const auto named = sonorel::tuning::namedTemperaments();
            const std::uint8_t which = in.byte();
            auto temperament = sonorel::tuning::makeTemperament(named[which % named.size()].name, in.byte() % 12);
            if (temperament && which >= 128)
                for (std::size_t degree = 1; degree < temperament->scale.size(); ++degree)
                    temperament->scale[degree] = (static_cast<int>(in.byte()) - 128) * 50.0 / 128.0;
            if (temperament) session.setTemperament(*temperament);
            checkReading(session.reading(), widest(session));
            break;
        }
        default: {
            block.resize(in.word() % 9000);
            block.resize(in.samples(block));
            feed();
            break;
        }
        }
    }
    return 0;
}
