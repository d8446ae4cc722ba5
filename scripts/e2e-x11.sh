#!/usr/bin/env bash
# End-to-end on a real X display: starts a private Xvfb (1920x1080x24, on a display number
# it picks among the free ones), optionally openbox, the practice table in its window
# (tarnwick-table) and the assistant's live play, which compares its own reading of every
# score and of the tokens with the table's results file. Every process it starts is ended
# by its process id on every way out (success, failure, Ctrl+C).
#
#   scripts/e2e-x11.sh [--wm openbox|none] [--games N] [--strategy specified|strong] [--build DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

wm=openbox
games=3
strategy=specified
build=build/release
while [ $# -gt 0 ]; do
    case "$1" in
        --wm) wm="$2"; shift 2 ;;
        --games) games="$2"; shift 2 ;;
        --strategy) strategy="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        *) echo "e2e-x11: unknown argument $1" >&2; exit 2 ;;
    esac
done
case "$wm" in openbox|none) ;; *) echo "e2e-x11: --wm must be openbox or none" >&2; exit 2 ;; esac

cli="$build/tarnwick-cli"
table="$build/tarnwick-table"
if [ ! -x "$cli" ]; then
    echo "e2e-x11: $cli is not built" >&2
    exit 2
fi
if [ ! -x "$table" ]; then
    echo "e2e-x11 ($wm): SKIPPED: $table is not built (the practice table's window)"
    exit 0
fi

. scripts/lib/x-session.sh
start_xvfb || exit 1
if [ "$wm" = openbox ]; then
    start_openbox || { echo "e2e-x11: openbox did not start" >&2; exit 1; }
fi

"$table" --seed 1 --results "$work/results.jsonl" >"$work/table.log" 2>&1 &
pids+=($!)

echo "e2e-x11 ($wm): display $DISPLAY, playing $games games live with the $strategy hints"
status=0
"$cli" play --desktop x11 --games "$games" --speed 200 --strategy "$strategy" --table-results "$work/results.jsonl" ||
    status=$?
if [ "$status" -eq 0 ]; then
    echo "e2e-x11 ($wm): PASSED"
else
    echo "e2e-x11 ($wm): FAILED (play exit status $status); the table's results:" >&2
    cat "$work/results.jsonl" >&2 2>/dev/null || true
fi
exit "$status"
