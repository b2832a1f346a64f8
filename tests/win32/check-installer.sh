#!/usr/bin/env bash
# Packs the installer of a build tree and puts it through what a Windows user does with it:
# a silent install for this user alone, the Start-menu shortcut's program started, the entry
# in the list of installed apps read, and a silent uninstall that must leave the prefix's
# files and the user's registry as they were before.
# Runs inside tests/win32/wine-session.sh, alone (it compares the whole registry).
# Usage: check-installer.sh CPACK BUILD_DIR WINTEXT_EXE OUTPUT_DIR VERSION
set -euo pipefail
cpack=$1
build=$2
wintext_exe=$3
out=$4
version=$5

me=check-installer
source "$(dirname "$0")/player.sh"
# Wine would copy each new shortcut into this machine's own menu, outside the prefix.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

work=$(mktemp -d)
installed=false
# A failed run takes the install away itself, so that the next run starts from a clean prefix.
finish() {
    if $installed; then
        rm -rf "$(unix_path "$install_dir")" "$(unix_path "$shortcut")"
        wine reg delete "$key" /f >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap finish EXIT
doing="packing"
"$cpack" -G NSIS --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack failed"; }
setup="$work/zanvik-$version-setup.exe"
[ -f "$setup" ] || fail "cpack made no $(basename "$setup")"

# A folder of the user's as Windows names it, and where it is here.
windows_folder() { wine cmd /c echo "%$1%" | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null; }
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zanvik'
install_dir="$(windows_folder LOCALAPPDATA)\\Programs\\Zanvik"
shortcut="$(windows_folder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Zanvik.lnk"
drive_c="$WINEPREFIX/drive_c"

# Every file and folder of the prefix's drive C, and the user's registry as text.
snapshot() {
    (cd "$drive_c" && find . | sort) >"$work/$1.files"
    wine reg export HKCU "$(winepath -w "$work/$1.reg")" /y >/dev/null 2>&1 || fail "reg export failed"
    iconv -f UTF-16 -t UTF-8 "$work/$1.reg" | tr -d '\r' >"$work/$1.txt"
}
# A value of the uninstall key, as `reg query` prints it.
value_of() {
    wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' \
        | awk -v name="$1" '$1 == name { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print; exit }'
}

doing="the silent install"
snapshot before
installed=true
wine "$setup" /S || fail "the installer ended with status $?"
files=$(cd "$(unix_path "$install_dir")" 2>/dev/null && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ' || true)
[ "$files" = "LICENSE README.md README.txt Uninstall.exe zanvik.exe " ] || fail "$install_dir holds: $files"
step "installed into $install_dir: $files"

doing="the list of installed apps"
program="$install_dir\\zanvik.exe"
uninstaller="\"$install_dir\\Uninstall.exe\""
size_kib=$(($(cat "$(unix_path "$install_dir")"/* | wc -c) / 1024))
for want in "DisplayName=Zanvik" "DisplayVersion=$version" "Publisher=The Zanvik developers" \
    "DisplayIcon=$program" "InstallLocation=$install_dir" "UninstallString=$uninstaller" \
    "QuietUninstallString=$uninstaller /S" "NoModify=0x1" "NoRepair=0x1"; do
    got=$(value_of "${want%%=*}")
    [ "$got" = "${want#*=}" ] || fail "${want%%=*} reads \"$got\", not \"${want#*=}\""
done
estimated=$(($(value_of EstimatedSize)))
[ "$estimated" -ge "$size_kib" ] && [ "$estimated" -le $((size_kib + 8)) ] \
    || fail "EstimatedSize is $estimated KiB for $size_kib KiB of files"
step "$key: Zanvik $version by The Zanvik developers, $estimated KiB, icon and uninstall commands in place"

doing="the Start-menu shortcut"
[ -f "$(unix_path "$shortcut")" ] || fail "no shortcut $shortcut"
link=$(wine "$wintext_exe" shortcut "$shortcut" | tr -d '\r')
target=${link%%$'\t'*}
[ "$link" = "$program"$'\t' ] || fail "the shortcut starts \"$target\" with \"${link#*$'\t'}\", not \"$program\""
start_zanvik "$target"
[ "$(xdotool getwindowname "$window")" = "Zanvik - READY" ] || fail "the window reads \"$(xdotool getwindowname "$window")\""
import -window root "$out/$me-started.png" 2>/dev/null || true
close_zanvik
trap finish EXIT
step "the shortcut starts $target; its window read \"Zanvik - READY\" and closed"

# The uninstaller runs from a copy of itself in the temporary folder and returns at once:
# it is done when its last step, the empty programs folder, is gone.
doing="the silent uninstall"
quiet=$(value_of QuietUninstallString)
command=${quiet#\"}
command=${command%%\"*}
read -r -a arguments <<<"${quiet##*\"}"
wine "$command" "${arguments[@]}" || fail "the uninstaller ended with status $?"
programs=$(unix_path "$(windows_folder LOCALAPPDATA)\\Programs")
shortcut_file=$(unix_path "$shortcut")
for _ in $(seq 300); do
    [ -e "$programs" ] || [ -e "$shortcut_file" ] || break
    sleep 0.2
done
snapshot after
# That copy is left to Windows, which deletes it at the next start, as it is told to.
pending=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations 2>/dev/null \
    | tr -d '\r' || true)
left=()
copies=()
while IFS= read -r path; do
    windows="C:${path#.}"
    windows=${windows//\//\\}
    case "$path" in
        ./users/*/Temp/~nsu*.tmp | ./users/*/Temp/~nsu*.tmp/*)
            if [[ "$pending" == *"\\??\\$windows\\0"* ]]; then
                copies+=("$drive_c/${path#./}")
                continue
            fi ;;
    esac
    left+=("$path")
done < <(comm -13 "$work/before.files" "$work/after.files")
gone=$(comm -23 "$work/before.files" "$work/after.files")
[ ${#left[@]} -eq 0 ] && [ -z "$gone" ] || fail "files left behind: ${left[*]:-none}; files gone: ${gone:-none}"
installed=false
# This prefix restarts no Windows: the copy goes now.
rm -rf "${copies[@]}"
diff -u "$work/before.txt" "$work/after.txt" >"$work/registry.diff" \
    || { tail -n +3 "$work/registry.diff"; fail "the user's registry differs from before the install"; }
step "uninstalled: the $(wc -l <"$work/after.files") files and folders of drive C and the $(wc -l <"$work/after.txt") lines of HKCU as before"
