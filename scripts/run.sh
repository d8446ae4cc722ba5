#!/usr/bin/env bash
# Sets up the machine, builds, and runs the main job: the assistant plays the practice
# table by itself, reading the game from pixels and clicking its plays. With a display
# (DISPLAY set) it opens the table's window and the assistant's window side by side, the
# assistant in auto-play, until the assistant's window is closed; without one it runs
# headless on a simulated desktop and prints a line per game and a summary. Arguments go to
# 'tarnwick-cli play' (try --help), which then also plays the table's window on a display.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null

if [ $# -eq 0 ] && [ -n "${DISPLAY:-}" ] && [ -x build/release/tarnwick-table ] &&
    [ -x build/release/tarnwick ]; then
    echo "Tarnwick opens the practice table and its own window on $DISPLAY and plays (close it to stop)..."
    build/release/tarnwick-table &
    table=$!
    trap 'kill "$table" 2>/dev/null || true; wait "$table" 2>/dev/null || true' EXIT
    trap 'exit 130' INT TERM
    build/release/tarnwick --start --desktop x11
    exit 0
fi
if [ $# -eq 0 ]; then
    set -- --games 12
fi
if [ -n "${DISPLAY:-}" ] && [ -x build/release/tarnwick-table ]; then
    echo "Tarnwick opens the practice table on $DISPLAY and plays it live (Ctrl+C stops)..."
    build/release/tarnwick-table &
    table=$!
    # The table goes when the run ends, however it ends.
    trap 'kill "$table" 2>/dev/null || true; wait "$table" 2>/dev/null || true' EXIT
    trap 'exit 130' INT TERM
    status=0
    build/release/tarnwick-cli play --desktop x11 "$@" || status=$?
    exit "$status"
fi
echo "Tarnwick plays the practice table headless (simulated desktop, virtual clock)..."
build/release/tarnwick-cli play --desktop sim "$@"
