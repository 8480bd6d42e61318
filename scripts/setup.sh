#!/usr/bin/env bash
# Prepares a Debian 12 machine and the build tree: installs missing Debian packages, the npm
# font packages and the cloud emulators the tests start, configures once and builds. Safe to run again; quick when nothing changed.
#   scripts/setup.sh [ninja targets...]     (no targets: build everything)
# IVRA_BUILD_DIR chooses the build tree (default: build/ in the checkout); IVRA_CACHE_DIR the folder
# of what clean clones reuse (default: ~/.cache/ivraai).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${IVRA_BUILD_DIR:-$ROOT/build}"
# What a clean clone can reuse from earlier runs, kept outside it (see docs/build.md).
CACHE_DIR="${IVRA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ivraai}"

say() { printf '[setup] %s\n' "$*"; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

install_debian_packages() {
    local packages=(
        build-essential cmake ninja-build ccache mold pkg-config
        qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev libqt6sql6-sqlite libqt6opengl6-dev
        qcoro-qt6-dev nlohmann-json3-dev librlottie-dev zlib1g-dev libssl-dev
        libgtest-dev libgmock-dev googletest libbenchmark-dev
        gstreamer1.0-plugins-base gstreamer1.0-plugins-good espeak-ng lame
        xvfb xauth openbox fonts-noto-color-emoji fonts-noto-core fonts-noto-cjk python3 clang-format clang-16 clang-tidy-19
        qpdf poppler-utils libgrpc++-dev protobuf-compiler-grpc
    )
    # Node may come from elsewhere than Debian (its npm is bundled then); only the commands matter.
    command -v node >/dev/null 2>&1 || packages+=(nodejs)
    command -v npm >/dev/null 2>&1 || packages+=(npm)

    local missing=()
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$p")
        fi
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return
    fi
    say "installing Debian packages: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

install_fonts() {
    local fonts="$BUILD_DIR/fonts"
    local stamp="$fonts/.installed"
    local key
    key="$(sha256sum "$ROOT/scripts/fonts-package.json" | cut -d' ' -f1)"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ] && [ -d "$fonts/node_modules" ]; then
        return
    fi
    say "installing font packages into $fonts"
    mkdir -p "$fonts"
    cp "$ROOT/scripts/fonts-package.json" "$fonts/package.json"
    npm install --prefix "$fonts" --no-audit --no-fund --no-save --loglevel=error
    echo "$key" > "$stamp"
}

# The platform's emulators (auth, functions, storage, documents), the modules the test functions load
# and the document service's .proto files the build generates its client from;
# the cloud backend's tests start them on loopback ports.
install_emulators() {
    local emulators="$BUILD_DIR/emulators"
    local stamp="$emulators/.installed"
    local key
    key="$(sha256sum "$ROOT/scripts/emulators-package.json" | cut -d' ' -f1)"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ] && [ -d "$emulators/node_modules" ]; then
        return
    fi
    # The install downloads a few hundred megabytes, so an install of this package list is kept
    # outside the clone (beside the compiler cache) and a clean clone links it in.
    local kept="$CACHE_DIR/emulators-$key"
    if [ ! -d "$kept/node_modules" ]; then
        say "installing the cloud emulators into $kept"
        mkdir -p "$CACHE_DIR"
        local partial
        partial="$(mktemp -d "$kept.XXXXXX")"
        cp "$ROOT/scripts/emulators-package.json" "$partial/package.json"
        # No install scripts: the only one that does any work compiles a regular expression module
        # from source (minutes of CPU) for the hosting emulator, which no test starts and which
        # falls back to JavaScript's own expressions without it.
        npm install --prefix "$partial" --no-audit --no-fund --no-save --loglevel=error --ignore-scripts
        # Another clone may have finished the same install first; either copy serves.
        mv -T "$partial" "$kept" 2>/dev/null || rm -rf "$partial"
    fi
    mkdir -p "$emulators"
    cp "$ROOT/scripts/emulators-package.json" "$emulators/package.json"
    rm -rf "$emulators/node_modules"
    ln -s "$kept/node_modules" "$emulators/node_modules"
    echo "$key" > "$stamp"
}

configure_and_build() {
    if [ ! -f "$BUILD_DIR/build.ninja" ]; then
        say "configuring $BUILD_DIR"
        cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja
    fi
    say "building${*:+ $*}"
    ninja -C "$BUILD_DIR" -j "$(nproc)" "$@"
}

install_debian_packages
install_fonts
install_emulators
configure_and_build "$@"
