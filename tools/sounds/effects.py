"""The effects, by family: clicks, cards, chips and coins, ticks, short phrases and the
spoken words. Each recipe takes the clip's own random source and returns its samples at
RATE; one family's clips share a recipe with their own parameters."""

from synth import Clip, bandpass, highpass, lowpass, noise, note_freq, pluck, speak, tone

RATE = 44100


def mix(length, *parts):
    """(samples, at seconds, gain) laid into one clip of LENGTH seconds."""
    clip = Clip(length, RATE)
    for samples, at, gain in parts:
        clip.add(samples, at, gain)
    return clip.data


# Clicks and buttons.
def click(rng, freq=2200, tau=0.006, thump=0.0):
    parts = [(bandpass(noise(0.012, RATE, rng, tau=0.002), RATE, 3200, 1.2), 0, 1.0),
             (tone(freq, 0.05, RATE, partials=((1, 1), (2.1, 0.3)), attack=0.0005, tau=tau),
              0, 0.8)]
    if thump:
        parts.append((tone(140, 0.08, RATE, attack=0.0005, tau=0.02), 0, thump))
    return mix(0.09, *parts)


def woodblock(rng, freq, hits, gap):
    hit = tone(freq, 0.12, RATE, partials=((1, 1), (2.7, 0.4), (5.1, 0.1)), attack=0.0005,
               tau=0.03)
    knock = lowpass(noise(0.03, RATE, rng, tau=0.006), RATE, 2500)
    return mix(gap * hits + 0.15, *[(h, i * gap, g) for i in range(hits)
                                    for h, g in ((hit, 1.0), (knock, 0.6))])


# Cards.
def flick(rng, bright=3500, tau=0.012, body=180.0, weight=0.35):
    """One card flicked off the deck."""
    n = bandpass(noise(0.07, RATE, rng, attack=0.0006, tau=tau), RATE, bright, 0.9)
    thud = tone(body, 0.07, RATE, attack=0.0006, tau=0.015)
    return [a + b * weight for a, b in zip(n, thud)]


def slap(rng, low=1300, weight=0.8):
    """A card laid hard on the table."""
    n = bandpass(noise(0.12, RATE, rng, attack=0.0005, tau=0.025), RATE, low, 0.7)
    thud = tone(95, 0.12, RATE, attack=0.0005, tau=0.03)
    return [a + b * weight for a, b in zip(n, thud)]


def swish(rng, length, centre, rise=0.4):
    """A card slid across the cloth: noise swelling and fading."""
    n = noise(length, RATE, rng, attack=length * rise, tau=length * 0.25)
    return highpass(bandpass(n, RATE, centre, 0.8), RATE, 400)


def deal(rng, count, gap, bright=3500, jitter=0.012):
    parts, at = [], 0.0
    for i in range(count):
        parts.append((flick(rng, bright * rng.uniform(0.85, 1.15)), at, rng.uniform(0.8, 1)))
        at += gap + rng.uniform(-jitter, jitter)
    return mix(at + 0.1, *parts)


def riffle(rng, count, span):
    """Cards running off the thumb, faster towards the end, closed with a tap."""
    parts = []
    for i in range(count):
        x = i / count
        parts.append((flick(rng, rng.uniform(3000, 5000), tau=0.005, weight=0.15),
                      span * (1 - (1 - x) ** 1.6), rng.uniform(0.4, 0.8)))
    parts.append((slap(rng, 1800, 0.5), span + 0.06, 0.8))
    return mix(span + 0.25, *parts)


def flips(rng, count, gap):
    parts = []
    for i in range(count):
        parts.append((swish(rng, 0.07, 2500, 0.5), i * gap, 0.7))
        parts.append((flick(rng, 2800, tau=0.01), i * gap + 0.06, 1.0))
    return mix(count * gap + 0.15, *parts)


# Chips and coins.
def chip(rng, freq):
    n = bandpass(noise(0.04, RATE, rng, attack=0.0003, tau=0.004), RATE, freq, 5)
    ring = tone(freq * 1.3, 0.06, RATE, partials=((1, 1), (1.52, 0.5), (2.31, 0.3)),
                attack=0.0003, tau=0.012)
    return [a * 2 + b * 0.5 for a, b in zip(n, ring)]


def chips(rng, count, gap, freq=4200):
    parts, at = [], 0.0
    for _ in range(count):
        parts.append((chip(rng, freq * rng.uniform(0.9, 1.1)), at, rng.uniform(0.7, 1)))
        at += gap * rng.uniform(0.6, 1.4)
    return mix(at + 0.1, *parts)


