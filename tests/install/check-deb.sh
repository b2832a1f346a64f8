#!/usr/bin/env bash
# Packs the build tree as a .deb, installs it with apt, starts the installed
# clock under Xvfb, waits for its window, closes it as a window manager would
# and removes the package again.
# Usage: check-deb.sh BUILD-DIR APP-ID VERSION   (exit 77: skipped)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The part that runs inside xvfb-run, with DISPLAY set.
if [ "${1:-}" = --in-display ]; then
    id=$2
    log=$3
    # The test environment may ask Qt for the offscreen platform.
    export QT_QPA_PLATFORM=xcb
    # Started as the menu starts it: the desktop entry's command, on a user's path.
    command=$(sed -n 's/^Exec=//p' "/usr/share/applications/$id.desktop")
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games $command > "$log" 2>&1 &
    pid=$!
    if ! wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zanvik - READY$' | head -n 1) \
            || [ -z "$wid" ]; then
        kill "$pid" 2> /dev/null || true
        echo "FAIL: no window \"Zanvik - READY\" within 30 s"
        exit 1
    fi
    status=0
    # xdotool matches without regard to case.
    title=$(xdotool getwindowname "$wid")
    [ "$title" = "Zanvik - READY" ] || { echo "FAIL: window title is \"$title\""; status=1; }
    # The desktop ties the window to its entry through the window class.
    class=$(xprop -id "$wid" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
    wanted=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$id.desktop")
    [ "$class" = "$wanted" ] || { echo "FAIL: window class \"$class\", desktop entry wants \"$wanted\""; status=1; }

    python3 "$here/close-window.py" "$wid"
    if ! timeout 30 tail --pid="$pid" -f /dev/null; then
        kill "$pid" 2> /dev/null || true
        echo "FAIL: zanvik still runs 30 s after its window was asked to close"
        exit 1
    fi
    code=0
    wait "$pid" || code=$?
    [ $code -eq 0 ] || { echo "FAIL: zanvik exited with $code after the close request"; status=1; }
    exit $status
fi

build=$1
id=$2
version=$3

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing the package needs root"
    exit 77
fi
# The package is the machine's: test runs of other trees on it wait their turn.
exec 8> /tmp/zanvik-check-deb.lock
flock 8
if dpkg-query -W -f='${Status}' zanvik 2> /dev/null | grep -q "install ok installed"; then
    echo "SKIP: a zanvik package is already installed here; this test would replace and remove it"
    exit 77
fi

work=$(mktemp -d)
# apt reads a local package as its own unprivileged user.
chmod 755 "$work"
installed=0
# Another apt or an unattended upgrade may hold dpkg's lock: wait for it.
# shellcheck disable=SC2317 # called through run and the trap
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 "$@"; }
# shellcheck disable=SC2317 # the trap calls it
cleanup() {
    if [ "$installed" -eq 1 ]; then
        apt_get remove -y -qq zanvik > /dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

run() { # LOG COMMAND...: shows the output only when the command fails
    local log=$1; shift
    if ! "$@" > "$work/$log" 2>&1; then
        cat "$work/$log"
        echo "FAIL: $*"
        exit 1
    fi
}

run cpack.log cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work"
deb="$work/zanvik_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work"; echo "FAIL: cpack made no $(basename "$deb")"; exit 1; }

status=0
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zanvik ] || { echo "FAIL: Package: $(field Package)"; status=1; }
[ "$(field Version)" = "$version" ] || { echo "FAIL: Version: $(field Version)"; status=1; }
[ "$(field Section)" = games ] || { echo "FAIL: Section: $(field Section)"; status=1; }
depends=$(field Depends)
# libc6 and libqt6widgets6 come from dpkg-shlibdeps, the rest are named by hand.
for package in libc6 libqt6widgets6 fonts-liberation2 fonts-noto-cjk libcanberra0 sound-theme-freedesktop qt6-translations-l10n; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] \
        || { echo "FAIL: Depends lacks $package: $depends"; status=1; }
done

installed=1
run apt.log apt_get install -y "$deb"
for path in /usr/games/zanvik "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml" \
            "/usr/share/icons/hicolor/scalable/apps/$id.svg" "/usr/share/icons/hicolor/48x48/apps/$id.png" \
            /usr/share/man/man6/zanvik.6.gz /usr/share/doc/zanvik/changelog.gz /usr/share/doc/zanvik/copyright; do
    [ -f "$path" ] || { echo "FAIL: the package did not install $path"; status=1; }
done
# One version everywhere: the package, its changelog, its AppStream release.
changelog=$(zcat /usr/share/doc/zanvik/changelog.gz | dpkg-parsechangelog -l - -S Version 2> /dev/null || true)
[ "$changelog" = "$version" ] || { echo "FAIL: the changelog is of version \"$changelog\""; status=1; }
release=$(sed -n 's/^ *<release version="\([^"]*\)".*/\1/p' "/usr/share/metainfo/$id.metainfo.xml" | head -n 1)
[ "$release" = "$version" ] || { echo "FAIL: the AppStream release is \"$release\""; status=1; }

if ! xvfb-run -a bash "$0" --in-display "$id" "$work/zanvik.log"; then
    echo "zanvik printed:"; cat "$work/zanvik.log"
    status=1
fi

run remove.log apt_get remove -y zanvik
installed=0
if dpkg-query -W -f='${Status}' zanvik 2> /dev/null | grep -q "install ok installed" || [ -e /usr/games/zanvik ]; then
    echo "FAIL: zanvik is still installed after apt-get remove"
    status=1
fi

[ $status -eq 0 ] && echo "PASS: $(basename "$deb") installs, opens its window, closes and goes"
exit $status
