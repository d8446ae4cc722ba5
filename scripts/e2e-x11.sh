#!/usr/bin/env bash
# End-to-end on a real X display: starts a private Xvfb (1920x1080x24, on a display number
# it picks among the free ones), optionally a window manager, the practice table in its window
# (tarnwick-table) and the assistant's live play, which compares its own reading of every
# score and of the tokens with the table's results file. With --windows-only it plays
# nothing and checks the window search alone: the table's own window, not the manager's
# frame, is listed as a candidate, with the frame's rectangle around it. Every process it
# starts is ended by its process id on every way out (success, failure, Ctrl+C).
#
#   scripts/e2e-x11.sh [--wm openbox|xfwm4|icewm|fluxbox|i3|none] [--games N]
#                      [--strategy specified|strong] [--windows-only] [--build DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/skip.sh

wm=openbox
games=3
strategy=specified
build=build/release
windows_only=no
while [ $# -gt 0 ]; do
    case "$1" in
        --wm) wm="$2"; shift 2 ;;
        --games) games="$2"; shift 2 ;;
        --strategy) strategy="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        --windows-only) windows_only=yes; shift ;;
        *) echo "e2e-x11: unknown argument $1" >&2; exit 2 ;;
    esac
done

cli="$build/tarnwick-cli"
table="$build/tarnwick-table"
if [ ! -x "$cli" ]; then
    echo "e2e-x11: $cli is not built" >&2
    exit 2
fi
if [ ! -x "$table" ]; then
    skip "e2e-x11 ($wm): $table is not built (the practice table's window)"
    exit 0
fi

. scripts/lib/x-session.sh
if ! is_window_manager "$wm"; then
    echo "e2e-x11: --wm must be one of: $window_managers none" >&2
    exit 2
fi
if [ "$wm" != none ] && ! command -v "$wm" >/dev/null; then
    skip "e2e-x11 ($wm): $wm is not installed (scripts/setup.sh installs it)"
    exit 0
fi
start_xvfb || exit 1
start_wm "$wm" || { echo "e2e-x11: $wm did not start" >&2; exit 1; }

"$table" --seed 1 --results "$work/results.jsonl" >"$work/table.log" 2>&1 &
pids+=($!)

# Whether the window search lists the table's window as a candidate; its id and rectangle
# (left top width height) go to $work/listed.
table_listed() {
    "$cli" windows --desktop x11 --json | jq -er '.windows[]
        | select(.class == "tarnwick-table" and .candidate)
        | "\(.id) \(.rect.left) \(.rect.top) \(.rect.width) \(.rect.height)"' >"$work/listed"
}

if [ "$windows_only" = yes ]; then
    if ! wait_for 10 table_listed; then
        echo "e2e-x11 ($wm): FAILED: the table's window is not listed as a candidate:" >&2
        "$cli" windows --desktop x11 >&2 || true
        exit 1
    fi
    read -r id left top width height <"$work/listed"
    # The window's own area, as X gives it, must lie inside the rectangle listed.
    geometry=$(xwininfo -id "$id")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
    w=$(sed -n 's/^ *Width: *//p' <<<"$geometry")
    h=$(sed -n 's/^ *Height: *//p' <<<"$geometry")
    if [ "$x" -lt "$left" ] || [ "$y" -lt "$top" ] || [ $((x + w)) -gt $((left + width)) ] ||
        [ $((y + h)) -gt $((top + height)) ]; then
        echo "e2e-x11 ($wm): FAILED: the table's window (${w}x$h+$x+$y) is not inside the" \
            "rectangle listed (${width}x$height+$left+$top)" >&2
        exit 1
    fi
    echo "e2e-x11 ($wm): PASSED: the table's window $id is listed, ${width}x$height+$left+$top" \
        "around its own ${w}x$h+$x+$y"
    exit 0
fi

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
