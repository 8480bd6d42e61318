#!/usr/bin/env bash
# Builds everything if needed and runs every test; ctest's summary is the last output. Beside the
# suite, at low priority, the tree is built with clang 16 (scripts/check-clang.sh), so code only
# GCC accepts fails here, and clang-tidy then checks that tree, the tests included (tools/check_tidy.py).
# IVRA_CACHE_DIR: what a clean clone reuses from earlier runs (default: ~/.cache/ivraai, beside the
# compiler cache): the targets clang-tidy found clean, so it checks only what changed, and the
# emulators' install (scripts/setup.sh). tools/tidy_clean.txt names the targets clean when the
# last change landed, for a machine with no cache yet.
# IVRA_TIDY_FULL=1 checks every target again.
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${IVRA_BUILD_DIR:-$ROOT/build}"
CLANG_DIR="${BUILD_DIR%/}-clang"
CACHE_DIR="${IVRA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ivraai}"

"$ROOT/scripts/setup.sh" || exit 1

# The second compiler and clang-tidy cost about as much CPU as the main build; the suite waits on
# its peers and emulators much of the time, so beside it they fill idle cores instead of adding
# their own wall time. Tidy reads the clang tree's compile commands, so it follows the clang pass.
mkdir -p "$CLANG_DIR"
clang_log="$CLANG_DIR/clang.log"
tidy_log="$CLANG_DIR/tidy.log"
status_file="$CLANG_DIR/checks.status"
run_checks() {
    renice -n 10 -p "$BASHPID" >/dev/null
    local clang_status=0 tidy_status=0
    "$ROOT/scripts/check-clang.sh" >"$clang_log" 2>&1 || clang_status=$?
    if [ "$clang_status" -eq 0 ]; then
        python3 "$ROOT/tools/check_tidy.py" "$CLANG_DIR" --jobs 2 --cache "$CACHE_DIR/tidy.cache" \
            --record "$ROOT/tools/tidy_clean.txt" --tests ${IVRA_TIDY_FULL:+--full} >"$tidy_log" 2>&1 || tidy_status=$?
    else
        echo "not run: the clang pass failed" >"$tidy_log"
    fi
    echo "$clang_status $tidy_status" >"$status_file"
}
rm -f "$status_file"
run_checks &
checks_pid=$!

# A test binary's own TIMEOUT (tests/CMakeLists.txt) wins; this one holds for the script checks.
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 120 | tee "$BUILD_DIR/ctest.log"
status=${PIPESTATUS[0]}

wait "$checks_pid"
read -r clang_status tidy_status <"$status_file" 2>/dev/null || { clang_status=1; tidy_status=1; }
echo "[clang] $(tail -n 1 "$clang_log")"
if [ "$clang_status" -ne 0 ]; then
    cat "$clang_log" >&2
    echo "The clang 16 build or its tests failed (see above)." >&2
fi
echo "[tidy] $(tail -n 1 "$tidy_log")"
if [ "$tidy_status" -ne 0 ]; then
    cat "$tidy_log" >&2
    echo "clang-tidy found the above (tools/check_tidy.py $CLANG_DIR)." >&2
fi
# ctest's summary stays the last output.
sed -n '/tests passed/,$p' "$BUILD_DIR/ctest.log"

[ "$status" -ne 0 ] && exit "$status"
[ "$clang_status" -ne 0 ] && exit "$clang_status"
exit "$tidy_status"
