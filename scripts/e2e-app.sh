#!/usr/bin/env bash
# End to end with the assistant's own window: on a private Xvfb with openbox it starts the
# practice table (tarnwick-table) and the assistant (tarnwick --start) side by side, lets
# the assistant play at least three games by itself, then holds the mouse button down on
# the table for three seconds, which must end the run. It checks the assistant's counters
# (written by --report when the run ends) against the table's results file, and that the
# settings file is byte for byte what it was. Screenshots of the window during auto-play
# and of the panel with a hint go to docs/screenshots/. Every process it starts is ended
# by its process id on every way out.
#
#   scripts/e2e-app.sh [--build DIR] [--games N]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/skip.sh

build=build/release
games=3
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --games) games="$2"; shift 2 ;;
        *) echo "e2e-app: unknown argument $1" >&2; exit 2 ;;
    esac
done
app="$build/tarnwick"
table="$build/tarnwick-table"
for program in "$app" "$table"; do
    if [ ! -x "$program" ]; then
        skip "e2e-app: $program is not built"
        exit 0
    fi
done
if ! command -v Xvfb >/dev/null; then
    skip "e2e-app: Xvfb is not installed"
    exit 0
fi

. scripts/lib/x-session.sh
on_exit() {
    xdotool mouseup 1 2>/dev/null || true
    if [ "$1" -ne 0 ]; then
        for log in "$work"/*.log "$work"/results.jsonl "$work"/report.json; do
            [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -n 20 "$log" >&2; }
        done
    fi
}
fail() { echo "e2e-app: FAILED: $*" >&2; exit 1; }

start_xvfb || fail "Xvfb did not start"
start_openbox || fail "openbox did not start"

"$table" --seed 1 --results "$work/results.jsonl" >"$work/table.log" 2>&1 &
pids+=($!)
wait_for 10 xdotool search --name '^Golf Solitaire - Practice Table$' || fail "no table window"
table_window=$(xdotool search --name '^Golf Solitaire - Practice Table$' | head -n1)
xdotool windowmove "$table_window" 0 0

# Fast play, hints always shown, never on top of the table, play again after every game.
printf '[OPTIONS]\nAlwaysHint=1\nAlwaysOnTop=0\nAlwaysPlayAgain=1\nPlayTime=0\nPlaySpeed=200\n' \
    >"$work/ReruZidavodov.ini"
cp "$work/ReruZidavodov.ini" "$work/ini.before"
"$app" --start --config "$work/ReruZidavodov.ini" --desktop x11 --no-ticker \
    --report "$work/report.json" >"$work/tarnwick.log" 2>&1 &
pids+=($!)
wait_for 10 xdotool search --name '^Tarnwick 2\.2 - Pogo Version$' || fail "no assistant window"
app_window=$(xdotool search --name '^Tarnwick 2\.2 - Pogo Version$' | head -n1)
xdotool windowmove "$app_window" 1600 40
echo "e2e-app: display $DISPLAY, the assistant plays $games games by itself"

lines() { if [ -f "$work/results.jsonl" ]; then wc -l <"$work/results.jsonl"; else echo 0; fi; }
games_ended() { [ "$(lines)" -ge "$1" ]; }
mkdir -p docs/screenshots
wait_for 60 games_ended 1 || fail "no game ended within a minute"
import -frame -window "$app_window" docs/screenshots/app-autoplay.png
wait_for 120 games_ended "$games" || fail "only $(lines) games ended"
grep -q "^Run ended" "$work/tarnwick.log" && fail "the run ended before the mouse was held"
[ ! -e "$work/report.json" ] || fail "the run ended before the mouse was held: $(cat "$work/report.json")"
# The table records a game as it ends; the assistant counts it from the score screen that
# follows (after pressing the game's OK), so it is given a few seconds to get there.
sleep 6

# A press on the table's frame-less top corner, where there is nothing to click, held still:
# three seconds from the press end the run, however the worker's cycles fall.
eval "$(xdotool getwindowgeometry --shell "$table_window")"
xdotool mousemove $((X + 40)) $((Y + 40))
hold_primary_until 10 test -s "$work/report.json" ||
    fail "holding the mouse button did not stop the run"
held_for_ms=$((($(date +%s%N) - HELD_SINCE_NS) / 1000000))
ended_by=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["end"])' "$work/report.json")
[ "$ended_by" = "mouse button held" ] || fail "the run ended by '$ended_by', not the held button"
# The run watch looks five times a second and counts from its last look that saw the button
# up, so the end comes within a fifth of a second of 3 s, never before; a busy machine delays
# the watch's timer and the worker's end, by seconds when the cores are shared many ways.
[ "$held_for_ms" -ge 2700 ] && [ "$held_for_ms" -le 6000 ] ||
    fail "the held button ended the run after ${held_for_ms} ms, not 3 s"
grep -q "^Run ended (mouse button held)" "$work/tarnwick.log" || fail "the run's end was not printed"
xdotool mouseup 1
sleep 3  # the buttons timer shows the next hint on the panel
import -frame -window "$app_window" docs/screenshots/app-hint.png

scripts/check-run-report.py "$work/report.json" "$work/results.jsonl" "$games" e2e-app
cmp -s "$work/ReruZidavodov.ini" "$work/ini.before" || fail "the settings file changed"
echo "e2e-app: the button held ${held_for_ms} ms ended the run; settings unchanged"
echo "e2e-app: PASSED (screenshots in docs/screenshots/app-autoplay.png and app-hint.png)"
