"""The scorer's own faults: block alignment with aubio, the counting of octave flips and gross
readings, and the MIDI the generator writes. Run with `python3 -m unittest test_score`."""

import subprocess
import tempfile
import unittest
from pathlib import Path

import make_corpus
import score


class AubioAlignment(unittest.TestCase):
    def test_each_block_gets_the_frame_that_reads_that_block(self):
        # Ten blocks, each a different steady tone: a frame taken from a neighbouring block
        # (or straddling two) reads the wrong one.
        tones = [110.0 * 2 ** (i / 12) for i in range(0, 40, 4)]
        with tempfile.TemporaryDirectory() as tmp:
            parts = []
            for i, f in enumerate(tones):
                part = Path(tmp, f"{i}.wav")
                subprocess.run(["sox", "-n", "-r", str(score.SAMPLE_RATE), "-b", "16", "-c", "1", str(part),
                                "synth", "0.1", "sine", str(f), "vol", "0.5"], check=True)
                parts.append(str(part))
            whole = Path(tmp, "steps.wav")
            subprocess.run(["sox", *parts, str(whole)], check=True)
            got = score.aubio_readings(score.run([*score.AUBIO, "-i", str(whole)]))
        self.assertEqual(sorted(got), [i * score.BLOCK for i in range(len(tones))])
        for i, f in enumerate(tones):
            self.assertLess(abs(score.cents(got[i * score.BLOCK], 45 + 4 * i)), 5.0, f"block {i}")

    def test_sonorel_rows_are_keyed_by_block_start(self):
        tsv = "block\ttime\tstatus\tfrequency\tnote\tcents\n" \
              "1\t0.000\tquiet\t-\t-\t-\n6\t0.500\tpitch\t82.5000\tE2\t+2.20\n7\t0.600\tnopitch\t-\t-\t-\n"
        self.assertEqual(score.sonorel_readings(tsv), {0: 0.0, 22050: 82.5, 26460: 0.0})


class SustainedSpan(unittest.TestCase):
    def test_blocks_lie_wholly_within_the_span(self):
        for start, first, last in [(0.3, 0.5, 1.5), (0.25, 0.5, 1.4), (0.0, 0.2, 1.2)]:
            with self.subTest(start=start):
                blocks = score.sustained_starts(start)
                self.assertEqual(blocks[0], round(first * score.SAMPLE_RATE))
                self.assertEqual(blocks[-1], round(last * score.SAMPLE_RATE))
                self.assertEqual(len(blocks), round((last - first) / 0.1) + 1)


class Counting(unittest.TestCase):
    E2 = 82.4069

    def test_octave_flips(self):
        e2, e3, b2 = self.E2, 2 * self.E2, 1.4983 * self.E2
        cases = [
            ([e2] * 6, 0),
            ([e2, e2, e3, e3], 1),
            ([e2, e3, e2, e3], 3),
            ([e2, 0.0, e3, 0.0, e2], 2),             # misses between do not hide a flip
            ([e2, 4 * e2], 1),                       # two octaves at once
            ([e2, e2 * 2 ** (1150 / 1200)], 1),      # an octave with a sharp reading
            ([e2, e2 * 2 ** (1050 / 1200)], 0),      # a major seventh is no octave
            ([e2, b2, e2], 0),                       # fifths are gross, not flips
            ([e2 * 2 ** (15 / 1200), e2 * 2 ** (-15 / 1200)], 0),  # vibrato
            ([0.0, 0.0], 0),
        ]
        for readings, flips in cases:
            with self.subTest(readings=readings):
                self.assertEqual(score.octave_flips(readings), flips)

    def test_right_gross_and_missed_blocks(self):
        t = score.Tally()
        t.add(40, [self.E2 * 2 ** (49 / 1200), self.E2 * 2 ** (-51 / 1200), 0.0, self.E2, 2 * self.E2])
        self.assertEqual((t.blocks, t.found, t.right, t.gross, t.misses, t.flips),
                         (5, 4, 2, 2, 1, 1))
        self.assertEqual(t.median(), "+24.5")


class Midi(unittest.TestCase):
    def test_variable_length_quantities(self):
        for n, encoded in [(0, b"\x00"), (0x7F, b"\x7f"), (0x80, b"\x81\x00"), (3000, b"\x97\x38"),
                           (0x3FFF, b"\xff\x7f"), (0x4000, b"\x81\x80\x00")]:
            self.assertEqual(make_corpus.vlq(n), encoded, n)

    def test_pitch_bend_in_cents(self):
        for cents, value in [(0, 8192), (100, 12288), (-100, 4096), (12, 8684), (400, 16383),
                             (-400, 0)]:
            msg = make_corpus.bend(cents)
            self.assertEqual((msg[0], msg[1] | msg[2] << 7), (0xE0, value), cents)

    def test_vibrato_bends_both_ways_and_returns_to_the_note(self):
        events = make_corpus.slot_events(3.0, 40, 69, 100, (15.0, 5.5))
        bends = [(t, m[1] | m[2] << 7) for t, m in events if m[0] == 0xE0]
        values = [v for _, v in bends]
        self.assertAlmostEqual(max(values) - 8192, 15 / 200 * 8192, delta=3)
        self.assertAlmostEqual(min(values) - 8192, -15 / 200 * 8192, delta=3)
        self.assertEqual(bends[-1][1], 8192)  # the last event recentres the bend
        note_on = next(t for t, m in events if m[0] == 0x90)
        self.assertTrue(all(note_on < t <= 3.0 + 1.8 for t, _ in bends))


if __name__ == "__main__":
    unittest.main()
