#!/bin/sh
# An installed copy on its own: installs the build into a temporary prefix, checks that every
# asset the app reads is there, then starts the installed app and runs the check program beside
# it with the checkout and the build tree hidden in a private mount namespace, so nothing can
# come from a path compiled into the build.
# Usage: install_check.sh BUILD_DIR SOURCE_DIR CHECK_PROGRAM
set -eu
build=$(realpath "$1")
source=$(realpath "$2")
check=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
# The generators beside the data (and the packages they were run with) and the compiled-in icon
# table stay behind.
(cd "$source/assets" && find . -name node_modules -prune -o -type f ! -name '*.py' ! -name '*.js' \
    ! -name package.json ! -name icons.tsv -print | sort) >"$work/shipped"
(cd "$prefix/share/ivraai/assets" && find . -type f | sort) >"$work/installed"
if ! diff -u "$work/shipped" "$work/installed"; then
    echo "the installed assets differ from the shipped ones" >&2
    exit 1
fi
cp "$check" "$prefix/bin/"
libdir=$(dirname "$(find "$prefix" -name 'libIvraApp.so*' | head -n 1)")
# An empty RUNPATH entry names the working folder: a library placed there would be loaded first.
for binary in "$build/host/ivra" "$build"/lib/libIvra*.so "$prefix/bin/ivra" "$libdir"/libIvra*.so; do
    runpath=$(readelf -d "$binary" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
    case ":$runpath:" in
    "::") ;;
    *::*) echo "$binary has an empty RUNPATH entry: $runpath" >&2; exit 1 ;;
    esac
done
mkdir -p "$work/empty" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"

# Inside: hide the checkout and the build tree, then run the installed programs.
hidden_run='
set -eu
mount --bind "$EMPTY" "$SOURCE"
case "$BUILD/" in "$SOURCE"/*) ;; *) mount --bind "$EMPTY" "$BUILD" ;; esac
"$PREFIX/bin/ivra" --screenshot "$WORK/first.png"
test -s "$WORK/first.png"
"$PREFIX/bin/$(basename "$CHECK")" --gtest_brief=1
'
env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" XDG_CACHE_HOME="$work/home/cache" \
    QT_QPA_PLATFORM=offscreen LD_LIBRARY_PATH="$libdir" \
    EMPTY="$work/empty" SOURCE="$source" BUILD="$build" PREFIX="$prefix" WORK="$work" CHECK="$check" \
    unshare --map-root-user --mount sh -c "$hidden_run"
