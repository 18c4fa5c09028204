"""The notes of the real-instrument corpus: what make_corpus.py renders and score.py judges.

Each instrument is a General MIDI program rendered from both soundfonts. Notes are MIDI numbers
(60 = C4, A4 = 440 Hz). `guard` holds the notes that must never flip octave within the held
note (guitar E2, the low notes of bass and contrabass, every bassoon and choir note); True means
all of the instrument's notes. `vibrato` is (depth in cents, rate in Hz): a pitch-bend LFO
written into the MIDI, so the sound really moves in pitch whatever the soundfont does.
"""

from dataclasses import dataclass, field

SOUNDFONTS = {
    # Debian musescore-general-soundfont-small and timgm6mb-soundfont, by their own paths: never the
    # default-GM alternatives link, which may point at whichever font the machine has.
    "MuseScoreLite": "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3",
    "TimGM6mb": "/usr/share/sounds/sf2/TimGM6mb.sf2",
}

NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def note_name(midi: int) -> str:
    return f"{NAMES[midi % 12]}{midi // 12 - 1}"


def midi_of(name: str) -> int:
    letters, octave = (name[:2], name[2:]) if name[1:2] == "#" else (name[:1], name[1:])
    return NAMES.index(letters) + 12 * (int(octave) + 1)


@dataclass(frozen=True)
class Instrument:
    name: str
    family: str
    program: int                      # General MIDI program, 0-based
    notes: tuple[str, ...]
    guard: tuple[str, ...] | bool = ()
    vibrato: tuple[float, float] = (0.0, 0.0)
    midi_notes: tuple[int, ...] = field(init=False)

    def __post_init__(self) -> None:
        object.__setattr__(self, "midi_notes", tuple(midi_of(n) for n in self.notes))

    def guarded(self, note: str) -> bool:
        return self.guard is True or (isinstance(self.guard, tuple) and note in self.guard)


INSTRUMENTS = [
    Instrument("nylon guitar", "plucked", 24, ("E2", "A2", "D3", "G3", "B3", "E4", "E5"), guard=("E2",)),
    Instrument("steel guitar", "plucked", 25, ("E2", "G3", "B4"), guard=("E2",)),
    Instrument("electric bass", "plucked", 33, ("E1", "A1", "D2", "G2"), guard=("E1", "A1", "D2")),
    Instrument("harp", "plucked", 46, ("C2", "G3", "C5", "G6")),
    Instrument("contrabass", "bowed", 43, ("E1", "G1", "A1", "D2", "G2"), guard=("E1", "G1", "A1", "D2")),
    Instrument("cello", "bowed", 42, ("C2", "G2", "D3", "A3", "E4"), vibrato=(10.0, 5.0)),
    Instrument("viola", "bowed", 41, ("C3", "G3", "D4", "A4"), vibrato=(12.0, 5.5)),
    Instrument("violin", "bowed", 40, ("G3", "D4", "A4", "E5", "A5", "E6"), vibrato=(15.0, 5.5)),
    Instrument("bassoon", "reed", 70, ("A#1", "F2", "A#2", "D3", "F3", "A#3", "F4"), guard=True),
    Instrument("clarinet", "reed", 71, ("D3", "G3", "C4", "G4", "C5", "G5")),
    Instrument("oboe", "reed", 68, ("A#3", "D4", "A4", "E5")),
    Instrument("alto sax", "reed", 65, ("D#3", "A3", "E4", "C5")),
    Instrument("tenor sax", "reed", 66, ("A#2", "F3", "C4", "G4")),
    Instrument("trumpet", "brass", 56, ("F#3", "C4", "G4", "C5", "F5")),
    Instrument("trombone", "brass", 57, ("E2", "A#2", "F3", "A#3", "D4")),
    Instrument("tuba", "brass", 58, ("F1", "A#1", "F2", "A#2")),
    Instrument("french horn", "brass", 60, ("F2", "C3", "F3", "C4", "F4")),
    Instrument("choir aahs", "voice", 52, ("C3", "G3", "C4", "G4", "C5"), guard=True),
    Instrument("voice oohs", "voice", 53, ("E3", "A3", "E4", "A4"), vibrato=(12.0, 5.5)),
    Instrument("flute", "flute", 73, ("C4", "G4", "D5", "A5", "E6", "C7"), vibrato=(6.0, 5.0)),
    Instrument("piano", "keyboard", 0, ("E1", "A1", "C2", "C3", "C4", "C5", "C6", "A6", "C7")),
    Instrument("harpsichord", "keyboard", 6, ("C2", "C3", "C4", "C5", "C6")),
    # The drawbar and church organ presets of both fonts sound 16' (the drawbar even lower)
    # ranks with the key: their waveform repeats an octave or two below the MIDI note, which is
    # then not their pitch. The reed organ and the harmonica sound at the key.
    Instrument("reed organ", "free reed", 20, ("C2", "C3", "C4", "C5", "C6")),
    Instrument("harmonica", "free reed", 22, ("C4", "G4", "C5", "C6")),
]

# Timing of every note, seconds from the start of its file.
NOTE_ON = 0.3
NOTE_OFF = 1.8          # 1.5 s held
FILE_LENGTH = 2.8       # 1.0 s of release after the note-off

# Levels: velocities and peak levels go round these lists note after note (lengths 4 and 7, so
# the pairs vary), a spread from a soft take to one just under full scale.
VELOCITIES = (80, 100, 112, 90)
PEAKS_DBFS = (-3.0, -6.0, -9.0, -12.0, -15.0, -18.0, -20.0)
