#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test: the release build with a format
# check, then the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then live play of the table's window on a private Xvfb (with openbox and with no window
# manager) and of the table's page in Chromium and Firefox ESR, then the tests of the code
# that threads share under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

echo "== format check"
git ls-files '*.cpp' '*.h' | xargs --no-run-if-empty clang-format --dry-run --Werror

for preset in release asan; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    echo "== $preset tests"
    ctest --preset "$preset" -j2
done

echo "== playing strength: the report in a small form, and auto-play with the strong hints"
build/release/tarnwick-cli baselines --games 3 --node-budget 20000
build/release/tarnwick-cli play --desktop sim --games 3 --strategy strong >/dev/null

echo "== end to end on a private X display: the table's window played live"
scripts/e2e-x11.sh --wm openbox
# Without a manager the strong hints play, so that both strategies pass the same live checks.
scripts/e2e-x11.sh --wm none --strategy strong
# The window list under other managers (a few seconds each), and one live game under xfwm4,
# whose frames hide the clients from a list of the root's children.
for wm in xfwm4 icewm i3; do
    scripts/e2e-x11.sh --wm "$wm" --windows-only
done
scripts/e2e-x11.sh --wm xfwm4 --games 1
echo "== end to end with the assistant's window: three games by itself, stopped by a held button"
scripts/e2e-app.sh
echo "== end to end in Chromium and Firefox ESR: the table's page played live"
scripts/e2e-browser.sh

echo "== tsan build (the tests only)"
cmake --preset tsan >/dev/null
cmake --build --preset tsan
echo "== tsan tests (the board's two threads)"
ctest --preset tsan -j2
