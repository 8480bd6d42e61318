#!/usr/bin/env python3
"""Fails on a colour written as a raw value outside the palettes: QColor(0x...), QColor(r, g, b),
fromRgb(a)(0x...), qRgb(0x...), and "#rrggbb" or "rgba(255, ...)" in a style sheet. A colour
lives in the kit's palette (lib/ui_kit/kit/colors.h), the theme tables, or a typed style header
beside the screen that alone uses it (a file named *_style.h); everything else names it from
there, so one colour has one value in one place.
Usage: check_colours.py [repository root]"""
import os
import re
import sys

FOLDERS = ("lib", "platform", "host", "widgets_extension")
# Where colour values are written down.
PALETTES = (
    "lib/ui_kit/kit/colors.h",
    "lib/ui_kit/theme/light_mode_theme.cpp",
    "lib/ui_kit/theme/dark_mode_theme.cpp",
    "lib/whiteboard/engine/render/wb_palette.h",  # the board's own, built from the brand colour
    "lib/whiteboard/engine/render/doodle_library.cpp",  # drawings as data, each part with its own paint
    "widgets_extension/model/palette.h",  # the widget program shares nothing with the app
    "widgets_extension/model/palette.cpp",
)
NUMBER = r"\s*(?:0x[0-9A-Fa-f]+|\d+)\s*"
RAW = re.compile(
    r"QColor\s*\(\s*0x"  # QColor(0xRRGGBB) and QColor(0x1A, 0x23, 0x7E)
    rf"|QColor\s*\({NUMBER},{NUMBER},"  # QColor(255, 255, 255, 200)
    r"|\bQColor\s+\w+\s*[({]\s*(?:0x|\d)"  # const QColor kNavy(0xFF1A237E), QColor ink { 0x2B, ... }
    r"|fromRgba?\s*\(\s*(?:0x|\d)"  # QColor::fromRgba(0xFF1A237E), fromRgb(0xAB, ...)
    r"|\bqRgba?\s*\(\s*0x"  # qRgb(0x1A237E)
    r"|\bargb\s*\(\s*0x"  # the kit's argb(0xFF1A237E), which belongs in a palette
    r'|"[^"]*(?:#[0-9A-Fa-f]{3,8}\b|rgba?\(\s*\d)'  # style sheets and rich text
)
COMMENT = re.compile(r"//.*$")


def sources(root):
    for top in FOLDERS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def is_palette(path):
    return path in PALETTES or path.endswith("_style.h")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    faults = []
    for source in sorted(sources(root)):
        if is_palette(source):
            continue
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                if RAW.search(COMMENT.sub("", line)):
                    faults.append(f"{source}:{number}: a raw colour: name it in the kit's colours or a *_style.h")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} raw colours outside the palettes")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
