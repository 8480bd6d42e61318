#!/usr/bin/env python3
"""Makes the onboarding's voice lines, onb_<step>_<lang>.mp3: each step's heading and the line
under it from the onboarding text table, spoken by espeak-ng and encoded by lame as small mono
MP3 files. Needs the Debian packages espeak-ng and lame.
Usage: make_voices.py [repository root [output folder]]"""
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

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

# The tokens of the table: a comment, a brace, a comma or a string literal. C++ joins literals
# that stand side by side (u"a" u"b" is u"ab"), which the long texts use to wrap.
TOKEN = re.compile(r'\s*(?://[^\n]*|([{}])|,|u"((?:[^"\\]|\\.)*)")')
TABLE_START = "kOnboardingRows[] = {"


def rows_of(source):
    """The rows { u"key", { u"en", u"ar", ... } } of the table, by key."""
    rows, cells, literal, depth = {}, [], None, 1
    pos = source.index(TABLE_START) + len(TABLE_START)
    while depth > 0:
        token = TOKEN.match(source, pos)
        if not token:
            raise ValueError(f"unexpected text in the table: {source[pos:pos + 40]!r}")
        pos = token.end()
        brace, text = token.groups()
        if text is not None:
            literal = (literal or "") + re.sub(r"\\(.)", r"\1", text)
            continue
        if literal is not None:
            cells.append(literal)
            literal = None
        if brace == "{":
            depth += 1
        elif brace == "}":
            depth -= 1
            if depth == 1:
                rows[cells[0]] = cells[1:]
                cells = []
    return rows


def table(root):
    with open(os.path.join(root, "lib/onboarding/flow/onboarding_text_rows.cpp"), encoding="utf-8") as source:
        return rows_of(source.read())


def make_line(rows, step, keys, column, tmp, out):
    lang = LANGS[column]
    # The voice cannot know the student's name, so it says the fallback one.
    name = rows["fallback"][column]
    words = " ".join(rows[key][column].replace("{name}", name) for key in keys)
    wav = os.path.join(tmp, f"{step}_{lang}.wav")
    subprocess.run(["espeak-ng", "-v", VOICES[lang], "-s", "165", "-w", wav, words], check=True)
    mp3 = os.path.join(out, f"onb_{step}_{lang}.mp3")
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", "24", "--resample", "16", wav, mp3], check=True)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    rows = table(root)
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor() as pool:
        lines = [
            pool.submit(make_line, rows, step, keys, column, tmp, out)
            for step, keys in STEPS
            for column in range(len(LANGS))
        ]
        for line in lines:
            line.result()
    print(f"{len(lines)} voice lines in {out}")


if __name__ == "__main__":
    main()
