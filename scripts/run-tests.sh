#!/usr/bin/env bash
# Builds everything if needed and runs every test; ctest's summary is the last output.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${IVRA_BUILD_DIR:-$ROOT/build}"

"$ROOT/scripts/setup.sh"

exec ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 300
