#!/usr/bin/env python3
"""Runs clang-tidy with the repository's .clang-tidy over the sources of a configured tree and
fails on any finding, naming file, line and check.
Usage: check_tidy.py <build tree> [--jobs N] [--cache FILE] [--record FILE [--update-record]] [--config FILE]
       [--full] [--tests]

--config runs another set of checks (scripts/check-analyzer.sh: the static analyzer's).

Without --tests the test binaries' targets are left out: they are two thirds of the cost (each
combined file walks GoogleTest's and Qt Test's headers besides the app's); the test command
passes it, the analyzer's script when asked (docs/build.md).

One clang-tidy run per target: a file that includes each of the target's sources (the lines of
CMake's unity files taken in, so that the static analyzer follows every source's paths). clang-tidy walks every declaration of a translation unit,
Qt's headers included, so a run per source would walk them hundreds of times. A target whose
sources clash when combined (two files' helpers of one name) is split where they clash.
With --cache, a target whose flags, sources and headers (as ninja last recorded them, the system's
included) are unchanged since a run that found nothing in it is not checked again, nor while
clang-tidy, this script and the checks' file stay the same; the cache names no path of the clone,
so it can live outside it (the test command keeps it with the compiler cache). --full checks every
target and still records the clean ones.

--record FILE (with --cache) also takes FILE's keys as clean; --update-record rewrites it with the keys
of every target clean now. The repository keeps one (tools/tidy_clean.txt), brought up to date when
changes land, so a clean clone on a machine whose cache is empty checks only what changed since."""
import functools
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import threading
from concurrent.futures import ThreadPoolExecutor, as_completed

TIDY = "clang-tidy-19"
FOLDERS = ("lib", "platform", "host", "widgets_extension", "tools", "tests", "bench", "fuzz")
CACHE_KEYS = 5000
# CMake's unity files: a combined unit takes their lines in, so that the sources they name are
# included by the unit itself (below).
UNITY_FILE = re.compile(r"/Unity/unity_\d+_cxx\.cxx$")
# The checks' file: the repository's .clang-tidy unless --config names another.
config_file = None
FINDING = re.compile(r"^(/[^:]+):(\d+):\d+: (?:warning|error): .*\[([\w.,-]+)\]$")


def group_by_target(tree, root):
    """{target: (flags, [objects], [sources])} of our sources, with the flags of its first one."""
    with open(os.path.join(tree, "compile_commands.json"), encoding="utf-8") as db:
        entries = json.load(db)
    ours = tuple(os.path.join(root, f) + os.sep for f in FOLDERS)
    groups = {}
    for entry in entries:
        source = entry["file"]
        if not (source.startswith(ours) or UNITY_FILE.search(source)):
            continue
        args = shlex.split(entry["command"])
        output = args[args.index("-o") + 1]
        target = output.split(".dir/")[0]
        flags = compile_flags(args)
        # A source with flags of its own (a definition only it gets) is checked apart from the rest.
        if target in groups and groups[target][0] != flags:
            target += "#" + hashlib.sha256(" ".join(flags).encode()).hexdigest()[:8]
        flags, objects, sources = groups.setdefault(target, (flags, [], []))
        objects.append(output)
        sources.append(source)
    return groups


def compile_flags(args):
    """The compile's flags less its output, input and precompiled header (built by another
    version of clang); the header's text is still included by -include."""
    flags, i = [], 1
    while i < len(args):
        if args[i] in ("-o", "-c"):
            i += 2
        elif args[i] == "-Xclang" and args[i + 1] == "-include-pch":
            i += 4
        else:
            flags.append(args[i])
            i += 1
    return flags


def recorded_deps(tree):
    """{object: [headers and source]} from ninja's log of the last build."""
    run = subprocess.run(["ninja", "-C", tree, "-t", "deps"], capture_output=True, text=True, check=True)
    deps, current = {}, None
    for line in run.stdout.splitlines():
        if line and not line[0].isspace():
            current = deps.setdefault(line.split(":", 1)[0], [])
        elif line.strip() and current is not None:
            current.append(line.strip())
    return deps