def coin(rng, base, tau=0.25):
    partials = tuple((r * rng.uniform(0.98, 1.02), g) for r, g in
                     ((1, 1), (1.47, 0.7), (2.09, 0.5), (2.56, 0.35), (3.1, 0.2)))
    return tone(base, tau * 3, RATE, partials=partials, attack=0.0008, tau=tau)


def coins(rng, count, span, base=2600, tau=0.25):
    parts = [(coin(rng, base * rng.uniform(0.85, 1.2), tau), rng.uniform(0, span),
              rng.uniform(0.5, 1)) for _ in range(count - 1)]
    parts.append((coin(rng, base, tau), 0, 1.0))
    return mix(span + tau * 3, *parts)


def rattle(rng, shakes, per, length):
    """Coins shaken under the bowl."""
    parts = []
    for s in range(shakes):
        for _ in range(per):
            parts.append((coin(rng, rng.uniform(2200, 3400), 0.03), s * length / shakes +
                          rng.uniform(0, 0.1), rng.uniform(0.3, 0.9)))
        parts.append((lowpass(noise(0.12, RATE, rng, attack=0.02, tau=0.04), RATE, 900),
                      s * length / shakes, 0.8))
    parts.append((coin(rng, 2800, 0.03), 0, 1.0))
    return mix(length + 0.2, *parts)


# Ticks.
def tick(rng, freq, tau, beeps=1, gap=0.15, length=0.06):
    parts = []
    for i in range(beeps):
        parts.append((tone(freq, length, RATE, partials=((1, 1), (2, 0.2)), attack=0.0005,
                           tau=tau), i * gap, 1.0))
        parts.append((bandpass(noise(0.01, RATE, rng, tau=0.001), RATE, freq * 2, 2), i * gap,
                      0.5))
    return mix((beeps - 1) * gap + length + 0.02, *parts)


# Phrases.
TIMBRES = {
    "bell": dict(partials=((1, 1), (2, 0.4), (3, 0.15), (4.2, 0.08)), attack=0.002, tau=0.3),
    "square": dict(partials=((1, 1), (3, 0.33), (5, 0.2), (7, 0.14)), attack=0.004,
                   tau=0.35),
    "brass": dict(partials=((1, 1), (2, 0.6), (3, 0.4), (4, 0.25), (5, 0.15)), attack=0.015,
                  tau=0.5, vibrato=0.1),
    "marimba": dict(partials=((1, 1), (4, 0.25), (10, 0.04)), attack=0.001, tau=0.18),
}


def phrase(rng, notes, step, timbre, hold=0.3, last=0.6, bend=0.0, chord=(),
           sparkle=0):
    """NOTES (midi) one after another STEP apart, the last one held LAST seconds and
    bent by BEND semitones; then CHORD together, and SPARKLE coins over the end."""
    kind = TIMBRES.get(timbre)
    parts = []

    def note(midi, length, bent=0.0):
        if kind is None:
            return pluck(note_freq(midi), length + 0.3, RATE, rng, 0.6, 0.996)
        return tone(note_freq(midi), length + 0.05, RATE, bend=bent,
                    release=min(0.15, length / 3), **kind)

    for i, midi in enumerate(notes):
        final = i == len(notes) - 1
        parts.append((note(midi, last if final else hold, bend if final else 0.0), i * step,
                      1.0))
    end = (len(notes) - 1) * step + last
    if chord:
        at = len(notes) * step
        parts += [(note(m, 0.9), at, 0.7) for m in chord]
        end = at + 0.95
    if sparkle:
        parts.append((coins(rng, sparkle, end * 0.7, 3000), end * 0.2, 0.5))
    return mix(end + 0.4, *parts)


def blip(rng, start, bend, length, partials=((1, 1), (2, 0.2))):
    return tone(note_freq(start), length, RATE, partials=partials, attack=0.002,
                tau=length * 0.6, bend=bend)


# Words.
BOY, GIRL = ("en+m3", 25), ("en+f4", 80)


def words(rng, text, voice, speed=150):
    language, pitch = voice
    return speak(text, language, pitch, speed, RATE)


def vietnamese(rng, text, pitch=40, speed=140):
    return speak(text, "vi", pitch, speed, RATE)


