#!/usr/bin/env bash
# Times the start-up probe against the yardstick as whole processes and
# prints the ratio of the medians and the peak memory of each, and the same
# ratio for the floor (the yardstick doing the start-up's own steps). They
# are run in turn, one of each per round, so that a machine getting busier
# or quieter during the runs weighs on all alike.
#   bench/startup_compare.sh [BUILD_DIR] [ROUNDS]
# Offscreen unless a display is set; under the desktop tier's X server:
#   bash scripts/desktop.sh bench/startup_compare.sh build
set -euo pipefail
build=${1:-build}
rounds=${2:-40}
if [ -n "${DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
else
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
probe="$build/bench/startup_probe"
yard="$build/bench/startup_yardstick"
floor="$build/bench/startup_floor"
peak() { # the largest resident set of five runs, in KiB
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -n 1
  done | sort -n | tail -n 1
}
python3 - "$probe" "$yard" "$rounds" "$(peak "$probe")" "$(peak "$yard")" "$QT_QPA_PLATFORM" \
  "$floor" <<'PY'
import statistics, subprocess, sys, time
probe, yard, rounds, floor = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[7]

def run(program):
    start = time.perf_counter()
    subprocess.run([program], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) * 1000

for _ in range(5):  # warm the caches
    run(probe), run(floor), run(yard)
times = {probe: [], floor: [], yard: []}
for _ in range(rounds):
    for program in (probe, floor, yard):
        times[program].append(run(program))
p, y = statistics.median(times[probe]), statistics.median(times[yard])
f = statistics.median(times[floor])
quartile = lambda v: statistics.quantiles(v, n=4)[0]
print(f"{sys.argv[6]}: probe {p:.1f} ms, yardstick {y:.1f} ms (medians of {rounds}), "
      f"ratio {p / y:.2f}; lower quartiles {quartile(times[probe]):.1f} / "
      f"{quartile(times[yard]):.1f} ms")
print(f"floor {f:.1f} ms, ratio {f / y:.2f}: the yardstick with the start-up's own steps")
print(f"peak RSS: probe {int(sys.argv[4]) / 1024:.1f} MiB, "
      f"yardstick {int(sys.argv[5]) / 1024:.1f} MiB")
PY
