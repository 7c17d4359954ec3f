"""The three music loops: a chord progression, a pad, a bass and a melody drawn from the
pentatonic scale, written into a circular buffer so the loop's end runs into its start
without a break."""

from synth import Clip, note_freq, noise, highpass, pluck, rng_for, tone

PENTATONIC = (0, 2, 4, 7, 9)
# Chords as (root offset from the key, intervals).
MAJOR, MINOR = (0, 4, 7), (0, 3, 7)
RHYTHMS = ((1, 1, 1, 1), (1.5, 0.5, 1, 1), (0.5, 0.5, 1, 2), (1, 0.5, 0.5, 2), (2, 1, 1),
           (0.5, 0.5, 0.5, 0.5, 1, 1), (1, 1, 2))


def scale_notes(key, low, high):
    return [m for m in range(low, high + 1) if (m - key) % 12 in PENTATONIC]


def phrase(rng, key, chords, bars, low, high, end_on_root):
    """(bar offset in beats, midi, beats) of a melody over BARS bars of 4 beats."""
    notes = scale_notes(key, low, high)
    out, current = [], rng.choice(notes[len(notes) // 3: 2 * len(notes) // 3])
    for bar in range(bars):
        root, quality = chords[bar % len(chords)]
        chord = {(key + root + i) % 12 for i in quality}
        rhythm = RHYTHMS[rng.randrange(len(RHYTHMS))]
        if end_on_root and bar == bars - 1:
            rhythm = (1, 1, 2)
        beat = 0.0
        for k, length in enumerate(rhythm):
            index = notes.index(current)
            if beat in (0.0, 2.0):
                # Strong beats land on a tone of the chord near the last note.
                near = sorted((abs(m - current), m) for m in notes if m % 12 in chord)
                current = near[rng.randrange(min(2, len(near)))][1]
            else:
                step = rng.choice((-2, -1, -1, 1, 1, 2))
                current = notes[max(0, min(len(notes) - 1, index + step))]
            if end_on_root and bar == bars - 1 and k == len(rhythm) - 1:
                current = min((m for m in notes if m % 12 == (key + root) % 12),
                              key=lambda m: abs(m - current))
            out.append((bar * 4 + beat, current, length))
            beat += length
    return out


def song(name, key, bpm, chords, sections, lead, bass_octave, drums, pad_level):
    rate = 44100
    rng = rng_for(name)
    beat = 60.0 / bpm
    bars = len(chords) * sections
    clip = Clip(bars * 4 * beat, rate)

    # Pad and bass, one chord a bar.
    for bar in range(bars):
        root, quality = chords[bar % len(chords)]
        at = bar * 4 * beat
        if pad_level > 0:
            for i in quality:
                f = note_freq(key + 48 + root + i)
                clip.add(tone(f, 4.6 * beat, rate, partials=((1, 1), (2, 0.25)), attack=0.25,
                              tau=6 * beat, release=0.5 * beat), at, pad_level, wrap=True)
        bass = note_freq(key + 12 * bass_octave + root)
        for b in (0, 2):
            clip.add(pluck(bass, 1.8 * beat, rate, rng, brightness=0.3, damping=0.995,
                           attack=0.004),
                     at + b * beat, 0.55, wrap=True)

    # The melody: a phrase of the progression's length a section, the last one ending on
    # its chord's root, which leads back into the start.
    first = phrase(rng, key, chords, len(chords), key + 60, key + 84, False)
    second = phrase(rng, key, chords, len(chords), key + 60, key + 84, False)
    last = phrase(rng, key, chords, len(chords), key + 60, key + 84, True)
    order = ([first, second] * sections)[:sections - 1] + [last]
    for s, part in enumerate(order):
        base = s * len(chords) * 4
        for start, midi, length in part:
            clip.add(lead(rng, note_freq(midi), length * beat, rate), (base + start) * beat,
                     0.8, wrap=True)

    # Drums on eighths and beats.
    if drums:
        for step in range(bars * 8):
            at = step * beat / 2
            hat = highpass(noise(0.05, rate, rng, tau=0.012), rate, 6000)
            clip.add(hat, at, 0.18 if step % 2 else 0.1, wrap=True)
            if step % 4 == 0:
                clip.add(tone(62, 0.25, rate, attack=0.001, tau=0.08, bend=-10), at, 0.9,
                         wrap=True)
    return clip.data, rate


def lead_pluck(rng, freq, seconds, rate):
    return pluck(freq, min(1.6, seconds + 0.8), rate, rng, brightness=0.5, damping=0.997,
                 attack=0.003)


def lead_marimba(rng, freq, seconds, rate):
    return tone(freq, min(1.2, seconds + 0.5), rate, partials=((1, 1), (4, 0.25), (10, 0.04)),
                attack=0.002, tau=0.25)


def lead_square(rng, freq, seconds, rate):
    return tone(freq, seconds * 0.9 + 0.05, rate,
                partials=((1, 1), (3, 0.33), (5, 0.2), (7, 0.14)), attack=0.004,
                tau=0.35, vibrato=0.08)


MUSIC = {
    # The login screen: calm, a plucked string over a soft pad.
    "bg_login": lambda: song("bg_login", key=2, bpm=84, chords=[(0, MAJOR), (9, MINOR),
                             (5, MAJOR), (7, MAJOR)], sections=2, lead=lead_pluck,
                             bass_octave=3, drums=False, pad_level=0.22),
    # A table: brighter, a marimba with light drums.
    "bg_lobby": lambda: song("bg_lobby", key=5, bpm=112, chords=[(0, MAJOR), (5, MAJOR),
                             (9, MINOR), (7, MAJOR)], sections=3, lead=lead_marimba,
                             bass_octave=3, drums=True, pad_level=0.15),
    # The slot machine: an arcade tune.
    "slot_bg": lambda: song("slot_bg", key=0, bpm=132, chords=[(0, MAJOR), (9, MINOR),
                            (2, MINOR), (7, MAJOR)], sections=3, lead=lead_square,
                            bass_octave=3, drums=True, pad_level=0.1),
}
