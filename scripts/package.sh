#!/usr/bin/env bash
# Builds the Debian package dist/tarnwick_<version>_<arch>.deb: a release build of the
# programs alone (no tests, no benchmarks) in build/package, installed and packed by CPack's
# DEB generator. The version is the project's (the project() line of CMakeLists.txt). The
# last line printed is the package's path.
#
#   scripts/package.sh [--jobs N]     (default: one job per core)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
while [ $# -gt 0 ]; do
    case "$1" in
        --jobs) jobs="$2"; shift 2 ;;
        *) echo "package: unknown argument $1" >&2; exit 2 ;;
    esac
done
case "$jobs" in ''|*[!0-9]*) echo "package: --jobs takes a number" >&2; exit 2 ;; esac

build=build/package
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF -DTARNWICK_PACKAGE=ON \
    -DTARNWICK_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel "$jobs"

# CPack stages below its own folder; only the finished package goes to dist/.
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
