#!/usr/bin/env bash
# Runs a command with what the Windows tests need around it: a private X display, a window
# manager that takes no keys, the build tree's own Wine prefix with Wine's fonts, and a
# wineserver that stays up between the test programs. All of it stops when the command
# ends, however it ends.
# Usage: [ZANVIK_WINE_SESSION=NAME] [ZANVIK_WINE_DPI=N] tests/win32/wine-session.sh BUILD_DIR COMMAND [ARG...]
# The command sees DISPLAY, WINEPREFIX, WINEDEBUG and WINEDLLOVERRIDES. With ZANVIK_WINE_DPI
# the session has a prefix of its own whose screen is at N dpi (the user's LogPixels, as
# Windows' display scaling sets it): 120, 144 and 192 are 125%, 150% and 200%. With
# ZANVIK_WINE_SESSION it has a prefix of its own by that name: such sessions run side by
# side, each with its own display, window manager and wineserver.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 BUILD_DIR COMMAND [ARG...]" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
shift
dpi=${ZANVIK_WINE_DPI:-}
name=${ZANVIK_WINE_SESSION:-}${dpi:+${ZANVIK_WINE_SESSION:+-}dpi$dpi}
session="$build/wine-session${name:+-$name}"
mkdir -p "$session"

plain_prefix="$build/wineprefix"
export WINEPREFIX="$plain_prefix${name:+-$name}"
export WINEDEBUG=-all
# Neither Mono nor Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="

