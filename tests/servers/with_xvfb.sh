#!/bin/sh
# Runs a command against a private X server (Xvfb on a display it picks
# itself), with the xcb platform: keys held with XTEST repeat there as a
# keyboard's do.
set -e
fifo_dir=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo_dir/display" >/dev/null 2>&1 &
xvfb=$!
read -r display <"$fifo_dir/display"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
"$@"
