#!/usr/bin/env bash
# Runs a Windows program under wine, quietly, in the wine prefix WINEPREFIX names, else in
# build/mingw64/wine beside the programs (made on first use). No Mono or Gecko prompts: the
# programs need neither.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/build/mingw64/wine}
export WINEARCH=${WINEARCH:-win64}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
mkdir -p "$WINEPREFIX"
exec wine "$@"
