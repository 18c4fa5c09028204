#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
"""Scores the tuning session on the set make_set.py renders: the automatic noise level against
the old default (500) and no gate (0), the steady needle on vibrato and on a moving pitch, with
aubio's yin beside it, and, given --before, another sonorel-cli (an older build) on the same files.

    bench/session/score.py SET_DIR SONOREL_CLI [--before OLD_CLI] [--check]

Sonorel is read only through `sonorel-cli analyze --json`. What counts:
- The ring of a note: the 100 ms blocks from its note-on on that sonorel-cli reads as the right
  note (within 50 cents of the MIDI note) with no gate at all (--noise-level 0): all that can be
  read. A level's share is the part of the ring it reads right.
- Wrong: blocks of a note's file given a pitch that is not the note (the hum, an octave).
- Noise alone: blocks given a pitch in 10 s of each noise.
- Late note: the blocks of a string that starts after 10 s of room noise, counted from its first.
- Vibrato: the --steady readings after the first second, in cents from the tone's centre; the
  moving pitch: how long ago the pitch shown was the pitch sounding, after the first second.
- The fonts' own vibrato (modulation wheel up): the spread (highest minus lowest) of --steady
  readings from 1 s after the note-on to its note-off, and of the block readings beside them.

aubio runs as `aubiopitch -p yin -B 4410 -H 4410` with its default silence gate (-90 dB): one
frame per block.

With --check the exit code says whether the targets are all met (0) or not (1); an analysis that
fails is exit code 2.
"""

import argparse
import json
import math
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

BLOCK_SECONDS = 0.1
RIGHT_CENTS = 50.0
LEVELS = (("500", ["--noise-level", "500"]), ("auto", []), ("0", ["--noise-level", "0"]))

RING_TARGET = 90.0          # % of the ring read, a string at -21 dBFS over -60 dBFS room noise
VIBRATO_TARGET = 1.5        # cents from the centre, every steady reading after the first second
PEG_TARGET = 0.5            # seconds behind a pitch moving 5 cents a second


def analyze(cli: str, path: Path, options: list[str]) -> list[dict]:
    result = subprocess.run([cli, "analyze", str(path), "--json", *options], capture_output=True, text=True)
    if result.returncode != 0:
        print(f"score: {cli} analyze {path} failed: {result.stderr.strip()}", file=sys.stderr)
        sys.exit(2)
    return [json.loads(line) for line in result.stdout.splitlines() if line.strip()]


def aubio(path: Path) -> list[float]:
    result = subprocess.run(["aubiopitch", "-p", "yin", "-B", "4410", "-H", "4410", "-i", str(path)],
                            capture_output=True, text=True)
    if result.returncode != 0:
        print(f"score: aubiopitch {path} failed: {result.stderr.strip()}", file=sys.stderr)
        sys.exit(2)
    return [float(line.split()[1]) for line in result.stdout.splitlines() if line.strip()]


def cents(hz: float, reference: float) -> float:
    return 1200.0 * math.log2(hz / reference)


def midi_hz(midi: int) -> float:
    return 440.0 * 2 ** ((midi - 69) / 12)


def right(hz, midi: int) -> bool:
    return hz is not None and hz > 0 and abs(cents(hz, midi_hz(midi))) <= RIGHT_CENTS


