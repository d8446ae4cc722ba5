#!/usr/bin/env bash
# Builds dist/tarnwick-<version>-win64.zip: the Windows programs of the mingw64 build (the
# assistant, the command line and the practice table; each runs on its own: the runtime is
# linked in), the README, and the licence when the project has one. The version is the
# project's (the project() line of CMakeLists.txt). The last line printed is the zip's path.
#
#   scripts/package-windows.sh [--build DIR]     (default: build/mingw64, configured if new)
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/mingw64
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        *) echo "package-windows: unknown argument $1" >&2; exit 2 ;;
    esac
done

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake --preset mingw64 -B "$build" >/dev/null
fi
programs=(tarnwick tarnwick-cli tarnwick-table)
cmake --build "$build" --parallel "$(nproc)" --target "${programs[@]}"

version=$(sed -n 's/^project(Tarnwick VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="tarnwick-$version-win64"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name"
for program in "${programs[@]}"; do
    cp "$build/$program.exe" "$stage/$name/"
done
cp README.md "$stage/$name/"
for licence in LICENSE LICENSE.md COPYING; do
    if [ -f "$licence" ]; then cp "$licence" "$stage/$name/"; fi
done
mkdir -p dist
rm -f "dist/$name.zip"
(cd "$stage" && zip -q -r -X "$OLDPWD/dist/$name.zip" "$name")
echo "dist/$name.zip"
