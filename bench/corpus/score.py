#!/usr/bin/python3
"""Scores sonorel-cli on the real-instrument corpus, with aubio's yin beside it as a yardstick.

    bench/corpus/score.py CORPUS_DIR SONOREL_CLI [--check] [--jobs N] [--worst N]

CORPUS_DIR is what make_corpus.py wrote. Every note is analysed by `sonorel-cli analyze FILE
--noise-level 0` and by `sonorel-cli analyze FILE` (its default noise level), each read only
through its TSV output, and once by `aubiopitch -p yin -s -120` (aubio's result does not depend
on our noise level).

What counts: the sustained blocks of a note, the 100 ms blocks lying wholly within 0.2-1.3 s
after its note-on. A block is found when a pitch is given, right when that pitch is within
50 cents of the MIDI note (the fonts' samples may be a few cents off: the median of the right
readings shows it), gross when a pitch is given but further off, a miss when none is given.
An octave flip is a step of a whole number of octaves (within 100 cents) between consecutive
found readings of one note, so E2 E3 E2 counts two.

aubio alignment. aubiopitch refuses a hop longer than its window, so the 4096-sample window runs
at half the block hop (-B 4096 -H 2205). aubio slides its window by one hop before each frame
and stamps frame k with k * hop, so the frame stamped s (in samples, -T samples) analyses
[s + hop - 4096, s + hop). The frame compared with a block is the one whose window ends where the
block ends: its window is the last 4096 samples of that very block, and the two detectors get
one reading per block each. yin keeps nothing from one frame to the next, so such a frame reads
the same whatever lies outside its block: aubio therefore runs once over a few files that put
the sustained blocks of many notes end to end, which saves two hundred start-ups of aubiopitch.
Sonorel runs on each note's own file, as a black box that may carry state from block to block.

With --check the exit code says whether the targets below are all met (0) or not (1); an
analysis that fails is exit code 2 either way.
"""

import argparse
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import wave
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field
from pathlib import Path

import instruments as corpus
from tuner_facts import BLOCK, SAMPLE_RATE, note_frequency
SUSTAIN_FROM, SUSTAIN_TO = 0.2, 1.3   # seconds after the note-on
RIGHT_CENTS = 50.0
OCTAVE_SLACK_CENTS = 100.0
AUBIO_WINDOW, AUBIO_HOP = 4096, 2205
AUBIO = ["aubiopitch", "-p", "yin", "-s", "-120", "-B", str(AUBIO_WINDOW), "-H", str(AUBIO_HOP),
         "-T", "samples"]

LEVELS = (("noise level 0", ["--noise-level", "0"]), ("default noise level", []))
AUBIO_NAME = "aubio yin -s -120"

# Targets.
GROSS_AT_DEFAULT_MAX = 0.3      # % of sustained blocks
RIGHT_AT_ZERO_MIN = 94.5        # % of sustained blocks
GROSS_VS_AUBIO = 0.1            # Sonorel's gross % at most this share of aubio's


def cents(frequency: float, midi: int) -> float:
    return 1200.0 * math.log2(frequency / note_frequency(midi))


def sustained_starts(start: float) -> list[int]:
    """First samples of the blocks lying wholly within the sustained span of a note."""
    lo = round((start + SUSTAIN_FROM) * SAMPLE_RATE)
    hi = round((start + SUSTAIN_TO) * SAMPLE_RATE)
    first = -(-lo // BLOCK) * BLOCK
    return list(range(first, hi - BLOCK + 1, BLOCK))


def sonorel_readings(tsv: str) -> dict[int, float]:
    """Block start sample -> frequency (0 without pitch), from sonorel-cli's TSV."""
    lines = tsv.splitlines()
    header = lines[0].split("\t")
    time, status, frequency = (header.index(name) for name in ("time", "status", "frequency"))
    out = {}
    for line in lines[1:]:
        cols = line.split("\t")
        pitched = cols[status] == "pitch"
        out[round(float(cols[time]) * SAMPLE_RATE)] = float(cols[frequency]) if pitched else 0.0
    return out


def aubio_readings(text: str) -> dict[int, float]:
    """Block start sample -> frequency (0 without pitch), from aubiopitch -T samples."""
    out = {}
    for line in text.splitlines():
        stamp, frequency = line.split()
        window_end = int(float(stamp)) + AUBIO_HOP
        if window_end % BLOCK == 0:
            out[window_end - BLOCK] = max(0.0, float(frequency))
    return out


def sustained_audio(path: Path, starts: list[int]) -> bytes:
    with wave.open(str(path)) as w:
        if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, SAMPLE_RATE):
            raise ValueError(f"{path}: not 16-bit mono at {SAMPLE_RATE} Hz")
        frames = w.readframes(w.getnframes())
    return b"".join(frames[2 * s:2 * (s + BLOCK)] for s in starts)


