#!/usr/bin/python3
"""Renders the real-instrument corpus: one 16-bit mono WAV per note at the tuner's sample rate,
and manifest.tsv with the ground truth of each (instrument, family, soundfont, MIDI note,
note-on and note-off).

    bench/corpus/make_corpus.py OUT_DIR

For each soundfont, one MIDI file holds every note in its own 3 s slot (controllers reset,
program change, note-on at 0.3 s, note-off at 1.8 s, all sound off at 2.9 s), so fluidsynth
loads the font once; sox then cuts each slot to 2.8 s, mixes it to mono and scales it to its
peak level. Reverb and chorus are off: the chorus would detune the note, and the reverb of one
slot must not reach the next. Nothing is rendered again while a stamp of the inputs (this
script, the note table, the sample rate, the fonts, the fluidsynth and sox versions) is unchanged.
"""

import hashlib
import math
import os
import shutil
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import instruments as corpus
from tuner_facts import SAMPLE_RATE
SLOT = 3.0              # seconds per note in the batch file
ALL_SOUND_OFF_AT = 2.9
TICKS_PER_SECOND = 1000  # one tick is 1 ms: 1000 ticks a quarter at 60 beats a minute
BEND_RANGE_CENTS = 200   # set explicitly through RPN 0 on every slot
BEND_STEP = 0.01         # seconds between pitch-bend events of the vibrato
VIBRATO_DELAY = 0.15     # seconds after the note-on before the vibrato starts...
VIBRATO_RAMP = 0.25      # ...and the time it takes to reach its full depth


def vlq(n: int) -> bytes:
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    return bytes(reversed(out))


def midi_file(events: list[tuple[float, bytes]]) -> bytes:
    """A format-0 standard MIDI file from (seconds, message) pairs."""
    tempo = bytes([0xFF, 0x51, 3]) + (1_000_000).to_bytes(3, "big")
    track = bytearray(vlq(0) + tempo)
    last = 0
    for seconds, message in sorted(events, key=lambda e: e[0]):
        tick = round(seconds * TICKS_PER_SECOND)
        track += vlq(tick - last) + message
        last = tick
    track += vlq(0) + bytes([0xFF, 0x2F, 0])
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_SECOND)
            + b"MTrk" + struct.pack(">I", len(track)) + bytes(track))


def control(number: int, value: int) -> bytes:
    return bytes([0xB0, number, value])


def bend(cents: float) -> bytes:
    value = max(0, min(16383, 8192 + round(cents / BEND_RANGE_CENTS * 8192)))
    return bytes([0xE0, value & 0x7F, value >> 7])