def table(title: str, head: list[str], rows: list[list]) -> None:
    print(f"\n{title}")
    widths = [max(len(str(x)) for x in col) for col in zip(head, *rows)]
    for row in [head, *rows]:
        print("  ".join(str(x).rjust(w) for x, w in zip(row, widths)))


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("set_dir", type=Path)
    parser.add_argument("cli")
    parser.add_argument("--before", help="an older sonorel-cli to compare the steady needle with")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    manifest = json.loads((args.set_dir / "manifest.json").read_text())
    missed = []

    def run_all(jobs):
        with ThreadPoolExecutor(max_workers=2) as pool:
            return list(pool.map(lambda j: j[0](*j[1:]), jobs))

    # --- noise alone
    noises = [m for m in manifest if m["kind"] == "noise"]
    runs = run_all([(analyze, args.cli, args.set_dir / m["file"], opts) for m in noises for _, opts in LEVELS])
    peers = run_all([(aubio, args.set_dir / m["file"]) for m in noises])
    rows = []
    for i, m in enumerate(noises):
        counts = [sum(1 for b in runs[i * len(LEVELS) + k] if b["status"] == "pitch") for k in range(len(LEVELS))]
        blocks = len(runs[i * len(LEVELS)])
        rows.append([m["noise"], blocks, *counts, sum(1 for p in peers[i] if p > 0)])
        if counts[1] > 0:
            missed.append(f"{m['noise']} alone: {counts[1]} readings at auto")
    table("Noise alone (10 s): blocks given a pitch", ["noise", "blocks", *(f"sonorel {n}" for n, _ in LEVELS), "aubio"], rows)

    # --- notes over noise
    notes = [m for m in manifest if m["kind"] == "note"]
    runs = run_all([(analyze, args.cli, args.set_dir / m["file"], opts) for m in notes for _, opts in LEVELS])
    peers = run_all([(aubio, args.set_dir / m["file"]) for m in notes])
    groups: dict = {}
    for i, m in enumerate(notes):
        by_level = {name: runs[i * len(LEVELS) + k] for k, (name, _) in enumerate(LEVELS)}
        after = [b for b in by_level["0"] if b["time"] >= m["on"] - 1e-9]
        ring = {b["block"] for b in after if right(b["frequency"], m["midi"])}
        first = min((b["block"] for b in after), default=0)
        key = ("guitar" if m["note"].startswith("guitar") else "bowed, voice", m["peak"], m["noise"])
        g = groups.setdefault(key, {"ring": 0, "files": 0, "worst": 100.0, "aubio": 0,
                                    **{n: 0 for n, _ in LEVELS}, **{f"wrong {n}": 0 for n, _ in LEVELS}})
        g["ring"] += len(ring)
        g["files"] += 1
        g["aubio"] += sum(1 for b in ring if b - 1 < len(peers[i]) and right(peers[i][b - 1], m["midi"]))
        for name, _ in LEVELS:
            read = sum(1 for b in by_level[name] if b["block"] in ring and right(b["frequency"], m["midi"]))
            g[name] += read
            g[f"wrong {name}"] += sum(1 for b in by_level[name] if b["frequency"] and not right(b["frequency"], m["midi"]))
            if name == "auto" and ring:
                share = 100.0 * read / len(ring)
                g["worst"] = min(g["worst"], share)
                if m["note"].startswith("guitar") and m["peak"] == -21.0 and m["noise"] == "room" and share < RING_TARGET:
                    missed.append(f"{m['file']}: {share:.1f} % of the ring at auto (ring {len(ring)} blocks "
                                  f"of {len(after)} from block {first})")
    rows = []
    for (family, peak, noise), g in sorted(groups.items(), key=lambda kv: (kv[0][0], -kv[0][1], kv[0][2])):
        pct = lambda n: f"{100.0 * n / g['ring']:.1f}" if g["ring"] else "-"  # noqa: E731
        rows.append([family, f"{peak:g}", noise, g["files"], g["ring"], pct(g["500"]), pct(g["auto"]),
                     f"{g['worst']:.1f}", pct(g["aubio"]), g["wrong 500"], g["wrong auto"], g["wrong 0"]])
    table("Notes over noise: % of the ring read right (ring: blocks read right with no gate)",
          ["notes", "peak dBFS", "noise", "files", "ring", "500 (before)", "auto", "auto worst file", "aubio",
           "wrong 500", "wrong auto", "wrong 0"], rows)

    # --- a note after 10 s of room noise
    lates = [m for m in manifest if m["kind"] == "late"]
    runs = run_all([(analyze, args.cli, args.set_dir / m["file"], []) for m in lates])
    rows = []
    for m, blocks in zip(lates, runs):
        start = round(m["on"] / BLOCK_SECONDS) + 1
        read = [b["block"] - start + 1 for b in blocks if b["block"] >= start and right(b["frequency"], m["midi"])]
        before = sum(1 for b in blocks if b["block"] < start and b["status"] == "pitch")
        first = min(read, default=None)
        rows.append([m["file"], before, first if first else "never", len(read)])
        if before or first is None or first > 2:
            missed.append(f"{m['file']}: first read in block {first} of the note, {before} readings before it")
    table("A string after 10 s of room noise, at auto", ["file", "readings in the noise", "first block read", "blocks read"], rows)

    # --- vibrato and a moving pitch, steady needle
    clis = [("after", args.cli)] + ([("before", args.before)] if args.before else [])
    tones = [m for m in manifest if m["kind"] in ("vibrato", "peg")]
    runs = run_all([(analyze, cli, args.set_dir / m["file"], ["--steady"]) for m in tones for _, cli in clis])
    rows = []
    for i, m in enumerate(tones):
        for k, (label, _) in enumerate(clis):
            blocks = [b for b in runs[i * len(clis) + k] if b["time"] >= 1.0 - 1e-9 and b["frequency"]]
            if m["kind"] == "vibrato":
                off = [cents(b["frequency"], 440.0) - m["centre"] for b in blocks]
                worst = max(abs(x) for x in off) if off else math.inf
                rows.append([f"vibrato {m['rate']:g} Hz", label, len(blocks), f"{min(off):+.2f} .. {max(off):+.2f}",
                             f"{worst:.2f}", "-"])
                if label == "after" and worst > VIBRATO_TARGET:
                    missed.append(f"{m['file']}: steady readings up to {worst:.2f} cents from the centre")
            else:
                # The pitch sounding at the block's middle, against the one shown.
                lags = [(m["from"] + m["rate"] * (b["time"] + BLOCK_SECONDS / 2) - cents(b["frequency"], 440.0)) / m["rate"]
                        for b in blocks]
                lag = max(lags) if lags else math.inf
                rows.append(["peg turn 5 c/s", label, len(blocks), "-", "-", f"{lag:.2f}"])
                if label == "after" and lag > PEG_TARGET:
                    missed.append(f"peg turn followed {lag:.2f} s behind")
    table("Steady needle after the first second (tone at +7 cents, +-25 cents vibrato)",
          ["tone", "build", "readings", "cents from centre", "worst", "lag s"], rows)

    voiced = [m for m in notes if m["vibrato"] and m["noise"] == "room" and m["peak"] == -15.0]
    runs = run_all([(analyze, cli, args.set_dir / m["file"], ["--steady"]) for m in voiced for _, cli in clis])
    rows = []
    for i, m in enumerate(voiced):
        for k, (label, _) in enumerate(clis):
            blocks = [b for b in runs[i * len(clis) + k]
                      if m["on"] + 1.0 - 1e-9 <= b["time"] < m["off"] - BLOCK_SECONDS and b["frequency"]]
            shown = [cents(b["frequency"], midi_hz(m["midi"])) for b in blocks]
            rows.append([f"{m['font']} {m['note']}", label, len(shown),
                         f"{min(shown):+.1f} .. {max(shown):+.1f}" if shown else "-",
                         f"{max(shown) - min(shown):.1f}" if shown else "-"])
    raw = run_all([(analyze, args.cli, args.set_dir / m["file"], []) for m in voiced])
    for m, blocks in zip(voiced, raw):
        own = [cents(b["frequency"], midi_hz(m["midi"])) for b in blocks
               if m["on"] + 1.0 - 1e-9 <= b["time"] < m["off"] - BLOCK_SECONDS and b["frequency"]]
        if own:
            rows.append([f"{m['font']} {m['note']}", "blocks", len(own), f"{min(own):+.1f} .. {max(own):+.1f}",
                         f"{max(own) - min(own):.1f}"])
    rows.sort(key=lambda r: (r[0], r[1]))
    table("The fonts' own vibrato (modulation wheel up, -15 dBFS over room noise): readings after 1 s",
          ["note", "readings", "n", "cents from the note", "spread"], rows)

    if missed:
        print("\nTargets missed:\n  " + "\n  ".join(missed))
    else:
        print("\nAll targets met.")
    return 1 if args.check and missed else 0


if __name__ == "__main__":
    sys.exit(main())
