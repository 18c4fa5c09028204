#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
"""Renders the tuning session's measurement set: soft notes over room noise, the noises alone,
vibrato and a pitch that moves. score.py judges sonorel-cli on it.

    bench/session/make_set.py OUT_DIR

- Notes: plucked nylon guitar strings (a long ring), violin, cello and voice with the modulation
  wheel half up (the fonts' own vibrato, about +-25 cents; all the way up it is +-50), from both soundfonts of the corpus, rendered with fluidsynth
  (reverb and chorus off), note-on at 0.3 s; scaled to a peak of -15, -21 and -30 dBFS.
- Noises, each 10 s, levels as RMS in dBFS (a full-scale square wave is 0): room noise as a
  microphone records it (pink and brown noise, little above 8 kHz, a level that drifts by 2 dB)
  at -60; mains hum at 50 Hz and at 60 Hz with its harmonics at -45; pink noise at -50.
  Every note is mixed over every noise; the noises are also written alone.
- Late note: a guitar string at -21 dBFS starting on a block boundary after 10 s of room noise.
- Synthetic vibrato: a tone with five partials, +7 cents from A4, +-25 cents at 5, 5.5 and
  7 Hz, 4 s at -21 dBFS over room noise; a peg turn: the same tone rising 5 cents a second.

Everything is 16-bit mono at 44100 Hz and seeded, so the set is the same on every machine.
A stamp of the inputs (this script, the fonts, the fluidsynth and sox versions) skips the work
while unchanged.
"""

import hashlib
import json
import os
import shutil
import subprocess
import sys
import wave
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "corpus"))
import instruments as corpus  # noqa: E402  the soundfonts, by their own paths
import make_corpus  # noqa: E402  MIDI writing

RATE = 44100
BLOCK = 4410
NOTE_ON = 0.3
NOISE_SECONDS = 10.0
PEAKS_DBFS = (-15.0, -21.0, -30.0)
NOISES = {"room": -60.0, "hum50": -45.0, "hum60": -45.0, "pink": -50.0}
# (name, GM program, MIDI note, held seconds, modulation wheel)
NOTES = [
    ("guitar-E2", 24, 40, 4.5, 0), ("guitar-G3", 24, 55, 4.5, 0), ("guitar-E4", 24, 64, 4.5, 0),
    ("violin-A4", 40, 69, 4.0, 64), ("cello-D3", 42, 50, 4.0, 64), ("voice-A3", 53, 57, 4.0, 64),
]
VIBRATO_RATES = (5.0, 5.5, 7.0)
VIBRATO_CENTS, VIBRATO_CENTRE = 25.0, 7.0
PEG_CENTS_PER_SECOND = 5.0
TONE_SECONDS = 4.0


def dbfs_gain(samples: np.ndarray, rms_dbfs: float) -> np.ndarray:
    rms = np.sqrt(np.mean((samples - samples.mean()) ** 2))
    return samples * (10 ** (rms_dbfs / 20) / rms)


def peak_gain(samples: np.ndarray, peak_dbfs: float) -> np.ndarray:
    return samples * (10 ** (peak_dbfs / 20) / np.max(np.abs(samples)))


