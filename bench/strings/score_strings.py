#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
"""Scores string mode and the strum check on the strings corpus (make_strings.py), and the strum
check on the single open strings of the real-instrument corpus (bench/corpus).

    bench/strings/score_strings.py CORPUS_DIR SONOREL_CLI [--notes-corpus DIR] [--check] [--jobs N]

Truth. Each string's sample has a tuning of its own (the fonts' samples sit a few cents off,
and drift several cents flat as they decay); it is measured first on the string alone, unbent
(an "own" take), block by block with sonorel-cli analyze. A string's true offset at a moment of
a take is the own take's reading at the same time after the string's onset (interpolated between
block centres), plus the bend the take gave it; moments the own take has no reading for are not
judged. On the real-instrument corpus, whose notes are not bent, a note's truth in a
block is the chromatic reading of that block (a string alone reads as string mode reads it).

Judged blocks: those lying wholly within 0.3-2.5 s after the (first) onset.
String mode (`analyze --strings SET`): the string named must be the one played in every judged
block; its cents must lie within 1 cent of the chromatic reading of the same block measured from
the same target (what string mode adds is the choice of the string, never a different number).
Blocks without a pitch at all are counted apart (at noise level 0, a sample that has faded to
nothing).
Strum check (`strum --strings SET`): each sounding string within 3 cents of its truth in at least
90 % of judged blocks, none more than 10 cents off; a silent string never reads a number, in any
block of its take. The tables split what misses into blocks shown as nothing ("none") and numbers
more than 3 cents off ("off"); one of them groups the strings by how near the closest partial of
a lower string of the take comes to their first (an octave or a twelfth below, both bent), one by
the block's time after the strum.

--check: exit 0 when every target is met, 1 when one is missed; 2 when an analysis fails.
--only mode|strum: score (and check) string mode alone, or the strum check alone.
--strum-share PCT, --notes-share PCT: the share within 3 cents --check demands on this corpus and
on the real-instrument corpus's open strings (90 % each, the targets, by default): a gate below
the target holds what has been reached while the target is not.
"""

import argparse
import json
import math
import statistics
import subprocess
import sys
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import takes as corpus

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "corpus"))
from instruments import note_name  # noqa: E402

BLOCK_SECONDS = 0.1
STRUM_WITHIN = 3.0
STRUM_SHARE = 90.0
STRUM_GROSS = 10.0
STRING_MODE_WITHIN = 1.0

# The open strings of the real-instrument corpus and the set each belongs to.
NOTES_CORPUS_SETS = {"nylon guitar": "guitar", "steel guitar": "guitar", "electric bass": "bass",
                     "contrabass": "double-bass"}


def target(midi: int) -> float:
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def cents(hz: float, midi: int) -> float:
    return 1200.0 * math.log2(hz / target(midi))


def judged(lines: list, onset: float, start: float, end: float) -> list:
    return [l for l in lines if l["time"] >= onset + start - 1e-9 and l["time"] + BLOCK_SECONDS <= onset + end + 1e-9]


def run_cli(cli: str, args: list) -> list:
    result = subprocess.run([cli, *args, "--json"], capture_output=True, text=True)
    if result.returncode != 0:
        print(f"score_strings: {cli} {' '.join(args)} failed ({result.returncode}): {result.stderr.strip()}",
              file=sys.stderr)
        sys.exit(2)
    return [json.loads(l) for l in result.stdout.splitlines()]


def own_at(curve: list, seconds: float):
    """The own take's reading `seconds` after the onset, between the two block centres around it
    (none further than a block and a half apart); None where it has none."""
    for (t0, c0), (t1, c1) in zip(curve, curve[1:]):
        if t0 <= seconds <= t1:
            return c0 + (c1 - c0) * (seconds - t0) / (t1 - t0) if t1 - t0 <= 1.5 * BLOCK_SECONDS else None
    return None


def bucket(offset: float) -> str:
    a = abs(offset)
    return "0-10" if a < 10 else "10-20" if a < 20 else "20-30+"


