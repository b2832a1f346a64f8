#!/usr/bin/env bash
# Packs the installer of a build tree and puts it through what a Windows user does with it:
# a silent install for this user alone, the Start-menu shortcut's program started, the entry
# in the list of installed apps read, the installer and the uninstaller while that program
# runs, and a silent uninstall that must leave the prefix's files and the user's registry as
# they were before; then the folders the installer refuses, and an uninstall beside the
# user's own files.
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

quiet=$(value_of QuietUninstallString)
command=${quiet#\"}
command=${command%%\"*}
read -r -a arguments <<<"${quiet##*\"}"

doing="the Start-menu shortcut"
[ -f "$(unix_path "$shortcut")" ] || fail "no shortcut $shortcut"
link=$(wine "$wintext_exe" shortcut "$shortcut" | tr -d '\r')
target=${link%%$'\t'*}
[ "$link" = "$program"$'\t' ] || fail "the shortcut starts \"$target\" with \"${link#*$'\t'}\", not \"$program\""
start_zanvik "$target"
[ "$(xdotool getwindowname "$window")" = "Zanvik - READY" ] || fail "the window reads \"$(xdotool getwindowname "$window")\""
import -window root "$out/$me-started.png" 2>/dev/null || true
step "the shortcut starts $target; its window reads \"Zanvik - READY\""

# While Zanvik runs, neither the installer nor the uninstaller touches anything: silent,
# they end with status 3; the installer asks, and Cancel leaves everything as it is.
doing="installing and uninstalling while Zanvik runs"
# The install's files with their contents, the user's registry, the shortcut.
state() {
    (cd "$(unix_path "$install_dir")" && find . -type f -exec md5sum {} + | sort) >"$work/$1.sums"
    snapshot "$1"
    [ -f "$(unix_path "$shortcut")" ] && echo "shortcut" >>"$work/$1.sums"
    cat "$work/$1.sums" "$work/$1.txt"
    grep -v '/Temp/' "$work/$1.files"
}
# The uninstaller's copy in the temporary folder runs on after the uninstaller returns.
uninstaller_copy_done() {
    for _ in $(seq 150); do
        pgrep -f 'Temp.~nsu.*\.tmp' >/dev/null || return 0
        sleep 0.2
    done
    fail "the uninstaller's copy still runs"
}
same_as() { # NAME WHAT: the state is as it was at NAME
    state now >"$work/now.state"
    diff -u "$work/$1.state" "$work/now.state" >"$work/state.diff" || { head -40 "$work/state.diff"; fail "$2 changed things"; }
}
status_of() { local status=0; "$@" >/dev/null 2>&1 || status=$?; echo "$status"; }
state running >"$work/running.state"
[ "$(status_of wine "$setup" /S)" = 3 ] || fail "the silent installer did not end with status 3"
same_as running "the silent installer"
[ "$(status_of wine "$(unix_path "$install_dir")/Uninstall.exe" /S "_?=$install_dir")" = 3 ] ||
    fail "the silent uninstaller, run in place, did not end with status 3"
same_as running "the silent uninstaller, run in place"
wine "$command" /S >/dev/null 2>&1 || true
uninstaller_copy_done
same_as running "the silent uninstaller"
wine "$setup" &
asking=$!
box=""
for _ in $(seq 150); do
    box=$(xdotool search --all --onlyvisible --pid "$asking" --name "^Zanvik Setup\$" 2>/dev/null | head -n 1 || true)
    [ -n "$box" ] && break
    sleep 0.2
done
[ -n "$box" ] || fail "the installer asked nothing"
texts=$(wintext texts "Zanvik Setup")
for want in "Zanvik is running." "&Retry" "Cancel"; do
    grep -qF "$want" <<<"$texts" || fail "the installer's box does not read \"$want\": $texts"
done
import -window root "$out/$me-running.png" 2>/dev/null || true
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Escape
asked=0
wait "$asking" || asked=$?
[ "$asked" = 3 ] || fail "the installer ended with status $asked after Cancel"
same_as running "the installer, cancelled"
close_zanvik
trap finish EXIT
step "with Zanvik open: setup /S ended 3, Uninstall /S changed nothing (3 in place), the installer asked Retry or Cancel; then it closed"

# The uninstaller runs from a copy of itself in the temporary folder and returns at once:
# it is done when its last step, the empty programs folder, is gone.
doing="the silent uninstall"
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

# Folders the installer refuses, each with a clear status and nothing written: the user's
# own folder, already holding a README.txt; one under a folder that is not there; a file.
doing="installing where it may not"
profile=$(windows_folder USERPROFILE)
home=$(unix_path "$profile")
mkdir -p "$home/Mine"
echo "the user's own notes" >"$home/Mine/README.txt"
echo "the user's own file" >"$home/notes.txt"
# The user's files with their contents, whether the key and the shortcut are there.
state_of_user() {
    (cd "$home" && find . -path ./Temp -prune -o -type f -print0 | sort -z | xargs -0 md5sum)
    wine reg query "$key" >/dev/null 2>&1 && echo "$key" || true
    [ -e "$(unix_path "$shortcut")" ] && echo "$shortcut" || true
}
state_of_user >"$work/user.before"
for folder in "$profile\\Mine" 'C:\nowhere\Zanvik' "$profile\\notes.txt"; do
    [ "$(status_of wine "$setup" /S "/D=$folder")" = 4 ] || fail "installing into $folder did not end with status 4"
    state_of_user >"$work/user.after"
    diff -u "$work/user.before" "$work/user.after" || fail "installing into $folder changed things"
    [ ! -e "$drive_c/nowhere" ] || fail "installing into $folder made C:\\nowhere"
done
step "refused, with status 4 and nothing written: a folder of the user's files, one under no folder, a file"

# The uninstaller leaves what is not as the install wrote it: a README.txt the user wrote
# over, and a file of the user's beside the install.
doing="uninstalling beside the user's files"
installed=true
[ "$(status_of wine "$setup" /S)" = 0 ] || fail "the second install failed"
folder=$(unix_path "$install_dir")
echo "the user's own README" >"$folder/README.txt"
echo "the user's own notes" >"$folder/notes.txt"
wine "$command" /S >/dev/null 2>&1 || fail "the uninstaller ended with status $?"
uninstaller_copy_done
left=$(cd "$folder" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
[ "$left" = "README.txt notes.txt " ] || fail "the uninstall left: $left"
[ "$(cat "$folder/README.txt")" = "the user's own README" ] || fail "the user's README.txt changed"
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstall left $key"
[ ! -e "$(unix_path "$shortcut")" ] || fail "the uninstall left the shortcut"
step "uninstalled beside the user's files: $left stay, the key and the shortcut are gone"
rm -rf "$home/Mine" "$home/notes.txt" "$folder"
rmdir "$(dirname "$folder")" 2>/dev/null || true
installed=false
