#!/usr/bin/env bash
# Sets up the machine, builds, and runs the main job: the assistant plays the practice
# table by itself, reading the game from pixels and clicking its plays. With a display
# (DISPLAY set) it opens the table's window and the assistant's window side by side, the
# assistant in auto-play, until the assistant's window is closed, then prints the run's
# summary beside the table's own record; without one it runs headless on a simulated
# desktop and prints a line per game and a summary. Arguments go to 'tarnwick-cli play'
# (try --help), which then also plays the table's window on a display.
set -euo pipefail
cd "$(dirname "$0")/.."

log=build/run-setup.log
mkdir -p build
: >"$log"
# Runs a step with its output in the log; on failure the log's end is shown.
quietly() {
    if ! "$@" >>"$log" 2>&1; then
        echo "  failed; the last lines of $log:" >&2
        tail -n 30 "$log" >&2
        exit 1
    fi
}

# The programs this run needs, and only those are built.
if [ -n "${DISPLAY:-}" ] && [ $# -eq 0 ]; then
    programs=(tarnwick tarnwick-table)
elif [ -n "${DISPLAY:-}" ]; then
    programs=(tarnwick-cli tarnwick-table)
else
    programs=(tarnwick-cli)
fi

echo "[1/4] Checking the Debian packages (installs what is missing; the first time takes a while)..."
quietly scripts/setup.sh
echo "[2/4] Configuring the release build..."
quietly cmake --preset release
echo "[3/4] Building ${programs[*]} (the first build takes several minutes)..."
# Ninja's [done/total] lines become a progress line every tenth of the way.
set +e
cmake --build --preset release --target "${programs[@]}" 2>&1 | tee -a "$log" |
    awk -F'[][/]' '/^\[[0-9]+\/[0-9]+\]/ {
        percent = int(100 * $2 / $3 / 10) * 10
        if (percent > shown) { printf "      %3d %%  (%d of %d steps)\n", percent, $2, $3; shown = percent }
    }'
built=${PIPESTATUS[0]}
set -e
if [ "$built" -ne 0 ]; then
    echo "  the build failed; the last lines of $log:" >&2
    tail -n 30 "$log" >&2
    exit 1
fi

if [ -n "${DISPLAY:-}" ] && [ $# -eq 0 ]; then
    echo "[4/4] Tarnwick opens the practice table and its own window on $DISPLAY and plays (close its window to stop)..."
    results=$(mktemp -t tarnwick-table-results.XXXXXX)
    report=$(mktemp -t tarnwick-report.XXXXXX)
    build/release/tarnwick-table --results "$results" &
    table=$!
    trap 'kill "$table" 2>/dev/null || true; wait "$table" 2>/dev/null || true; rm -f "$results" "$report"' EXIT
    trap 'exit 130' INT TERM
    build/release/tarnwick --start --desktop x11 --report "$report"
    # The window printed the assistant's side; the table's own record goes beside it.
    jq -rs 'if length == 0 then "The table recorded no finished game."
            else "The table recorded \(length) games, \(map(select(.won)) | length) won, \(last.tokens) tokens, best \(last.best)." end' \
        "$results"
    exit 0
fi
if [ $# -eq 0 ]; then
    set -- --games 12
fi
if [ -n "${DISPLAY:-}" ]; then
    echo "[4/4] Tarnwick opens the practice table on $DISPLAY and plays it live (Ctrl+C stops)..."
    build/release/tarnwick-table &
    table=$!
    # The table goes when the run ends, however it ends.
    trap 'kill "$table" 2>/dev/null || true; wait "$table" 2>/dev/null || true' EXIT
    trap 'exit 130' INT TERM
    status=0
    build/release/tarnwick-cli play --desktop x11 "$@" || status=$?
    exit "$status"
fi
echo "[4/4] Tarnwick plays the practice table headless (simulated desktop, virtual clock)..."
build/release/tarnwick-cli play --desktop sim "$@"
