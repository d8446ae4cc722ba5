#!/usr/bin/env bash
# Takes the README's screenshots of the assistant's window, expanded and collapsed, and of
# its Options dialog, on a private Xvfb display with openbox, and writes them to
# docs/screenshots/. Every process it starts is ended by its id on every exit path.
# Usage: scripts/app-screenshots.sh [build/release]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
out="$root/docs/screenshots"
cd "$root"
. scripts/lib/x-session.sh
start_xvfb || exit 1
start_openbox || { echo "app-screenshots: openbox did not start" >&2; exit 1; }

printf '[OPTIONS]\nAlwaysHint=1\nAlwaysOnTop=0\n' >"$work/ReruZidavodov.ini"
"$build/tarnwick" --config "$work/ReruZidavodov.ini" --no-ticker --desktop sim >"$work/tarnwick.log" 2>&1 &
pids+=($!)

title='^Tarnwick 2\.2 - Pogo Version$'
wait_for 10 xdotool search --name "$title" ||
    { echo "app-screenshots: the window did not appear" >&2; cat "$work/tarnwick.log" >&2; exit 1; }
window="$(xdotool search --name "$title" | head -n1)"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The skin's 227 x 328 client area lies under the menu bar.
menu=$((HEIGHT - 328))
[ "$WIDTH" -eq 227 ] && [ "$menu" -gt 0 ] && [ "$menu" -lt 60 ] ||
    { echo "app-screenshots: the window is ${WIDTH}x$HEIGHT, not 227 x (menu bar + 328)" >&2; exit 1; }
xdotool windowmove "$window" 40 40
sleep 3  # the buttons timer finds the table and shows the hint

mkdir -p "$out"
shot() {
    # The window with its frame (-frame takes the window manager's frame around it).
    import -frame -window "$window" "$out/$1"
}
shot main-expanded.png
# Collapse: the button's top-left is at (120, 270) in the client area below the menu bar.
xdotool mousemove --window "$window" 165 $((menu + 284)) click 1
sleep 1
shot main-collapsed.png
# Options: the first item of the menu bar's Options menu.
xdotool mousemove --window "$window" 20 8 click 1
sleep 0.5
xdotool key Down Return
options=""
for _ in $(seq 50); do
    options="$(xdotool search --name '^Program Options$' 2>/dev/null | head -n1 || true)"
    [ -n "$options" ] && break
    sleep 0.1
done
[ -n "$options" ] || { echo "app-screenshots: the Options dialog did not open" >&2; exit 1; }
sleep 0.5
import -frame -window "$options" "$out/options.png"
xdotool key Escape
grep -c EXPANDED=0 "$work/ReruZidavodov.ini" >/dev/null || { echo "app-screenshots: Collapse did not write the setting" >&2; exit 1; }
echo "app-screenshots: wrote main-expanded.png, main-collapsed.png and options.png in $out"
