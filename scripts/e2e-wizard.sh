#!/usr/bin/env bash
# End to end with the look wizard, driven by keyboard through xdotool as a person would: on
# a private Xvfb with openbox it starts the practice table in its second skin (whose pictures
# the built-in look knows none of) and tarnwick-wizard side by side. For each deal it restarts
# the table and captures its first board, naming every glyph the
# wizard asks for; the names come from what the table shows (its truth as 'tarnwick-cli
# render' writes it for the same deal), and the game area's top-left is found once by
# comparing the screen with that picture. It saves the look, replays the saved captures
# through 'tarnwick-cli calibrate' and checks that held-out boards read back exactly. Then a
# look that the command line learns from rendered shots of every screen plays the second
# skin live for three games, every score and the tokens checked against the table. With
# --screenshots DIR it keeps pictures of the wizard at work there. Every process it starts
# is ended by its process id on every way out.
#
#   scripts/e2e-wizard.sh [--build DIR] [--screenshots DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/skip.sh

build=build/release
screenshots=
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --screenshots) screenshots="$2"; shift 2 ;;
        *) echo "e2e-wizard: unknown argument $1" >&2; exit 2 ;;
    esac
done
cli="$build/tarnwick-cli"
table="$build/tarnwick-table"
wizard="$build/tarnwick-wizard"
for program in "$cli" "$table" "$wizard"; do
    if [ ! -x "$program" ]; then
        skip "e2e-wizard: $program is not built"
        exit 0
    fi
done
for tool in xdotool openbox import compare jq; do
    if ! command -v "$tool" >/dev/null; then
        skip "e2e-wizard: $tool is not installed (scripts/setup.sh installs it)"
        exit 0
    fi
done

. scripts/lib/x-session.sh
start_xvfb || exit 1
start_wm openbox || { echo "e2e-wizard: openbox did not start" >&2; exit 1; }

# Deals whose first boards together show every glyph (12, 4 and 14), and one in the
# alternate layout (3).
seeds="12 4 14 3"
# The table's window sits at the top-left, the wizard right of it.
wizard_at_x=1000

fail() {
    echo "e2e-wizard: FAILED: $*" >&2
    echo "the wizard said:" >&2
    tail -n 5 "$work/wizard.out" >&2 || true
    exit 1
}

"$wizard" --draft "$work/draft" >"$work/wizard.out" 2>"$work/wizard.err" &
wizard_pid=$!
pids+=($wizard_pid)
wait_for 10 xdotool search --name "learn a look" || fail "the wizard's window did not show"
wizard_window=$(xdotool search --name "learn a look" | head -n1)
xdotool windowmove "$wizard_window" "$wizard_at_x" 0

# Keys to the wizard's window, as a person types them there.
wizard_keys() {
    xdotool windowactivate --sync "$wizard_window"
    xdotool key --clearmodifiers "$@"
}
wizard_type() {
    xdotool windowactivate --sync "$wizard_window"
    xdotool type --delay 15 "$1"
}

# Waits for the wizard's next line on its standard output and leaves it in $said.
heard=0
next_line() {
    wait_for 20 sh -c "[ \$(wc -l <'$work/wizard.out') -gt $heard ]" ||
        fail "the wizard said nothing more"
    heard=$(wc -l <"$work/wizard.out")
    said=$(tail -n1 "$work/wizard.out")
}

# The name a person gives the card at X,Y of the truth in $1: as the wizard takes it.
glyph_name() {
    jq -r --argjson x "$2" --argjson y "$3" '
        [.position.rows[][], .position.waste, .position.starPile, .position.stock]
        | map(select(.x == $x and .y == $y)) | first
        | if . == null then "n"
          elif .value == 0 then "d" elif .value == 13 then "w" elif .value == 14 then "t"
          else (if .suit == 1 or .suit == 2 then "r" else "b" end)
               + (if .value == 12 then "s" else (.value | tostring) end) end' "$1"
}