def shaped_noise(rng: np.random.Generator, n: int, exponent: float) -> np.ndarray:
    """Noise whose power falls as 1/f**exponent (1: pink, 2: brown), above 20 Hz."""
    spectrum = rng.normal(size=n // 2 + 1) + 1j * rng.normal(size=n // 2 + 1)
    f = np.fft.rfftfreq(n, 1 / RATE)
    spectrum *= 1 / np.maximum(f, 20.0) ** (exponent / 2)
    spectrum[0] = 0
    return np.fft.irfft(spectrum, n)


def noise(kind: str, seconds: float, seed: int) -> np.ndarray:
    rng = np.random.default_rng(seed)
    n = int(round(seconds * RATE))
    t = np.arange(n) / RATE
    if kind == "pink":
        x = shaped_noise(rng, n, 1.0)
    elif kind == "room":
        x = shaped_noise(rng, n, 1.0) + 0.5 * shaped_noise(rng, n, 2.0) / 20
        spectrum = np.fft.rfft(x)
        f = np.fft.rfftfreq(n, 1 / RATE)
        spectrum /= np.sqrt(1 + (f / 8000.0) ** 4)
        x = np.fft.irfft(spectrum, n)
        x *= 10 ** ((2.0 * np.sin(2 * np.pi * 0.13 * t + rng.uniform(0, 6.3))) / 20)
    else:
        mains = 50.0 if kind == "hum50" else 60.0
        levels = (1.0, 0.5, 0.7, 0.25, 0.35, 0.15, 0.2)
        x = sum(a * np.sin(2 * np.pi * mains * h * t + rng.uniform(0, 6.3)) for h, a in enumerate(levels, 1))
        x = x + 0.02 * shaped_noise(rng, n, 1.0) / np.std(shaped_noise(rng, n, 1.0))
    return dbfs_gain(x, NOISES[kind])


def write(path: Path, samples: np.ndarray) -> None:
    clipped = np.clip(np.round(samples * 32768), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(clipped.tobytes())


def render(font: str, note: tuple, work: Path) -> np.ndarray:
    name, program, midi, held, modulation = note
    events = [(0.0, make_corpus.control(121, 0)), (0.0, make_corpus.control(7, 100)),
              (0.0, make_corpus.control(11, 127)), (0.0, make_corpus.control(1, modulation)),
              (0.0, bytes([0xC0, program])),
              (NOTE_ON, bytes([0x90, midi, 100])), (NOTE_ON + held, bytes([0x80, midi, 0]))]
    mid = work / f"{font}-{name}.mid"
    mid.write_bytes(make_corpus.midi_file(events))
    stereo = work / f"{font}-{name}.wav"
    raw = work / f"{font}-{name}.f32"
    for argv in (["fluidsynth", "-n", "-i", "-q", "-R", "0", "-C", "0", "-r", str(RATE), "-O", "float",
                  "-F", str(stereo), corpus.SOUNDFONTS[font], str(mid)],
                 ["sox", str(stereo), "-t", "f32", "-c", "1", str(raw), "remix", "-",
                  "trim", "0", str(NOTE_ON + held + 0.5)]):
        result = subprocess.run(argv, capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"make_set: {' '.join(argv)} failed:\n{result.stderr.strip()}")
    samples = np.fromfile(raw, dtype="<f4").astype(float)
    if np.max(np.abs(samples)) < 1e-4:
        sys.exit(f"make_set: {font} {name} is silent")
    return samples


def tone(cents_of_time, seconds: float) -> np.ndarray:
    """Five partials whose pitch follows cents_of_time (cents from A4 at each sample's time)."""
    t = np.arange(int(round(seconds * RATE))) / RATE
    hz = 440.0 * 2 ** (cents_of_time(t) / 1200)
    phase = 2 * np.pi * np.cumsum(hz) / RATE
    x = sum(np.sin(h * phase) / h for h in range(1, 6))
    fade = np.minimum(1.0, np.minimum(t / 0.01, (seconds - t) / 0.01))
    return x * fade


def stamp() -> str:
    h = hashlib.sha256(Path(__file__).read_bytes())
    for path in corpus.SOUNDFONTS.values():
        st = os.stat(path)
        h.update(f"{path} {st.st_size} {st.st_mtime_ns}".encode())
    for argv in (["fluidsynth", "--version"], ["sox", "--version"]):
        h.update(make_corpus.tool_version(argv).encode())
    h.update(np.__version__.encode())
    return h.hexdigest()


def main() -> None:
    if len(sys.argv) != 2:
        sys.exit("usage: make_set.py OUT_DIR")
    out = Path(sys.argv[1])
    for tool in ("fluidsynth", "sox"):
        if shutil.which(tool) is None:
            sys.exit(f"make_set: {tool} is missing; scripts/install-deps installs it")
    key = stamp()
    if (out / "stamp").exists() and (out / "stamp").read_text().strip() == key:
        return
    shutil.rmtree(out, ignore_errors=True)
    work = out / "render"
    work.mkdir(parents=True)
    manifest = []

    noises = {kind: noise(kind, NOISE_SECONDS, seed) for seed, kind in enumerate(NOISES)}
    for kind, x in noises.items():
        write(out / f"noise-{kind}.wav", x)
        manifest.append({"file": f"noise-{kind}.wav", "kind": "noise", "noise": kind})

    jobs = [(font, note) for font in corpus.SOUNDFONTS for note in NOTES]
    with ThreadPoolExecutor(max_workers=2) as pool:
        rendered = list(pool.map(lambda job: render(job[0], job[1], work), jobs))
    for (font, note), samples in zip(jobs, rendered):
        name, _, midi, held, _ = note
        for peak in PEAKS_DBFS:
            for kind, x in noises.items():
                mixed = peak_gain(samples, peak)
                mixed = mixed + x[: len(mixed)]
                file = f"note-{font}-{name}-{-int(peak)}dB-{kind}.wav"
                write(out / file, mixed)
                manifest.append({"file": file, "kind": "note", "font": font, "note": name, "midi": midi,
                                 "peak": peak, "noise": kind, "on": NOTE_ON, "off": NOTE_ON + held,
                                 "vibrato": note[4] > 0})
        if name == "guitar-G3":
            string = peak_gain(samples[int(NOTE_ON * RATE):], -21.0)
            late = np.concatenate([noises["room"], noise("room", len(string) / RATE, 99)[: len(string)]])
            late[len(noises["room"]):] += string
            file = f"late-{font}-{name}.wav"
            write(out / file, late)
            manifest.append({"file": file, "kind": "late", "font": font, "midi": midi, "on": NOISE_SECONDS})

    room = noise("room", TONE_SECONDS, 7)
    for rate in VIBRATO_RATES:
        x = tone(lambda t: VIBRATO_CENTRE + VIBRATO_CENTS * np.sin(2 * np.pi * rate * t + 1.0), TONE_SECONDS)
        file = f"vibrato-{rate:g}Hz.wav"
        write(out / file, peak_gain(x, -21.0) + room)
        manifest.append({"file": file, "kind": "vibrato", "rate": rate, "centre": VIBRATO_CENTRE})
    x = tone(lambda t: PEG_CENTS_PER_SECOND * t - 10.0, TONE_SECONDS)
    write(out / "peg.wav", peak_gain(x, -21.0) + room)
    manifest.append({"file": "peg.wav", "kind": "peg", "from": -10.0, "rate": PEG_CENTS_PER_SECOND})

    shutil.rmtree(work)
    (out / "manifest.json").write_text(json.dumps(manifest, indent=1) + "\n")
    (out / "stamp").write_text(key + "\n")
    print(f"make_set: {len(manifest)} files in {out}")


if __name__ == "__main__":
    main()
