#!/usr/bin/env bash
# End to end in real browsers: the practice table's page (tarnwick-table --serve) in
# Chromium and in Firefox ESR on a private Xvfb with openbox, played by the assistant
# (tarnwick-cli play --desktop x11). For each browser, with a fresh profile:
#   1. the page is opened and zoomed to 110 % (the browser's zoom-in key); the assistant
#      must reset the zoom with Ctrl+0 itself, then find and play the game;
#   2. it plays N games to the end; the page's results file and the assistant's counters
#      must agree, and no press may land outside the page's picture;
#   3. the window is moved during the first game after that, the page scrolled during the
#      next one; the assistant must follow.
# Then, in Chromium, the assistant's own window (tarnwick --start) plays two games on a fresh
# page beside the browser until a held mouse button ends its run; its counters must be the
# page's. Last, the page drawn at a laptop display's device scale (Chromium at 125 % and
# 150 %, Firefox at 150 %; fresh profiles): the assistant plays two games at each with the
# same checks, and no reading of the pixelated page that read-check compares may show a
# board other than the page's.
# Meanwhile `tarnwick-cli read-check` compares a sample of readings with the page's truth.
# With SCREENSHOT=FILE.png set, Chromium's window is saved there while the assistant plays.
# Prints per browser the share of exact readings, the read pass time and games per hour
# at the default speed. A browser that is not installed is skipped, saying so. Every process
# it starts is ended by its process id on every way out.
#
#   scripts/e2e-browser.sh [--browser chromium|firefox|all] [--games N] [--build DIR]
#                          [--scaled-only]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/skip.sh

which_browsers=all
games=3
build=build/release
scaled_only=no
while [ $# -gt 0 ]; do
    case "$1" in
        --browser) which_browsers="$2"; shift 2 ;;
        --games) games="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        --scaled-only) scaled_only=yes; shift ;;
        *) echo "e2e-browser: unknown argument $1" >&2; exit 2 ;;
    esac
done
case "$which_browsers" in
    all) browsers=(chromium firefox) ;;
    chromium|firefox) browsers=("$which_browsers") ;;
    *) echo "e2e-browser: --browser must be chromium, firefox or all" >&2; exit 2 ;;
esac

cli="$build/tarnwick-cli"
table="$build/tarnwick-table"
app="$build/tarnwick"
# Games the assistant's own window plays on the page, and the assistant at each scale.
app_games=2
scaled_games=2
for program in "$cli" "$table"; do
    if [ ! -x "$program" ]; then
        echo "e2e-browser: $program is not built" >&2
        exit 2
    fi
done
for tool in Xvfb openbox xdotool xprop curl jq; do
    if ! command -v "$tool" >/dev/null; then
        skip "e2e-browser: $tool is not installed (scripts/setup.sh installs it)"
        exit 0
    fi
done

# How long one browser's run may take before it counts as failed.
run_limit_s=240
window_w=1100
window_h=800
# The device scale the browser draws at (1 but for the scaled runs), and the window's size
# in the browser's own pixels there: at 150 % a smaller window still shows the whole game
# on the 1920 x 1080 screen.
scale=1
scaled_window_w=1000
scaled_window_h=700

. scripts/lib/x-session.sh

# Ends one process this script started and forgets it.
stop() {
    local pid=$1 kept=()
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    for p in "${pids[@]}"; do
        [ "$p" = "$pid" ] || kept+=("$p")
    done
    pids=("${kept[@]}")
}

start_xvfb || exit 1
start_openbox || { echo "e2e-browser: openbox did not start" >&2; exit 1; }

# The browser's program, or nothing when it is not installed.
browser_program() {
    case "$1" in
        chromium) command -v chromium || true ;;
        firefox) command -v firefox-esr || command -v firefox || true ;;
    esac
}

