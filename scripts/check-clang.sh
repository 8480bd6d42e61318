#!/usr/bin/env bash
# The second compiler's look at the tree: configures a clang 16 tree beside the main one, checks
# every source there (it is compiled to catch what GCC lets pass, not to be run at length), and
# compiles unoptimised and without debug information and links only the test binary whose cases
# run here (the ones that once behaved differently under clang). Needs clang-16 (installed by scripts/setup.sh)
# and the fonts of the main build tree.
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

if [ ! -f "$CLANG_DIR/build.ninja" ]; then
    say "configuring $CLANG_DIR"
    # Build type None: no optimisation and no debug information for the libraries; the tests keep
    # their own -O0 with line tables.
    CC=clang-16 CXX=clang++-16 cmake -S "$ROOT" -B "$CLANG_DIR" -G Ninja -DCMAKE_BUILD_TYPE=None \
        -DIVRA_FONT_DIR="$BUILD_DIR/fonts" >/dev/null
fi
say "compiling $CLANG_DIR"
# Linking the other programs would find nothing the main tree's links do not. The build file is
# brought up to date first, so the list holds a source added since the last run.
ninja -C "$CLANG_DIR" build.ninja >/dev/null
mapfile -t objects < <(ninja -C "$CLANG_DIR" -t targets all | sed -n 's/^\([^:]*\.o\): .*/\1/p')
# Only the objects and libraries of the test binary run here need code; the rest are checked
# without generating any (cmake/compile_launcher.sh), which gives every diagnostic for about half
# the compile, and what only they make is not linked (cmake/link_launcher.sh). An output left
# empty that the binary now needs is made again.
linked="$CLANG_DIR/linked_objects.txt"
ninja -C "$CLANG_DIR" -t commands "$TEST_BINARY" | grep -o -- ' -o [^ ]*' | cut -d' ' -f3 | sort -u >"$linked"
while read -r object; do
    if [ -f "$CLANG_DIR/$object" ] && [ ! -s "$CLANG_DIR/$object" ]; then
        rm -f "$CLANG_DIR/$object"
    fi
done <"$linked"
IVRA_SYNTAX_ONLY="$linked" ninja -C "$CLANG_DIR" -j "$JOBS" "$TEST_BINARY" "${objects[@]}"

say "running $TEST_CASES"
QT_QPA_PLATFORM=offscreen "$CLANG_DIR/$TEST_BINARY" --gtest_filter="$TEST_CASES" --gtest_brief=1
