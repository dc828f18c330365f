#!/usr/bin/env python3
"""Rebuilds every sound under assets/sounds: short effects and the music loop.

    python3 tools/make_sounds.py [OUT_DIR]

Standard library only (the music is written as WAV and turned into Ogg Vorbis with sox when sox
can write Ogg; otherwise music.wav is kept). Everything is 44.1 kHz, 16-bit, mono, peak -3 dBFS,
mean removed. The voices are simple additive and plucked-string models: a marimba-like bar, a
small bell, a plucked zither string, a wood block and filtered noise.
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import wave

RATE = 44100
PEAK = 10 ** (-3 / 20)  # -3 dBFS

A4 = 440.0
NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(name):
    """'C5', 'F#4', 'Bb3' -> frequency."""
    letter, rest = name[0], name[1:]
    semis = NOTE[letter]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return A4 * 2 ** ((semis + (octave - 4) * 12) / 12)


# --- voices: each returns a list of floats ------------------------------------------------

def env_exp(n, decay, attack=0.002):
    a = max(1, int(attack * RATE))
    k = math.exp(-1.0 / (decay * RATE))
    out = []
    g = 1.0
    for i in range(n):
        out.append((i / a if i < a else 1.0) * g)
        g *= k
    return out


def additive(freq, dur, partials, attack=0.002):
    """partials: (ratio, amplitude, decay seconds)."""
    n = int(dur * RATE)
    out = [0.0] * n
    for ratio, amp, decay in partials:
        f = freq * ratio
        if f > RATE / 2.2:
            continue
        w = 2 * math.pi * f / RATE
        e = env_exp(n, decay, attack)
        # rotate a phasor rather than calling sin for every sample
        c, s = math.cos(w), math.sin(w)
        x, y = 0.0, 1.0 if False else 0.0
        x, y = 1.0, 0.0
        for i in range(n):
            out[i] += amp * e[i] * y
            x, y = x * c - y * s, x * s + y * c
    return out


def marimba(freq, dur=1.0, bright=1.0):
    return additive(freq, dur, [(1.0, 1.0, 0.32), (3.93, 0.28 * bright, 0.06), (9.2, 0.08 * bright, 0.02)], attack=0.0015)


def bell(freq, dur=1.2):
    return additive(freq, dur, [(1.0, 0.8, 0.5), (2.76, 0.35, 0.22), (5.4, 0.18, 0.1), (8.9, 0.06, 0.05)], attack=0.001)


def pluck(freq, dur=1.2, damp=0.996, seed=1):
    """Karplus-Strong string: a soft zither-like pluck."""
    rnd = random.Random(seed)
    n = int(dur * RATE)
    period = max(2, int(RATE / freq))
    buf = [rnd.uniform(-1, 1) for _ in range(period)]
    # soften the excitation
    for _ in range(6):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(period)]
    out = []
    idx = 0
    for i in range(n):
        v = buf[idx]
        nxt = buf[(idx + 1) % period]
        buf[idx] = damp * 0.5 * (v + nxt)
        out.append(v)
        idx = (idx + 1) % period
    return lowpass(lowpass(out, 2600), 2600)


def woodblock(freq=900, dur=0.08):
    return additive(freq, dur, [(1.0, 1.0, 0.018), (2.4, 0.35, 0.01)], attack=0.0005)


def noise(dur, seed=3, color=0.6):
    """Brown-ish noise (one-pole low-pass of white noise); color 0..1, higher is darker."""
    rnd = random.Random(seed)
    n = int(dur * RATE)
    out = []
    y = 0.0
    for _ in range(n):
        y = color * y + (1 - color) * rnd.uniform(-1, 1)
        out.append(y)
    return out


def lowpass(sig, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y = 0.0
    out = []
    for v in sig:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(sig, cutoff):
    lp = lowpass(sig, cutoff)
    return [a - b for a, b in zip(sig, lp)]


def shape(sig, attack, decay):
    n = len(sig)
    a = max(1, int(attack * RATE))
    e = env_exp(n, decay, attack)
    return [sig[i] * e[i] for i in range(n)]


def glide(f0, f1, dur, amp_decay, partials=((1, 1.0), (2, 0.2))):
    """A sine voice gliding from f0 to f1 (exponentially)."""
    n = int(dur * RATE)
    out = []
    ph = [0.0] * len(partials)
    e = env_exp(n, amp_decay, 0.003)
    for i in range(n):
        t = i / n
        f = f0 * (f1 / f0) ** t
        v = 0.0
        for k, (r, a) in enumerate(partials):
            ph[k] += 2 * math.pi * f * r / RATE
            v += a * math.sin(ph[k])
        out.append(v * e[i])
    return out


# --- mixing -------------------------------------------------------------------------------

class Track:
    def __init__(self, dur):
        self.buf = [0.0] * int(dur * RATE)

    def add(self, sig, at, gain=1.0, wrap=False):
        start = int(at * RATE)
        n = len(self.buf)
        for i, v in enumerate(sig):
            j = start + i
            if j >= n:
                if not wrap:
                    break
                j %= n
            self.buf[j] += v * gain


def finish(sig, fade_in=0.002, fade_out=0.02, loop=False):
    """Mean removed, peak normalised to -3 dBFS, short fades (none for a loop)."""
    n = len(sig)
    for _ in range(3):  # fades and mean removal, repeated until both hold
        mean = sum(sig) / n
        sig = [v - mean for v in sig]
        if loop:
            break
        a, b = max(1, int(fade_in * RATE)), max(1, int(fade_out * RATE))
        for i in range(a):
            sig[i] *= i / a
        for i in range(b):
            sig[n - 1 - i] *= i / b
    peak = max(abs(v) for v in sig) or 1.0
    return [v * PEAK / peak for v in sig]


def write_wav(path, sig):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in sig))


# --- the effects ----------------------------------------------------------------------------

def food_collect():
    t = Track(0.32)
    t.add(marimba(hz("E5"), 0.3), 0.0, 0.8)
    t.add(marimba(hz("A5"), 0.25), 0.06, 1.0)
    t.add(glide(500, 900, 0.06, 0.03), 0.0, 0.25)  # the little 'pop' of picking up
    return finish(t.buf)


def coin_pickup():
    t = Track(0.42)
    t.add(bell(hz("B5"), 0.4), 0.0, 0.7)
    t.add(bell(hz("E6"), 0.34), 0.07, 0.9)
    return finish(t.buf, fade_out=0.05)


def coin_count():
    t = Track(0.6)
    for k, n in enumerate(("G5", "C6", "E6")):
        t.add(bell(hz(n), 0.5), k * 0.05, 0.6 + k * 0.15)
    t.add(highpass(shape(noise(0.08, 5, 0.1), 0.001, 0.015), 3000), 0.0, 0.15)
    return finish(t.buf, fade_out=0.08)


def success_serve():
    t = Track(0.95)
    for k, n in enumerate(("C5", "E5", "G5", "C6")):
        t.add(marimba(hz(n), 0.6), k * 0.08, 0.8)
    t.add(bell(hz("E6"), 0.6), 0.32, 0.35)
    t.add(bell(hz("G6"), 0.55), 0.38, 0.25)
    t.add(pluck(hz("C4"), 0.8, 0.994, 7), 0.0, 0.35)
    return finish(t.buf, fade_out=0.12)


def warning_time():
    t = Track(0.72)
    for k, n in enumerate(("A5", "F5", "A5", "F5")):
        v = additive(hz(n), 0.16, [(1, 1.0, 0.09), (2, 0.25, 0.05), (3, 0.1, 0.03)], attack=0.004)
        t.add(v, k * 0.16, 0.8 if k < 2 else 0.65)
    return finish(t.buf, fade_out=0.05)


def nogo():
    t = Track(0.34)
    t.add(glide(320, 180, 0.3, 0.09, partials=((1, 1.0), (2, 0.15), (3, 0.05))), 0.0, 1.0)
    t.add(woodblock(420, 0.08), 0.0, 0.5)
    t.add(woodblock(300, 0.08), 0.1, 0.45)
    return finish(t.buf, fade_out=0.05)


def cookie():
    t = Track(0.62)
    # the crunch: a few short bursts of filtered noise
    for k, (at, g) in enumerate(((0.0, 1.0), (0.025, 0.7), (0.055, 0.5), (0.08, 0.3))):
        burst = shape(highpass(noise(0.06, 11 + k, 0.3), 900), 0.001, 0.012)
        t.add(burst, at, g)
    # and the little chime of luck
    for k, n in enumerate(("E6", "A6", "B6")):
        t.add(bell(hz(n), 0.45), 0.12 + k * 0.06, 0.32)
    return finish(t.buf, fade_out=0.08)


def next_character():
    t = Track(0.42)
    sweep = noise(0.34, 21, 0.2)
    n = len(sweep)
    out = []
    y = 0.0
    for i, v in enumerate(sweep):
        cut = 600 + 3600 * math.sin(math.pi * i / n)
        a = 1 - math.exp(-2 * math.pi * cut / RATE)
        y += a * (v - y)
        out.append(y * math.sin(math.pi * i / n) ** 2)
    t.add(out, 0.0, 0.6)
    t.add(pluck(hz("G4"), 0.3, 0.99, 5), 0.14, 0.5)
    t.add(marimba(hz("D5"), 0.25), 0.16, 0.5)
    return finish(t.buf, fade_out=0.05)


def purchase_item():
    t = Track(1.0)
    t.add(bell(hz("C6"), 0.5), 0.0, 0.5)
    t.add(bell(hz("G6"), 0.5), 0.05, 0.4)
    for k, n in enumerate(("G4", "C5", "E5", "G5", "C6")):
        t.add(marimba(hz(n), 0.5), 0.12 + k * 0.06, 0.7)
    t.add(bell(hz("E6"), 0.7), 0.42, 0.45)
    return finish(t.buf, fade_out=0.15)


def button_click():
    t = Track(0.09)
    t.add(woodblock(1100, 0.08), 0.0, 1.0)
    t.add(glide(900, 1300, 0.03, 0.012), 0.0, 0.3)
    return finish(t.buf, fade_in=0.0005, fade_out=0.02)


# --- the music loop -------------------------------------------------------------------------
# 112 beats a minute, 16 bars of 4/4 (34.3 s), C major pentatonic. Every voice is mixed into a
# circular buffer, so notes ringing past the end carry on at the start: the loop is seamless.

BPM = 112
BEAT = 60 / BPM
BARS = 16

CHORDS = ["C", "Am", "F", "G", "C", "Em", "F", "G", "Am", "Em", "F", "C", "F", "G", "C", "G"]
ROOTS = {"C": "C3", "Am": "A2", "F": "F2", "G": "G2", "Em": "E2"}
CHORD_NOTES = {"C": ("C4", "E4", "G4"), "Am": ("A3", "C4", "E4"), "F": ("F3", "A3", "C4"),
               "G": ("G3", "B3", "D4"), "Em": ("E3", "G3", "B3")}

# melody: (bar, beat, note, beats held); rests are gaps
MELODY_A = [  # eight bars
    (0, 0, "E5", 1), (0, 1, "G5", 1), (0, 2, "A5", 0.5), (0, 2.5, "G5", 0.5), (0, 3, "E5", 1),
    (1, 0, "C5", 1.5), (1, 1.5, "D5", 0.5), (1, 2, "E5", 2),
    (2, 0, "A4", 1), (2, 1, "C5", 1), (2, 2, "D5", 0.5), (2, 2.5, "E5", 0.5), (2, 3, "G5", 1),
    (3, 0, "E5", 1), (3, 1, "D5", 1), (3, 2, "D5", 2),
    (4, 0, "E5", 1), (4, 1, "G5", 1), (4, 2, "C6", 1), (4, 3, "A5", 1),
    (5, 0, "G5", 1.5), (5, 1.5, "E5", 0.5), (5, 2, "D5", 1), (5, 3, "E5", 1),
    (6, 0, "C5", 1), (6, 1, "A4", 1), (6, 2, "C5", 0.5), (6, 2.5, "D5", 0.5), (6, 3, "E5", 1),
    (7, 0, "D5", 1), (7, 1, "G4", 1), (7, 2, "D5", 2),
]
MELODY_B = [  # eight bars, an answer an octave of colour higher, ending back home
    (8, 0, "A5", 1), (8, 1, "C6", 1), (8, 2, "A5", 0.5), (8, 2.5, "G5", 0.5), (8, 3, "E5", 1),
    (9, 0, "G5", 1.5), (9, 1.5, "E5", 0.5), (9, 2, "D5", 2),
    (10, 0, "C5", 1), (10, 1, "D5", 1), (10, 2, "E5", 1), (10, 3, "G5", 1),
    (11, 0, "E5", 2), (11, 2, "C5", 1), (11, 3, "D5", 1),
    (12, 0, "A4", 1), (12, 1, "C5", 1), (12, 2, "D5", 1), (12, 3, "E5", 1),
    (13, 0, "D5", 1), (13, 1, "E5", 0.5), (13, 1.5, "D5", 0.5), (13, 2, "B4", 2),
    (14, 0, "C5", 1), (14, 1, "E5", 1), (14, 2, "G5", 1), (14, 3, "E5", 1),
    (15, 0, "D5", 2), (15, 2, "G4", 1),
]


def music():
    dur = BARS * 4 * BEAT
    t = Track(dur)
    cache = {}

    def voice(kind, note, length):
        key = (kind, note, length)
        if key not in cache:
            f = hz(note)
            if kind == "marimba":
                cache[key] = marimba(f, length)
            elif kind == "pluck":
                cache[key] = pluck(f, length, 0.995, seed=int(f))
            elif kind == "bell":
                cache[key] = bell(f, length)
        return cache[key]

    # melody on marimba, doubled softly by a bell in the second half
    for bar, beat, note, held in MELODY_A + MELODY_B:
        at = (bar * 4 + beat) * BEAT
        t.add(voice("marimba", note, 1.0), at, 0.55, wrap=True)
        if bar >= 8 and beat == int(beat) and held >= 1:
            t.add(voice("bell", note, 1.0), at, 0.12, wrap=True)
    # bass: plucked roots on beats 1 and 3, a fifth on the "and" of 4
    for bar, ch in enumerate(CHORDS):
        root = ROOTS[ch]
        t.add(voice("pluck", root, 1.6), (bar * 4) * BEAT, 0.5, wrap=True)
        t.add(voice("pluck", root, 1.2), (bar * 4 + 2) * BEAT, 0.38, wrap=True)
        fifth = CHORD_NOTES[ch][2]
        t.add(voice("pluck", fifth.replace("4", "3") if fifth.endswith("4") else fifth, 0.6), (bar * 4 + 3.5) * BEAT, 0.2,
              wrap=True)
        # soft chord plucks on the off-beats (a zither strum)
        for beat in (1, 3):
            for k, n in enumerate(CHORD_NOTES[ch]):
                t.add(voice("pluck", n, 0.9), (bar * 4 + beat) * BEAT + k * 0.012, 0.1, wrap=True)
    # a light wood-block tick on every off-eighth
    tick = woodblock(1500, 0.05)
    for b in range(BARS * 4):
        t.add(tick, (b + 0.5) * BEAT, 0.05, wrap=True)
    return finish(t.buf, loop=True)


EFFECTS = {
    "foodCollect.wav": food_collect,
    "coin_pickup.wav": coin_pickup,
    "Coin.wav": coin_count,
    "successServe.wav": success_serve,
    "Warning_time.wav": warning_time,
    "NOGO.wav": nogo,
    "cookie.wav": cookie,
    "NextCharacter.wav": next_character,
    "PurchaseItem.wav": purchase_item,
    "ButtonClick.wav": button_click,
}


def sox_writes_ogg():
    if not shutil.which("sox"):
        return False
    out = subprocess.run(["sox", "-h"], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if line.startswith("AUDIO FILE FORMATS:"):
            return " ogg " in line + " "
    return False


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = argv[1] if len(argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for name, fn in EFFECTS.items():
        write_wav(os.path.join(out_dir, name), fn())
        print("wrote", name)
    loop = music()
    wav = os.path.join(out_dir, "music.wav")
    write_wav(wav, loop)
    if sox_writes_ogg():
        ogg = os.path.join(out_dir, "music.ogg")
        subprocess.run(["sox", wav, "-C", "4", ogg], check=True)
        os.remove(wav)
        print("wrote music.ogg (%.1f s)" % (len(loop) / RATE))
    else:
        print("wrote music.wav (%.1f s; this sox cannot write Ogg)" % (len(loop) / RATE))


if __name__ == "__main__":
    main(sys.argv)
