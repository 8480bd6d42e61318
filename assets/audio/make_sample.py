#!/usr/bin/env python3
"""Writes the audio player sample: a short rising chord, each note a plucked tone with one
overtone, as 16-bit mono WAV at a low rate so the file stays small.

    python3 assets/audio/make_sample.py
"""
import math
import os
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 8000
SECONDS = 3.0
# C5, E5, G5, C6, each entering half a second after the one before.
NOTES = ((523.25, 0.0), (659.25, 0.5), (783.99, 1.0), (1046.50, 1.5))
DECAY = 1.6  # per second
PEAK = 0.8 / len(NOTES)
FADE_OUT = 0.25  # seconds at the end, so the last sample is silent


def sample(t):
    value = 0.0
    for frequency, start in NOTES:
        if t < start:
            continue
        age = t - start
        attack = min(1.0, age / 0.01)
        tone = math.sin(2 * math.pi * frequency * age) + 0.3 * math.sin(4 * math.pi * frequency * age)
        value += PEAK * attack * math.exp(-DECAY * age) * tone / 1.3
    return value * min(1.0, (SECONDS - t) / FADE_OUT)


def main():
    frames = bytearray()
    for n in range(int(RATE * SECONDS)):
        frames += struct.pack('<h', round(32767 * max(-1.0, min(1.0, sample(n / RATE)))))
    with wave.open(os.path.join(HERE, 'sample3.wav'), 'wb') as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


if __name__ == '__main__':
    main()
