#!/usr/bin/env bash
# Builds the Debian package dist/tarnwick_<version>_<arch>.deb: a release build of the
# programs, installed and packed by CPack's DEB generator. The version is the project's (the
# project() line of CMakeLists.txt). The last line printed is the package's path.
# By default the build is one of the programs alone (no tests, no benchmarks) in
# build/package; --build DIR packs the programs of an existing release build instead (the
# test command's), building only what the package holds.
#
#   scripts/package.sh [--jobs N] [--build DIR]     (default: one job per core)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
build=
while [ $# -gt 0 ]; do
    case "$1" in
        --jobs) jobs="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        *) echo "package: unknown argument $1" >&2; exit 2 ;;
    esac
done
case "$jobs" in ''|*[!0-9]*) echo "package: --jobs takes a number" >&2; exit 2 ;; esac

if [ -n "$build" ]; then
    [ -f "$build/CMakeCache.txt" ] || { echo "package: $build is not a configured build" >&2; exit 2; }
    grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
        { echo "package: $build is not a release build" >&2; exit 2; }
    # The install step must not build everything the folder holds (tests, benchmarks).
    cmake "$build" -DTARNWICK_PACKAGE=ON -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
    cmake --build "$build" --parallel "$jobs" --target tarnwick tarnwick-cli tarnwick-table \
        tarnwick-icon-files tarnwick-man-pages
else
    build=build/package
    launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF \
        -DTARNWICK_PACKAGE=ON -DTARNWICK_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
    cmake --build "$build" --parallel "$jobs"
fi

rm -rf "$build/cpack"
cpack --config "$build/CPackConfig.cmake" -B "$build/cpack" >/dev/null
packages=("$build"/cpack/tarnwick_*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
    echo "package: CPack made no single tarnwick_*.deb in $build/cpack" >&2
    exit 1
fi
mkdir -p dist
deb="dist/$(basename "${packages[0]}")"
mv -f "${packages[0]}" "$deb"
echo "$PWD/$deb"
