# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
"""The tuner's facts the benchmark scripts need, read from the headers that hold them, so that
each is written once: the sample rate and block length (src/analysis/SoundFormat.h) and A4
(src/analysis/NoteNaming.h)."""

import re
from pathlib import Path

_ANALYSIS = Path(__file__).resolve().parents[2] / "src" / "analysis"


def _constant(header: str, name: str) -> int:
    text = (_ANALYSIS / header).read_text(encoding="utf-8")
    found = re.search(rf"\b{name}\s*=\s*(\d+)\s*;", text)
    if found is None:
        raise RuntimeError(f"{_ANALYSIS / header} has no whole-number {name}")
    return int(found.group(1))


SAMPLE_RATE = _constant("SoundFormat.h", "kSampleRate")                         # Hz, mono
BLOCK = SAMPLE_RATE * _constant("SoundFormat.h", "kBlockMilliseconds") // 1000  # samples
A4_NOTE = _constant("NoteNaming.h", "kA4Note")                                  # MIDI
A4_HZ = _constant("NoteNaming.h", "kConcertA4")


def note_frequency(midi: float, a4: float = A4_HZ) -> float:
    """Equal-tempered frequency of a MIDI note (fractions are cents / 100)."""
    return a4 * 2.0 ** ((midi - A4_NOTE) / 12.0)
