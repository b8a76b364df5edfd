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

seconds_played() {
    grep -oP '"game_seconds": \K[0-9]+' summary.json
}

whole_match() {
    play 'until match\nuntil exit'
    (($(seconds_played) > 240))
}

same_seed() {
    local script='until match\nkey Right down\nwait 3\nkey S\nwait 5\nshot'
    play "$script first.png" --seed 7 --wav first.wav
    play "$script again.png" --seed 7 --wav again.wav
    play "$script other.png" --seed 8
    cmp first.png again.png
    cmp first.wav again.wav
    ! cmp -s first.png other.png
}

leaving_a_match() {
    play 'until match\nwait 2\nkey Escape\nuntil exit'
    (($(seconds_played) < 200))
}

hardware_renderers() {
    for renderer in software d3d powervr; do play "until match\nshot $renderer.png" --renderer $renderer; done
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
