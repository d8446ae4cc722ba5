#!/usr/bin/env bash
# Sets up the machine, builds, and runs the main job: the assistant plays the practice
# table by itself, reading the game from pixels and clicking its plays. Without a display
# (the only mode so far) it runs headless on a simulated desktop and prints a line per game
# and a summary. Extra arguments go to 'tarnwick-cli play' (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null

if [ $# -eq 0 ]; then
    set -- --games 12
fi
echo "Tarnwick plays the practice table headless (simulated desktop, virtual clock)..."
build/release/tarnwick-cli play "$@"
