#!/usr/bin/env bash
# Sets up the machine, builds, and runs the headless demo: search the bundled example
# position and print the hint line.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null

position="${1:-examples/position.json}"
echo "Searching $position for the best line (depth 8)..."
build/release/tarnwick-cli search --text "$position"
