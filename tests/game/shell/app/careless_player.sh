#!/usr/bin/env bash
# careless_player.sh script SEED MINUTES: prints a script of random clicks (at points, and with "click some" on the
# objects of the screen on top), key taps and holds, typing and waits, as a careless player would give them, that
# lasts MINUTES of game time. One seed always gives the same script.
#
# careless_player.sh play PLAYTEST SEED MINUTES [LIMIT_SECONDS]: plays that script against the whole game with the
# same seed, in a folder of its own, and fails when the game crashes, shows a fatal message or a sanitizer finding, or
# hangs: the game time is not played within LIMIT_SECONDS of real time (by default 40 for each minute of game time). A failure keeps the script and the log and tells where.
#
# The whole trial, twenty seeds of ten minutes each, in the sanitizer build:
#   for seed in $(seq 1 20); do tests/game/shell/app/careless_player.sh play build/asan/bin/playtest $seed 10 1800; done
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/../../../support/clean_exit.sh"

# Keys of the menus, of the match and of the pause screens.
readonly kKeys=(Escape Return Return Escape Up Down Left Right Up Down Left Right Space Tab Backspace
    A S D Q W E Z X C V F R P T Y 1 2 3 F1 F2 F3 F5 F10 "Left Ctrl" "Left Shift" "Left Alt" Insert
    "Keypad +" "Keypad -" - = ScrollLock Home End PageUp PageDown Delete)
readonly kLetters=abcdefghijklmnopqrstuvwxyz0123456789

# Each command's share of game time, in tenths of a second, as playtest spends it.
write_script() {
    RANDOM=$1
    local target=$(($2 * 10)) spent=0
    while ((spent < target)); do
        local roll=$((RANDOM % 100))
        if ((roll < 25)); then
            echo "click some $RANDOM"
            spent=$((spent + 3))
        elif ((roll < 40)); then
            echo "click $((RANDOM % 640)) $((RANDOM % 480))"
            spent=$((spent + 3))
        elif ((roll < 68)); then
            echo "key ${kKeys[RANDOM % ${#kKeys[@]}]}"
            spent=$((spent + 2))
        elif ((roll < 76)); then
            local held=${kKeys[RANDOM % ${#kKeys[@]}]} tenths=$((1 + RANDOM % 40))
            printf 'key %s down\nwait %d.%d\nkey %s up\n' "$held" $((tenths / 10)) $((tenths % 10)) "$held"
            spent=$((spent + tenths))
        elif ((roll < 80)); then
            local word='' length=$((1 + RANDOM % 12))
            for ((i = 0; i < length; ++i)); do word+=${kLetters:RANDOM % ${#kLetters}:1}; done
            echo "type $word"
            spent=$((spent + length))
        else
            local tenths=$((1 + RANDOM % 30))
            echo "wait $((tenths / 10)).$((tenths % 10))"
            spent=$((spent + tenths))
        fi
    done
}

# The game's own log of one run, less the objects that "click some" picked; a message box shows there under the
# game's title.
faults_in() {
    grep -nE 'ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:|^VANT 31$' "$1"
}

# When the player quits the game from its menus, it is started again in the same folder, with a new script for the
# time that is left; the scripts go into the folder as script-1.txt, script-2.txt and so on.
play_script() {
    local playtest=$1 seed=$2 minutes=$3 limit=${4:-$(($3 * 40))}
    scratch_folder
    trap end_children EXIT
    local left=$((minutes * 6000)) start=1 deadline=$((SECONDS + limit))  # in hundredths of a second
    while ((left >= 100)); do
        local script=script-$start.txt log=log-$start.txt
        write_script "$seed$start" $((left / 100)) >"$folder/$script"
        local status=0
        (cd "$folder" && exec "${tied[@]}" timeout $((deadline - SECONDS)) "${tied[@]}" "$playtest" "$script" \
            --seed "$seed" --dir game >summary.txt 2>"$log") || status=$?
        local fault=''
        if ((status == 124)); then
            fault="no end within $limit s of real time"
        elif ((status != 0)); then
            fault="exit status $status"
        elif faults_in "$folder/$log" >/dev/null; then
            fault='a fatal or sanitizer report'
        fi
        if [[ -n $fault ]]; then
            echo "seed $seed: $fault in $folder/$script (played with --seed $seed --dir game)" >&2
            tail -n 40 "$folder/$log" >&2
            keep_folder
            return 1
        fi
        local played
        played=$(grep -oP '"game_seconds": \K[0-9]+\.[0-9]+' "$folder/summary.txt" | tail -n 1 | tr -d .)
        echo "seed $seed, start $start: $(tail -n 1 "$folder/summary.txt")"
        left=$((left - 10#${played:-0}))
        ((++start))
    done
    rm -rf "$folder"
}

case $1 in
script) write_script "$2" $(($3 * 60)) ;;
play) play_script "${@:2}" ;;
*)
    echo "usage: $0 script SEED MINUTES | play PLAYTEST SEED MINUTES [LIMIT_SECONDS]" >&2
    exit 2
    ;;
esac