def run_aubio(notes: list["Note"], corpus_dir: Path, path: Path) -> None:
    """aubio's reading of every sustained block of `notes`, from one file holding them all."""
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SAMPLE_RATE)
        for n in notes:
            w.writeframes(sustained_audio(corpus_dir / n.row["file"], n.starts))
    got = aubio_readings(run([*AUBIO, "-i", str(path)]))
    offset = 0
    for n in notes:
        n.readings[AUBIO_NAME] = [got[offset + i * BLOCK] for i in range(len(n.starts))]
        offset += len(n.starts) * BLOCK


def octave_flips(readings: list[float]) -> int:
    found = [f for f in readings if f > 0]
    flips = 0
    for a, b in zip(found, found[1:]):
        step = abs(1200.0 * math.log2(b / a))
        octaves = round(step / 1200.0)
        if octaves >= 1 and abs(step - 1200.0 * octaves) <= OCTAVE_SLACK_CENTS:
            flips += 1
    return flips


@dataclass
class Tally:
    blocks: int = 0
    found: int = 0
    right: int = 0
    gross: int = 0
    flips: int = 0
    flipped_notes: int = 0
    right_cents: list[float] = field(default_factory=list)

    def add(self, midi: int, readings: list[float]) -> None:
        self.blocks += len(readings)
        for f in readings:
            if f <= 0:
                continue
            self.found += 1
            c = cents(f, midi)
            if abs(c) <= RIGHT_CENTS:
                self.right += 1
                self.right_cents.append(c)
            else:
                self.gross += 1
        flips = octave_flips(readings)
        self.flips += flips
        self.flipped_notes += flips > 0

    def merge(self, other: "Tally") -> None:
        for k in ("blocks", "found", "right", "gross", "flips", "flipped_notes"):
            setattr(self, k, getattr(self, k) + getattr(other, k))
        self.right_cents += other.right_cents

    @property
    def misses(self) -> int:
        return self.blocks - self.found

    def pct(self, n: int) -> float:
        return 100.0 * n / self.blocks if self.blocks else 0.0

    def median(self) -> str:
        return f"{statistics.median(self.right_cents):+.1f}" if self.right_cents else "-"


@dataclass
class Note:
    row: dict
    readings: dict[str, list[float]] = field(default_factory=dict)   # detector name -> per block

    @property
    def starts(self) -> list[int]:
        return sustained_starts(float(self.row["start"]))

    @property
    def midi(self) -> int:
        return int(self.row["midi"])

    @property
    def label(self) -> str:
        return f"{self.row['instrument']} {self.row['note']} ({self.row['soundfont']})"


def run(argv: list[str]) -> str:
    result = subprocess.run(argv, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(argv)} exited {result.returncode}: {result.stderr.strip()}")
    return result.stdout


def run_sonorel(note: Note, corpus_dir: Path, cli: str, level: str, args: list[str]) -> None:
    got = sonorel_readings(run([cli, "analyze", str(corpus_dir / note.row["file"]), *args]))
    note.readings[level] = [got[s] for s in note.starts]


def tally(notes: list[Note], detector: str, key=lambda n: "total") -> dict[str, Tally]:
    out: dict[str, Tally] = {}
    for n in notes:
        out.setdefault(key(n), Tally()).add(n.midi, n.readings[detector])
    return out


