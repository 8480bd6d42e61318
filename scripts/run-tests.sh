#!/usr/bin/env bash
# Builds everything if needed and runs every test; ctest's summary is the last output. The tree
# is also compiled with clang 16 first (scripts/check-clang.sh), so code only GCC accepts fails here,
# and clang-tidy checks that tree (tools/check_tidy.py) at low priority while the suite runs.
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${IVRA_BUILD_DIR:-$ROOT/build}"
CLANG_DIR="${BUILD_DIR%/}-clang"

"$ROOT/scripts/setup.sh" || exit 1

clang_status=0
"$ROOT/scripts/check-clang.sh" || clang_status=$?
if [ "$clang_status" -ne 0 ]; then
    echo "The clang 16 build or its tests failed (see above); the main suite runs anyway." >&2
fi

# clang-tidy costs as much CPU as the clang build; beside the suite, which waits on its peers and
# emulators much of the time, it fills idle cores instead of adding its own wall time. Its
# findings print once the suite is done, before ctest's summary is repeated.
tidy_log="$CLANG_DIR/tidy.log"
nice -n 10 python3 "$ROOT/tools/check_tidy.py" "$CLANG_DIR" --jobs 2 --cache "$CLANG_DIR/tidy.cache" \
    >"$tidy_log" 2>&1 &
tidy_pid=$!

ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 300 | tee "$BUILD_DIR/ctest.log"
status=${PIPESTATUS[0]}

tidy_status=0
wait "$tidy_pid" || tidy_status=$?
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
