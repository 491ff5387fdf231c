#!/usr/bin/env bash
# Runs a command on a private X server with a window manager (Xvfb and
# openbox), for what only a real desktop shows: window frames, a real popup's
# grab, what covers what. The server is ours alone and ends with the command.
#   scripts/desktop.sh COMMAND [ARGS...]
set -euo pipefail
# Xvfb picks a free display number itself and writes it to us, so two runs at
# once never share a server.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  rm -f "$fifo"
}
trap cleanup EXIT
read -r -t 20 display <"$fifo" || { echo "desktop.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# openbox owns the screen once it has set its supporting-window property.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
kill -0 "$wm" 2>/dev/null || { echo "desktop.sh: openbox did not start" >&2; exit 1; }
unset QT_QPA_PLATFORM
"$@"