def reading_runs(note: Note, detector: str) -> str:
    """The readings of a note as run-length note names, e.g. `E2x5 E3 E2x4 -x1`."""
    names = []
    for f in note.readings[detector]:
        if f <= 0:
            names.append("-")
        else:
            nearest = note.midi + round(cents(f, note.midi) / 100.0)
            names.append(corpus.note_name(nearest))
    runs: list[list] = []
    for name in names:
        if runs and runs[-1][0] == name:
            runs[-1][1] += 1
        else:
            runs.append([name, 1])
    return " ".join(f"{n}x{c}" if c > 1 else n for n, c in runs)


def print_table(title: str, groups: list[str], columns: dict[str, dict[str, Tally]]) -> None:
    print(f"\n{title}")
    head = f"{'':<16}{'blocks':>7}"
    for name in columns:
        head += f" | {name:<43}"
    print(head)
    sub = f"{'':<16}{'':>7}"
    for _ in columns:
        sub += f" | {'found%':>7}{'right%':>7}{'gross%':>7}{'miss%':>7}{'flips':>6}{'med.c':>9}"
    print(sub)
    for g in groups:
        first = next(iter(columns.values()))[g]
        line = f"{g:<16}{first.blocks:>7}"
        for t in (c[g] for c in columns.values()):
            line += (f" | {t.pct(t.found):>7.1f}{t.pct(t.right):>7.1f}{t.pct(t.gross):>7.2f}"
                     f"{t.pct(t.misses):>7.1f}{t.flips:>6}{t.median():>9}")
        print(line)


def column(detector: str) -> str:
    return detector if detector == AUBIO_NAME else f"Sonorel, {detector}"


