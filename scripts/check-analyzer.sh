#!/usr/bin/env bash
# The clang static analyzer over the clang tree (tools/analyzer.clang-tidy), after the clang pass
# has brought that tree up to date. Too slow for the test command (docs/build.md), so run by hand
# before a merge. Targets it found clean are kept in IVRA_CACHE_DIR/analyzer.cache and checked
# again only when their inputs change; --full checks every target.
#   scripts/check-analyzer.sh [--full] [--tests]
# IVRA_BUILD_DIR and IVRA_JOBS as for scripts/check-clang.sh.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${IVRA_BUILD_DIR:-$ROOT/build}"
CLANG_DIR="${BUILD_DIR%/}-clang"
CACHE_DIR="${IVRA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ivraai}"

"$ROOT/scripts/check-clang.sh"
exec python3 "$ROOT/tools/check_tidy.py" "$CLANG_DIR" --config "$ROOT/tools/analyzer.clang-tidy" \
    --jobs "${IVRA_JOBS:-$(nproc)}" --cache "$CACHE_DIR/analyzer.cache" "$@"
