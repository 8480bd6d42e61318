#!/usr/bin/env python3
"""check_tidy.py's kept results: a target found clean is checked again after any change to what
its check reads or to how the check runs, and only then, wherever the clone lies.
Runs the script on a tree of two one-source targets that ninja built, with a stand-in for
clang-tidy that finds nothing and a header outside the clone for the system's, which only the
first target reads."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_tidy.py")
SOURCES = {"a": '#include "pkg/pkg.h"\nint a() { return pkg(); }\n', "b": "int b() { return 2; }\n"}


def write(path, text, mode="w"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, mode, encoding="utf-8") as out:
        out.write(text)


class Machine:
    """A folder standing in for the machine: clang-tidy, the system's headers and the cache."""

    def __init__(self, base):
        self.base = base
        self.bin = os.path.join(base, "bin")
        self.header = os.path.join(base, "usr", "include", "pkg", "pkg.h")
        self.cache = os.path.join(base, "cache", "tidy.cache")
        write(self.header, "int pkg();\n")
        write(os.path.join(self.bin, "version"), "clang-tidy 19.1.7\n")
        tidy = os.path.join(self.bin, "clang-tidy-19")
        # With a file "cut" beside it, a check of b's source ends the run at once, as a time limit
        # would.
        write(tidy, f'#!/bin/sh\n[ "$1" = --version ] && cat "{self.bin}/version"\n'
                    f'[ -e "{self.bin}/cut" ] && case "$*" in *b.cpp*) kill -9 $PPID;; esac\nexit 0\n')
        os.chmod(tidy, 0o755)

    def clone(self, name):
        """A clone of the script beside the sources, and its tree built by ninja, which records
        each source and the headers it reads as its object's inputs."""
        root = os.path.join(self.base, name)
        tree = os.path.join(root, "build")
        os.makedirs(os.path.join(root, "tools"))
        shutil.copy(SCRIPT, os.path.join(root, "tools"))
        write(os.path.join(root, ".clang-tidy"), "Checks: 'bugprone-*'\n")
        rules = ["rule cc", "  command = printf '%s: %s %s\\n' $out $in $headers > $out.d && touch $out",
                 "  depfile = $out.d", "  deps = gcc"]
        commands = []
        flags = f"-I{os.path.dirname(os.path.dirname(self.header))} -std=c++20"
        for target, text in SOURCES.items():
            source = os.path.join(root, "lib", f"{target}.cpp")
            obj = f"lib/CMakeFiles/{target}.dir/{target}.cpp.o"
            write(source, text)
            rules += [f"build {obj}: cc {source}", f"  headers = {self.header if 'pkg' in text else ''}"]
            commands.append({"directory": tree, "file": source, "command": f"clang++ {flags} -o {obj} -c {source}"})
        write(os.path.join(tree, "build.ninja"), "\n".join(rules) + "\n")
        write(os.path.join(tree, "compile_commands.json"), json.dumps(commands))
        subprocess.run(["ninja", "-C", tree], check=True, capture_output=True)
        return root

    def checked(self, root):
        """How many targets a run over the clone's tree checked; None when it was cut short."""
        run = subprocess.run(
            [sys.executable, os.path.join(root, "tools", "check_tidy.py"), os.path.join(root, "build"),
             "--jobs", "1", "--cache", self.cache],
            capture_output=True, text=True, env={**os.environ, "PATH": f"{self.bin}:{os.environ['PATH']}"})
        if run.returncode == -9:
            return None
        found = re.search(r"^0 findings in (\d+) of 2 targets checked$", run.stdout, re.M)
        if run.returncode != 0 or not found:
            raise AssertionError(f"check_tidy.py failed:\n{run.stdout}{run.stderr}")
        return int(found.group(1))


class KeptResultsTest(unittest.TestCase):
    def test_a_clean_target_is_checked_again_when_its_check_could_differ(self):
        cases = [
            # (what changed since the run that found both targets clean: the file given a line
            # more, the targets checked again)
            ("nothing", None, 0),
            ("a's source", lambda machine, root: os.path.join(root, "lib", "a.cpp"), 1),
            ("the system header a reads (its package upgraded)", lambda machine, root: machine.header, 1),
            ("clang-tidy's version", lambda machine, root: os.path.join(machine.bin, "version"), 2),
            ("the checks' file", lambda machine, root: os.path.join(root, ".clang-tidy"), 2),
            ("the script's own text", lambda machine, root: os.path.join(root, "tools", "check_tidy.py"), 2),
        ]
        for name, changed, again in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as base:
                machine = Machine(base)
                root = machine.clone("clone")
                self.assertEqual(machine.checked(root), 2)
                if changed:
                    write(changed(machine, root), "\n", "a")
                self.assertEqual(machine.checked(root), again)

    def test_a_clean_clone_elsewhere_reuses_the_results(self):
        with tempfile.TemporaryDirectory() as base:
            machine = Machine(base)
            self.assertEqual(machine.checked(machine.clone("clone")), 2)
            self.assertEqual(machine.checked(machine.clone("elsewhere")), 0)

    def test_a_run_cut_short_keeps_the_targets_it_found_clean(self):
        with tempfile.TemporaryDirectory() as base:
            machine = Machine(base)
            root = machine.clone("clone")
            write(os.path.join(machine.bin, "cut"), "")
            self.assertIsNone(machine.checked(root))
            os.remove(os.path.join(machine.bin, "cut"))
            self.assertEqual(machine.checked(root), 1)


if __name__ == "__main__":
    unittest.main()
