#!/usr/bin/env bash
# Installs the Debian packages the build needs. Safe to run again: it installs only what is
# missing and skips apt-get entirely when everything is there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build clang-format
    nlohmann-json3-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
    libpng-dev zlib1g-dev qt6-base-dev qt6-multimedia-dev fonts-liberation
    pkg-config libxcb1-dev libxcb-ewmh-dev libxcb-icccm4-dev libxcb-shm0-dev libxcb-xtest0-dev
    libxcb-keysyms1-dev xvfb xauth openbox x11-utils xdotool imagemagick python3
    curl jq
    dpkg-dev help2man desktop-file-utils appstream
    # The window managers the X11 end-to-end test runs under (scripts/e2e-x11.sh --wm);
    # xfwm4 reads its settings over D-Bus, so the bus comes with it.
    xfwm4 dbus-daemon icewm fluxbox i3
    # The Windows build (mingw-w64 with POSIX threads, its zlib), its tests under wine, and
    # the zip it ships in.
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 zip
)
# The browsers of the end-to-end test of the table's page: it skips one that is missing, so
# a browser that cannot be installed does not stop the rest.
browsers=(chromium firefox-esr)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
for pkg in "${packages[@]}"; do
    installed "$pkg" || missing+=("$pkg")
done
missing_browsers=()
for pkg in "${browsers[@]}"; do
    installed "$pkg" || missing_browsers+=("$pkg")
done

if [ ${#missing[@]} -eq 0 ] && [ ${#missing_browsers[@]} -eq 0 ]; then
    echo "setup: all build packages are installed"
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
$sudo apt-get update
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
for pkg in "${missing_browsers[@]}"; do
    echo "setup: installing $pkg"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "$pkg" ||
        echo "setup: $pkg could not be installed; the page's end-to-end test skips it"
done
