#!/usr/bin/env bash
# Serves the practice table as a web page on 127.0.0.1 and prints its address: open that
# address in a browser to play. Builds the table first when it is not built. Ctrl+C stops it.
#
#   scripts/table-page.sh [--port N] [--seed S] [--layout NAME] [--results FILE] [--build DIR]
#
# The port defaults to 8631; --port 0 takes any free one.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        *) args+=("$1"); shift ;;
    esac
done
if [ ! -x "$build/tarnwick-table" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target tarnwick-table
fi
exec "$build/tarnwick-table" --serve "${args[@]}"
