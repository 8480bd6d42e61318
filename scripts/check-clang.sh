#!/usr/bin/env bash
# The second compiler's look at the tree: configures a clang 16 tree beside the main one and
# builds all of it there, the benchmarks too (unoptimised and without debug information: it is
# compiled to catch what GCC lets pass, not to be run at length), then runs the cases that once
# behaved differently under clang. Every output is a real one, so the tree is a working clang build
# and clang-tidy reads its compile commands (tools/check_tidy.py). Needs clang-16 (installed by
# scripts/setup.sh) and the fonts of the main build tree.
#   scripts/check-clang.sh
# IVRA_BUILD_DIR chooses the main tree (default: build/); the clang tree is its name with -clang.
# IVRA_JOBS caps the parallel compiles (default: every core), for a shared machine.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${IVRA_BUILD_DIR:-$ROOT/build}"
CLANG_DIR="${BUILD_DIR%/}-clang"
JOBS="${IVRA_JOBS:-$(nproc)}"

# The tests that run in the clang tree too: a test binary and its cases.
TEST_BINARY=tests/app_tests
TEST_CASES='LectureFlowTest.*'

say() { printf '[clang] %s\n' "$*"; }

# The document service's .proto files come with the main tree's emulators (scripts/setup.sh);
# without them the configure leaves the cloud document store and its tests out of the tree.
# A tree configured before the link is configured again.
if [ -d "$BUILD_DIR/emulators" ] && [ ! -e "$CLANG_DIR/emulators" ]; then
    mkdir -p "$CLANG_DIR"
    ln -s "$BUILD_DIR/emulators" "$CLANG_DIR/emulators"
    rm -f "$CLANG_DIR/build.ninja"
fi
if [ ! -f "$CLANG_DIR/build.ninja" ]; then
    say "configuring $CLANG_DIR"
    # Build type None: no optimisation and no debug information for the libraries; the tests keep
    # their own -O0 with line tables.
    CC=clang-16 CXX=clang++-16 cmake -S "$ROOT" -B "$CLANG_DIR" -G Ninja -DCMAKE_BUILD_TYPE=None \
        -DIVRA_FONT_DIR="$BUILD_DIR/fonts" >/dev/null
fi
say "building $CLANG_DIR"
ninja -C "$CLANG_DIR" -j "$JOBS" all bench/all

say "running $TEST_CASES"
QT_QPA_PLATFORM=offscreen "$CLANG_DIR/$TEST_BINARY" --gtest_filter="$TEST_CASES" --gtest_brief=1
