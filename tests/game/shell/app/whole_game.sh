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

screens_seen() {
    grep -oP '"screens": \[\K[^]]*' summary.json
}

# Half time, and the menus after the final whistle; a screen takes its clicks once it has been drawn.
readonly kToSecondHalf='until match\nuntil screen pmhalf\nwait 1\nclick 320 240\nuntil screen pmpausg\nwait 1\nclick RESM\nuntil match'
readonly kToTheEnd='until screen pmfull\nwait 1\nclick 320 240\nuntil screen pmpostg\nwait 1\nclick CONT\nuntil exit'

whole_match() {
    play "$kToSecondHalf\n$kToTheEnd"
    (($(seconds_played) > 240))
    [[ $(screens_seen) == '"pmhalf", "pmpausg", "pmfull", "pmpostg"' ]]
}

quitting_at_half_time() {
    play 'until match\nuntil screen pmhalf\nwait 1\nclick 320 240\nuntil screen pmpausg\nwait 1\nclick QUIT\nwait 1\nclick BTN1\nuntil exit'
    (($(seconds_played) < 400))
    [[ $(screens_seen) == '"pmhalf", "pmpausg"' ]]
}

# With this seed the friendly is level after the second half, and the shoot-out follows half-time's screens.
penalties_after_a_level_friendly() {
    local shoot_out='until screen pmtie\nwait 3\nclick PENT\nuntil screen pmhalf\nwait 1\nclick 320 240\nuntil screen pmpausg\nwait 1\nclick RESM\nwait 20\nshot shoot-out.png'
    play "$kToSecondHalf\n$shoot_out" --seed 3
    [[ $(screens_seen) == '"pmhalf", "pmpausg", "pmtie", "pmhalf", "pmpausg"' ]]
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
