#!/bin/sh
# Games played with the keys alone on the real program, under a real X server with the
# keyboard layout of the language: German on a German layout, Russian on a Russian one.
# Every letter is the one the language's captions underline, typed as the layout gives it
# (Alt+П is the key that gives П); the window's title says what each did.
# usage: layout-keys-x11.sh ZANVIK OUTPUT-DIR
set -u
zanvik=$1
out=$2

fail() {
    echo "layout-keys-x11: $*" >&2
    import -window root "$out/layout-keys-x11-failed.png" 2>/dev/null
    exit 1
}

if [ -z "${ZANVIK_X11_SESSION:-}" ]; then
    exec sh "$(dirname "$0")/../support/x11-session.sh" --timeout 150 --openbox-no-keys --display-from 330 -- sh "$0" "$@"
fi

# Plays the steps of stdin, "KEYS|TITLE" a line, in LANGUAGE on LAYOUT; each step's keys
# go to the window that has the focus, and the title of the window then active must start
# with TITLE.
play() {
    language=$1
    layout=$2
    setxkbmap -layout "$layout" || fail "no $layout layout for the X server"
    LANGUAGE= LC_ALL=$language LANG=$language QT_QPA_PLATFORM=xcb "$zanvik" 2>/dev/null &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zanvik' 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "$language: no window within 30 s"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    step=0
    while IFS='|' read -r keys want; do
        step=$((step + 1))
        # shellcheck disable=SC2086 # the keys are words of their own
        xdotool key --delay 50 $keys
        title=""
        for _ in $(seq 50); do
            title=$(xdotool getactivewindow getwindowname 2>/dev/null)
            case $title in "$want"*) break ;; esac
            sleep 0.1
        done
        case $title in
            "$want"*) echo "layout-keys-x11: $language, $keys: $title" ;;
            *) fail "$language: after $keys the window reads \"$title\", not \"$want...\"" ;;
        esac
        import -window root "$out/layout-keys-x11-$layout-$step.png" 2>/dev/null
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
}

# Start, Nächster, Pause, Ton, Weiter; the window menu's Be&denkzeit, its label "&Typ:" and
# the arrows through its modes; the menu's "&Über..."; Space on Unpause.
play de_DE.UTF-8 de <<'STEPS'
alt+r|Zanvik - LÄUFT
alt+n|Zanvik - LÄUFT
alt+p|Zanvik - PAUSE
alt+t|Zanvik - PAUSE
alt+w|Zanvik - LÄUFT
alt+p|Zanvik - PAUSE
shift+F10 d|Bedenkzeit
alt+t Tab Down|Bedenkzeit
Escape|Zanvik - PAUSE
shift+F10 udiaeresis|Über Zanvik
Return|Zanvik - PAUSE
space|Zanvik - LÄUFT
STEPS

# Пуск, Далее, Пауза, Звук, П on Unpause; the menu's "Правка &часов...", "&Контроль
# времени..." with its label "&Тип:", and "О про&грамме...".
play ru_RU.UTF-8 ru <<'STEPS'
alt+Cyrillic_pe|Zanvik - ИДЁТ
alt+Cyrillic_de|Zanvik - ИДЁТ
alt+Cyrillic_pe|Zanvik - ПАУЗА
alt+Cyrillic_ze|Zanvik - ПАУЗА
Cyrillic_pe|Zanvik - ИДЁТ
alt+Cyrillic_pe|Zanvik - ПАУЗА
shift+F10 Cyrillic_che|Корректировка часов
Escape|Zanvik - ПАУЗА
shift+F10 Cyrillic_ka|Контроль времени
alt+Cyrillic_te Tab Down Down|Контроль времени
Escape|Zanvik - ПАУЗА
shift+F10 Cyrillic_ghe|О программе Zanvik
Return|Zanvik - ПАУЗА
STEPS
