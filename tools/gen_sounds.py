#!/usr/bin/env python3
"""Writes the app's two short sound effects as 16-bit mono WAV files.

    tools/gen_sounds.py [output folder]   (default: assets/sound)

trade.wav      order executed: a soft two-note rising chime
cashSound.wav  commission or transfer notice: two quick bright coin blips

The output is deterministic, so running it again changes nothing.
"""
import math
import os
import struct
import sys
import wave

RATE = 44100


def tone(freqs, duration, decay, attack=0.004, gain=0.45):
    """Sum of sine partials (frequency, weight) with a short attack and an exponential decay."""
    n = int(RATE * duration)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t * decay)
        s = sum(w * math.sin(2 * math.pi * f * t) for f, w in freqs)
        out.append(gain * env * s)
    return out


def mix(base, part, offset):
    start = int(RATE * offset)
    need = start + len(part)
    if len(base) < need:
        base.extend([0.0] * (need - len(base)))
    for i, v in enumerate(part):
        base[start + i] += v
    return base


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    frames = b"".join(struct.pack("<h", int(round(s * scale * 32767))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "sound")
    os.makedirs(folder, exist_ok=True)

    # E5 then A5, with a quiet octave partial for a bell-like colour.
    trade = tone([(659.25, 1.0), (1318.5, 0.25)], 0.22, 14)
    trade = mix(trade, tone([(880.0, 1.0), (1760.0, 0.25)], 0.45, 9), 0.11)
    write(os.path.join(folder, "trade.wav"), trade)

    # Two short high blips (G6, C7) with a metallic upper partial.
    cash = tone([(1567.98, 1.0), (3920.0, 0.3)], 0.12, 30)
    cash = mix(cash, tone([(2093.0, 1.0), (5232.5, 0.3)], 0.30, 16), 0.08)
    write(os.path.join(folder, "cashSound.wav"), cash)


if __name__ == "__main__":
    main()
