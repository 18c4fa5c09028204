# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
"""The takes of the strings corpus: what make_strings.py renders and score_strings.py judges.

Three kinds of take, each in its own slot of a batch rendered by fluidsynth:
  single  one string of a built-in set alone, put off by a random bend: string mode's corpus;
  strum   every string of a set struck 5-30 ms apart (down or up), each put off by its own
          random bend, sometimes with one string left silent: the strum check's corpus;
  own     a string alone, unbent, at the velocity a strum or single plays it: the sample's own
          tuning, block by block (a sampled string drifts several cents flat as it decays), which
          the bend is added to for the truth of every take that plays it.
Every string plays on a MIDI channel of its own, so each can be bent on its own (bend range
one semitone, a step of 0.012 cents). Notes are MIDI numbers in sounding pitch.
"""

import random
import sys
from dataclasses import dataclass, field
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "corpus"))
from instruments import SOUNDFONTS, midi_of, note_name  # noqa: E402

# The built-in sets, as `sonorel-cli strings` lists them (checked against it by the scorer).
SETS = {
    "guitar": "E2 A2 D3 G3 B3 E4", "drop-d": "D2 A2 D3 G3 B3 E4", "dadgad": "D2 A2 D3 G3 A3 D4",
    "open-g": "D2 G2 D3 G3 B3 D4", "open-d": "D2 A2 D3 F#3 A3 D4", "open-e": "E2 B2 E3 G#3 B3 E4",
    "half-step-down": "D#2 G#2 C#3 F#3 A#3 D#4", "whole-step-down": "D2 G2 C3 F3 A3 D4",
    "guitar-7": "B1 E2 A2 D3 G3 B3 E4", "guitar-12": "E2 E3 A2 A3 D3 D4 G3 G4 B3 E4",
    "bass": "E1 A1 D2 G2", "bass-5": "B0 E1 A1 D2 G2", "ukulele": "G4 C4 E4 A4",
    "ukulele-low-g": "G3 C4 E4 A4", "baritone-ukulele": "D3 G3 B3 E4", "mandolin": "G3 D4 A4 E5",
    "banjo": "G4 D3 G3 B3 D4", "violin": "G3 D4 A4 E5", "viola": "C3 G3 D4 A4", "cello": "C2 G2 D3 A3",
    "double-bass": "E1 A1 D2 G2",
}


@dataclass(frozen=True)
class Sound:
    """An instrument as each font has it: (bank, program) per font."""
    name: str
    presets: dict = field(hash=False)


NYLON = Sound("nylon guitar", {"MuseScoreLite": (0, 24), "TimGM6mb": (0, 24)})
STEEL = Sound("steel guitar", {"MuseScoreLite": (0, 25), "TimGM6mb": (0, 25)})
ELECTRIC = Sound("electric guitar", {"MuseScoreLite": (0, 27), "TimGM6mb": (0, 27)})
BASS = Sound("electric bass", {"MuseScoreLite": (0, 33), "TimGM6mb": (0, 33)})
# MuseScore's font has a ukulele and a mandolin in its extra banks; TimGM6mb has neither, and a
# nylon guitar (the ukulele's strings are nylon too) and a steel guitar stand in for them.
UKULELE = Sound("ukulele", {"MuseScoreLite": (8, 24), "TimGM6mb": (0, 24)})
MANDOLIN = Sound("mandolin", {"MuseScoreLite": (16, 25), "TimGM6mb": (0, 25)})
BANJO = Sound("banjo", {"MuseScoreLite": (0, 105), "TimGM6mb": (0, 105)})
VIOLIN = Sound("violin", {"MuseScoreLite": (0, 40), "TimGM6mb": (0, 40)})
VIOLA = Sound("viola", {"MuseScoreLite": (0, 41), "TimGM6mb": (0, 41)})
CELLO = Sound("cello", {"MuseScoreLite": (0, 42), "TimGM6mb": (0, 42)})
CONTRABASS = Sound("contrabass", {"MuseScoreLite": (0, 43), "TimGM6mb": (0, 43)})

