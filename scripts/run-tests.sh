#!/usr/bin/env bash
# Builds everything if needed and runs every test; ctest's summary is the last output. The tree
# is also compiled with clang 16 first (scripts/check-clang.sh), so code only GCC accepts fails here.
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${IVRA_BUILD_DIR:-$ROOT/build}"

"$ROOT/scripts/setup.sh" || exit 1

clang_status=0
"$ROOT/scripts/check-clang.sh" || clang_status=$?
if [ "$clang_status" -ne 0 ]; then
    echo "The clang 16 build or its tests failed (see above); the main suite runs anyway." >&2
fi

ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 300
status=$?
[ "$status" -ne 0 ] && exit "$status"
exit "$clang_status"