pids=()
command_pid=""
wine_started=false
Stop() {
  if [ -n "$command_pid" ]; then
    kill "$command_pid" 2>/dev/null || true
  fi
  if $wine_started; then
    wineserver -k 2>/dev/null || true
  fi
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap Stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

Seconds() { date +%s.%N; }
Since() { awk -v from="$1" -v to="$(Seconds)" 'BEGIN { printf "%.1f", to - from }'; }

# Waits up to 10 s for a condition, giving up early if the process it waits on has died.
WaitFor() {
  local pid=$1 what=$2
  shift 2
  for _ in $(seq 100); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "wine-session: $what did not start (logs in $session)" >&2
  return 1
}

StartDisplay() {
  : >"$session/display"
  # Xvfb picks a free display itself and writes its number once it takes connections.
  # A screen of another dpi is as much larger: the same screen, more finely drawn.
  local scale=${dpi:-96}
  Xvfb -displayfd 3 -screen 0 "$((1280 * scale / 96))x$((1024 * scale / 96))x24" -nolisten tcp 3>"$session/display" >"$session/xvfb.log" 2>&1 &
  pids+=($!)
  WaitFor $! Xvfb test -s "$session/display"
  export DISPLAY=":$(head -n1 "$session/display")"
}

# Without a window manager Wine stalls on every hide of a top-level window and keys go to
# the window under the pointer; openbox's own key bindings would take Alt+Space, which
# must open the program's system menu, so this configuration has none.
StartWindowManager() {
  cat >"$session/openbox-rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus>
    <focusNew>yes</focusNew>
    <followMouse>no</followMouse>
  </focus>
  <placement>
    <policy>Smart</policy>
  </placement>
  <desktops>
    <number>1</number>
  </desktops>
  <keyboard/>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press">
        <action name="Focus"/>
        <action name="Raise"/>
      </mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Drag">
        <action name="Move"/>
      </mousebind>
    </context>
  </mouse>
</openbox_config>
XML
  openbox --sm-disable --config-file "$session/openbox-rc.xml" >"$session/openbox.log" 2>&1 &
  pids+=($!)
  WaitFor $! openbox HasWindowManager
}

HasWindowManager() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# A prefix takes about 10 s and 700 MB: the plain one is made once per build tree, under a
# lock, since sessions may start side by side. The mark goes in last, so a prefix whose
# making was cut short is made again.
# A prefix holding tests/win32/FakeUiAutomation.cpp's stand-in as the system's UI
# Automation is made anew: it was put there for one test (an earlier with-fake-uia.sh wrote it
# through the links all the prefixes share, where every program that announces loaded it).
HoldsStandIn() {
  grep -qs ZANVIK_UIA_LOG "$1/drive_c/windows/system32/uiautomationcore.dll"
}

PreparePlainPrefix() {
  (
    flock 9
    HoldsStandIn "$plain_prefix" && rm -f "$plain_prefix/.complete"
    [ -f "$plain_prefix/.complete" ] && exit 0
    local start
    start=$(Seconds)
    rm -rf "$plain_prefix"
    WINEPREFIX=$plain_prefix wineboot --init >"$session/wineboot.log" 2>&1
    WINEPREFIX=$plain_prefix wineserver -w
    touch "$plain_prefix/.complete"
    echo "wine-session: made the Wine prefix in $(Since "$start") s"
  ) 9>"$build/wineprefix.lock"
}

# Any other prefix is the plain one with Wine's own programs and libraries linked, not
# copied (Wine rewrites them only to update the prefix, and then each copy is made anew),
# and the rest, the registry with it, copied.
PrepareWinePrefix() {
  PreparePlainPrefix
  [ -n "$name" ] || return 0
  if [ -f "$WINEPREFIX/.complete" ] && { ! cmp -s "$plain_prefix/.update-timestamp" "$WINEPREFIX/.update-timestamp" || HoldsStandIn "$WINEPREFIX"; }; then
    rm "$WINEPREFIX/.complete"
  fi
  [ -f "$WINEPREFIX/.complete" ] && return 0
  local start linked=(system32 syswow64 winsxs) dir
  start=$(Seconds)
  rm -rf "$WINEPREFIX" "$WINEPREFIX.new"
  mkdir "$WINEPREFIX.new"
  tar -C "$plain_prefix" --exclude=./.complete "${linked[@]/#/--exclude=./drive_c/windows/}" -cf - . | tar -C "$WINEPREFIX.new" -xf -
  for dir in "${linked[@]}"; do
    if [ -d "$plain_prefix/drive_c/windows/$dir" ]; then
      cp -al "$plain_prefix/drive_c/windows/$dir" "$WINEPREFIX.new/drive_c/windows/"
    fi
  done
  mv "$WINEPREFIX.new" "$WINEPREFIX"
  if [ -n "$dpi" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >"$session/reg.log" 2>&1
    wineserver -w
  fi
  touch "$WINEPREFIX/.complete"
  echo "wine-session: made the Wine prefix ${WINEPREFIX##*/} in $(Since "$start") s"
}

PrepareFonts() {
  # Wine does not find its own fonts on Debian until they are in the prefix; without them
  # "MS Shell Dlg" falls back to another face and dialogs come out smaller.
  local fonts=(/usr/share/wine/fonts/*.ttf)
  if [ -e "${fonts[0]}" ]; then
    cp -u "${fonts[@]}" "$WINEPREFIX/drive_c/windows/Fonts/"
  else
    echo "wine-session: no fonts in /usr/share/wine/fonts (package fonts-wine): dialogs use fallback faces" >&2
  fi
  # Chinese, Japanese and Korean, linked (not copied: 40 MB a prefix) from Noto.
  local cjk
  for cjk in "${cjk_fonts[@]}"; do
    if [ -e "$cjk" ]; then
      [ -e "$WINEPREFIX/drive_c/windows/Fonts/${cjk##*/}" ] || ln "$cjk" "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null \
        || cp "$cjk" "$WINEPREFIX/drive_c/windows/Fonts/"
    else
      echo "wine-session: no $cjk (package fonts-noto-cjk): Chinese, Japanese and Korean show as boxes" >&2
    fi
  done
}

# As Windows does, the faces the program draws with (the dialog and message font, and
# "Arial" for the clocks, which Liberation Sans stands in for) take the characters they
# lack from a Chinese, Japanese and Korean face: the system's font links, in the prefix's
# registry once the session's Wine runs.
cjk_fonts=(/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc)
LinkCjkFonts() {
  grep -q '"Liberation Sans Bold"=str(7):"NotoSansCJK' "$WINEPREFIX/system.reg" 2>/dev/null \
    && grep -q '"MS UI Gothic"="Noto Sans CJK JP"' "$WINEPREFIX/user.reg" 2>/dev/null && return 0
  local links='' face reg="$session/font-links.reg"
  for face in JP SC KR TC; do
    links+="NotoSansCJK-Regular.ttc,Noto Sans CJK $face"$'\n'
  done
  links=$(printf '%s' "$links" | tr '\n' '\0' | od -An -tx1 -v | tr -s ' \n' ',' | sed 's/^,//')
  {
    printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\n'
    for face in "Liberation Sans" "Liberation Sans Bold" Tahoma "Tahoma Bold"; do
      printf '"%s"=hex(7):%s00\n' "$face" "$links"
    done
    # Text fields draw through Uniscribe, which falls back to Windows' own faces of each script.
    printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\n'
    for face in "MS UI Gothic" "MS Gothic" "MS PGothic" Meiryo "Meiryo UI" "Yu Gothic UI"; do
      printf '"%s"="Noto Sans CJK JP"\n' "$face"
    done
    for face in SimSun NSimSun "Microsoft YaHei" "Microsoft YaHei UI"; do
      printf '"%s"="Noto Sans CJK SC"\n' "$face"
    done
    for face in Gulim GulimChe Dotum Batang "Malgun Gothic"; do
      printf '"%s"="Noto Sans CJK KR"\n' "$face"
    done
    for face in PMingLiU MingLiU "Microsoft JhengHei" "Microsoft JhengHei UI"; do
      printf '"%s"="Noto Sans CJK TC"\n' "$face"
    done
  } >"$reg"
  wine regedit /S "$reg" >"$session/regedit.log" 2>&1
}

# The first program of a cold Wine takes seconds to start, longer than GoogleTest's
# discovery waits: a wineserver that stays up and one program run first keep it warm.
StartWine() {
  wine_started=true
  wineserver -p
  wine cmd /c exit
  LinkCjkFonts
}

start=$(Seconds)
# Xvfb servers started side by side can race for one display number, and the loser's window
# manager then finds no display: sessions take their displays one at a time.
exec 8>"${TMPDIR:-/tmp}/zanvik-wine-displays.lock"
flock 8
StartDisplay
StartWindowManager
flock -u 8
exec 8>&-
PrepareWinePrefix
PrepareFonts
StartWine
echo "wine-session: display $DISPLAY, Wine ready in $(Since "$start") s"

# In the background, so that a signal to this script stops the session at once.
"$@" &
command_pid=$!
status=0
wait "$command_pid" || status=$?
command_pid=""
exit $status