def target_key(tree, root, flags, objects, deps, salt):
    """A digest of everything the target's check reads: its flags and the text of every file its
    objects read, the system's headers too (an upgrade of Qt or of the standard library changes
    them). Without the clone's and the tree's paths, so it is the same in every clone and build
    tree, and a cache kept outside the clone serves the next clean clone too. None when a file
    ninja recorded is gone."""
    digest = hashlib.sha256(salt)
    digest.update(portable(" ".join(flags), tree, root).encode())
    for obj in objects:
        if obj not in deps:
            return None
        for dep in deps[obj]:
            path = os.path.normpath(os.path.join(tree, dep))
            text = file_digest(path, tree, root)
            if text is None:
                return None
            digest.update(portable(path, tree, root).encode())
            digest.update(text)
    return digest.hexdigest()


def portable(text, tree, root):
    return text.replace(tree, "<tree>").replace(root, "<root>")


@functools.cache
def file_digest(path, tree, root):
    """The digest of a file's text, once a run: a system header is read by nearly every target."""
    try:
        with open(path, "rb") as text:
            content = text.read()
    except OSError:
        return None
    # Generated files (CMake's combined files among them) name the tree's own paths.
    if path.startswith(tree + os.sep):
        content = portable(content.decode("utf-8", "surrogateescape"), tree, root).encode("utf-8", "surrogateescape")
    return hashlib.sha256(content).digest()


def tool_salt():
    """What every key starts from: clang-tidy (its version, and its program's bytes, which a
    rebuild of the package changes), this script and the checks' file. A change to how the checks
    run checks every target again."""
    tidy_path = shutil.which(TIDY)
    digest = hashlib.sha256(subprocess.run([tidy_path, "--version"], capture_output=True, check=True).stdout)
    for path in (os.path.realpath(tidy_path), os.path.abspath(__file__), config_file):
        with open(path, "rb") as text:
            digest.update(hashlib.sha256(text.read()).digest())
    return digest.digest()


def in_source_tree(finding):
    """The finding with its file named in lib/: the layers reach lib/'s headers through the
    build tree's include roots, which link to them."""
    path = FINDING.match(finding).group(1)
    return os.path.realpath(path) + finding[len(path) :] if "/include_roots/" in path else finding


def tidy(tree, root, source, flags):
    """(findings, parsed): the finding lines, and whether the unit compiled at all."""
    run = subprocess.run(
        [TIDY, "--quiet", f"--config-file={config_file}",
         f"--header-filter=^({re.escape(root)}/({'|'.join(FOLDERS)})|{re.escape(tree)}/include_roots)/", source,
         "--", *flags],
        capture_output=True, text=True, cwd=tree)
    lines = (run.stdout + run.stderr).splitlines()
    findings = [in_source_tree(line) for line in lines if FINDING.match(line)]
    if run.returncode != 0 and not findings:
        findings = [f"{source}:1:1: error: clang-tidy failed: {' '.join(lines[-3:])} [tidy-run]"]
    parsed = not any(line.endswith("[clang-diagnostic-error]") for line in findings)
    # What the newer compiler warns of in the system's headers (libstdc++'s own deprecated calls)
    # is not ours to mend; an error anywhere is.
    ours = [line for line in findings if line.startswith(root + os.sep) or line.endswith("[clang-diagnostic-error]")]
    return ours, parsed


