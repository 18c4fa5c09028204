#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
"""Renders the strings corpus (takes.py): one 16-bit mono 44100 Hz FLAC per take, and
manifest.tsv with what each holds.

    bench/strings/make_strings.py OUT_DIR

Per soundfont and kind of take (singles and strums; the own-tuning takes), one MIDI file holds every take in its own slot, each string on a channel of
its own with its bend set before the note; fluidsynth renders it once (reverb and chorus off),
and one sox run cuts it into the takes' files, mixed to mono, scaled by one gain for the whole
batch. Nothing is rendered again while a stamp of the inputs is unchanged.
"""

import hashlib
import os
import shutil
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import takes as corpus

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "corpus"))
from make_corpus import control, midi_file, rendered, require_tools, run, tool_version  # noqa: E402

SAMPLE_RATE = 44100
CHANNELS = [c for c in range(16) if c != 9]  # 9 is the drums'


def bend(channel: int, cents: float) -> bytes:
    value = max(0, min(16383, 8192 + round(cents / 100.0 * 8192)))
    return bytes([0xE0 | channel, value & 0x7F, value >> 7])


def cc(channel: int, number: int, value: int) -> bytes:
    return bytes([0xB0 | channel]) + control(number, value)[1:]


def slot_events(t0: float, take: corpus.Take, release: float, slot: float) -> list:
    bank, program = take.sound.presets[take.font]
    ev = []
    for i, (note, onset, cents) in enumerate(zip(take.notes, take.onsets, take.bends)):
        ch = CHANNELS[i]
        ev += [(t0, cc(ch, 121, 0)), (t0, cc(ch, 101, 0)), (t0, cc(ch, 100, 0)),  # RPN 0: bend range
               (t0, cc(ch, 6, 1)), (t0, cc(ch, 38, 0)),                          # one semitone
               (t0, cc(ch, 7, 100)), (t0, cc(ch, 11, 127)), (t0, cc(ch, 10, 64)),
               (t0, cc(ch, 0, bank)), (t0, bytes([0xC0 | ch, program])), (t0, bend(ch, cents)),
               (t0 + corpus.ONSET + onset, bytes([0x90 | ch, note, take.velocity])),
               (t0 + release, bytes([0x80 | ch, note, 0])),
               (t0 + slot - 0.05, cc(ch, 120, 0))]
    return ev


def stamp() -> str:
    h = hashlib.sha256()
    here = Path(__file__).resolve().parent
    for name in ("make_strings.py", "takes.py", "../corpus/make_corpus.py"):
        h.update((here / name).read_bytes())
    for path in corpus.SOUNDFONTS.values():
        st = os.stat(path)
        h.update(f"{path} {st.st_size} {st.st_mtime_ns}".encode())
    h.update(tool_version(["fluidsynth", "--version"]).encode())
    h.update(tool_version(["sox", "--version"]).encode())
    return h.hexdigest()


def render(font: str, group: list, slot: float, release: float, work: Path, out: Path, tag: str) -> None:
    events = []
    for i, take in enumerate(group):
        events += slot_events(i * slot, take, release, slot)
    mid = work / f"{font}-{tag}.mid"
    mid.write_bytes(midi_file(events))
    wav = work / f"{font}-{tag}.wav"
    run(["fluidsynth", "-n", "-i", "-q", "-R", "0", "-C", "0", "-r", str(SAMPLE_RATE), "-O", "float",
         "-F", str(wav), corpus.SOUNDFONTS[font], str(mid)])
    # Scaled as one, so quiet and loud takes stay as they were played; cut into equal slots.
    mono = work / f"{font}-{tag}-mono.wav"
    run(["sox", "-D", str(wav), "-b", "16", str(mono), "remix", "-", "gain", "-n", "-1"])
    wav.unlink()
    pieces = work / f"{font}-{tag}-cut"
    pieces.mkdir()
    run(["sox", str(mono), str(pieces / "take.flac"), "trim", "0", str(slot), ":", "newfile", ":", "restart"])
    mono.unlink()
    cut = sorted(pieces.iterdir())
    if len(cut) < len(group):
        sys.exit(f"make_strings: {font}-{tag}: {len(cut)} pieces for {len(group)} takes")
    for take, piece in zip(group, cut):
        target = out / take.file
        target.parent.mkdir(parents=True, exist_ok=True)
        piece.rename(target)


def main() -> None:
    if len(sys.argv) != 2:
        sys.exit("usage: make_strings.py OUT_DIR")
    out = Path(sys.argv[1])
    require_tools("make_strings")
    key = stamp()
    stamp_file = out / "stamp"
    if rendered(out, key):
        return
    for name in ("single", "strum", "own", "render"):
        shutil.rmtree(out / name, ignore_errors=True)
    stamp_file.unlink(missing_ok=True)
    work = out / "render"
    work.mkdir(parents=True)

    all_takes = corpus.takes()
    jobs = []
    for font in corpus.SOUNDFONTS:
        jobs.append((font, [t for t in all_takes if t.font == font and t.kind != "own"], corpus.SLOT,
                     corpus.RELEASE, "played"))
        jobs.append((font, [t for t in all_takes if t.font == font and t.kind == "own"], corpus.SLOT,
                     corpus.RELEASE, "own"))
    with ThreadPoolExecutor(max_workers=2) as pool:
        list(pool.map(lambda j: render(j[0], j[1], j[2], j[3], work, out, j[4]), jobs))
    shutil.rmtree(work)

    with open(out / "manifest.tsv", "w") as f:
        f.write("file\tkind\tfont\tsound\tset\tnotes\tonsets\tbends\tvelocity\tsilent\n")
        for t in all_takes:
            f.write("\t".join([t.file, t.kind, t.font, t.sound.name, t.set,
                               " ".join(str(n) for n in t.notes),
                               " ".join(f"{o:.4f}" for o in t.onsets),
                               " ".join(f"{b:.4f}" for b in t.bends), str(t.velocity),
                               " ".join(str(n) for n in t.silent)]) + "\n")
    stamp_file.write_text(key + "\n")
    print(f"make_strings: {len(all_takes)} takes in {out}")


if __name__ == "__main__":
    main()