# Who plays the single strings of each set.
SINGLE_SOUNDS = {
    "guitar": NYLON, "drop-d": STEEL, "dadgad": ELECTRIC, "open-g": NYLON, "open-d": STEEL,
    "open-e": ELECTRIC, "half-step-down": NYLON, "whole-step-down": ELECTRIC, "guitar-7": STEEL,
    "guitar-12": STEEL, "bass": BASS, "bass-5": BASS, "ukulele": UKULELE, "ukulele-low-g": UKULELE,
    "baritone-ukulele": NYLON, "mandolin": MANDOLIN, "banjo": BANJO, "violin": VIOLIN,
    "viola": VIOLA, "cello": CELLO, "double-bass": CONTRABASS,
}
# Who strums which sets, and how many takes of each (the last of them with a string left silent).
STRUMS = [
    (NYLON, ("guitar", "drop-d", "dadgad", "open-g"), 3),
    (STEEL, ("guitar", "drop-d", "dadgad", "open-g"), 3),
    (ELECTRIC, ("guitar", "drop-d", "dadgad", "open-g"), 3),
    (BASS, ("bass", "bass-5"), 3),
    (UKULELE, ("ukulele", "ukulele-low-g"), 3),
]

DETUNE_CENTS = 30.0
STRUM_GAP_MS = (5.0, 30.0)
VELOCITIES = (90, 110)
SEED = 20

# Timing, seconds from the start of a take's slot: the (first) string at ONSET, the note-off
# at RELEASE; a take's file is SLOT long.
ONSET = 0.3
RELEASE = 3.0
SLOT = 3.6
# Judged: the blocks lying wholly within these seconds after the (first) onset.
SUSTAIN_FROM, SUSTAIN_TO = 0.3, 2.5


@dataclass
class Take:
    kind: str              # single, strum or own
    font: str
    sound: Sound
    set: str               # the set a single or strum belongs to ("" for own)
    notes: list            # MIDI notes struck, in the order struck
    onsets: list           # seconds after ONSET, per note
    bends: list            # cents, per note (quantised as the MIDI bend carries them)
    velocity: int
    silent: list = field(default_factory=list)  # set notes left silent (strum)
    index: int = 0         # place in the list, which keeps file names apart

    @property
    def file(self) -> str:
        tag = "-".join(note_name(n).replace("#", "s") for n in self.notes)
        return (f"{self.kind}/{self.font}/{self.index:03d}-{self.sound.name.replace(' ', '-')}-{self.set or 'own'}"
                f"-{tag}-v{self.velocity}.flac")


def quantised(cents: float) -> float:
    """The bend MIDI carries for `cents` with a range of one semitone."""
    value = max(0, min(16383, 8192 + round(cents / 100.0 * 8192)))
    return (value - 8192) / 8192 * 100.0


def set_notes(name: str) -> list:
    return [midi_of(n) for n in SETS[name].split()]


def takes() -> list:
    """Every take, in render order; the same list on every run."""
    rng = random.Random(SEED)
    out = []
    for font in SOUNDFONTS:
        for set_name, sound in SINGLE_SOUNDS.items():
            for note in set_notes(set_name):
                out.append(Take("single", font, sound, set_name, [note], [0.0],
                                [quantised(rng.uniform(-DETUNE_CENTS, DETUNE_CENTS))], rng.choice(VELOCITIES)))
        for sound, sets, count in STRUMS:
            for set_name in sets:
                notes = set_notes(set_name)
                for i in range(count):
                    order = sorted(notes) if i % 2 == 0 else sorted(notes, reverse=True)  # down, up
                    silent = [rng.choice(notes)] if i == count - 1 else []
                    struck = [n for n in order if n not in silent]
                    gap = rng.uniform(*STRUM_GAP_MS) / 1000.0
                    out.append(Take("strum", font, sound, set_name, struck, [k * gap for k in range(len(struck))],
                                    [quantised(rng.uniform(-DETUNE_CENTS, DETUNE_CENTS)) for _ in struck],
                                    rng.choice(VELOCITIES), silent))
    own = {}
    for t in out:
        for n in t.notes:
            own[(t.font, t.sound.name, n, t.velocity)] = Take("own", t.font, t.sound, "", [n], [0.0], [0.0], t.velocity)
    out += list(own.values())
    for i, t in enumerate(out):
        t.index = i
    return out
