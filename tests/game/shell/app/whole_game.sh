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

# From the start to the kick-off by the quick start, with the keyboard pushed to the side that $1 names: Left, Right,
# or none, when the computer plays both.
road() {
    local push="key ${1:-Left}\n"
    [[ ${1:-} == none ]] && push=''
    printf '%s' "until screen title\nwait 1\nclick 320 240\nuntil screen matchsel\nwait 1\nclick QKBN\n"
    printf '%s' "until screen fcontrol\nwait 1\n${push}wait 1\nclick IC03\nuntil match\n"
}
readonly kRoad='"legalscr", "title", "matchsel", "fcontrol", "fload"'

# From the main menu, after a match, to the end of the program.
readonly kQuitFromMenu='until screen matchsel\nwait 1\nclick IC01\nwait 1\nclick BTN1\nuntil exit'

seconds_played() {
    grep -oP '"game_seconds": \K[0-9]+' summary.json
}

screens_seen() {
    grep -oP '"screens": \[\K[^]]*' summary.json
}

# Half time, and the menus after the final whistle; a screen takes its clicks once it has been drawn.
readonly kToSecondHalf='until match\nuntil screen pmhalf\nwait 1\nclick 320 240\nuntil screen pmpausg\nwait 1\nclick RESM\nuntil match'
readonly kToTheEnd="until screen pmfull\nwait 1\nclick 320 240\nuntil screen pmpostg\nwait 1\nclick CONT\n$kQuitFromMenu"

whole_match() {
    play "$(road)$kToSecondHalf\n$kToTheEnd"
    (($(seconds_played) > 240))
    [[ $(screens_seen) == "$kRoad"', "pmhalf", "pmpausg", "pmfull", "pmpostg", "matchsel"' ]]
}

quick_start_road() {
    play "$(road Left)wait 1\nkey Escape\n$kQuitFromMenu"
    [[ $(screens_seen) == "$kRoad"', "matchsel"' ]]
    grep -q '"home": 215, "away": 140, "home_players": 1, "away_players": 0' summary.json
    play "$(road Right)wait 1\nkey Escape\n$kQuitFromMenu"
    grep -q '"home": 215, "away": 140, "home_players": 0, "away_players": 1' summary.json
}

quitting_at_half_time() {
    play "$(road)until screen pmhalf\nwait 1\nclick 320 240\nuntil screen pmpausg\nwait 1\nclick QUIT\nwait 1\nclick BTN1\n$kQuitFromMenu"
    (($(seconds_played) < 400))
    [[ $(screens_seen) == "$kRoad"', "pmhalf", "pmpausg", "matchsel"' ]]
}

# With this seed the computer's friendly is level after the second half; the shoot-out follows half-time's screens
# and ends the match with a winner.
penalties_after_a_level_friendly() {
    local shoot_out='until screen pmtie\nwait 3\nclick PENT\nuntil screen pmhalf\nwait 1\nclick 320 240\nuntil screen pmpausg\nwait 1\nclick RESM'
    play "$(road none)$kToSecondHalf\n$shoot_out\n$kToTheEnd" --seed 3
    [[ $(screens_seen) == "$kRoad"', "pmhalf", "pmpausg", "pmtie", "pmhalf", "pmpausg", "pmfull", "pmpostg", "matchsel"' ]]
    local home away
    home=$(grep -oP '"home_goals": \K[0-9]+' summary.json)
    away=$(grep -oP '"away_goals": \K[0-9]+' summary.json)
    ((home != away))
}

# The friendly's own road: both teams, the stadium and its film, then the controllers.
full_road() {
    local to_stadium='until screen title\nwait 1\nclick 320 240\nuntil screen matchsel\nwait 1\nclick FRBN\nuntil screen fteam\nwait 1\nclick IC03'
    local to_match='until screen fstadium\nwait 1\nclick IC03\nuntil screen fcontrol\nwait 1\nkey Right\nwait 1\nclick IC03\nuntil match'
    play "$to_stadium\n$to_match\nwait 1\nkey Escape\n$kQuitFromMenu"
    [[ $(screens_seen) == '"legalscr", "title", "matchsel", "fteam", "fstadium", "fcontrol", "fevideo", "fload", "matchsel"' ]]
    grep -q '"home_players": 0, "away_players": 1' summary.json
}

# Each match loads and frees its data and its pause screens: the menus find the memory as they left it.
three_matches_in_a_row() {
    local one='click QKBN\nuntil screen fcontrol\nwait 1\nkey Left\nwait 1\nclick IC03\nuntil match\nuntil screen pmhalf\nwait 1\nclick 320 240\nuntil screen pmpausg\nwait 1\nclick QUIT\nwait 1\nclick BTN1\nuntil screen matchsel\nwait 2\n'
    play "until screen title\nwait 1\nclick 320 240\nuntil screen matchsel\nwait 2\n$one$one$one$kQuitFromMenu"
    local free
    free=$(grep -oP '"menu_free_bytes": \[\K[^]]*' summary.json | tr -d ' ' | tr ',' '\n')
    (($(wc -l <<<"$free") == 4)) && (($(sort -u <<<"$free" | wc -l) == 1))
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
    play "$(road)wait 2\nkey Escape\n$kQuitFromMenu"
    (($(seconds_played) < 200))
}

hardware_renderers() {
    for renderer in software d3d powervr; do play "$(road)shot $renderer.png" --renderer $renderer; done
    # A module that fails to start leaves the game drawing in software.
    ! cmp -s software.png d3d.png && ! cmp -s software.png powervr.png
}

# The seed alone chooses the match: a back end that takes longer to start plays the same one.
one_seed_on_every_renderer() {
    local renderer
    for renderer in software d3d powervr; do
        play "$(road none)wait 20\nkey Escape\n$kQuitFromMenu" --seed 5 --renderer $renderer
        grep -oP '"matches": \K\[[^]]*\]' summary.json >$renderer.txt
    done
    grep -q '"randstate": [1-9]' software.txt
    cmp software.txt d3d.txt && cmp software.txt powervr.txt
}

# A save leaves no trace on standard output: its one line is the summary.
saving_prints_nothing() {
    printf '%b\n' 'until screen title\nwait 1\nclick 320 240\nuntil screen matchsel\nwait 1\nclick OPBN\nwait 3\nclick 320 448\nwait 3' >script.txt
    "$playtest" script.txt --dir "$(mktemp -d -p .)" >printed.txt
    grep -q '"foption"' printed.txt
    (($(wc -l <printed.txt) == 1))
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