def partner(notes: list, bends: dict, midi: int) -> str:
    """How close the nearest partial (the 2nd or higher) of a lower string of the take comes to
    string `midi`'s first, in cents, both bent: where an octave or a twelfth below lies within a
    few cents, the two strings share nearly every partial of the higher one."""
    hz = target(midi) * 2.0 ** (bends[midi] / 1200.0)
    nearest = None
    for n in notes:
        if n >= midi:
            continue
        low = target(n) * 2.0 ** (bends[n] / 1200.0)
        h = round(hz / low)
        apart = abs(1200.0 * math.log2(hz / (h * low))) if h >= 2 else None
        if apart is not None and apart < 60.0 and (nearest is None or apart < nearest):
            nearest = apart
    return ("none within 60" if nearest is None else "0-5" if nearest < 5.0 else "5-15" if nearest < 15.0
            else "15-60")


class Tally:
    def __init__(self):
        self.blocks = self.good = self.gross = self.missing = 0

    def add(self, error):
        self.blocks += 1
        if error is None:
            self.missing += 1
        elif abs(error) <= STRUM_WITHIN:
            self.good += 1
        if error is not None and abs(error) > STRUM_GROSS:
            self.gross += 1

    def row(self, name: str) -> str:
        share = 100.0 * self.good / self.blocks if self.blocks else 0.0
        off = 100.0 * (self.blocks - self.good - self.missing) / max(1, self.blocks)
        return (f"{name:<24}{self.blocks:>7}{share:>8.1f}{100.0 * self.missing / max(1, self.blocks):>8.1f}"
                f"{off:>8.1f}{self.gross:>7}")


