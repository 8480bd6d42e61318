#!/usr/bin/env python3
"""Fails when a C++ source file differs from what clang-format makes of it with the repository's
.clang-format, naming each such file. Usage: check_format.py [repository root] [--fix] [--cache FILE]

With --cache, the digests of files found formatted are kept in FILE (with the formatter's version
and style), so a later run checks only what changed: a full check takes minutes on a loaded
machine."""
import hashlib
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


def digest(path):
    with open(path, "rb") as text:
        return hashlib.sha256(text.read()).hexdigest()


def cache_key(clang_format, root):
    version = subprocess.run([clang_format, "--version"], capture_output=True, check=True).stdout
    with open(os.path.join(root, ".clang-format"), "rb") as style:
        return hashlib.sha256(version + style.read()).hexdigest()


def read_cache(path, key):
    try:
        with open(path, encoding="utf-8") as cache:
            lines = cache.read().splitlines()
    except OSError:
        return set()
    return set(lines[1:]) if lines and lines[0] == key else set()


def write_cache(path, key, entries):
    with open(path + ".new", "w", encoding="utf-8") as cache:
        cache.write("\n".join([key, *sorted(entries)]) + "\n")
    os.replace(path + ".new", path)


def unformatted_among(clang_format, root, batch):
    """The files of batch that clang-format would change; one process checks the whole batch."""
    run = subprocess.run([clang_format, "--style=file", "--dry-run", "--Werror", *batch],
                         capture_output=True, text=True, cwd=root)
    flagged = {line.split(":", 1)[0] for line in run.stderr.splitlines() if "[-Wclang-format-violations]" in line}
    if run.returncode != 0 and not flagged:
        raise RuntimeError(f"clang-format failed: {run.stderr.strip()}")
    return [p for p in batch if p in flagged]


def main():
    args = sys.argv[1:]
    cache_path = None
    if "--cache" in args:
        at = args.index("--cache")
        cache_path = args[at + 1]
        del args[at : at + 2]
    args = [a for a in args if a != "--fix"]
    root = os.path.abspath(args[0] if args else os.getcwd())
    clang_format = shutil.which("clang-format")
    if not clang_format:
        print("clang-format is not installed (Debian package clang-format)")
        return 1
    files = sorted(sources(root))
    key = cache_key(clang_format, root) if cache_path else None
    known = read_cache(cache_path, key) if cache_path else set()
    entries = {p: f"{digest(p)} {os.path.relpath(p, root)}" for p in files} if cache_path else {}
    unknown = [p for p in files if entries.get(p) not in known]
    batches = [unknown[i : i + 50] for i in range(0, len(unknown), 50)]
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        unformatted = [p for found in pool.map(lambda b: unformatted_among(clang_format, root, b), batches) for p in found]
    if cache_path:
        write_cache(cache_path, key, {entries[p] for p in files if p not in unformatted})
    if "--fix" in sys.argv:
        for path in unformatted:
            subprocess.run([clang_format, "--style=file", "-i", path], check=True)
    for path in unformatted:
        print(f"{os.path.relpath(path, root)}: differs from clang-format")
    print(f"{len(unformatted)} of {len(files)} files differ from clang-format")
    return 1 if unformatted and "--fix" not in sys.argv else 0


if __name__ == "__main__":
    sys.exit(main())
