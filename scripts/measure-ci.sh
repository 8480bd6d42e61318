#!/usr/bin/env bash
# Times the README's test command as CI runs it, pinned to a few cores: first from a clean clone of
# the checkout's HEAD with empty compiler and check caches (cold), then from a fresh clean clone at
# the same folder that finds the caches the first run left (warm, CI's usual case: a runner checks
# a project out at a fixed path, and CMake's combined files name their sources by absolute path).
# Prints wall and CPU time, when each step ended and the load average around each run; the logs stay
# in the work folder.
#   scripts/measure-ci.sh [cores (default 0,1)] [work folder (default: a new one under /tmp)] [cold|warm|both]
# "warm" alone reuses the caches a cold run left in the work folder.
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CORES="${1:-0,1}"
WORK="${2:-$(mktemp -d /tmp/ivra-measure.XXXXXX)}"
RUNS="${3:-both}"
[ "$RUNS" = both ] && RUNS="cold warm"
mkdir -p "$WORK"

say() { printf '[measure] %s\n' "$*" | tee -a "$WORK/summary.txt"; }
# When a step ended (the last write of its output), in minutes from the run's start.
ended() { [ -e "$1" ] && awk -v t="$(stat -c %Y "$1")" -v s="$start" 'BEGIN { printf "%.1f", (t - s) / 60 }' || echo -; }

# The caches a CI run keeps between runs, fresh for this measurement.
export CCACHE_DIR="$WORK/ccache"
export IVRA_CACHE_DIR="$WORK/kept"

say "HEAD $(git -C "$ROOT" rev-parse --short HEAD), cores $CORES, $(nproc --all) on the machine, work folder $WORK"
for run in $RUNS; do
    clone="$WORK/checkout"
    rm -rf "$clone"
    git clone --quiet --no-local "$ROOT" "$clone"
    say "$run: load before $(cut -d' ' -f1-3 /proc/loadavg)"
    start=$(date +%s)
    /usr/bin/time -f '%e %U %S' -o "$WORK/$run.time" \
        taskset -c "$CORES" "$clone/scripts/run-tests.sh" >"$WORK/$run.log" 2>&1
    status=$?
    # time's last line: a failed command's status line comes before it.
    read -r wall user system < <(tail -n 1 "$WORK/$run.time")
    say "$run: exit $status, $(awk -v w="$wall" -v u="$user" -v s="$system" \
        'BEGIN { printf "%.1f min wall, %.1f CPU-min (%.0f s user + %.0f s system)", w / 60, (u + s) / 60, u, s }')"
    say "$run: load after $(cut -d' ' -f1-3 /proc/loadavg); $(grep -E '^[0-9]+% tests passed' "$WORK/$run.log" | tail -n 1)"
    cp "$clone/build/ctest.log" "$WORK/$run.ctest.log" 2>/dev/null
    say "$run: ended at minute: GCC build $(ended "$clone/build/.ninja_log"), suite $(ended "$clone/build/ctest.log"), \
clang pass $(ended "$clone/build-clang/clang.log"), clang-tidy $(ended "$clone/build-clang/tidy.log")"
    say "$run: [clang] $(tail -n 1 "$clone/build-clang/clang.log" 2>/dev/null); [tidy] $(tail -n 1 "$clone/build-clang/tidy.log" 2>/dev/null)"
done
say "compiler cache: $(ccache --show-stats 2>/dev/null | grep -E 'Hits|Misses' | tr -s ' ' | paste -sd';')"