EFFECTS = {
    # Buttons and the table's small signals.
    "Button_Click": lambda r: click(r),
    "slot_button": lambda r: click(r, freq=1500, tau=0.01, thump=0.6),
    "slot_bonus_click": lambda r: mix(0.5, (blip(r, 72, 12, 0.12), 0, 1.0),
                                      (coins(r, 3, 0.15, 3600, 0.12), 0.05, 0.6)),
    "add": lambda r: blip(r, 67, 7, 0.14),
    "knock": lambda r: woodblock(r, 820, 2, 0.16),
    "message": lambda r: mix(0.3, (blip(r, 84, 0, 0.1), 0, 1.0), (blip(r, 88, 0, 0.15), 0.1,
                                                                  1.0)),
    "message_sent": lambda r: blip(r, 72, 12, 0.16, ((1, 1), (3, 0.1))),
    "on_turn": lambda r: phrase(r, [81, 88], 0.09, "bell", 0.2, 0.35),
    "update_host": lambda r: phrase(r, [79, 84], 0.11, "pluck", 0.2, 0.3),
    "JoinRoom": lambda r: phrase(r, [76, 72], 0.22, "bell", 0.3, 0.6),
    # Cards.
    "ChiaBai": lambda r: deal(r, 6, 0.075),
    "ChiaBai1": lambda r: deal(r, 1, 0.08, 3300),
    "ChiaBai2": lambda r: deal(r, 2, 0.09, 3700),
    "ChiaBai3": lambda r: deal(r, 3, 0.08, 3900),
    "Chon_bai": lambda r: mix(0.08, (flick(r, 4500, tau=0.006, weight=0.2), 0, 1.0)),
    "open_card": lambda r: flips(r, 1, 0.1),
    "So_Bai": lambda r: flips(r, 3, 0.18),
    "XepBai": lambda r: riffle(r, 22, 0.45),
    "VidaVor": lambda r: mix(0.15, (slap(r), 0, 1.0)),
    "HaPhom": lambda r: mix(0.4, (slap(r, 1100), 0, 1.0), (slap(r, 1250), 0.09, 0.9),
                            (slap(r, 1400), 0.18, 0.85)),
    "BinhMyPlay": lambda r: mix(0.35, (swish(r, 0.12, 3000), 0, 0.8), (slap(r, 1600), 0.1,
                                                                      1.0)),
    "GuiBai": lambda r: mix(0.3, (swish(r, 0.2, 2200), 0, 1.0), (flick(r, 3000), 0.17, 0.8)),
    "fold": lambda r: mix(0.35, (swish(r, 0.25, 1500, 0.2), 0, 1.0), (slap(r, 900, 0.4), 0.2,
                                                                      0.5)),
    "AnBaiRac": lambda r: mix(0.6, (swish(r, 0.15, 2600), 0, 0.8), (coins(r, 3, 0.1, 2400),
                                                                    0.12, 0.9)),
    # Chips and coins.
    "to": lambda r: chips(r, 2, 0.05),
    "minipoker_bet": lambda r: chips(r, 3, 0.06, 3800),
    "xocdia_money_back": lambda r: coins(r, 7, 0.4, 2400),
    "xocdia_shuffle": lambda r: rattle(r, 4, 6, 1.0),
    "xocdia_open_disk": lambda r: mix(0.6, (coin(r, 1750, 0.15), 0, 1.0),
                                      (swish(r, 0.3, 1200, 0.1), 0, 0.6)),
    # Reels.
    "minipoker_spin": lambda r: mix(1.0, *[(click(r, 1900 + 40 * i, 0.004), i * 0.045, 0.7)
                                           for i in range(20)]),
    "slot_spin": lambda r: mix(1.3, (lowpass(noise(1.2, RATE, r, attack=0.05, tau=1.0),
                                             RATE, 500), 0, 0.6),
                               *[(click(r, 1300, 0.005), i * 0.04, 0.5) for i in range(30)]),
    "slot_line_stop": lambda r: mix(0.2, (tone(110, 0.18, RATE, attack=0.0005, tau=0.05), 0,
                                          1.0), (flick(r, 1800), 0, 0.6)),
    # Ticks.
    "timecount": lambda r: tick(r, 1800, 0.008),
    "CountDown": lambda r: tick(r, 1150, 0.02, length=0.12),
    "half_time": lambda r: tick(r, 1000, 0.05, beeps=2, gap=0.14, length=0.1),
    # Starts and ends.
    "Start": lambda r: phrase(r, [67, 72], 0.12, "bell", 0.2, 0.5),
    "startgame": lambda r: phrase(r, [60, 64, 67, 72], 0.08, "marimba", 0.2, 0.5),
    "BatDauGame": lambda r: phrase(r, [62, 66, 69, 74], 0.09, "brass", 0.15, 0.5),
    "finished": lambda r: phrase(r, [79, 76, 72], 0.15, "bell", 0.3, 0.8),
    "tala_ost": lambda r: phrase(r, [69, 72, 74, 76, 79, 76, 74, 72, 74, 69], 0.22, "pluck",
                                 0.3, 0.9),
    # Wins, rising.
    "win": lambda r: phrase(r, [72, 76, 79, 84], 0.09, "bell", 0.2, 0.6),
    "Thang": lambda r: phrase(r, [67, 72, 76, 79, 84], 0.1, "brass", 0.15, 0.7),
    "ToiTrang": lambda r: phrase(r, [60, 64, 67, 72, 67, 72, 76], 0.1, "brass", 0.12, 0.3,
                                 chord=(72, 76, 79, 84), sparkle=8),
    "MauBinh": lambda r: phrase(r, [65, 69, 72, 77, 72, 77, 81], 0.1, "brass", 0.12, 0.3,
                                chord=(77, 81, 84, 89), sparkle=6),
    "xocdia_win": lambda r: mix(1.3, (phrase(r, [72, 76, 79, 84], 0.08, "pluck", 0.2, 0.5), 0,
                                      1.0), (coins(r, 5, 0.3), 0.35, 0.5)),
    "slot_low_win": lambda r: phrase(r, [76, 79, 84], 0.08, "bell", 0.2, 0.45),
    "slot_medium_win": lambda r: phrase(r, [72, 76, 79, 84, 88], 0.08, "bell", 0.2, 0.5,
                                        sparkle=4),
    "slot_high_win": lambda r: phrase(r, [72, 74, 76, 79, 81, 84, 86, 88], 0.07, "bell", 0.15,
                                      0.3, chord=(84, 88, 91), sparkle=10),
    "slot_Vemo": lambda r: phrase(r, [60, 67, 72, 76, 79, 84], 0.12, "brass", 0.15, 0.3,
                                  chord=(72, 76, 79, 84), sparkle=20),
    "minipoker_win_1": lambda r: phrase(r, [74, 78, 81], 0.09, "marimba", 0.2, 0.5),
    "minipoker_win_2": lambda r: phrase(r, [74, 78, 81, 86, 90], 0.08, "marimba", 0.2, 0.5,
                                        sparkle=3),
    "minipoker_win": lambda r: phrase(r, [72, 76, 79, 84], 0.1, "square", 0.15, 0.5,
                                      sparkle=6),
    "minipoker_jackpot": lambda r: phrase(r, [62, 69, 74, 78, 81, 86], 0.12, "brass", 0.15,
                                          0.3, chord=(74, 78, 81, 86), sparkle=24),
    # Losses, falling.
    "lose": lambda r: phrase(r, [67, 63, 60], 0.18, "square", 0.2, 0.5, bend=-1),
    "Thua": lambda r: phrase(r, [70, 67, 63, 58], 0.2, "square", 0.22, 0.7, bend=-2),
    "Mom": lambda r: phrase(r, [63, 62, 61, 60], 0.28, "brass", 0.25, 0.9, bend=-3),
    "binhlung": lambda r: phrase(r, [64, 60, 55], 0.2, "pluck", 0.25, 0.7),
    "xocdia_lose": lambda r: phrase(r, [72, 68, 65], 0.16, "bell", 0.2, 0.6, bend=-1),
    # Voices: the table's calls in a boy's and a girl's voice.
    "allin_boy": lambda r: words(r, "All in!", BOY),
    "allin_girl": lambda r: words(r, "All in!", GIRL),
    "call_boy": lambda r: words(r, "Call.", BOY),
    "call_girl": lambda r: words(r, "Call.", GIRL),
    "fold_boy": lambda r: words(r, "Fold.", BOY),
    "fold_girl": lambda r: words(r, "Fold.", GIRL),
    "raise_boy": lambda r: words(r, "Raise!", BOY),
    "raise_girl": lambda r: words(r, "Raise!", GIRL),
    "check": lambda r: words(r, "Check.", ("en", 50)),
    # The places of a result and the taunts, in Vietnamese.
    "Nhat": lambda r: vietnamese(r, "Nhất"),
    "Nhi": lambda r: vietnamese(r, "Nhì"),
    "Ba": lambda r: vietnamese(r, "Ba"),
    "Bet": lambda r: vietnamese(r, "Bét"),
    "ChetMayNe": lambda r: vietnamese(r, "Chết mày nè!", 55, 160),
    "MayHaBuoi": lambda r: vietnamese(r, "Mày hả bưởi!", 60, 160),
}
