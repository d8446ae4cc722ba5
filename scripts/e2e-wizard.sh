#!/usr/bin/env bash
# End to end with the look wizard, driven by keyboard through xdotool as a person would: on
# a private Xvfb with openbox it starts the practice table in its second skin (whose pictures
# the built-in look knows none of) and tarnwick-wizard side by side. For each of four deals it
# restarts the table and captures its first board, naming every glyph the wizard asks for;
# the names come from what the table shows (its truth as 'tarnwick-cli render' writes it for
# the same deal), and the game area's top-left is found once by comparing the screen with
# that picture. The screens that show only as a game goes on are captured while a look that
# the command line learns from rendered shots plays three games. It saves the look, replays
# the saved captures through 'tarnwick-cli calibrate', checks that held-out boards read back
# exactly, and lets the wizard's look play the same three games, every score and the tokens
# checked against the table. With --screenshots DIR it keeps pictures of the wizard at work
# there. Every process it starts is ended by its process id on every way out.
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

# The command line learns a look for a whole game from rendered shots of every screen
# (boards of every layout, the stock's button, the screens between games, score screens and
# play-again pages whose scores hold every digit). It plays the games during which the
# wizard captures the later screens, and it tells the script what the screen shows.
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

# Captures the screen the table shows as the screen named $1 (as the wizard lists it), once it
# shows the picture $3 when one is given, and names the glyphs it asks for from the truth in
# $2.
capture() {
    wizard_keys alt+r
    wizard_type "$1"
    [ -z "$3" ] || wait_for 5 find_area "$3" || fail "the $1 was not seen"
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

# Opens the table with the options given, as process $table_pid with window $table_window,
# and moves the window to the top-left corner; once the first deal's board has been seen
# there, it waits until the window stands where it stood then, so that the game area lies
# where it did.
table_at=
corner_of() {
    xwininfo -id "$1" | sed -n 's/.*Absolute upper-left [XY]: *//p' | paste -sd,
}
stands_at() { [ "$(corner_of "$1")" = "$2" ]; }
open_table() {
    "$table" --skin second "$@" >"$work/table.log" 2>&1 &
    table_pid=$!
    pids+=("$table_pid")
    wait_for 10 xdotool search --name "Practice Table" || fail "the table did not show"
    table_window=$(xdotool search --name "Practice Table" | head -n1)
    xdotool windowmove "$table_window" 0 0
    [ -z "$table_at" ] ||
        wait_for 5 stands_at "$table_window" "$table_at" ||
        fail "the table's window did not move to the corner"
}

# The first deal's board shows where the game area lies. (The splash screen shows for two
# seconds at the table's start; it is captured later, with the table held still.)
area=
deal=0
for seed in $seeds; do
    deal=$((deal + 1))
    "$cli" render --skin second --seed "$seed" --area --truth "$work/board-$seed.json" \
        "$work/board-$seed.bmp"
    open_table --seed "$seed"
    wait_for 10 find_area "$work/board-$seed.bmp" || fail "deal $seed's board was not seen"
    if [ "$deal" = 1 ]; then
        wizard_keys alt+a ctrl+a
        wizard_type "$area"
        table_at=$(corner_of "$(xdotool search --name "Practice Table" | head -n1)")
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

# The screens that show only as a game goes on (the OK dialog, the stock's button, the
# score screen and the play-again page with every game's score, the screens between games)
# are captured while the command line's look plays three games, each the first time it
# shows; every score screen and play-again page, since their digits are the scores'. The
# table's truth file says which screen shows; for each capture the script stops the table
# and the player (SIGSTOP), as a person would pause a game, checks with the command line's
# look that the screen holds still on that screen, and lets them go on after it.
truth="$work/truth.json"
wanted="splash okDialog stockButton undo interlude loading"
# The screen's name in a reading: its kind, or stockButton for the board with the stock's
# button, undo for the board with the Undo button.
screen_name='if .position.stockButtonVisible == true then "stockButton"
             elif .screen == "board" and .undoVisible then "undo" else .screen end'
truth_screen() { jq -r ".reading | $screen_name" "$truth" 2>/dev/null; }
# What the command line's look reads on the screen now; the reading is left in
# $work/now.json.
screen_now() {
    import -window root -crop 900x700+0+0 +repage "$work/now.png"
    "$cli" read --look "$work/whole-look" --area "$area" "$work/now.png" >"$work/now.json" \
        2>/dev/null || return 1
    jq -r "$screen_name" "$work/now.json"
}
held=()
player_running() {
    [ -n "$player_pid" ] && ! grep -qs '^State:[[:space:]]*Z' "/proc/$player_pid/status" &&
        [ -e "/proc/$player_pid" ]
}
release() { kill -CONT "${held[@]}"; held=(); }
on_exit() { [ ${#held[@]} -eq 0 ] || kill -CONT "${held[@]}" 2>/dev/null; }

# Captures what the screen shows as $1 while the table (and the player, when it runs) stand
# still; false when the screen moved on before they stopped.
capture_held() {
    local name=$1 screen=board
    [ "$name" = stockButton ] || [ "$name" = undo ] || screen=$name
    # The player at once, as it answers a dialog within a fraction of a second; the table
    # once the picture that its truth describes has reached the screen.
    held=()
    if player_running; then
        held=("$player_pid")
        kill -STOP "$player_pid"
    fi
    sleep 0.15
    held+=("$table_pid")
    kill -STOP "$table_pid"
    if [ "$(screen_now)" != "$name" ]; then
        release
        return 1
    fi
    local boxes=()
    [ "$(jq .undoVisible "$work/now.json")" = true ] && boxes+=(alt+u)
    [ "$name" = stockButton ] && boxes+=(alt+k)
    for box in "${boxes[@]}"; do wizard_keys "$box"; done
    wizard_keys alt+o ctrl+a
    wizard_type "$(jq .counters.lastScore "$work/now.json")"
    capture "$screen" "$work/now.json" ""
    for box in "${boxes[@]}"; do wizard_keys "$box"; done
    # The player takes the top window that could hold the game.
    xdotool windowraise "$table_window"
    release
}

player_pid=
open_table --seed 1 --results "$work/results.jsonl" --truth "$truth"
wait_for 10 test -s "$truth" || fail "the table keeps no truth"
# The splash and the loading screen come before the player starts, since it gives up
# when it has not seen the game for a while, and a hold would count in that.
for _ in $(seq 200); do
    now=$(truth_screen)
    [ "$now" != board ] || break
    if [[ " $wanted " == *" $now "* ]]; then
        capture_held "$now" && wanted=${wanted/$now/}
    fi
    sleep 0.05
done
"$cli" play --desktop x11 --games 3 --speed 200 --look "$work/whole-look" \
    --table-results "$work/results.jsonl" >"$work/play.out" 2>&1 &
player_pid=$!
pids+=("$player_pid")
# Until the player is done, and a few seconds more for the last play-again page, which may
# come after the player has read the last score and stopped.
scores=0
pages=0
after=0
for _ in $(seq 6000); do
    if ! player_running; then
        [ "$pages" -lt 3 ] && [ $((after += 1)) -lt 200 ] || break
    fi
    now=$(truth_screen)
    games=$(cat "$work/results.jsonl" 2>/dev/null | wc -l)
    if [ "$now" = scoreScreen ] && [ "$scores" -lt "$games" ]; then
        capture_held scoreScreen && scores=$games
    elif [ "$now" = playAgain ] && [ "$pages" -lt "$games" ]; then
        capture_held playAgain && pages=$games
    elif [ -n "$now" ] && [[ " $wanted " == *" $now "* ]]; then
        capture_held "$now" && wanted=${wanted/$now/}
    fi
    sleep 0.05
done
wait "$player_pid" || fail "the command line's look did not play the second skin:" \
    "$(tail -n 5 "$work/play.out")"
player_pid=
echo "e2e-wizard: the command line's look played: $(tail -n 1 "$work/play.out")"
[ "$scores" = 3 ] && [ "$pages" = 3 ] ||
    fail "caught $scores score screens and $pages play-again pages of 3 games"
missed=$(echo $wanted)
echo "e2e-wizard: not shown or not caught in the three games: ${missed:-nothing}"

wizard_keys alt+d ctrl+a
wizard_type "$work/look"
wizard_keys alt+s
next_line
[[ "$said" == "Saved "* ]] || fail "the look was not saved"
if [ -n "$screenshots" ]; then
    import -window root "$screenshots/wizard-saved.png"
fi
kill "$table_pid"
wait "$table_pid" 2>/dev/null || true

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

# The wizard's look plays the same three games on a fresh table, every score and the tokens
# checked against the table's records.
open_table --seed 1 --results "$work/again.jsonl"
"$cli" play --desktop x11 --games 3 --speed 200 --look "$work/look" \
    --table-results "$work/again.jsonl" >"$work/play-wizard.out" 2>&1 ||
    fail "the wizard's look did not play the second skin: $(tail -n 5 "$work/play-wizard.out")"
echo "e2e-wizard: the wizard's look played: $(tail -n 1 "$work/play-wizard.out")"
echo "e2e-wizard: PASSED"
