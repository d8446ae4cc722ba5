#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test, printing each stage's time:
#   1. the format check;
#   2. the release build of the programs and of the tests that need them, and those tests
#      (labels x11, cli, widget);
#   3. meanwhile, in the background and at low priority, the sanitizer builds of the unit
#      tests (AddressSanitizer with UndefinedBehaviorSanitizer, then ThreadSanitizer);
#   4. the playing strength in a small form, the Debian package installed in a scratch root,
#      and the end-to-end runs (label e2e: the table's window under several window managers,
#      the assistant's own window, the table's page in Chromium and Firefox ESR), which play
#      in real time and leave the processor to the sanitizer builds;
#   5. the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer, and those of
#      the code that threads share under ThreadSanitizer;
#   6. the Windows build (cross-built with mingw-w64 in the background with the sanitizer
#      builds): its unit and command-line tests under wine, the Windows programs end to end
#      under wine, and the zip they ship in.
# With CI set, a browser or tool that is missing fails the run instead of being skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

start=$SECONDS
stage() {
    echo "== $* (at $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s)"
}

stage "setup"
scripts/setup.sh

stage "format check"
git ls-files '*.cpp' '*.h' | xargs --no-run-if-empty clang-format --dry-run --Werror

stage "release build"
cmake --preset release >/dev/null
cmake --build --preset release --target tarnwick tarnwick-cli tarnwick-table tarnwick-wizard \
    tarnwick-x11-tests tarnwick-cli-tests tarnwick-table-tests tarnwick-app-tests \
    tarnwick-wizard-tests

sanitizers_log=build/background-builds.log
stage "sanitizer and Windows builds in the background (output in $sanitizers_log)"
mkdir -p build
(
    for preset in asan tsan mingw64; do
        cmake --preset "$preset" >/dev/null
        nice -n 19 cmake --build --preset "$preset"
    done
) >"$sanitizers_log" 2>&1 &
sanitizers=$!
trap 'kill "$sanitizers" 2>/dev/null || true' EXIT

stage "release tests: on a private X display, of the command line, of the widgets"
ctest --preset release -j2 -L 'x11|cli|widget'

stage "playing strength: the report in a small form, and auto-play with the strong hints"
build/release/tarnwick-cli baselines --games 3 --node-budget 20000
build/release/tarnwick-cli play --desktop sim --games 3 --strategy strong >/dev/null

stage "the Debian package, installed in a scratch root"
scripts/package-test.sh --build build/release

stage "end to end"
ctest --preset e2e

stage "waiting for the sanitizer and Windows builds"
if ! wait "$sanitizers"; then
    tail -n 60 "$sanitizers_log"
    echo "test: the background builds failed (whole output in $sanitizers_log)" >&2
    exit 1
fi
trap - EXIT

stage "the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --preset asan -j2
stage "the tests of the code that threads share under ThreadSanitizer"
ctest --preset tsan -j2

stage "the Windows build's unit and command-line tests under wine"
# The build's own wine prefix, made before the tests so that they do not race to make it.
scripts/lib/wine-run.sh wineboot --init >/dev/null 2>&1 || true
ctest --preset mingw64
WINEPREFIX="$PWD/build/mingw64/wine" wineserver -k 2>/dev/null || true
stage "the Windows programs end to end under wine"
scripts/e2e-wine.sh
stage "the Windows zip"
scripts/package-windows.sh
stage "all passed"