def check_sources(tree, root, flags, sources):
    """Checks the sources as one unit. When they clash combined, each source the compiler stops
    at starts a unit of its own with the sources after it (or the halves go on their own)."""
    if len(sources) == 1 and not UNITY_FILE.search(sources[0]):
        return tidy(tree, root, sources[0], flags)[0]
    # The static analyzer follows the paths of the main file's functions only, and of the sources
    # a main file named "UnifiedSource..." includes itself; the rest (headers, Qt's, the standard
    # library's) it reaches through the calls. So the unit includes every source directly.
    digest = hashlib.sha256("\n".join(sources).encode()).hexdigest()[:16]
    combined = os.path.join(tree, "tidy", f"UnifiedSource-{digest}.cpp")
    os.makedirs(os.path.dirname(combined), exist_ok=True)
    with open(combined, "w", encoding="utf-8") as unit:
        for source in sources:
            if UNITY_FILE.search(source):
                with open(source, encoding="utf-8") as batch:
                    unit.write(batch.read() + "\n")
            else:
                unit.write(f'#include "{source}"\n')
    findings, parsed = tidy(tree, root, combined, flags)
    if parsed or len(sources) == 1:
        return findings
    errors = [line for line in findings if line.endswith("[clang-diagnostic-error]")]
    print(f"note: {len(sources)} sources clash combined: {errors[0]}", file=sys.stderr, flush=True)
    stopped = {line.split(":", 1)[0] for line in errors}
    starts = [i for i, source in enumerate(sources) if i > 0 and source in stopped] or [len(sources) // 2]
    bounds = [0, *starts, len(sources)]
    return [line for a, b in zip(bounds, bounds[1:]) for line in check_sources(tree, root, flags, sources[a:b])]


def read_cache(path):
    try:
        with open(path, encoding="utf-8") as cache:
            return cache.read().split()
    except OSError:
        return []


def keep_clean(path, keys):
    """Adds keys to the cache, newest first, up to a bound; the keys of other clones and branches
    stay, and so do those another run wrote meanwhile."""
    clean = list(dict.fromkeys(keys + read_cache(path)))[:CACHE_KEYS]
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    partial = f"{path}.{os.getpid()}"
    with open(partial, "w", encoding="utf-8") as cache:
        cache.write("\n".join(clean) + "\n")
    os.replace(partial, path)


def main():
    args = sys.argv[1:]
    options = {}
    for name in ("--jobs", "--cache", "--record", "--config"):
        if name in args:
            at = args.index(name)
            options[name] = args[at + 1]
            del args[at : at + 2]
    tests = "--tests" in args
    full = "--full" in args
    update_record = "--update-record" in args
    args = [a for a in args if a not in ("--tests", "--full", "--update-record")]
    tree = os.path.abspath(args[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if not shutil.which(TIDY):
        print(f"{TIDY} is not installed (Debian package {TIDY})")
        return 1
    groups = group_by_target(tree, root)
    cache_path = options.get("--cache")
    record_path = options.get("--record") if cache_path else None
    recorded = read_cache(record_path) if record_path else []
    known = read_cache(cache_path) if cache_path else []
    deps = recorded_deps(tree) if cache_path else {}
    global config_file
    config_file = os.path.abspath(options.get("--config", os.path.join(root, ".clang-tidy")))
    salt = tool_salt()
    known_set = set() if full else set(known + recorded)
    keys = {t: target_key(tree, root, g[0], g[1], deps, salt) if cache_path else None for t, g in groups.items()}
    todo = sorted((t for t in groups if keys[t] is None or keys[t] not in known_set), key=lambda t: -len(groups[t][2]))
    jobs = int(options.get("--jobs", os.cpu_count()))
    if not tests:
        todo = [t for t in todo if not t.startswith("tests/")]
    results = {}
    keeping = threading.Lock()

    def check(target):
        found = check_sources(tree, root, groups[target][0], groups[target][2])
        # Kept by the worker as each target ends, before it takes the next: a run cut short (a time
        # limit) keeps what it found clean.
        if cache_path and keys[target] and not found:
            with keeping:
                keep_clean(cache_path, [keys[target]])
        return found

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        running = {pool.submit(check, t): t for t in todo}
        # A long run (the analyzer's) tells each target as it ends, its findings with it.
        for done in as_completed(running):
            target = running[done]
            results[target] = done.result()
            print(f"note: {len(results)} of {len(todo)}: {target}: {len(results[target])} findings", file=sys.stderr, flush=True)
            for line in results[target]:
                print(f"note:   {line.replace(root + os.sep, '')}", file=sys.stderr, flush=True)
    findings = sorted({line for found in results.values() for line in found})
    passed = [keys[t] for t in results if keys[t] and not results[t]]
    if record_path and update_record:
        clean_now = sorted({keys[t] for t in groups if keys[t] and (keys[t] in known_set or keys[t] in passed)})
        with open(record_path, "w", encoding="utf-8") as record:
            record.write("\n".join(clean_now) + "\n")
    for line in findings:
        print(line.replace(root + os.sep, ""))
    print(f"{len(findings)} findings in {len(todo)} of {len(groups)} targets checked")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
