#!/bin/sh
# Runs a test binary on the xcb platform in a display of its own (Xvfb) with a window manager, as
# on a student's desktop: the window is framed, placed and exposed by the manager, and Qt paints
# it through a real X backing store rather than offscreen.
set -eu
dir=$(mktemp -d)
xvfb=
wm=
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT INT TERM
mkfifo "$dir/display" "$dir/wm"
# The server writes its display number once it takes clients; the manager runs its start-up
# command once it manages the screen.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
read -r display <"$dir/display"
DISPLAY=":$display" openbox --sm-disable --startup "sh -c 'echo ready >$dir/wm'" >"$dir/wm.log" 2>&1 &
wm=$!
read -r _ <"$dir/wm"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