# Starts browser $1 (its first word: chromium or firefox; $2 its program) on $3 with a fresh
# profile under $4, at device scale $scale.
start_browser() {
    local name=${1%% *} program=$2 url=$3 dir=$4
    local width=$window_w height=$window_h
    if [ "$scale" != 1 ]; then
        width=$scaled_window_w
        height=$scaled_window_h
    fi
    mkdir -p "$dir/profile"
    if [ "$name" = chromium ]; then
        local flags=(
            --user-data-dir="$dir/profile" --no-first-run --no-default-browser-check
            --disable-default-apps --disable-extensions --disable-sync
            --disable-background-networking --disable-component-update
            --disable-features=Translate,MediaRouter,OptimizationHints
            --disable-session-crashed-bubble --password-store=basic --use-mock-keychain
            --ozone-platform=x11 --disable-gpu --disable-smooth-scrolling
            --force-device-scale-factor="$scale" --force-color-profile=srgb
            --window-position=0,0 --window-size="$width,$height"
        )
        # Chromium's sandbox cannot start for root; only then is it switched off.
        if [ "$(id -u)" -eq 0 ]; then
            flags+=(--no-sandbox)
        fi
        "$program" "${flags[@]}" "$url" >"$dir/browser.log" 2>&1 &
    else
        # First-run pages, telemetry, updates and remembered zoom off; one device pixel per
        # CSS pixel and no colour management, so that the canvas's bytes reach the screen.
        cat >"$dir/profile/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
user_pref("startup.homepage_welcome_url", "");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.enabled", false);
user_pref("app.normandy.enabled", false);
user_pref("extensions.update.enabled", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("general.smoothScroll", false);
user_pref("layout.css.devPixelsPerPx", "@SCALE@");
user_pref("gfx.color_management.mode", 0);
user_pref("privacy.resistFingerprinting", false);
user_pref("privacy.fingerprintingProtection", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
PREFS
        sed -i "s/@SCALE@/$scale/" "$dir/profile/user.js"
        MOZ_ENABLE_WAYLAND=0 "$program" --no-remote --new-instance --profile "$dir/profile" \
            --width "$width" --height "$height" "$url" >"$dir/browser.log" 2>&1 &
    fi
    pids+=($!)
}

page_state() { curl -sf "$url/state"; }
shown_frame() { [ "$(page_state | jq '.shown')" -gt 0 ] 2>/dev/null; }
last_ratio() { page_state | jq -r '.pixelRatios | last // "none"'; }
zoomed() { [ "$(last_ratio)" != 1 ] && [ "$(last_ratio)" != none ]; }
unzoomed() { [ "$(last_ratio)" = 1 ]; }

failures=0
fail() {
    echo "e2e-browser ($1): FAILED: $2" >&2
    failures=$((failures + 1))
}

# Serves the table's page and opens it in browser $1 (program $2) with a fresh profile under
# $3. Sets url, server, browser and window; says why and returns 1 when the page does not show.
open_page() {
    local name=$1 program=$2 dir=$3
    "$table" --serve --port 0 --seed 1 --results "$dir/results.jsonl" \
        --truth "$dir/truth.json" >"$dir/server.out" 2>"$dir/server.err" &
    server=$!
    pids+=("$server")
    if ! wait_for 10 grep -q '^serving' "$dir/server.out"; then
        fail "$name" "the table's server did not start: $(cat "$dir/server.err")"
        stop "$server"
        return 1
    fi
    url=$(grep -o 'http://[0-9.:]*' "$dir/server.out")
    : >"$dir/results.jsonl"

    start_browser "$name" "$program" "$url/" "$dir"
    browser=${pids[-1]}
    window=""
    if wait_for 60 shown_frame; then
        window=$(xdotool search --onlyvisible --name 'Golf Solitaire - Tarnwick practice table' |
            head -n1)
    fi
    if [ -z "$window" ]; then
        fail "$name" "the page did not show in a window within 60 s"
        tail -n 20 "$dir/browser.log" >&2 || true
        stop "$browser"
        stop "$server"
        return 1
    fi
    echo "e2e-browser ($name): $(basename "$program") shows $url/ in window $window"
}

# Starts the read-check sampler; sets sampler.
start_sampler() {
    local dir=$1
    "$cli" read-check --desktop x11 --truth "$dir/truth.json" --passes 120 --json \
        >"$dir/reads.json" 2>"$dir/reads.err" &
    sampler=$!
    pids+=("$sampler")
}

# Plays browser $1 at device scale $scale: at 1 the steps above, at another scale
# $scaled_games games with no zoom, move or scroll, and every compared reading exact.
run_browser() {
    local name=$1 dir="$work/$1" games=$games
    local program
    program=$(browser_program "$name")
    if [ "$scale" != 1 ]; then
        dir="$work/$1-$scale"
        name="$1 at $scale"
        games=$scaled_games
    fi
    mkdir -p "$dir"
    if [ -z "$program" ]; then
        skip "e2e-browser ($name): the browser is not installed (Debian package" \
            "$([ "$1" = chromium ] && echo chromium || echo firefox-esr))"
        return 0
    fi

    open_page "$name" "$program" "$dir" || return 0

    local zoom_reset=no sampler=""
    if [ "$scale" = 1 ]; then
        # 1. The page at 110 %: the browser's own zoom-in key.
        xdotool windowactivate --sync "$window" 2>/dev/null || true
        xdotool key --clearmodifiers ctrl+plus
        if ! wait_for 10 zoomed; then
            fail "$name" "the page did not zoom in (pixel ratios $(page_state | jq -c .pixelRatios))"
            stop "$browser"
            stop "$server"
            return 0
        fi
        echo "e2e-browser ($name): page zoomed in (device pixel ratio $(last_ratio))"
    else
        # The display's scale is no zoom: Ctrl+0 leaves it, and the reading starts at once.
        zoom_reset=n/a
        echo "e2e-browser ($name): device pixel ratio $(last_ratio)"
        start_sampler "$dir"
    fi

    local start_s=$SECONDS
    "$cli" play --desktop x11 --games "$games" --table-results "$dir/results.jsonl" --json \
        >"$dir/play.json" 2>"$dir/play.err" &
    local play=$!
    pids+=("$play")

    local moved=no scrolled=no move_at=0 scroll_at=0
    while kill -0 "$play" 2>/dev/null; do
        if [ $((SECONDS - start_s)) -gt "$run_limit_s" ]; then
            fail "$name" "the run took more than $run_limit_s s"
            break
        fi
        if [ "$zoom_reset" = no ] && unzoomed; then
            zoom_reset=yes
            echo "e2e-browser ($name): the assistant reset the zoom after $((SECONDS - start_s)) s"
            start_sampler "$dir"
        fi
        local lines
        lines=$(wc -l <"$dir/results.jsonl")
        # 3. Move the window during the game after the first, scroll during the next one
        # (the board is up some 6 s after a game's record).
        if [ "$scale" = 1 ]; then
            [ "$move_at" -eq 0 ] && [ "$lines" -ge 1 ] && move_at=$((SECONDS + 8))
            [ "$scroll_at" -eq 0 ] && [ "$lines" -ge 2 ] && scroll_at=$((SECONDS + 8))
        fi
        if [ "$moved" = no ] && [ "$move_at" -gt 0 ] && [ "$SECONDS" -ge "$move_at" ]; then
            xdotool windowmove "$window" 90 60
            moved=yes
            echo "e2e-browser ($name): moved the window during play"
        fi
        # For the README: the page in Chromium while the assistant plays it.
        if [ -n "${SCREENSHOT:-}" ] && [ "$name" = chromium ] && [ "$moved" = yes ] &&
            [ ! -s "$SCREENSHOT" ] && [ "$SECONDS" -ge $((move_at + 4)) ]; then
            import -window "$window" "$SCREENSHOT" || true
        fi
        if [ "$scrolled" = no ] && [ "$scroll_at" -gt 0 ] && [ "$SECONDS" -ge "$scroll_at" ]; then
            xdotool key Down Down Down
            scrolled=yes
            echo "e2e-browser ($name): scrolled the page during play"
        fi
        sleep 0.3
    done
    local play_status=0
    if kill -0 "$play" 2>/dev/null; then
        stop "$play"
        play_status=1
    else
        wait "$play" || play_status=$?
    fi
    if [ -n "$sampler" ]; then
        wait "$sampler" 2>/dev/null || true
    fi
    local state
    state=$(page_state || echo '{}')

    [ "$zoom_reset" != no ] || fail "$name" "the zoom was never reset to 100 %"
    [ "$play_status" -eq 0 ] ||
        fail "$name" "play exited with status $play_status: $(cat "$dir/play.err")"
    [ "$(jq '.pressesOutside' <<<"$state")" = 0 ] ||
        fail "$name" "presses outside the page's picture: $(jq -c . <<<"$state")"
    [ "$(wc -l <"$dir/results.jsonl")" -eq "$games" ] ||
        fail "$name" "the page recorded $(wc -l <"$dir/results.jsonl") games, not $games"
    [ "$games" -lt 2 ] || [ "$scale" != 1 ] || [ "$moved" = yes ] ||
        fail "$name" "the window was not moved"
    [ "$games" -lt 3 ] || [ "$scale" != 1 ] || [ "$scrolled" = yes ] ||
        fail "$name" "the page was not scrolled"
    if [ "$scale" != 1 ]; then
        # A capture may still show the frame before the one the page reports as shown (the
        # browser paints a little later), so not every reading is exact; but no reading of
        # a board may see other cards.
        [ "$(jq '.compared > 0 and .wrongBoards == 0' "$dir/reads.json" 2>/dev/null)" = true ] ||
            fail "$name" "readings of the pixelated page saw wrong boards: $(cat "$dir/reads.json")"
    fi

    if [ -s "$dir/play.json" ]; then
        jq -r --arg name "$name" '.summary |
            "e2e-browser (\($name)): \(.games) games, \(.wins) won; tokens \(.assistantTokens) " +
            "(page \(.tableTokens)); clicks outside the window \(.clicksOutside); " +
            "hint p50 \(.hintP50Ms * 100 | round / 100) ms; checks " +
            (if .checksHold then "hold" else "FAILED" end) +
            "; \(.games * 3600000 / .wallMs | round) games per hour at the default speed"' \
            "$dir/play.json"
    fi
    if [ -s "$dir/reads.json" ]; then
        jq -r --arg name "$name" '"e2e-browser (\($name)): reading: \(.compared) of " +
            "\(.passes) passes compared, \(.exact) exact (\(.exactShare * 1000 | round / 10) %); " +
            "read pass p50 \(.passP50Ms * 100 | round / 100) ms, max " +
            "\(.passMaxMs * 100 | round / 100) ms"' "$dir/reads.json"
        [ -s "$dir/reads.err" ] && sed "s/^/e2e-browser ($name): /" "$dir/reads.err"
    fi
    stop "$browser"
    stop "$server"
}

# The assistant's own window (tarnwick --start) plays the page beside the browser by itself
# until a held mouse button ends its run; its counters must be the page's, and no press may
# land beside the page's picture.
run_app() {
    local name=$1 dir="$work/$1-app"
    mkdir -p "$dir"
    local program
    program=$(browser_program "$name")
    [ -n "$program" ] || return 0
    open_page "$name" "$program" "$dir" || return 0
    # Fast play, hints shown, never on top, play again after every game.
    printf '[OPTIONS]\nAlwaysHint=1\nAlwaysOnTop=0\nAlwaysPlayAgain=1\nPlayTime=0\nPlaySpeed=200\n' \
        >"$dir/ReruZidavodov.ini"
    "$app" --start --config "$dir/ReruZidavodov.ini" --desktop x11 --no-ticker \
        --report "$dir/report.json" >"$dir/tarnwick.log" 2>&1 &
    local assistant=$!
    pids+=("$assistant")
    local title='^Tarnwick 2\.2 - Pogo Version$' app_window=""
    if wait_for 20 sh -c "xdotool search --name '$title' >/dev/null"; then
        app_window=$(xdotool search --name "$title" | head -n1)
        xdotool windowmove "$app_window" $((window_w + 20)) 40
    else
        fail "$name" "the assistant's window did not show"
    fi
    recorded() { [ "$(wc -l <"$dir/results.jsonl")" -ge "$1" ]; }
    if [ -n "$app_window" ] && wait_for "$run_limit_s" recorded "$app_games"; then
        if [ -n "${SCREENSHOT:-}" ]; then
            import -window root -crop $((window_w + 260))x$((window_h + 20))+0+0 \
                "${SCREENSHOT%.png}-assistant.png" || true
        fi
        # The assistant counts a game from the score screen after the table records it.
        sleep 6
        # Held still on the bare desktop, where there is nothing to click. The assistant puts
        # the cursor back where it found it after each click: a click under way as the cursor
        # moves would put it back beside the page's picture, where the hold would press. Once
        # the cursor has sat on the desktop through a few clicks, every click returns it there.
        xdotool mousemove 1900 1060
        sleep 2
        xdotool mousemove 1900 1060
        hold_primary_until 12 test -s "$dir/report.json" ||
            fail "$name" "holding the mouse button did not stop the assistant's run"
        xdotool mouseup 1
        if [ -s "$dir/report.json" ]; then
            scripts/check-run-report.py "$dir/report.json" "$dir/results.jsonl" "$app_games" \
                "e2e-browser ($name, tarnwick --start)" ||
                fail "$name" "the assistant's window and the page disagree"
        fi
        [ "$(page_state | jq '.pressesOutside')" = 0 ] ||
            fail "$name" "the assistant's window pressed beside the page's picture"
    elif [ -n "$app_window" ]; then
        fail "$name" "tarnwick --start did not play $app_games games in $run_limit_s s"
        tail -n 20 "$dir/tarnwick.log" >&2 || true
    fi
    stop "$assistant"
    stop "$browser"
    stop "$server"
}

if [ "$scaled_only" = no ]; then
    for each in "${browsers[@]}"; do
        run_browser "$each"
    done
    # The assistant's own window plays the page once, in Chromium, when it is built.
    if [ -x "$app" ] && [[ " ${browsers[*]} " == *" chromium "* ]]; then
        run_app chromium
    fi
fi
for each in "chromium 1.25" "chromium 1.5" "firefox 1.5"; do
    if [[ " ${browsers[*]} " == *" ${each% *} "* ]]; then
        scale=${each#* }
        run_browser "${each% *}"
    fi
done
scale=1
if [ "$failures" -gt 0 ]; then
    echo "e2e-browser: FAILED ($failures checks)" >&2
    exit 1
fi
echo "e2e-browser: PASSED"
