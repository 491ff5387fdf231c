#!/usr/bin/env bash
# Runs a command on a private X server with a window manager (Xvfb and
# openbox), for what only a real desktop shows: window frames, a real popup's
# grab, what covers what. The server is ours alone and ends with the command.
#   scripts/desktop.sh COMMAND [ARGS...]
set -euo pipefail
display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "desktop.sh: no free display number" >&2; exit 1; }
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=""
cleanup() { [ -n "$wm" ] && kill "$wm" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait 2>/dev/null || true; }
trap cleanup EXIT
export DISPLAY=":$display"
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# openbox owns the screen once it has set its supporting-window property.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
unset QT_QPA_PLATFORM
"$@"
