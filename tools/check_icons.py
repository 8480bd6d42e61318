#!/usr/bin/env python3
"""Fails when the icon names (platform/ui/text/icons.h) and the icon table (assets/icons.tsv)
disagree, or when code writes an icon's code point instead of its name. Each row of the table has
one name, in the namespace of its font's style and spelt as the font names the glyph
("arrow_back", "face-smile" -> kArrowBack, kFaceSmile); each code point is named once.
Usage: check_icons.py [repository root]"""
import os
import re
import sys

HEADER = "platform/ui/text/icons.h"
TABLE = "assets/icons.tsv"
NAMESPACE = re.compile(r"^namespace (\w+) \{")
CONSTANT = re.compile(r"^inline constexpr uint (\w+) = 0x([0-9A-Fa-f]+);")
LITERAL = re.compile(r"\b0[xX]([0-9A-Fa-f]+)[uU]?\b")
FOLDERS = ("lib", "platform", "tests", "bench", "fuzz", "host")


def constant_name(glyph):
    return "k" + "".join(part[:1].upper() + part[1:] for part in re.split(r"[_-]", glyph))


def table(root):
    """code point -> (style, constant name) of each row."""
    rows = {}
    with open(os.path.join(root, TABLE), encoding="utf-8") as text:
        lines = text.read().splitlines()
    header = lines[0].split("\t")
    code, style, glyph = header.index("codepoint"), header.index("style"), header.index("ligature_name")
    for line in lines[1:]:
        cells = line.split("\t")
        # Font Awesome rows say "clock (name only; no ligatures)".
        rows[int(cells[code], 16)] = (cells[style], constant_name(cells[glyph].split(" (")[0].strip()))
    return rows


def named(root):
    """(namespace, name, code point, line) of each constant in the header."""
    found = []
    space = None
    with open(os.path.join(root, HEADER), encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            if match := NAMESPACE.match(line):
                space = match.group(1)
            elif match := CONSTANT.match(line):
                found.append((space, match.group(1), int(match.group(2), 16), number))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    rows = table(root)
    faults = []
    seen = {}
    for space, name, code, number in named(root):
        where = f"{HEADER}:{number}: {space}::{name}"
        if code in seen:
            faults.append(f"{where}: 0x{code:X} is already {seen[code]}")
        seen[code] = f"{space}::{name}"
        if code not in rows:
            faults.append(f"{where}: 0x{code:X} is not in {TABLE}")
        elif rows[code] != (space, name):
            faults.append(f"{where}: the table names 0x{code:X} {rows[code][0]}::{rows[code][1]}")
    faults += [f"{TABLE}: 0x{code:X} has no name in {HEADER}" for code in rows if code not in seen]
    for top in FOLDERS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for file in names:
                path = os.path.relpath(os.path.join(folder, file), root)
                if not file.endswith((".h", ".cpp")) or path == HEADER:
                    continue
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        for match in LITERAL.finditer(line):
                            code = int(match.group(1), 16)
                            if code in seen:
                                faults.append(f"{path}:{number}: 0x{code:X} is icons::{seen[code]}")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} icon faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