def table(title: str, tallies: dict) -> None:
    print(f"\n{title}\n{'':<24}{'blocks':>7}{'±3c %':>8}{'none %':>8}{'off %':>8}{'>10c':>7}")
    for name in sorted(tallies):
        print(tallies[name].row(name))


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("corpus")
    ap.add_argument("cli")
    ap.add_argument("--notes-corpus")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--worst", type=int, default=0)
    ap.add_argument("--failures", type=int, default=15)
    ap.add_argument("--only", choices=("mode", "strum"))
    ap.add_argument("--strum-share", type=float, default=STRUM_SHARE)
    ap.add_argument("--notes-share", type=float, default=STRUM_SHARE)
    args = ap.parse_args()
    root = Path(args.corpus)
    rows = [dict(zip(["file", "kind", "font", "sound", "set", "notes", "onsets", "bends", "velocity", "silent"],
                     line.rstrip("\n").split("\t"))) for line in (root / "manifest.tsv").read_text().splitlines()[1:]]

    # The built-in sets must be the ones the corpus was made for.
    listed = subprocess.run([args.cli, "strings"], capture_output=True, text=True, check=True).stdout.splitlines()[1:]
    sets = {l.split("\t")[0]: l.split("\t")[1] for l in listed}
    if sets != corpus.SETS:
        print("score_strings: sonorel-cli strings lists other sets than takes.py", file=sys.stderr)
        return 2

    pool = ThreadPoolExecutor(max_workers=args.jobs)
    own_rows = [r for r in rows if r["kind"] == "own"]
    own_lines = pool.map(lambda r: run_cli(args.cli, ["analyze", str(root / r["file"])]), own_rows)
    own = {}
    for r, lines in zip(own_rows, own_lines):
        midi = int(r["notes"])
        # (seconds after the onset, cents) at the middle of each pitched block
        own[(r["font"], r["sound"], midi, r["velocity"])] = [
            (l["time"] + BLOCK_SECONDS / 2 - corpus.ONSET, cents(l["frequency"], midi)) for l in lines if l["frequency"]]

    failures = []

    # String mode.
    wrong_string = drift = unpitched = 0
    if args.only != "strum":
        singles = [r for r in rows if r["kind"] == "single"]
        # At noise level 0, as the chromatic corpus's right-note target: a single string decays under
        # the default level before 2.5 s, and string mode adds nothing to whether a block has a pitch.
        single_lines = pool.map(lambda r: run_cli(args.cli, ["analyze", str(root / r["file"]), "--strings", r["set"],
                                                             "--noise-level", "0"]), singles)
        # pitched blocks, named right, within 1c of the chromatic reading
        by = {k: defaultdict(lambda: [0, 0, 0]) for k in ("instrument", "string", "detuning")}
        wrong_string = drift = unpitched = 0
        for r, lines in zip(singles, single_lines):
            midi = int(r["notes"])
            bend = float(r["bends"])
            for l in judged(lines, corpus.ONSET, corpus.SUSTAIN_FROM, corpus.SUSTAIN_TO):
                if l["string"] is None:
                    unpitched += 1
                    continue
                named = l["string"] == note_name(midi)
                same = named and abs(l["cents"] - cents(l["frequency"], midi)) <= STRING_MODE_WITHIN
                for key, name in (("instrument", f"{r['sound']} ({r['set']})"), ("string", note_name(midi)),
                                  ("detuning", bucket(bend))):
                    t = by[key][name]
                    t[0] += 1
                    t[1] += named
                    t[2] += same
                if not named and l["string"] is not None:
                    wrong_string += 1
                    failures.append(f"string mode: {r['file']} at {l['time']:.1f} s: {l['string']} for {note_name(midi)}")
                elif not same:
                    drift += 1
        for key, title in (("instrument", "String mode, per instrument (set)"), ("string", "String mode, per string"),
                           ("detuning", "String mode, per detuning (cents)")):
            print(f"\n{title} (blocks with a pitch)\n{'':<36}{'blocks':>7}{'named %':>9}{'±1c %':>8}")
            for name in sorted(by[key]):
                b, n, s = by[key][name]
                print(f"{name:<36}{b:>7}{100.0 * n / b:>9.1f}{100.0 * s / b:>8.1f}")

    # Strum check.
    total = Tally()
    notes_total = Tally()
    silent_readings = notes_silent = 0
    if args.only != "mode":
        strums = [r for r in rows if r["kind"] == "strum"]
        strum_lines = pool.map(lambda r: run_cli(args.cli, ["strum", str(root / r["file"]), "--strings", r["set"]]), strums)
        tallies = {k: defaultdict(Tally) for k in ("instrument", "string", "detuning", "set", "partner", "time")}
        total = Tally()
        silent_readings = 0
        errors = []
        for r, lines in zip(strums, strum_lines):
            notes = [int(n) for n in r["notes"].split()]
            bends = dict(zip(notes, (float(b) for b in r["bends"].split())))
            onsets = dict(zip(notes, (float(o) for o in r["onsets"].split())))
            silent = [int(n) for n in r["silent"].split()]
            names = [s["note"] for s in lines[0]["strings"]]
            for l in lines:
                for s in l["strings"]:
                    if s["cents"] is not None and note_name_to_midi(s["note"]) in silent:
                        silent_readings += 1
                        failures.append(f"strum: {r['file']} at {l['time']:.1f} s: silent {s['note']} read {s['cents']}")
            for l in judged(lines, corpus.ONSET, corpus.SUSTAIN_FROM, corpus.SUSTAIN_TO):
                for name, s in zip(names, l["strings"]):
                    midi = note_name_to_midi(name)
                    if midi in silent:
                        continue
                    # The reading looks at the two blocks that end with this one: their middle is its time.
                    base = own_at(own[(r["font"], r["sound"], midi, r["velocity"])],
                                  l["time"] - corpus.ONSET - onsets[midi])
                    if base is None:
                        continue
                    truth = base + bends[midi]
                    error = None if s["cents"] is None else s["cents"] - truth
                    if error is not None:
                        errors.append((abs(error), r["file"], l["time"], name, s["cents"], truth))
                    for key, label in (("instrument", r["sound"]), ("string", name), ("detuning", bucket(bends[midi])),
                                       ("set", r["set"]), ("partner", partner(notes, bends, midi)),
                                       ("time", f"{l['time'] - corpus.ONSET:.1f} s")):
                        tallies[key][label].add(error)
                    total.add(error)
        table("Strum check, per instrument", tallies["instrument"])
        table("Strum check, per set", tallies["set"])
        table("Strum check, per string", tallies["string"])
        table("Strum check, per detuning (cents)", tallies["detuning"])
        table("Strum check, per nearest lower string's partial (cents from the string)", tallies["partner"])
        table("Strum check, per block (its time after the strum)", tallies["time"])
        print(f"\n{total.row('strum check, all')}\nsilent strings read: {silent_readings} blocks")
        for e in sorted(errors, reverse=True)[:args.worst]:
            print(f"  {e[0]:6.2f} c off: {e[1]} {e[2]:.1f} s {e[3]} read {e[4]:+.1f}, truth {e[5]:+.2f}")

        # The strum check on the real-instrument corpus's open strings: the string read as string mode
        # reads it, every other string silent.
        notes_total = Tally()
        notes_silent = 0
        if args.notes_corpus:
            nroot = Path(args.notes_corpus)
            nlines = (nroot / "manifest.tsv").read_text().splitlines()
            nrows = [dict(zip(nlines[0].split("\t"), l.split("\t"))) for l in nlines[1:]]
            chosen = []
            for r in nrows:
                set_name = NOTES_CORPUS_SETS.get(r["instrument"])
                # A vibrato moves the note within the window the strum check reads: not an open string.
                if float(r["vibrato_cents"]) > 0:
                    continue
                if set_name and int(r["midi"]) in [note_name_to_midi(n) for n in corpus.SETS[set_name].split()]:
                    chosen.append((r, set_name))
            got = pool.map(lambda c: (run_cli(args.cli, ["analyze", str(nroot / c[0]["file"])]),
                                      run_cli(args.cli, ["strum", str(nroot / c[0]["file"]), "--strings", c[1]])), chosen)
            by_inst = defaultdict(Tally)
            for (r, set_name), (chromatic, strum) in zip(chosen, got):
                midi = int(r["midi"])
                onset = float(r["start"])
                # A string alone is read as string mode reads it: its truth is the block's chromatic reading.
                by_time = {round(l["time"], 3): l["frequency"] for l in chromatic}
                for l in strum:
                    for s in l["strings"]:
                        if s["cents"] is not None and note_name_to_midi(s["note"]) != midi:
                            notes_silent += 1
                            failures.append(f"notes corpus: {r['file']} at {l['time']:.1f} s: silent {s['note']} read")
                for l in judged(strum, onset, 0.3, 1.3):
                    s = next(s for s in l["strings"] if note_name_to_midi(s["note"]) == midi)
                    if not by_time.get(round(l["time"], 3)):
                        continue
                    truth = cents(by_time[round(l["time"], 3)], midi)
                    error = None if s["cents"] is None else s["cents"] - truth
                    by_inst[r["instrument"]].add(error)
                    notes_total.add(error)
            table("Strum check on the real-instrument corpus's open strings (0.3-1.3 s after the note-on)", by_inst)
            print(f"\n{notes_total.row('notes corpus, all')}\nsilent strings read: {notes_silent} blocks")

    share = 100.0 * total.good / max(1, total.blocks)
    notes_share = 100.0 * notes_total.good / max(1, notes_total.blocks) if notes_total.blocks else 100.0
    mode_checks = [
        (f"string mode: no judged block names a wrong string ({wrong_string} wrong; {unpitched} without a pitch)",
         wrong_string == 0),
        (f"string mode: cents within {STRING_MODE_WITHIN} of the chromatic reading ({drift} off)", drift == 0),
    ]
    checks = [
        (f"strum check: ±{STRUM_WITHIN:g} c in ≥ {args.strum_share:g} % of judged blocks ({share:.1f} %)",
         share >= args.strum_share),
        (f"strum check: no reading more than {STRUM_GROSS:g} c off ({total.gross})", total.gross == 0),
        (f"strum check: silent strings never read ({silent_readings})", silent_readings == 0),
    ]
    if args.notes_corpus:
        checks += [(f"notes corpus: ±{STRUM_WITHIN:g} c in ≥ {args.notes_share:g} % ({notes_share:.1f} %)",
                    notes_share >= args.notes_share),
                   (f"notes corpus: no reading more than {STRUM_GROSS:g} c off ({notes_total.gross})",
                    notes_total.gross == 0),
                   (f"notes corpus: silent strings never read ({notes_silent})", notes_silent == 0)]
    checks = mode_checks if args.only == "mode" else checks if args.only == "strum" else mode_checks + checks
    print("\nTargets")
    for text, ok in checks:
        print(f"  {'met   ' if ok else 'MISSED'} {text}")
    if failures:
        print(f"\n{len(failures)} failures, the first {args.failures}:")
        for f in failures[:args.failures]:
            print(f"  {f}")
    return 0 if not args.check or all(ok for _, ok in checks) else 1


def note_name_to_midi(name: str) -> int:
    from instruments import midi_of
    return midi_of(name)


if __name__ == "__main__":
    sys.exit(main())
