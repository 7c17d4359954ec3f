#!/usr/bin/env python3
"""Makes resources/Sound/<name>.ogg for every effect and music name the client loads
(read from src/core/AudioManager.cpp, so the two lists cannot drift apart).

    tools/sounds/make_sounds.py [NAME...]

Needs python3, espeak-ng (the spoken words), sox (their sample rate) and oggenc/oggdec
(vorbis-tools). Without
names it makes them all; the same sources give the same files."""

import hashlib
import multiprocessing
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from effects import EFFECTS, RATE  # noqa: E402
from music import MUSIC  # noqa: E402
from synth import encode, fade_in, read_wav, rng_for  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "resources", "Sound")


def loaded_names():
    """The two name lists of AudioManager, in load order."""
    source = open(os.path.join(ROOT, "src", "core", "AudioManager.cpp"), encoding="utf-8").read()
    lists = {}
    for var in ("kEffectNames", "kMusicNames"):
        m = re.search(var + r"\s*\{([^}]*)\}", source)
        if not m:
            raise SystemExit(f"no {var} in AudioManager.cpp")
        lists[var] = re.findall(r'"([^"]+)"', m.group(1))
    return lists["kEffectNames"], lists["kMusicNames"]


def make(name):
    if name in MUSIC:
        samples, rate = MUSIC[name]()
        quality = 1
    else:
        samples, rate = fade_in(EFFECTS[name](rng_for(name)), RATE), RATE
        quality = 3
    peak = encode(name, samples, rate, OUT, quality)
    return name, len(samples) / rate, peak


def main(argv):
    effects, music = loaded_names()
    names = effects + music
    missing = [n for n in names if n not in EFFECTS and n not in MUSIC]
    unused = [n for n in list(EFFECTS) + list(MUSIC) if n not in names]
    if missing or unused:
        raise SystemExit(f"no recipe for {missing}; recipes for names not loaded: {unused}")
    wanted = argv or names
    for n in wanted:
        if n not in names:
            raise SystemExit(f"{n} is not a name the client loads")
    os.makedirs(OUT, exist_ok=True)
    with multiprocessing.Pool(min(6, os.cpu_count() or 1)) as pool:
        for name, seconds, peak in pool.imap_unordered(make, wanted):
            print(f"{name:20s} {seconds:6.2f} s  peak {peak:.3f}")

    # Clips of one family share a recipe, never the sound.
    seen = {}
    for n in names:
        path = os.path.join(OUT, n + ".ogg")
        digest = hashlib.sha256(open(path, "rb").read()).hexdigest()
        if digest in seen:
            raise SystemExit(f"{n}.ogg is the same file as {seen[digest]}.ogg")
        seen[digest] = n
    total = sum(os.path.getsize(os.path.join(OUT, n + ".ogg")) for n in names)
    print(f"{len(names)} clips, {total / 1e6:.2f} MB in {OUT}")


if __name__ == "__main__":
    main(sys.argv[1:])
