#!/usr/bin/env bash
# Builds Tessarine and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESS_BUILD_TESTS=OFF -DTESS_BUILD_BENCH=OFF
cmake --build build --target tessarine
exec ./build/app/tessarine
