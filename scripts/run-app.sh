#!/usr/bin/env bash
# Builds the app if needed and starts it on the embedded backend. Without a display it runs
# under Xvfb and writes a screenshot of the first screen.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${IVRA_BUILD_DIR:-$ROOT/build}"

"$ROOT/scripts/setup.sh" ivra

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    shot="$BUILD_DIR/screenshots/first-screen.png"
    rm -f "$shot"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD_DIR/host/ivra" --screenshot "$shot" "$@"
    echo "No display: the app ran under Xvfb. Screenshot of the first screen: $shot"
else
    exec "$BUILD_DIR/host/ivra" "$@"
fi
