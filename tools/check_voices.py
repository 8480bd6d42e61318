#!/usr/bin/env python3
"""Fails unless assets/audios/make_voices.py, run afresh, makes every shipped voice line byte for
byte and no other, so the lines can be remade after a text changes. Needs espeak-ng and lame.
Usage: check_voices.py [repository root]"""
import filecmp
import glob
import os
import subprocess
import sys
import tempfile


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    folder = os.path.join(root, "assets", "audios")
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(folder, "make_voices.py"), root, out], check=True)
        made = {os.path.basename(path) for path in glob.glob(os.path.join(out, "*.mp3"))}
        shipped = {os.path.basename(path) for path in glob.glob(os.path.join(folder, "onb_*.mp3"))}
        faults = [f"{name}: shipped, not made" for name in sorted(shipped - made)]
        faults += [f"{name}: made, not shipped" for name in sorted(made - shipped)]
        faults += [
            f"{name}: differs from the shipped file"
            for name in sorted(made & shipped)
            if not filecmp.cmp(os.path.join(out, name), os.path.join(folder, name), shallow=False)
        ]
    for fault in faults:
        print(fault)
    print(f"{len(made)} voice lines made, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
