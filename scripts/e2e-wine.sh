#!/usr/bin/env bash
# End-to-end of the Windows programs under wine: a private Xvfb with openbox, a wine prefix
# made for this run in its work folder, the practice table's Windows window
# (tarnwick-table.exe) and the assistant's live play on the Windows desktop
# (tarnwick-cli.exe play --desktop win32), which compares its own reading of every score and
# of the tokens with the table's results file. Every process it starts is ended by its
# process id, and the prefix's wine server with `wineserver -k`, on every way out.
#
#   scripts/e2e-wine.sh [--games N] [--build DIR] [--screenshot FILE.png]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/skip.sh

games=3
build=build/mingw64
screenshot=
while [ $# -gt 0 ]; do
    case "$1" in
        --games) games="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        --screenshot) screenshot="$2"; shift 2 ;;
        *) echo "e2e-wine: unknown argument $1" >&2; exit 2 ;;
    esac
done

cli="$build/tarnwick-cli.exe"
table="$build/tarnwick-table.exe"
for program in "$cli" "$table"; do
    if [ ! -f "$program" ]; then
        echo "e2e-wine: $program is not built (cmake --preset mingw64)" >&2
        exit 2
    fi
done
if ! command -v wine >/dev/null; then
    skip "e2e-wine: wine is not installed (scripts/setup.sh installs it)"
    exit 0
fi

. scripts/lib/x-session.sh
export WINEPREFIX="$work/wine"
on_exit() {
    # Every Windows process of the run's prefix, with its server.
    wineserver -k 2>/dev/null || true
}
start_xvfb || exit 1
start_wm openbox || { echo "e2e-wine: openbox did not start" >&2; exit 1; }

wine_run=scripts/lib/wine-run.sh
started=$(date +%s%N)
"$wine_run" wineboot --init >"$work/wineboot.log" 2>&1 || true
echo "e2e-wine: wine prefix made in $((($(date +%s%N) - started) / 1000000)) ms"

# Wine sees the build machine's files under drive Z:.
results="Z:$work/results.jsonl"
"$wine_run" "$table" --seed 1 --results "$results" >"$work/table.log" 2>&1 &
pids+=($!)

echo "e2e-wine: display $DISPLAY, playing $games games live on the win32 desktop"
status=0
"$wine_run" "$cli" play --desktop win32 --games "$games" --speed 200 \
    --table-results "$results" || status=$?
if [ "$status" -eq 0 ]; then
    # The read pass (find the window, locate the game, capture, read) on the Windows desktop,
    # with no truth to compare: only its time is wanted here.
    "$wine_run" "$cli" read-check --desktop win32 --passes 20 --settle 0 --json \
        --truth "Z:$work/no-truth.json" >"$work/read-check.json" || status=$?
    echo "e2e-wine: read pass on the win32 desktop: $(cat "$work/read-check.json")"
fi
if [ -n "$screenshot" ]; then
    import -window root "$screenshot"
fi
if [ "$status" -eq 0 ]; then
    echo "e2e-wine: PASSED"
else
    echo "e2e-wine: FAILED (play exit status $status); the table's results and log:" >&2
    cat "$work/results.jsonl" "$work/table.log" >&2 2>/dev/null || true
fi
exit "$status"