def slot_events(t0: float, program: int, midi: int, velocity: int,
                vibrato: tuple[float, float]) -> list[tuple[float, bytes]]:
    ev = [(t0, control(121, 0)),                       # reset controllers: bend centred, no CC1
          (t0, control(101, 0)), (t0, control(100, 0)),  # RPN 0, the pitch-bend range...
          (t0, control(6, BEND_RANGE_CENTS // 100)), (t0, control(38, 0)),  # ...in semitones
          (t0, control(7, 100)), (t0, control(11, 127)), (t0, control(10, 64)),
          (t0, bytes([0xC0, program])),
          (t0 + corpus.NOTE_ON, bytes([0x90, midi, velocity])),
          (t0 + corpus.NOTE_OFF, bytes([0x80, midi, 0])),
          (t0 + ALL_SOUND_OFF_AT, control(120, 0))]
    depth, rate = vibrato
    if depth > 0:
        start = corpus.NOTE_ON + VIBRATO_DELAY
        steps = round((corpus.NOTE_OFF - start) / BEND_STEP)
        for i in range(steps + 1):
            t = start + i * BEND_STEP
            ramp = min(1.0, (t - start) / VIBRATO_RAMP)
            ev.append((t0 + t, bend(depth * ramp * math.sin(2 * math.pi * rate * (t - start)))))
        ev.append((t0 + corpus.NOTE_OFF, bend(0.0)))
    return ev


def notes():
    """Every note of the corpus in render order, with its level, as manifest rows (dicts)."""
    rows = []
    for font in corpus.SOUNDFONTS:
        i = 0
        for inst in corpus.INSTRUMENTS:
            for name, midi in zip(inst.notes, inst.midi_notes):
                rows.append({
                    "file": f"{font}/{inst.name.replace(' ', '-')}-{name.replace('#', 's')}.wav",
                    "instrument": inst.name, "family": inst.family, "soundfont": font,
                    "program": inst.program, "midi": midi, "note": name,
                    "start": corpus.NOTE_ON, "end": corpus.NOTE_OFF,
                    "velocity": corpus.VELOCITIES[i % len(corpus.VELOCITIES)],
                    "peak_dbfs": corpus.PEAKS_DBFS[i % len(corpus.PEAKS_DBFS)],
                    "vibrato_cents": inst.vibrato[0], "vibrato_hz": inst.vibrato[1],
                    "guard": "yes" if inst.guarded(name) else "no",
                    "slot": i,
                })
                i += 1
    return rows


FIELDS = ["file", "instrument", "family", "soundfont", "program", "midi", "note", "start", "end",
          "velocity", "peak_dbfs", "vibrato_cents", "vibrato_hz", "guard"]


def tool_version(argv: list[str]) -> str:
    out = subprocess.run(argv, capture_output=True, text=True)
    return (out.stdout + out.stderr).strip()


def stamp() -> str:
    h = hashlib.sha256()
    here = Path(__file__).resolve().parent
    for name in ("make_corpus.py", "instruments.py"):
        h.update((here / name).read_bytes())
    h.update(f"rate {SAMPLE_RATE}".encode())
    for path in corpus.SOUNDFONTS.values():
        st = os.stat(path)
        h.update(f"{path} {st.st_size} {st.st_mtime_ns}".encode())
    h.update(tool_version(["fluidsynth", "--version"]).encode())
    h.update(tool_version(["sox", "--version"]).encode())
    return h.hexdigest()


def run(argv: list[str]) -> None:
    result = subprocess.run(argv, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"make_corpus: {' '.join(argv)} failed:\n{result.stderr.strip()}")


def render(font: str, rows: list[dict], work: Path) -> Path:
    events = []
    for row in rows:
        inst = next(x for x in corpus.INSTRUMENTS if x.name == row["instrument"])
        events += slot_events(row["slot"] * SLOT, row["program"], row["midi"], row["velocity"],
                              inst.vibrato)
    mid = work / f"{font}.mid"
    mid.write_bytes(midi_file(events))
    wav = work / f"{font}.wav"
    run(["fluidsynth", "-n", "-i", "-q", "-R", "0", "-C", "0", "-r", str(SAMPLE_RATE),
         "-O", "float", "-F", str(wav), corpus.SOUNDFONTS[font], str(mid)])
    return wav


def cut(batch: Path, row: dict, out: Path) -> None:
    target = out / row["file"]
    target.parent.mkdir(parents=True, exist_ok=True)
    start = row["slot"] * SLOT
    # A slot with nothing in it (a program the font lacks) would be scaled up to noise.
    stat = subprocess.run(["sox", str(batch), "-n", "trim", f"{start}", f"{corpus.FILE_LENGTH}",
                           "stat"], capture_output=True, text=True).stderr
    peak = float(next(l.split()[-1] for l in stat.splitlines() if l.startswith("Maximum amplitude")))
    if peak < 1e-3:
        sys.exit(f"make_corpus: {row['file']} is silent (peak {peak}): does the font have program "
                 f"{row['program']}?")
    run(["sox", "-D", str(batch), "-b", "16", str(target), "trim", f"{start}",
         f"{corpus.FILE_LENGTH}", "remix", "-", "gain", "-n", f"{row['peak_dbfs']}"])


def require_tools(script: str) -> None:
    """Ends `script` with the reason when fluidsynth, sox or a soundfont is missing."""
    for tool in ("fluidsynth", "sox"):
        if shutil.which(tool) is None:
            sys.exit(f"{script}: {tool} is missing; scripts/install-deps installs it")
    for path in corpus.SOUNDFONTS.values():
        if not os.path.isfile(path):
            sys.exit(f"{script}: {path} is missing; scripts/install-deps installs it")


def rendered(out: Path, key: str) -> bool:
    """Whether OUT_DIR holds a render whose stamp is `key`."""
    stamp_file = out / "stamp"
    return stamp_file.exists() and stamp_file.read_text().strip() == key and (out / "manifest.tsv").exists()


def main() -> None:
    if len(sys.argv) != 2:
        sys.exit("usage: make_corpus.py OUT_DIR")
    out = Path(sys.argv[1])
    require_tools("make_corpus")
    key = stamp()
    stamp_file = out / "stamp"
    if rendered(out, key):
        return
    # Only what this script writes goes, so OUT_DIR may sit beside other files.
    for name in [*corpus.SOUNDFONTS, "render"]:
        shutil.rmtree(out / name, ignore_errors=True)
    stamp_file.unlink(missing_ok=True)
    work = out / "render"
    work.mkdir(parents=True)

    rows = notes()
    fonts = list(corpus.SOUNDFONTS)
    with ThreadPoolExecutor(max_workers=2) as pool:
        batches = dict(zip(fonts, pool.map(
            lambda f: render(f, [r for r in rows if r["soundfont"] == f], work), fonts)))
        list(pool.map(lambda r: cut(batches[r["soundfont"]], r, out), rows))
    shutil.rmtree(work)

    with open(out / "manifest.tsv", "w") as f:
        f.write("\t".join(FIELDS) + "\n")
        for row in rows:
            f.write("\t".join(str(row[k]) for k in FIELDS) + "\n")
    stamp_file.write_text(key + "\n")
    print(f"make_corpus: {len(rows)} notes in {out}")


if __name__ == "__main__":
    main()
