#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh), unpacks it into a scratch root with
# dpkg-deb -x and checks it as an installed program: the files the desktop needs are there
# and pass their validators, and the programs run from <root>/usr/bin with a scratch home
# folder: every program's --version, and two games of headless play. Fails on the first
# error; the scratch folder goes on every way out.
#
#   scripts/package-test.sh [--jobs N] [--build DIR]     (passed to scripts/package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
    echo "package-test: $*" >&2
    exit 1
}

deb=$(scripts/package.sh "$@" | tail -n 1)
[ -f "$deb" ] || fail "scripts/package.sh made no package"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
home="$scratch/home"
mkdir -p "$home"
dpkg-deb -x "$deb" "$root"

version=$(dpkg-deb -f "$deb" Version)
project_version=$(sed -n 's/^project(Tarnwick VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ "$version" = "$project_version" ] ||
    fail "the package's version $version is not the project's $project_version"
case "$(basename "$deb")" in
    "tarnwick_${version}_$(dpkg --print-architecture).deb") ;;
    *) fail "unexpected package name $(basename "$deb")" ;;
esac
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' ||
    fail "the package does not depend on Qt's widgets: $(dpkg-deb -f "$deb" Depends)"

share="$root/usr/share"
for file in usr/bin/tarnwick usr/bin/tarnwick-cli usr/bin/tarnwick-table usr/bin/tarnwick-wizard \
    usr/share/doc/tarnwick/README.md \
    usr/share/applications/tarnwick.desktop usr/share/applications/tarnwick-table.desktop \
    usr/share/metainfo/org.tarnwick.tarnwick.metainfo.xml \
    usr/share/man/man1/tarnwick.1.gz usr/share/man/man1/tarnwick-cli.1.gz \
    usr/share/man/man1/tarnwick-table.1.gz usr/share/man/man1/tarnwick-wizard.1.gz; do
    [ -f "$root/$file" ] || fail "the package has no /$file"
done
for size in 16 32 48 256; do
    icon="$share/icons/hicolor/${size}x${size}/apps/tarnwick.png"
    # A PNG's header: the signature, then the width and height in its first chunk.
    [ "$(od -An -tx1 -N4 "$icon" 2>/dev/null | tr -d ' \n')" = 89504e47 ] &&
        [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
        fail "no ${size}x$size PNG icon"
done
desktop-file-validate "$share"/applications/*.desktop
appstreamcli validate --no-net "$share/metainfo/org.tarnwick.tarnwick.metainfo.xml" >/dev/null ||
    fail "appstreamcli rejects the metainfo"
for page in "$share"/man/man1/*.1.gz; do
    zcat "$page" | grep -q '^\.SH DESCRIPTION' || fail "$page is not a man page"
done

# From the installed paths only: no display, a home folder of its own, no build tree in reach.
run() {
    (cd "$scratch" && env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen "$@")
}
for program in tarnwick tarnwick-cli tarnwick-table tarnwick-wizard; do
    line=$(run "$root/usr/bin/$program" --version)
    [ "$line" = "$program $version" ] || fail "$program --version printed '$line'"
done
run "$root/usr/bin/tarnwick-cli" play --games 2 >"$scratch/play.txt" ||
    fail "play --games 2 failed: $(tail -n 5 "$scratch/play.txt")"
grep -q '^summary: 2 games' "$scratch/play.txt" ||
    fail "play did not report two games: $(cat "$scratch/play.txt")"
echo "package-test: $(basename "$deb") installs and runs"
