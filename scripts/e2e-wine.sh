#!/usr/bin/env bash
# End-to-end of the Windows programs under wine: a private Xvfb with openbox, a wine prefix
# made for this run in its work folder, the practice table's Windows window
# (tarnwick-table.exe) and the assistant's live play on the Windows desktop
# (tarnwick-cli.exe play --desktop win32), which compares its own reading of every score and
# of the tokens with the table's results file. Then the assistant's own window
# (tarnwick.exe --start) plays a fresh table by itself until a mouse button held three
# seconds on the table ends the run; its report must match the table's records and its
# settings file must be unchanged. Every process it starts is ended by its process id, and
# the prefix's wine server with `wineserver -k`, on every way out.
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
app="$build/tarnwick.exe"
for program in "$cli" "$table" "$app"; do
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
    xdotool mouseup 1 2>/dev/null || true
    # Every Windows process of the run's prefix, with its server.
    wineserver -k 2>/dev/null || true
}
fail() {
    echo "e2e-wine: FAILED: $*" >&2
    for log in "$work"/*.log "$work"/*.jsonl "$work"/report.json; do
        [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -n 20 "$log" >&2; }
    done
    exit 1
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
table_pid=$!
pids+=($table_pid)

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
if [ "$status" -ne 0 ]; then
    echo "e2e-wine: FAILED (play exit status $status); the table's results and log:" >&2
    cat "$work/results.jsonl" "$work/table.log" >&2 2>/dev/null || true
    exit "$status"
fi

# The assistant's own window, on a table of its own: the first one ends so that the new
# table's records start with the window's run.
window_started=$(date +%s)
table_title='^Golf Solitaire - Practice Table$'
# The first id of a window whose name matches $1 other than the id $2, once there is one
# (30 s at most: a wine program on a busy machine has taken more than 10 s to show its
# window). A search that meets a window being taken down fails; it is asked again.
find_window() {
    local id
    for _ in $(seq 150); do
        if id=$(xdotool search --name "$1" 2>/dev/null | grep -vx "${2:-none}" | head -n1) &&
            [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    return 1
}
first_table=$(find_window "$table_title") || fail "no window of the first table"
kill "$table_pid"
wait "$table_pid" 2>/dev/null || true
"$wine_run" "$table" --seed 1 --results "Z:$work/window-results.jsonl" \
    >"$work/window-table.log" 2>&1 &
pids+=($!)
# Wine takes the ended table's window down a moment after its process: it is never taken
# for the new one.
table_window=$(find_window "$table_title" "$first_table") || fail "no table window"
xdotool windowmove "$table_window" 0 0

# Fast play, hints always shown, never on top of the table, play again after every game.
printf '[OPTIONS]\nAlwaysHint=1\nAlwaysOnTop=0\nAlwaysPlayAgain=1\nPlayTime=0\nPlaySpeed=200\n' \
    >"$work/ReruZidavodov.ini"
cp "$work/ReruZidavodov.ini" "$work/ini.before"
"$wine_run" "$app" --start --config "Z:$work/ReruZidavodov.ini" --no-ticker \
    --report "Z:$work/report.json" >"$work/tarnwick.log" 2>&1 &
pids+=($!)
app_title='^Tarnwick 2\.2 - Pogo Version$'
app_window=$(find_window "$app_title") || fail "no assistant window"
xdotool windowmove "$app_window" 1600 40
echo "e2e-wine: the assistant's window plays $games games by itself"

lines() { if [ -f "$work/window-results.jsonl" ]; then wc -l <"$work/window-results.jsonl"; else echo 0; fi; }
games_ended() { [ "$(lines)" -ge "$1" ]; }
wait_for 180 games_ended "$games" || fail "only $(lines) games ended"
[ ! -e "$work/report.json" ] || fail "the run ended before the mouse was held: $(cat "$work/report.json")"
# The table records a game as it ends; the assistant counts it from the score screen that
# follows, so it is given a few seconds to get there.
sleep 6

# A press held still on the table's bare top corner: three seconds from the press end the
# run.
eval "$(xdotool getwindowgeometry --shell "$table_window")"
xdotool mousemove $((X + 40)) $((Y + 40))
hold_primary_until 10 test -s "$work/report.json" ||
    fail "holding the mouse button did not stop the run"
held_for_ms=$((($(date +%s%N) - HELD_SINCE_NS) / 1000000))
xdotool mouseup 1
# Never before 3 s; wine's own timers, a slower capture and a busy machine add to the run
# watch's fifth of a second.
[ "$held_for_ms" -ge 2700 ] && [ "$held_for_ms" -le 6500 ] ||
    fail "the held button ended the run after ${held_for_ms} ms, not 3 s"
scripts/check-run-report.py "$work/report.json" "$work/window-results.jsonl" "$games" e2e-wine ||
    fail "the report does not match the table"
cmp -s "$work/ReruZidavodov.ini" "$work/ini.before" || fail "the settings file changed"
echo "e2e-wine: the window's run took $(($(date +%s) - window_started)) s; the button held" \
    "${held_for_ms} ms ended it; settings unchanged"
echo "e2e-wine: PASSED"