# Captures the screen the table shows as the screen named $1 (as the wizard lists it) once it
# shows the picture $3, and names the glyphs it asks for from the truth in $2.
capture() {
    wizard_keys alt+r
    wizard_type "$1"
    wait_for 5 find_area "$3" || fail "the $1 was not seen"
    wizard_keys alt+c
    next_line
    while [[ "$said" == "Name the glyph of the card at "* ]]; do
        local at=${said#Name the glyph of the card at }
        at=${at%% *}
        if [ -n "$screenshots" ] && [ ! -e "$work/glyph-shown" ]; then
            touch "$work/glyph-shown"
            import -window root "$screenshots/wizard-glyph.png"
        fi
        local name
        name=$(glyph_name "$2" "${at%,*}" "${at#*,}")
        wizard_type "$name"
        wizard_keys Return
        next_line
    done
    [[ "$said" == "Kept capture "*": read as $1." ]] || fail "the $1 was not kept"
}

next_line  # the greeting

# The game area's top-left on the screen: where the screen shows the picture $1 of the game
# area, below the table's menu bar (a few rows, whose height the style decides).
find_area() {
    local window left top found
    window=$(xdotool search --name "Practice Table" | head -n1)
    left=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
    top=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
    import -window root -crop "570x420+$((left + 24))+$((top + 120))" +repage "$work/below.png"
    found=$(compare -metric AE -subimage-search "$work/below.png" "$1" null: 2>&1 || true)
    [[ "$found" == "0 @ 0,"* ]] || return 1
    area="$((left + 24)),$((top + 120 + ${found#0 @ 0,}))"
}

# The first deal's board shows where the game area lies. (The splash screen shows for two
# seconds at the table's start: too short to be sure of catching it on a busy machine.)
area=
deal=0
for seed in $seeds; do
    deal=$((deal + 1))
    "$cli" render --skin second --seed "$seed" --area --truth "$work/board-$seed.json" \
        "$work/board-$seed.bmp"
    "$table" --skin second --seed "$seed" >"$work/table.log" 2>&1 &
    table_pid=$!
    pids+=("$table_pid")
    wait_for 10 xdotool search --name "Practice Table" || fail "the table did not show"
    xdotool windowmove "$(xdotool search --name "Practice Table" | head -n1)" 0 0
    wait_for 10 find_area "$work/board-$seed.bmp" || fail "deal $seed's board was not seen"
    if [ "$deal" = 1 ]; then
        wizard_keys alt+a ctrl+a
        wizard_type "$area"
    fi
    # The boxes for what the board shows are ticked for the capture and cleared after it.
    boxes=()
    [ "$(jq .undoVisible "$work/board-$seed.json")" = true ] && boxes+=(alt+u)
    [ "$(jq .alternateLayout "$work/board-$seed.json")" = true ] && boxes+=(alt+l)
    for box in "${boxes[@]}"; do wizard_keys "$box"; done
    capture board "$work/board-$seed.json" "$work/board-$seed.bmp"
    for box in "${boxes[@]}"; do wizard_keys "$box"; done
    if [ -n "$screenshots" ] && [ "$deal" = 1 ]; then
        import -window root "$screenshots/wizard-board.png"
    fi
    kill "$table_pid"
    wait "$table_pid" 2>/dev/null || true
done

wizard_keys alt+d ctrl+a
wizard_type "$work/look"
wizard_keys alt+s
next_line
[[ "$said" == "Saved "* ]] || fail "the look was not saved"
if [ -n "$screenshots" ]; then
    import -window root "$screenshots/wizard-saved.png"
fi

# The saved captures replay through the command line, and the look reads boards it never saw.
replay=()
for label in "$work/look/shots/"*.json; do
    replay+=("${label%.json}.bmp" "$label")
done
"$cli" calibrate --out "$work/replayed" "${replay[@]}" >"$work/calibrate.out" ||
    fail "the saved captures do not replay: $(tail -n 3 "$work/calibrate.out")"
for seed in 21 22 23 24; do
    "$cli" render --skin second --seed "$seed" --area --truth "$work/held.json" "$work/held.bmp"
    "$cli" read --look "$work/look" "$work/held.bmp" >"$work/held-read.json" 2>/dev/null
    jq -e --slurpfile truth "$work/held.json" '. == $truth[0]' "$work/held-read.json" >/dev/null ||
        fail "the look misreads held-out deal $seed"
done
echo "e2e-wizard: $(ls "$work/look/shots/"*.json | wc -l) captures made a look that replays" \
    "and reads held-out boards"
kill "$wizard_pid"
wait "$wizard_pid" 2>/dev/null || true

# A whole game needs the pictures of every screen: a look learnt by the command line from
# rendered shots of each (boards of every layout, the stock's button, the screens between
# games, score screens and play-again pages whose scores hold every digit) plays the second
# skin live, its readings of every score and of the tokens checked against the table's
# records.
mkdir -p "$work/rendered"
shots=()
shot() {
    "$cli" render --skin second "${@:2}" --truth "$work/rendered/$1.json" \
        "$work/rendered/$1.bmp" || fail "render $*"
    shots+=("$work/rendered/$1.bmp" "$work/rendered/$1.json")
}
for seed in 1 2 3 4 5; do
    for layout in columns pyramid mixed alternate; do
        shot "board-$seed-$layout" --area --seed "$seed" --layout "$layout" --moves $((3 * seed))
    done
done
shot stock-button --area --seed 2 --moves 37
for screen in splash interlude loading okDialog moving; do
    shot "$screen" --area --seed 12 --moves 3 --screen "$screen"
done
for seed in 30 31 32 34 37 42; do shot "score-$seed" --area --screen scoreScreen --seed "$seed"; done
for seed in 50 51 53 54 56 61; do shot "again-$seed" --screen playAgain --seed "$seed"; done
"$cli" calibrate --out "$work/whole-look" "${shots[@]}" >"$work/whole-calibrate.out" ||
    fail "the rendered shots do not calibrate: $(tail -n 3 "$work/whole-calibrate.out")"
"$table" --skin second --seed 1 --results "$work/results.jsonl" >"$work/table.log" 2>&1 &
pids+=($!)
wait_for 10 xdotool search --name "Practice Table" || fail "the table did not show"
xdotool windowmove "$(xdotool search --name "Practice Table" | head -n1)" 0 0
"$cli" play --desktop x11 --games 3 --speed 200 --look "$work/whole-look" \
    --table-results "$work/results.jsonl" >"$work/play.out" 2>&1 ||
    fail "the look did not play the second skin: $(tail -n 5 "$work/play.out")"
tail -n 1 "$work/play.out"
echo "e2e-wizard: PASSED"
