#!/usr/bin/env python3
"""Fails on any asset the app names in code ("assets/...") that the assets folder does not hold,
so a screen never paints an empty space where its picture should be. A name with "%1"-style
placeholders needs at least one file that fits it.
Usage: check_assets.py [repository root]"""
import glob
import os
import re
import sys

ASSET = re.compile(r'"(assets/[^"]+)"')
PLACEHOLDER = re.compile(r"%\d")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    missing = []
    for folder, _, names in os.walk(os.path.join(root, "lib")):
        for name in names:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    code = line.split("//", 1)[0]
                    for asset in ASSET.findall(code):
                        if PLACEHOLDER.search(asset):
                            if not glob.glob(os.path.join(root, PLACEHOLDER.sub("*", asset))):
                                missing.append(f"{os.path.relpath(path, root)}:{number}: no file in assets/ fits {asset}")
                        elif not os.path.isfile(os.path.join(root, asset)):
                            missing.append(f"{os.path.relpath(path, root)}:{number}: {asset} is not in assets/")
    for fault in missing:
        print(fault)
    print(f"{len(missing)} missing assets")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