def report(notes: list[Note], worst: int) -> list[tuple[str, bool, str]]:
    detectors = [name for name, _ in LEVELS] + [AUBIO_NAME]
    family_order = list(dict.fromkeys(i.family for i in corpus.INSTRUMENTS))
    inst_order = [i.name for i in corpus.INSTRUMENTS]
    font_order = list(corpus.SOUNDFONTS)

    print(f"{len(notes)} notes; sustained blocks lie wholly within {SUSTAIN_FROM}-{SUSTAIN_TO} s "
          f"after the note-on; right = within {RIGHT_CENTS:.0f} cents of the MIDI note; flips = "
          f"octave steps between consecutive found readings of one note; med.c = median of "
          f"the right readings.")
    for level_name, _ in LEVELS:
        by_family = {}
        for det in (level_name, AUBIO_NAME):
            t = tally(notes, det, key=lambda n: n.row["family"])
            t.update(tally(notes, det, key=lambda n: f"[{n.row['soundfont']}]"))
            t.update(tally(notes, det))
            by_family[column(det)] = t
        print_table(f"== By family, {level_name} ==",
                    family_order + [f"[{f}]" for f in font_order] + ["total"], by_family)

    by_inst = {column(det): tally(notes, det, key=lambda n: n.row["instrument"]) for det in detectors}
    print_table("== By instrument (both fonts) ==", inst_order, by_inst)

    for level_name, _ in LEVELS:
        scored = []
        for n in notes:
            t = Tally()
            t.add(n.midi, n.readings[level_name])
            if t.gross or t.misses or t.flips:
                scored.append((t.gross, t.flips, t.misses, n, t))
        scored.sort(key=lambda x: (-x[0], -x[1], -x[2], x[3].label))
        print(f"\n== Worst notes, Sonorel at {level_name} ({len(scored)} notes with a gross "
              f"reading, a flip or a miss; {min(worst, len(scored))} shown) ==")
        print(f"{'note':<40}{'gross':>6}{'flips':>6}{'miss':>5}  readings (Sonorel | aubio)")
        for gross, flips, misses, n, _ in scored[:worst]:
            print(f"{n.label:<40}{gross:>6}{flips:>6}{misses:>5}  {reading_runs(n, level_name)}"
                  f"  |  {reading_runs(n, AUBIO_NAME)}")

    print("\n== Octave flips within a held note (* = a note that must not flip) ==")
    any_flip = False
    for det in detectors:
        for n in notes:
            flips = octave_flips(n.readings[det])
            if flips:
                any_flip = True
                mark = "*" if n.row["guard"] == "yes" else " "
                print(f"{mark} {column(det):<30}{n.label:<40}{flips:>3}  {reading_runs(n, det)}")
    if not any_flip:
        print("none")

    # Targets.
    zero, default = (name for name, _ in LEVELS)
    t_default = tally(notes, default)["total"]
    t_zero = tally(notes, zero)["total"]
    t_aubio = tally(notes, AUBIO_NAME)["total"]
    guarded = [n for n in notes if n.row["guard"] == "yes"]
    guard_flips = {det: sum(octave_flips(n.readings[det]) for n in guarded) for det in (zero, default)}
    gross_ratio_ok = t_zero.pct(t_zero.gross) <= GROSS_VS_AUBIO * t_aubio.pct(t_aubio.gross)
    return [
        (f"gross readings at the {default} <= {GROSS_AT_DEFAULT_MAX}% of sustained blocks",
         t_default.pct(t_default.gross) <= GROSS_AT_DEFAULT_MAX,
         f"{t_default.pct(t_default.gross):.2f}% ({t_default.gross} of {t_default.blocks})"),
        (f"right note at {zero} >= {RIGHT_AT_ZERO_MIN}% of sustained blocks",
         t_zero.pct(t_zero.right) >= RIGHT_AT_ZERO_MIN,
         f"{t_zero.pct(t_zero.right):.2f}% ({t_zero.right} of {t_zero.blocks})"),
        (f"gross % at {zero} <= {GROSS_VS_AUBIO:g} x {AUBIO_NAME}'s",
         gross_ratio_ok,
         f"{t_zero.pct(t_zero.gross):.2f}% vs {t_aubio.pct(t_aubio.gross):.2f}% "
         f"(limit {GROSS_VS_AUBIO * t_aubio.pct(t_aubio.gross):.2f}%)"),
        (f"no octave flip within guitar E2, low bass and contrabass, bassoon and choir notes "
         f"({len(guarded)} notes), both noise levels",
         all(v == 0 for v in guard_flips.values()),
         ", ".join(f"{v} at {k}" for k, v in guard_flips.items())),
    ]


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("corpus", type=Path)
    ap.add_argument("cli")
    ap.add_argument("--check", action="store_true", help="exit 1 when a target is missed")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--worst", type=int, default=15, help="worst notes listed per noise level")
    args = ap.parse_args()

    if shutil.which("aubiopitch") is None:
        print("score: aubiopitch is missing; scripts/install-deps installs aubio-tools", file=sys.stderr)
        return 2
    manifest = args.corpus / "manifest.tsv"
    if not manifest.exists():
        print(f"score: no {manifest}; run make_corpus.py {args.corpus} first", file=sys.stderr)
        return 2
    lines = manifest.read_text().splitlines()
    fields = lines[0].split("\t")
    notes = [Note(dict(zip(fields, line.split("\t")))) for line in lines[1:]]

    jobs = max(1, args.jobs)
    try:
        with tempfile.TemporaryDirectory(prefix="sonorel-score.") as scratch, \
                ThreadPoolExecutor(max_workers=jobs) as pool:
            tasks = [pool.submit(run_aubio, notes[i::jobs], args.corpus, Path(scratch) / f"aubio-{i}.wav")
                     for i in range(jobs)]
            tasks += [pool.submit(run_sonorel, n, args.corpus, args.cli, level, level_args)
                      for n in notes for level, level_args in LEVELS]
            for t in tasks:
                t.result()
    except (RuntimeError, KeyError, ValueError, OSError, wave.Error) as e:
        print(f"score: {e!r}", file=sys.stderr)
        return 2

    targets = report(notes, args.worst)
    print("\n== Targets ==")
    for text, ok, numbers in targets:
        print(f"{'met   ' if ok else 'MISSED'}  {text}: {numbers}")
    missed = sum(not ok for _, ok, _ in targets)
    print(f"targets: {len(targets) - missed} met, {missed} missed")
    return 1 if args.check and missed else 0


if __name__ == "__main__":
    sys.exit(main())
