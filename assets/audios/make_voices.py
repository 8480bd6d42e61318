#!/usr/bin/env python3
"""Makes the onboarding's voice lines, onb_<step>_<lang>.mp3: each step's heading and the line
under it from the onboarding text table, spoken by espeak-ng and encoded by lame as small mono
MP3 files. Needs the Debian packages espeak-ng and lame.
Usage: make_voices.py [repository root]"""
import os
import re
import subprocess
import sys
import tempfile

LANGS = ["en", "ar", "es", "fr", "hi", "zh", "tr", "de"]
# espeak-ng voices; Chinese is read as Mandarin.
VOICES = {"en": "en-us", "ar": "ar", "es": "es", "fr": "fr-fr", "hi": "hi", "zh": "cmn", "tr": "tr", "de": "de"}
STEPS = [
    ("welcome", ["hero_t", "hero_s"]),
    ("name", ["name_t", "name_s"]),
    ("hookQ", ["hook_q"]),
    ("hookA", ["mem_t", "mem_s"]),
    ("country", ["country_t", "country_s"]),
    ("level", ["level_t"]),
    ("uni", ["uni_t", "uni_s"]),
    ("major", ["major_t", "major_s"]),
    ("familiar", ["fam_ask", "fam_s"]),
    ("tutor", ["tutor_t", "tutor_s"]),
    ("snap", ["snap_t", "snap_s"]),
    ("record", ["rec_t", "rec_s"]),
    ("study", ["cards_t", "cards_s"]),
    ("plan", ["plan_t", "plan_s"]),
    ("reviews", ["rev_t", "rev_s"]),
    ("notify", ["notif_t", "notif_s"]),
]

ROW = re.compile(r'\{\s*u"([a-z0-9_]+)",\s*\{((?:\s*u"(?:[^"\\]|\\.)*",?)+)\s*\}\s*\}', re.S)
CELL = re.compile(r'u"((?:[^"\\]|\\.)*)"')


def table(root):
    with open(os.path.join(root, "lib/onboarding/onboarding_text_rows.cpp"), encoding="utf-8") as source:
        text = source.read()
    rows = {}
    for key, cells in ROW.findall(text):
        rows[key] = [c.replace('\\"', '"') for c in CELL.findall(cells)]
    return rows


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    rows = table(root)
    out = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as tmp:
        for step, keys in STEPS:
            for column, lang in enumerate(LANGS):
                # The voice cannot know the student's name, so it says the fallback one.
                name = rows["fallback"][column]
                words = " ".join(rows[key][column].replace("{name}", name) for key in keys)
                wav = os.path.join(tmp, "line.wav")
                subprocess.run(["espeak-ng", "-v", VOICES[lang], "-s", "165", "-w", wav, words], check=True)
                mp3 = os.path.join(out, f"onb_{step}_{lang}.mp3")
                subprocess.run(["lame", "--quiet", "-m", "m", "-b", "24", "--resample", "16", wav, mp3], check=True)
    print(f"{len(STEPS) * len(LANGS)} voice lines in {out}")


if __name__ == "__main__":
    main()
