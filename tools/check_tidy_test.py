#!/usr/bin/env python3
"""check_tidy.py's kept results: a target found clean is checked again after any change to what
its check reads or to how the check runs, and only then, wherever the clone lies.
Runs the script on a one-source tree that ninja built, with a stand-in for clang-tidy that finds
nothing and a header outside the clone for the system's."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_tidy.py")
OBJECT = "lib/CMakeFiles/a.dir/a.cpp.o"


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
        write(tidy, f'#!/bin/sh\n[ "$1" = --version ] && cat "{self.bin}/version"\nexit 0\n')
        os.chmod(tidy, 0o755)

    def clone(self, name):
        """A clone of the script beside a source, and its tree built by ninja, which records the
        source and the system header as the object's inputs."""
        root = os.path.join(self.base, name)
        tree = os.path.join(root, "build")
        os.makedirs(os.path.join(root, "tools"))
        shutil.copy(SCRIPT, os.path.join(root, "tools"))
        write(os.path.join(root, ".clang-tidy"), "Checks: 'bugprone-*'\n")
        source = os.path.join(root, "lib", "a.cpp")
        write(source, '#include "pkg/pkg.h"\nint a() { return pkg(); }\n')
        write(os.path.join(tree, "build.ninja"),
              "rule cc\n"
              f"  command = printf '%s: %s %s\\n' $out $in {self.header} > $out.d && touch $out\n"
              "  depfile = $out.d\n  deps = gcc\n"
              f"build {OBJECT}: cc {source}\n")
        subprocess.run(["ninja", "-C", tree], check=True, capture_output=True)
        flags = f"-I{os.path.dirname(os.path.dirname(self.header))} -std=c++20"
        write(os.path.join(tree, "compile_commands.json"),
              f'[{{"directory": "{tree}", "file": "{source}", '
              f'"command": "clang++ {flags} -o {OBJECT} -c {source}"}}]')
        return root

    def checked(self, root):
        """How many targets a run over the clone's tree checked."""
        run = subprocess.run(
            [sys.executable, os.path.join(root, "tools", "check_tidy.py"), os.path.join(root, "build"),
             "--jobs", "1", "--cache", self.cache],
            capture_output=True, text=True, env={**os.environ, "PATH": f"{self.bin}:{os.environ['PATH']}"})
        found = re.search(r"^0 findings in (\d+) of 1 targets checked$", run.stdout, re.M)
        if run.returncode != 0 or not found:
            raise AssertionError(f"check_tidy.py failed:\n{run.stdout}{run.stderr}")
        return int(found.group(1))


class KeptResultsTest(unittest.TestCase):
    def test_a_clean_target_is_checked_again_when_its_check_could_differ(self):
        cases = [
            # (what changed since the run that found the target clean: the file given a line more)
            ("nothing", None),
            ("the source", lambda machine, root: os.path.join(root, "lib", "a.cpp")),
            ("a system header (its package upgraded)", lambda machine, root: machine.header),
            ("clang-tidy's version", lambda machine, root: os.path.join(machine.bin, "version")),
            ("the checks' file", lambda machine, root: os.path.join(root, ".clang-tidy")),
            ("the script's own text", lambda machine, root: os.path.join(root, "tools", "check_tidy.py")),
        ]
        for name, changed in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as base:
                machine = Machine(base)
                root = machine.clone("clone")
                self.assertEqual(machine.checked(root), 1)
                if changed:
                    write(changed(machine, root), "\n", "a")
                self.assertEqual(machine.checked(root), 1 if changed else 0)

    def test_a_clean_clone_elsewhere_reuses_the_results(self):
        with tempfile.TemporaryDirectory() as base:
            machine = Machine(base)
            self.assertEqual(machine.checked(machine.clone("clone")), 1)
            self.assertEqual(machine.checked(machine.clone("elsewhere")), 0)


if __name__ == "__main__":
    unittest.main()
