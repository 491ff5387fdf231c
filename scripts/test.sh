#!/usr/bin/env bash
# Builds Tessarine twice (normal, and under AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs the whole test suite in each: headless,
# then the small desktop tier on a private X server with a window manager.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESS_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" -LE desktop
bash scripts/desktop.sh ctest --test-dir build --output-on-failure -L desktop

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESS_SANITIZE=ON -DTESS_BUILD_BENCH=OFF -DTESS_WERROR=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE desktop
bash scripts/desktop.sh ctest --test-dir build-asan --output-on-failure -L desktop
