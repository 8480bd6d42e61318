#!/usr/bin/env python3
"""Fails when a C++ source file differs from what clang-format makes of it with the repository's
.clang-format, naming each such file. Usage: check_format.py [repository root] [--fix]"""
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

FOLDERS = ("lib", "platform", "host", "widgets_extension", "tests", "bench", "fuzz")


def sources(root):
    for top in FOLDERS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(folder, name)


def differs(clang_format, path):
    with open(path, "rb") as text:
        original = text.read()
    formatted = subprocess.run([clang_format, "--style=file", path], capture_output=True, check=True).stdout
    return formatted != original


def main():
    args = [a for a in sys.argv[1:] if a != "--fix"]
    root = os.path.abspath(args[0] if args else os.getcwd())
    clang_format = shutil.which("clang-format")
    if not clang_format:
        print("clang-format is not installed (Debian package clang-format)")
        return 1
    files = sorted(sources(root))
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        flags = list(pool.map(lambda p: differs(clang_format, p), files))
    unformatted = [p for p, bad in zip(files, flags) if bad]
    if "--fix" in sys.argv:
        for path in unformatted:
            subprocess.run([clang_format, "--style=file", "-i", path], check=True)
    for path in unformatted:
        print(f"{os.path.relpath(path, root)}: differs from clang-format")
    print(f"{len(unformatted)} of {len(files)} files differ from clang-format")
    return 1 if unformatted and "--fix" not in sys.argv else 0


if __name__ == "__main__":
    sys.exit(main())
