#!/usr/bin/env bash
# Installs the Debian packages the build needs. Safe to run again: it installs only what is
# missing and skips apt-get entirely when everything is there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build clang-format
    nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
    libpng-dev zlib1g-dev qt6-base-dev qt6-multimedia-dev fonts-liberation
    pkg-config libxcb1-dev libxcb-ewmh-dev libxcb-icccm4-dev libxcb-shm0-dev libxcb-xtest0-dev
    libxcb-keysyms1-dev xvfb xauth openbox x11-utils xdotool imagemagick python3
)

missing=()
for pkg in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: all build packages are installed"
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "setup: installing ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
