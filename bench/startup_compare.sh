#!/usr/bin/env bash
# Times the start-up probe against the yardstick as whole processes and
# prints the ratio of the medians and the peak memory of each.
#   bench/startup_compare.sh [BUILD_DIR] [RUNS]
# Offscreen unless a display is set; under the desktop tier's X server:
#   bash scripts/desktop.sh bench/startup_compare.sh build
set -euo pipefail
build=${1:-build}
runs=${2:-40}
if [ -n "${DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
else
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
probe="$build/bench/startup_probe"
yard="$build/bench/startup_yardstick"
json=$(mktemp)
trap 'rm -f "$json"' EXIT
hyperfine -N -w 5 -r "$runs" --export-json "$json" "$probe" "$yard" </dev/null >&2
peak() { # the largest resident set of five runs, in KiB
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -n 1
  done | sort -n | tail -n 1
}
python3 - "$json" "$(peak "$probe")" "$(peak "$yard")" "$QT_QPA_PLATFORM" <<'PY'
import json, sys
res = json.load(open(sys.argv[1]))["results"]
probe, yard = (r["median"] * 1000 for r in res)
print(f"{sys.argv[4]}: probe {probe:.1f} ms, yardstick {yard:.1f} ms (medians), "
      f"ratio {probe / yard:.2f}")
print(f"peak RSS: probe {int(sys.argv[2]) / 1024:.1f} MiB, "
      f"yardstick {int(sys.argv[3]) / 1024:.1f} MiB")
PY
