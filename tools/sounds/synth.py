"""Small synthesis kit for the client's sounds: mono float buffers, a few instruments,
filters, and the wav/ogg files. Standard library only; the words come from espeak-ng
(resampled by sox) and the encoding from oggenc (vorbis-tools)."""

import array
import math
import os
import random
import subprocess
import tempfile
import wave
import zlib

TAU = 2 * math.pi


class Clip:
    """A mono buffer of floats at a sample rate."""

    def __init__(self, seconds, rate):
        self.rate = rate
        self.data = [0.0] * max(1, int(round(seconds * rate)))

    def __len__(self):
        return len(self.data)

    def add(self, samples, at, gain=1.0, wrap=False):
        """Mixes samples in from AT seconds; with WRAP the part past the end comes back in
        at the start, so a loop's last notes ring on into its first bar."""
        start = int(round(at * self.rate))
        data, n = self.data, len(self.data)
        for i, s in enumerate(samples):
            j = start + i
            if j >= n:
                if not wrap:
                    break
                j %= n
            data[j] += s * gain
        return self


def envelope(n, rate, attack, tau):
    """Linear attack of ATTACK seconds, then an exponential decay of time constant TAU."""
    a = max(1, int(attack * rate))
    k = math.exp(-1.0 / (tau * rate)) if tau > 0 else 1.0
    out, level = [], 1.0
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            out.append(level)
            level *= k
    return out


def tone(freq, seconds, rate, partials=((1, 1.0),), attack=0.004, tau=0.3, bend=0.0,
         vibrato=0.0, release=0.02):
    """A note of harmonic (or not) PARTIALS (ratio, level); BEND is the pitch change in
    semitones over the note, VIBRATO its depth in semitones at 5.5 Hz."""
    n = int(seconds * rate)
    env = envelope(n, rate, attack, tau)
    r = max(1, int(release * rate))
    phases = [0.0] * len(partials)
    out = []
    for i in range(n):
        t = i / rate
        f = freq * 2 ** ((bend * i / n + vibrato * math.sin(TAU * 5.5 * t)) / 12)
        s = 0.0
        for p, (ratio, level) in enumerate(partials):
            fp = f * ratio
            if fp < rate / 2:
                phases[p] += TAU * fp / rate
                s += level * math.sin(phases[p])
        tail = min(1.0, (n - i) / r)
        out.append(s * env[i] * tail)
    return out


def pluck(freq, seconds, rate, rng, brightness=0.5, damping=0.996, attack=0.0):
    """Karplus-Strong string: a burst of noise through a tuned, damped delay line; ATTACK
    seconds of ramp take the edge off its first samples."""
    period = max(2, int(rate / freq))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    # Soften the burst for a darker string.
    for i in range(1, period):
        line[i] = line[i] * brightness + line[i - 1] * (1 - brightness)
    n = int(seconds * rate)
    out = []
    for i in range(n):
        j = i % period
        a = line[j]
        b = line[(j + 1) % period]
        line[j] = damping * 0.5 * (a + b)
        out.append(a)
    r = min(n, int(0.01 * rate))
    for i in range(r):
        out[n - 1 - i] *= i / r
    a = min(n, int(attack * rate))
    for i in range(a):
        out[i] *= i / a
    return out


def noise(seconds, rate, rng, attack=0.001, tau=0.02):
    n = int(seconds * rate)
    env = envelope(n, rate, attack, tau)
    return [rng.uniform(-1, 1) * env[i] for i in range(n)]


def bandpass(samples, rate, freq, q):
    """Two-pole resonant band-pass (peak gain 1)."""
    w = TAU * freq / rate
    alpha = math.sin(w) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    b0, b2, a1, a2 = b0 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def lowpass(samples, rate, freq):
    a = 1 - math.exp(-TAU * freq / rate)
    y, out = 0.0, []
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, rate, freq):
    low = lowpass(samples, rate, freq)
    return [x - l for x, l in zip(samples, low)]


def note_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def trim(samples, threshold=0.02):
    """Drops the silence before and after the sound."""
    peak = max((abs(s) for s in samples), default=0.0)
    if peak == 0:
        return samples
    level = peak * threshold
    first = next(i for i, s in enumerate(samples) if abs(s) >= level)
    last = len(samples) - next(i for i, s in enumerate(reversed(samples)) if abs(s) >= level)
    return samples[first:last]


def speak(text, voice, pitch, speed, rate):
    """The words spoken by espeak-ng, brought to RATE by sox and trimmed."""
    wav = subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed),
                          "--stdout", text], check=True, capture_output=True).stdout
    with tempfile.TemporaryDirectory() as tmp:
        spoken, resampled = os.path.join(tmp, "spoken.wav"), os.path.join(tmp, "out.wav")
        with open(spoken, "wb") as f:
            f.write(wav)
        subprocess.run(["sox", "-R", "-D", spoken, "-r", str(rate), resampled], check=True)
        samples, _ = read_wav(resampled)
    return trim(samples)


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise SystemExit(f"{path}: not 16-bit")
        channels = w.getnchannels()
        pcm = array.array("h")
        pcm.frombytes(w.readframes(w.getnframes()))
        return [pcm[i] / 32768.0 for i in range(0, len(pcm), channels)], w.getframerate()


def write_wav(path, samples, rate, gain):
    pcm = array.array("h", (max(-32767, min(32767, int(round(s * gain * 32767))))
                            for s in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def fade_in(samples, rate, seconds=0.001):
    """A ramp short enough not to be heard, so the first sample does not click."""
    n = min(len(samples), max(1, int(seconds * rate)))
    return [s * (i + 1) / n if i < n else s for i, s in enumerate(samples)]


def encode(name, samples, rate, out_dir, quality, peak=0.89):
    """Writes OUT_DIR/NAME.ogg with its decoded peak close to PEAK (near full scale, not
    clipping), and returns the decoded peak. The stream's serial comes from the name, so
    the same clip gives the same file."""
    top = max(abs(s) for s in samples)
    if top == 0:
        raise SystemExit(f"{name}: silent")
    gain = peak / top
    serial = zlib.crc32(name.encode()) & 0x7FFFFFFF
    target = os.path.join(out_dir, name + ".ogg")
    with tempfile.TemporaryDirectory() as tmp:
        wav, back = os.path.join(tmp, "in.wav"), os.path.join(tmp, "out.wav")
        for _ in range(4):
            write_wav(wav, samples, rate, gain)
            subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", str(serial),
                            "-o", target, wav], check=True)
            subprocess.run(["oggdec", "-Q", "-o", back, target], check=True)
            decoded, _ = read_wav(back)
            got = max(abs(s) for s in decoded)
            if 0.8 <= got <= 0.95:
                return got
            gain *= peak / got
    raise SystemExit(f"{name}: the decoded peak stays at {got:.3f}")


def rng_for(name):
    return random.Random(zlib.crc32(name.encode()))
