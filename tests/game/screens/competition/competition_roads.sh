#!/usr/bin/env bash
# competition_roads.sh CASE PLAYTEST: plays one of the roads below through the game's own menus, in a folder of its own.
set -euo pipefail
playtest=$2
source "$(dirname "$(readlink -f "$0")")/../../../support/clean_exit.sh"
scratch_folder
trap 'end_children; rm -rf "$folder"' EXIT
explain_failures
cd "$folder"

# play SCRIPT: runs it and keeps the summary's last line.
play() {
    printf '%b\n' "$1" >script.txt
    "${tied[@]}" "$playtest" script.txt --dir "$(mktemp -d -p .)" | tail -n 1 | tee summary.json
}

screens_seen() {
    grep -oP '"screens": \[\K[^]]*' summary.json
}

# repeat N TEXT
repeat() {
    local text=''
    for ((i = 0; i < $1; ++i)); do text+="$2"; done
    printf '%s' "$text"
}

readonly kToSeasons='until screen title\nwait 2\nkey return\nuntil screen matchsel\nwait 1\nclick SEBN\nuntil screen seasmenu\nwait 1\n'
# The first team of the list is played by a person, and the rest is drawn at random.
readonly kChooseAndFill='until screen steam\nwait 1\nclick BTN1\nclick BTN1\nclick CPUS\nwait 1\nclick BTN1\nwait 1\nclick IC03\n'

# A league of four meets twice: the computer plays the player's six matches, and the final table follows.
own_league_of_four() {
    local four
    four=$(repeat 16 'click AR03\nwait 0.2\n')
    local simulate
    simulate=$(repeat 6 'click SIMU\nwait 1\nclick BTN1\nwait 1\nclick BTN1\nwait 1\n')
    play "${kToSeasons}click LEG2\nuntil screen slecreat\nwait 1\n${four}click IC03\n${kChooseAndFill}until screen sleastnd\nwait 1\nclick IC10\nuntil screen sfixture\nwait 1\n${simulate}until screen sflestnd"
    [[ $(screens_seen) == *'"sleastnd", "sfixture", "sflestnd"' ]]
}

# A knock-out cup of 32 is drawn and then shown as a bracket.
knock_out_cup() {
    play "${kToSeasons}click CUP2\nuntil screen scpcreat\nwait 1\nclick AR02\nwait 1\nclick AR06\nwait 1\nclick IC03\n${kChooseAndFill}until screen scpbrack\nwait 1\nclick RND1\nwait 1\nclick IC03\nuntil screen scpknoc"
    [[ $(screens_seen) == *'"scpcreat", "steam", "scpbrack", "scpknoc"' ]]
}

# The super league's team choice leads to its draw and its tables.
super_league() {
    play 'until screen title\nwait 2\nkey return\nuntil screen matchsel\nwait 1\nclick ESBN\nuntil screen eteam\nwait 1\nclick BTN2\nclick IC03\nuntil screen egroup\nwait 1\nclick IC03\nuntil screen estand'
    [[ $(screens_seen) == *'"eteam", "egroup", "estand"' ]]
}

"$1"
