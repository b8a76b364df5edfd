#!/usr/bin/env bash
# whole_game.sh CASE PLAYTEST GAME: runs one of the cases below in a folder of its own.
set -euo pipefail
playtest=$2
game=$3
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

# play SCRIPT [OPTION...]
play() {
    printf '%b\n' "$1" >script.txt
    "$playtest" script.txt --dir "$(mktemp -d -p .)" "${@:2}" | tail -n 1 | tee summary.json
}

# From the start to the kick-off by the quick start, with the keyboard pushed to the side that $1 names.
road() {
    printf '%s' "until screen title\nwait 1\nclick 320 240\nuntil screen matchsel\nwait 1\nclick QKBN\n"
    printf '%s' "until screen fcontrol\nwait 1\nkey ${1:-Left}\nwait 1\nclick IC03\nuntil match\n"
}

# From the main menu, after a match, to the end of the program.
quit_from_menu='until screen matchsel\nwait 1\nclick IC01\nwait 1\nclick BTN1\nuntil exit'

seconds_played() {
    grep -oP '"game_seconds": \K[0-9]+' summary.json
}

whole_match() {
    play "$(road)$quit_from_menu"
    (($(seconds_played) > 240))
}

quick_start_road() {
    play "$(road Left)wait 1\nkey Escape\n$quit_from_menu"
    grep -q '"screens": \["legalscr", "title", "matchsel", "fcontrol", "fload", "matchsel"' summary.json
    grep -q '"home": 215, "away": 140, "home_players": 1, "away_players": 0' summary.json
    play "$(road Right)wait 1\nkey Escape\n$quit_from_menu"
    grep -q '"home": 215, "away": 140, "home_players": 0, "away_players": 1' summary.json
}

same_seed() {
    local script
    script="$(road)key Right down\nwait 3\nkey S\nwait 5\nshot"
    play "$script first.png" --seed 7 --wav first.wav
    play "$script again.png" --seed 7 --wav again.wav
    play "$script other.png" --seed 8
    cmp first.png again.png
    cmp first.wav again.wav
    ! cmp -s first.png other.png
}

leaving_a_match() {
    play "$(road)wait 2\nkey Escape\n$quit_from_menu"
    (($(seconds_played) < 200))
}

hardware_renderers() {
    for renderer in software d3d powervr; do play "$(road)shot $renderer.png" --renderer $renderer; done
    # A module that fails to start leaves the game drawing in software.
    ! cmp -s software.png d3d.png && ! cmp -s software.png powervr.png
}

version_report() {
    "$game" -MVER >printed.txt 2>&1
    grep -q 'Internal Version 4-3-0' printed.txt
    grep -q 'Internal Version 4-3-0' mver.txt
}

unknown_option() {
    local status=0
    "$game" -x >printed.txt 2>&1 || status=$?
    grep -q 'Invalid command line parameter' printed.txt
    ((status == 1))
}

"$1"
