#!/usr/bin/env bash
# whole_game.sh CASE PLAYTEST GAME: runs one of the cases below in a folder of its own.
set -euo pipefail
playtest=$2
game=$3

# The cases about the folder of saves mount file systems, in a mount namespace of their own; where the machine allows
# none (a chroot, a container) they are skipped, and say why.
if [[ $1 == *_save_folder && -z ${OWN_MOUNTS:-} ]]; then
    if ! refusal=$(unshare -m true 2>&1); then
        echo "skipped: the folder of saves is made read-only or full by mounts in a namespace of the test's own, which" \
            "this machine refuses (${refusal:-unshare -m failed})"
        exit 77
    fi
    OWN_MOUNTS=1 exec unshare -m "$0" "$@"
fi

source "$(dirname "$(readlink -f "$0")")/../../../support/clean_exit.sh"
scratch_folder
# What is mounted below the folder goes first, so that all of it can be removed.
leave() {
    set +e
    end_children
    awk -v f="$folder/" 'index($2, f) == 1 {print $2}' /proc/mounts | sort -r | xargs -r -n 1 umount -l
    rm -rf "$folder"
}
trap leave EXIT
explain_failures
cd "$folder"

# play SCRIPT [OPTION...]
play() {
    play_in "$(mktemp -d -p .)" "$@"
}

# play_in FOLDER SCRIPT [OPTION...]: a second run in the same folder finds the settings and saves of the first.
play_in() {
    printf '%b\n' "$2" >script.txt
    "${tied[@]}" "$playtest" script.txt --dir "$1" "${@:3}" | tail -n 1 | tee summary.json
}

# The lines of FILE that the script's "texts" wrote for the visit to SCREEN numbered N (from 1). They are in the game's
# own 8-bit characters, which a UTF-8 locale does not read as characters: a pattern with "." that may meet a club's
# name is matched with LC_ALL=C.
shown() {
    awk -v screen="screen $2" -v visit="${3:-1}" '/^screen /{n += ($0 == screen); on = ($0 == screen && n == visit); next} on' "$1"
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

# A pad of twelve buttons, pushed to the home side on the controller screen as a player would, plays there: the player
# it steers runs with the stick, its second button passes to a team-mate and its third shoots. Left alone, it does
# nothing, so what the first match shows is the pad's. With this seed one of the presses of the second button comes
# while his player has the ball, and the match is in play when Escape leaves it (a change to the simulation may take
# another seed).
gamepad_match() {
    local road="until screen title\nwait 1\nclick 320 240\nuntil screen matchsel\nwait 1\nclick QKBN\n"
    road+="until screen fcontrol\nwait 1\nstick left\nwait 1\nstick centre\nwait 1\nclick IC03\nuntil match\n"
    local moves="button 2\nwait 1\nbutton 2\nwait 1\nstick up\nwait 2\nbutton 3\nwait 1\nstick centre\nbutton 2\nwait 1\n"
    moves+="stick up left\nwait 2\nbutton 3\nwait 1\nstick down\nwait 2\nbutton 2\nwait 1\nbutton 3\nwait 1\n"
    play "$road$moves$moves$moves${moves}key Escape\n$kQuitFromMenu" --pad 12 --seed 1
    grep -q '"home_players": 1, "away_players": 0' summary.json
    (($(grep -oP '"steered_distance": \K[0-9]+' summary.json) > 0))
    (($(grep -oP '"steered_passes": \K[0-9]+' summary.json) > 0))
    (($(grep -oP '"steered_shots": \K[0-9]+' summary.json) > 0))
    play "${road}wait 10\nkey Escape\n$kQuitFromMenu" --pad 12 --seed 1
    grep -q '"home_players": 1, "away_players": 0' summary.json
    grep -q '"steered_distance": 0, "steered_passes": 0, "steered_shots": 0' summary.json
}

# With this seed the match has a winner, so full time comes without a shoot-out (a change to the simulation may take
# another seed).
whole_match() {
    play "$(road)$kToSecondHalf\n$kToTheEnd" --seed 3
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

# With this seed the computer's friendly is level after the second half (a change to the simulation may take another
# seed); the shoot-out follows half-time's screens and ends the match with a winner.
penalties_after_a_level_friendly() {
    local shoot_out='until screen pmtie\nwait 3\nclick PENT\nuntil screen pmhalf\nwait 1\nclick 320 240\nuntil screen pmpausg\nwait 1\nclick RESM'
    play "$(road none)$kToSecondHalf\n$shoot_out\n$kToTheEnd" --seed 9
    [[ $(screens_seen) == "$kRoad"', "pmhalf", "pmpausg", "pmtie", "pmhalf", "pmpausg", "pmfull", "pmpostg", "matchsel"' ]]
    local home away
    home=$(grep -oP '"home_goals": \K[0-9]+' summary.json)
    away=$(grep -oP '"away_goals": \K[0-9]+' summary.json)
    ((home != away))
}

# The title's prompt asks for any key or a click, and one that comes as the title appears, while it loads, counts.
title_takes_any_key() {
    local way
    for way in 'key Space' 'key Return' 'key a' 'click 320 240'; do
        play "until screen title\n$way\nwait 2"
        [[ $(screens_seen) == '"legalscr", "title", "matchsel"' ]] || { echo "$way left the title open"; return 1; }
    done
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

# Without a display, on the software path, the game stays under 80 MB resident, and ten matches in a row leave the
# main menu holding what it held after the first. What it holds is what the allocator has handed out and not had
# back: the pages in memory also change with when ended threads go and how the allocator trims its arenas, by
# 600 kB up or 7 MB down between one match and the next on a busy machine. What is held creeps by about 2 kB a match,
# the same on every run; a match that left 8 kB more behind would pass the bound by the tenth.
readonly kAllowedGrowthKb=64
ten_matches_in_memory() {
    local one='click QKBN\nuntil screen fcontrol\nwait 1\nkey Left\nwait 1\nclick IC03\nuntil match\nuntil screen pmhalf\nwait 3\nclick 320 240\nuntil screen pmpausg\nwait 1\nclick QUIT\nwait 1\nclick BTN1\nuntil screen matchsel\nwait 2\n'
    local matches='' _
    for _ in $(seq 10); do matches+=$one; done
    play "until screen title\nwait 1\nclick 320 240\nuntil screen matchsel\nwait 2\n$matches$kQuitFromMenu"
    local now peak held
    now=$(grep -oP '"now": \K[0-9]+' summary.json)
    peak=$(grep -oP '"peak": \K[0-9]+' summary.json | tail -n 1)
    held=$(grep -oP '"heap": \K[0-9]+' summary.json)
    echo "resident after each match, kB:" $now "; at most" "$peak" "; held by the game:" $held
    (($(wc -l <<<"$held") == 11))
    ((peak < 80 * 1000 * 1000 / 1024))
    local first
    first=$(sed -n 2p <<<"$held")
    while read -r kb; do ((kb <= first + kAllowedGrowthKb)) || { echo "grew to $kb kB"; return 1; }; done < <(tail -n +3 <<<"$held")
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

# The seed alone chooses the match: every renderer, however long it takes to start, draw and fade, plays the same one
# through both halves to the final whistle, with the same score and the same course step by step, and so does the
# software path with a sound device. The four play at once, for time; the seed gives a match that is not level at
# full time, so that no shoot-out follows.
one_seed_on_every_renderer() {
    local run pids=()
    for run in software d3d powervr heard; do
        local options=(--renderer "${run/heard/software}")
        [[ $run == heard ]] && options+=(--wav heard.wav)
        mkdir $run
        (cd $run && play "$(road none)$kToSecondHalf\n$kToTheEnd" --seed 6 "${options[@]}" >/dev/null) &
        pids+=($!)
    done
    local pid
    for pid in "${pids[@]}"; do wait "$pid"; done
    [[ -s heard/heard.wav ]]
    for run in software d3d powervr heard; do
        (cd $run && [[ $(screens_seen) == "$kRoad"', "pmhalf", "pmpausg", "pmfull", "pmpostg", "matchsel"' ]])
        grep -oP '"matches": \K\[[^]]*\]' $run/summary.json | tee $run.txt
        cmp software.txt $run.txt
    done
    grep -qP '"state_hash": "[0-9a-f]{16}"' software.txt
}

# The Friendly's road passes more screens than the quick start, and each fade takes the renderer's own time, so the
# clicks come after another number of menu frames on each renderer; the match that follows is still the seed's alone.
# This is the road that a player took with this seed. A run that stops short still leaves its summary, and the matches
# are compared before the screens, since a match that differs may also end level and wait at the shoot-out's screen.
friendly_on_every_renderer() {
    local road='until screen title\nwait 2\nclick 320 240\nuntil screen matchsel\nwait 1\nclick FRBN'
    road+='\nuntil screen fteam\nwait 1\nclick IC03\nuntil screen fstadium\nwait 1\nclick IC03'
    road+='\nuntil screen fcontrol\nwait 1\nclick IC03\n'
    local run pids=()
    for run in software d3d powervr; do
        mkdir $run
        (cd $run && play "$road$kToSecondHalf\n$kToTheEnd" --seed 1 --renderer $run >/dev/null || true) &
        pids+=($!)
    done
    local pid
    for pid in "${pids[@]}"; do wait "$pid"; done
    for run in software d3d powervr; do
        grep -oP '"matches": \K\[[^]]*\]' $run/summary.json | tee $run.txt
        cmp software.txt $run.txt
    done
    grep -qP '"state_hash": "[0-9a-f]{16}"' software.txt
    for run in software d3d powervr; do
        (cd $run && [[ $(screens_seen) == '"legalscr", "title", "matchsel", "fteam", "fstadium", "fcontrol", "fevideo", "fload", "pmhalf", "pmpausg", "pmfull", "pmpostg", "matchsel"' ]])
    done
}

# A save leaves no trace on standard output: its one line is the summary.
saving_prints_nothing() {
    printf '%b\n' 'until screen title\nwait 1\nclick 320 240\nuntil screen matchsel\nwait 1\nclick OPBN\nwait 3\nclick 320 448\nwait 3' >script.txt
    "$playtest" script.txt --dir "$(mktemp -d -p .)" >printed.txt
    grep -q '"foption"' printed.txt
    (($(wc -l <printed.txt) == 1))
}

# Without its data the game says which file it lacks, in words even before the texts are loaded, and fails.
missing_data() {
    mkdir empty
    printf 'Language = english\nCD Drive = ./\nHardware Acceleration = 0\n' >empty/vant31.ini
    printf 'until exit\n' >script.txt
    local status=0
    "$playtest" script.txt --dir empty >printed.txt 2>&1 || status=$?
    ((status == 1))
    grep -q 'A game file is missing or damaged:' printed.txt
    grep -q 'kddb.dbi' printed.txt
}

# Outside a desktop login the game says that it cannot open a window, and no library that it asked adds a word.
no_display() {
    ln -s "$(dirname "$game")" game
    cp "$(dirname "$(readlink -f "$0")")/../../../../game/shell/app/vant31.ini" .
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER game/vant31 \
        >printed.txt 2>&1 || status=$?
    ((status == 1))
    grep -qxF 'VANT 31 cannot open a window on this display.' printed.txt
    ! grep -vxF -e 'Cannot open a window: there is no display' -e 'VANT 31' \
        -e 'VANT 31 cannot open a window on this display.' printed.txt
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

readonly kToMenu='until screen title\nwait 1\nclick 320 240\nuntil screen matchsel\nwait 1'

# The score that the pause screens of the match show, as "HOME AWAY", at the visit numbered $2 of screen $1.
score_on() {
    shown seen.txt "$1" "${2:-1}" | awk '$1 == "HMSC" {h = $2} $1 == "AWSC" {a = $2} END {print h, a}'
}

# Training with nobody on the keyboard: the number screen of a corner scene, then back, and a penalty scene that the
# computer takes and scores.
training() {
    local to_scene="$kToMenu\nclick TRBN\nuntil screen tteam\nwait 1\nclick IC03\nuntil screen tcontrol\nwait 1\nclick IC03"
    local corner='until screen pmscene\nwait 2\ntexts seen.txt\nclick LIN3\nuntil screen pmnumber\nwait 2\ntexts seen.txt\nclick BUT3'
    local penalty='until screen pmscene\nwait 2\nclick LIN1\nuntil screen pmobjec2\nwait 2\ntexts seen.txt\nclick BUT1'
    play "$to_scene\n$corner\n$penalty\nwait 30\nkey Escape\n$kQuitFromMenu" --seed 1
    [[ $(screens_seen) == '"legalscr", "title", "matchsel", "tteam", "tcontrol", "tload", "pmscene", "pmnumber", "pmscene", "pmobjec2", "matchsel"' ]]
    [[ $(shown seen.txt pmscene | grep -c '^LIN[1-4] ') == 4 ]]
    # Nobody plays the attack, so the computer brings at least two attackers and one defender.
    grep -aq '^SWI1\* 2$' <<<"$(shown seen.txt pmnumber)"
    grep -aq '^SWI2\* 1$' <<<"$(shown seen.txt pmnumber)"
    grep -aq '^SUBT Penalties$' <<<"$(shown seen.txt pmobjec2)"
    grep -aq '^ATK1 Take penalties' <<<"$(shown seen.txt pmobjec2)"
    (($(grep -oP '"home_goals": \K[0-9]+' summary.json) >= 1))
}

# A match to two goals between computer sides: with this seed it ends as one of them scores the second, before time.
target_score() {
    local to_match="$kToMenu\nclick GGBN\nuntil screen gteam\nwait 1\nclick IC03\nuntil screen gstadium\nwait 1\nclick IC03"
    to_match+='\nuntil screen gcontrol\nwait 1\nclick IC03\nuntil screen pmgold\nwait 2\nclick RAR1\nwait 1\ntexts seen.txt\nclick BUT2'
    play "$to_match\nuntil match\nuntil screen pmfull\nwait 2\ntexts seen.txt\nclick 320 240\nuntil screen pmpostg\nwait 1\nclick CONT\n$kQuitFromMenu" --seed 14
    [[ $(screens_seen) == '"legalscr", "title", "matchsel", "gteam", "gstadium", "gcontrol", "fevideo", "gload", "pmgold", "pmfull", "pmpostg", "matchsel"' ]]
    grep -aq '^LIN2\* 2$' <<<"$(shown seen.txt pmgold)"
    local home away
    read -r home away <<<"$(score_on pmfull)"
    ((home != away && (home == 2 || away == 2) && home <= 2 && away <= 2))
    grep -q "\"home_goals\": $home, \"away_goals\": $away" summary.json
}

# From the season menu, a competition of four clubs that meet once: the first picked by hand, the rest at random.
competition_of_four() {
    local choose="click $1\nuntil screen $2\nwait 1\n$3wait 1\nclick IC03\nuntil screen steam\nwait 1\nclick BTN1\nwait 1"
    printf '%s' "$kToMenu\nclick SEBN\nuntil screen seasmenu\nwait 1\n$choose\nclick CPUS\nwait 1\nclick BTN1\nwait 1\ntexts seen.txt\nclick IC03\n"
}

# On the fixture list, the computer plays the user's next match; the box that tells the result is read and closed.
readonly kLetTheComputerPlay='click SIMU\nwait 1\nclick BTN1\nwait 2\ntexts seen.txt\nclick BTN1\nwait 1'

# The rows of the table of the visit numbered $1 to the screen $2, as "name|P|W|D|L|F|A|Pts".
table() {
    shown seen.txt "${2:-sleastnd}" "$1" | grep -a '^STAT' | cut -d' ' -f2- | sed 's/ | /|/g'
}

# Every club has played $2 games, and the table adds up: wins and losses, goals for and against, and the points.
table_is_sound() {
    awk -F'|' -v games="$2" '
        {n++; if ($2 != games || $3 + $4 + $5 != games || $8 != 3 * $3 + $4) bad = 1; w += $3; l += $5; f += $6; a += $7}
        END {exit !(n == 4 && !bad && w == l && f == a)}' <<<"$1"
}

# The script of a league made and its first round played and saved into the first slot.
league_first_round_saved() {
    local legs=''
    local i
    for i in $(seq 16); do legs+='click AR03\n'; done
    legs+='click AR05\n'
    local first="$(competition_of_four LEG2 slecreat "$legs")until screen sleastnd\nwait 1\nclick IC10\nuntil screen sfixture\nwait 1"
    first+="\n$kLetTheComputerPlay\nclick IC03\nuntil screen sleastnd\nwait 1\ntexts seen.txt\nclick IC05\nuntil screen savegame\nwait 1"
    first+='\nclick IC05\nwait 2\ntexts seen.txt\nclick BTN1\nwait 1\nclick IC02\nuntil screen sleastnd\nwait 1'
    printf '%s' "$first"
}

# A league made, its first round played, saved, and in a new run of the game loaded and played to its end. The
# computer's results come from the game's generator, and so does the course of the season. No club is marked as the
# user's, so the game draws his club; when the computer plays his first match, it also plays every match that stands
# before his second. With this seed his second match opens the second round, so every club has played once in the
# first table; and his club does not win the league, so no earned match follows the final table (another seed may
# need other screens).
league_saved_and_finished() {
    local first
    first=$(league_first_round_saved)
    mkdir season
    play_in season "$first" --seed 2
    grep -aq '^NB01 4$' <<<"$(shown seen.txt steam)"
    grep -aq '^LIN2 Game saved.$' <<<"$(shown seen.txt savegame 1)"
    local after_first
    after_first=$(table 1)
    table_is_sound "$after_first" 1
    mv seen.txt first.txt

    local second="$kToMenu\nclick IC06\nuntil screen loadgame\nwait 1\ntexts seen.txt\nclick 120 108\nwait 1\nclick IC06"
    second+='\nuntil screen sleastnd\nwait 1\ntexts seen.txt\nclick IC10\nuntil screen sfixture\nwait 1'
    second+="\n$kLetTheComputerPlay\n$kLetTheComputerPlay\nuntil screen sflestnd\nwait 1\ntexts seen.txt\nclick IC03\n$kQuitFromMenu"
    play_in season "$second" --seed 2
    [[ $(screens_seen) == '"legalscr", "title", "matchsel", "loadgame", "sleastnd", "sfixture", "sflestnd", "matchsel"' ]]
    LC_ALL=C grep -aq '^TEAM\*\? .* v .* | My League$' <<<"$(shown seen.txt loadgame)"
    # The loaded league stands where it was saved, and its end shows every game played.
    [[ $(table 1) == "$after_first" ]]
    table_is_sound "$(table 1 sflestnd)" 3
}

# A file in the first slot that is no saved game is listed as damaged: the next save goes into the second slot, and
# saving over the first asks. Answered no, the file is left as it was.
damaged_save_slot() {
    mkdir -p season/user
    printf 'not a saved game' >season/user/game0000.sav
    local script
    script="$(league_first_round_saved)\nclick IC05\nuntil screen savegame\nwait 1\ntexts seen.txt\nclick 120 108\nwait 1"
    script+='\nclick IC05\nwait 2\ntexts seen.txt\nclick BTN2\nwait 1'
    play_in season "$script" >/dev/null
    grep -aq '^LIN2 Game saved.$' <<<"$(shown seen.txt savegame 1)"
    grep -aq '^TEAM\*\? damaged' <<<"$(shown seen.txt savegame 2)"
    LC_ALL=C grep -aq '^TEAM\*\? .* v .* | My League$' <<<"$(shown seen.txt savegame 2)"
    grep -aq 'Save over it?$' <<<"$(shown seen.txt savegame 3)"
    [[ $(cat season/user/game0000.sav) == 'not a saved game' ]]
    [[ -s season/user/game0001.sav ]]
}

# The winner that the result box of the visit numbered $1 to the fixture list names: "HOME v AWAY H - A".
winner_in_box() {
    shown seen.txt sfixture "$1" | grep -a '^LIN2 ' | sed 's/^LIN2 //' |
        awk '{n = split($0, w, " "); h = w[n - 2]; a = w[n]; sub(/ [0-9]+ - [0-9]+$/, ""); split($0, t, " v ")
              if (h != a) print (h + 0 > a + 0 ? t[1] : t[2])}'
}

# A knock-out cup of four clubs, each tie one match, played to its final; the winner has the trophy's ceremony that the
# end of a competition earns, and then the cup leads back to the main menu.
cup_to_its_winner() {
    local format='click AR02\nclick AR05\nclick AR05\nclick AR13\n'
    local script="$(competition_of_four CUP2 scpcreat "$format")until screen scpbrack\nwait 1\ntexts seen.txt\nclick IC03"
    script+="\nuntil screen scpknoc\nwait 1\nclick IC10\nuntil screen sfixture\nwait 1\n$kLetTheComputerPlay"
    script+="\nuntil screen scpknoc\nwait 1\nclick IC10\nuntil screen sfixture\nwait 1\ntexts seen.txt\n$kLetTheComputerPlay"
    script+='\nuntil screen scpfknoc\nwait 1\nclick IC03\nuntil screen sfload\nuntil screen scpfknoc\nwait 1\nclick IC03'
    play "$script\n$kQuitFromMenu"
    [[ $(screens_seen) == '"legalscr", "title", "matchsel", "seasmenu", "scpcreat", "steam", "scpbrack", "scpknoc", "sfixture", "scpknoc", "sfixture", "scpfknoc", "sfload", "scpfknoc", "matchsel"' ]]
    (($(shown seen.txt scpbrack | grep -c '^TXT[12]') == 4))
    # The winner of the semi-final that the computer played for us goes on to the final, and the final has a winner.
    local semi final
    semi=$(winner_in_box 1)
    final=$(shown seen.txt sfixture 2 | grep -a '^NEXT Final: ')
    [[ -n $semi && $final == *"$semi"* ]]
    [[ -n $(winner_in_box 3) ]]
}

# The results grid of the super league visit numbered $1, added up into a table: a line "name|P|W|D|L|F|A|Pts" for
# each club, in the order of names. Each club has two rows, its two home games against the club of each column; every
# cell but the club's own must hold a score.
grid_table() {
    shown seen.txt eresults "$1" | grep -a '^TEAM' | LC_ALL=C awk -F'|' '
        function trim(text) { gsub(/^ +| +$/, "", text); return text }
        { sub(/^TEAM\*? /, ""); lines[NR] = $0 }
        END {
            teams = NR / 2
            if (teams < 2 || NR % 2) exit 1
            for (i = 1; i <= NR; i++) {
                home = int((i - 1) / 2)
                fields = split(lines[i], cell, "|")
                if (i % 2) name[home] = trim(cell[1])
                for (away = 0; away < teams; away++) {
                    score = trim(cell[fields - teams + 1 + away])
                    if (away == home) { if (score != "-----") exit 1; continue }
                    if (score !~ /^[0-9]+-[0-9]+$/) exit 1
                    split(score, goals, "-"); h = goals[1] + 0; a = goals[2] + 0
                    p[home]++; p[away]++; f[home] += h; g[home] += a; f[away] += a; g[away] += h
                    if (h > a) { w[home]++; l[away]++ } else if (h < a) { w[away]++; l[home]++ } else { d[home]++; d[away]++ }
                }
            }
            for (t = 0; t < teams; t++) {
                printf "%s|%d|%d|%d|%d|%d|%d|%d\n", name[t], p[t], w[t], d[t], l[t], f[t], g[t], 3 * w[t] + d[t]
            }
        }'
}

# A super league whose group games the computer plays for the user's club, one by one. The pairs of a group meet four
# times, twice at either ground, and each group's results grid shows all 36 games of every club: the grid adds up to
# the group's final table.
super_league_results() {
    local script="$kToMenu\nclick ESBN\nuntil screen eteam\nwait 1\nclick BTN2\nclick IC03\nuntil screen egroup\nwait 1"
    script+='\nclick IC03\nuntil screen estand\nwait 1\nclick IC10\nuntil screen efixture\nwait 1'
    local _
    for _ in $(seq 36); do script+="\n$kLetTheComputerPlay"; done
    script+='\nuntil screen efinstnd\nwait 1\ntexts seen.txt\nclick AR04\nwait 1\ntexts seen.txt\nclick IC11'
    script+='\nuntil screen eresults\nwait 1\ntexts seen.txt\nclick AR03\nwait 1\ntexts seen.txt\nclick IC03'
    play "$script\nuntil screen efinstnd\nwait 1\nclick IC01\nwait 1\nclick BTN1\nuntil exit"
    [[ $(screens_seen) == '"legalscr", "title", "matchsel", "eteam", "egroup", "estand", "efixture", "efinstnd", "eresults", "efinstnd"' ]]
    local group grid
    for group in 1 2; do
        grid=$(grid_table $group)
        (($(wc -l <<<"$grid") == 10))
        [[ $(LC_ALL=C sort <<<"$grid") == $(table $group efinstnd | LC_ALL=C sort) ]]
    done
}

# A player of the quick start's home club renamed in the player editor, and another one sold to its opponents on the
# transfers screen; at half time of the next match the line-up screens show both.
edited_player_and_transfer() {
    local rename="$kToMenu\nclick PEBN\nuntil screen plyredit\nwait 2\ntexts seen.txt\nclick PLNM\nwait 1"
    local i
    for i in $(seq 12); do rename+='\nkey BackSpace'; done
    rename+='\ntype Quill\nkey Return\nwait 1\nclick IC05\nwait 2\nclick BTN1\nwait 2\nclick BTN1\nwait 1\nclick IC03'
    # Clicking a row of the left squad offers to move that player to the club on the right.
    local sell='until screen matchsel\nwait 1\nclick TMBN\nuntil screen tmmenu\nwait 1\nclick TRAN\nuntil screen tmtranfr'
    sell+='\nwait 2\ntexts seen.txt\nclick 60 188\nwait 2\nclick BTN1\nwait 2\nclick IC03\nuntil screen tmmenu\nwait 1\nclick IC03'
    local line_ups='until screen pmpausg\nwait 1\nclick TMAN\nuntil screen pmteam1\nwait 2\nclick STRT\nuntil screen pmsubs'
    line_ups+='\nwait 2\ntexts seen.txt\nclick IC02\nuntil screen pmteam1\nwait 2\nclick BTL4\nwait 1\nclick STRT\nuntil screen pmsubs\nwait 2\ntexts seen.txt'
    local match='until screen matchsel\nwait 1\nclick QKBN\nuntil screen fcontrol\nwait 1\nclick IC03\nuntil match'
    match+="\nuntil screen pmhalf\nwait 1\nclick 320 240\n$line_ups"
    play "$rename\n$sell\n$match"
    # The first player of the home club was the keeper M. Caldford, and the second the right back R. Farnby.
    grep -aq '^PLYR\* M\. Caldford$' <<<"$(shown seen.txt plyredit)"
    grep -aq '^LST1 R\.Farnby | RB |' <<<"$(shown seen.txt tmtranfr)"
    local home away
    home=$(shown seen.txt pmsubs 1)
    away=$(shown seen.txt pmsubs 2)
    grep -aq '^TMHM Kingsmere United$' <<<"$home"
    grep -aq '^LST1 1 | Quill | GK | Starter |' <<<"$home"
    [[ ! $home =~ Caldford|Farnby ]]
    grep -aq '^LST1 [0-9]* | R\.Farnby | RB |' <<<"$away"
}

# At half time the replay of the first half is saved under a name; a new run of the game lists it under that name and
# plays it back, in the pause's replay screen, for the same two clubs.
replay_saved_and_loaded() {
    local save='until screen pmpausg\nwait 2\nclick INST\nuntil screen pmreplay\nwait 2\nclick BUT2\nuntil screen pmsave\nwait 2'
    save+='\nclick 300 172\nwait 1\ntype Late goal\nkey Return\nwait 1\nclick BUT2\nwait 2\ntexts seen.txt\nclick BTN1\nwait 2'
    mkdir replays
    play_in replays "$(road none)until screen pmhalf\nwait 1\nclick 320 240\n$save\ntexts seen.txt"
    local played
    played=$(grep -oP '"matches": \[\{"home": [0-9]+, "away": [0-9]+' summary.json | grep -oP '[0-9]+' | tr '\n' ' ')
    grep -aq '^LIN2 The replay has been saved\.$' <<<"$(shown seen.txt pmsave 1)"
    grep -aq '^TAB1 1\. | Late goal$' <<<"$(shown seen.txt pmsave 2)"
    mv seen.txt first.txt

    play_in replays "$kToMenu\nclick HLBN\nuntil screen loadhigh\nwait 2\ntexts seen.txt\nclick 120 92\nwait 1\nclick IC06\nuntil screen pmreplay\nwait 2"
    [[ $(screens_seen) == '"legalscr", "title", "matchsel", "loadhigh", "fload", "pmreplay"' ]]
    grep -aq '^HIGH\*\? Late goal$' <<<"$(shown seen.txt loadhigh)"
    [[ $(grep -oP '"matches": \[\{"home": [0-9]+, "away": [0-9]+' summary.json | grep -oP '[0-9]+' | tr '\n' ' ') == "$played" ]]
}

# A replay file that cannot be read keeps its slot: naming that slot at half time and saving asks first. Answered no,
# the file is left as it was.
damaged_replay_slot() {
    mkdir -p replays/user
    printf 'not a replay' >replays/user/replay00.sav
    local save='until screen pmpausg\nwait 2\nclick INST\nuntil screen pmreplay\nwait 2\nclick BUT2\nuntil screen pmsave\nwait 2'
    save+='\ntexts seen.txt\nclick 300 172\nwait 1\ntype Late goal\nkey Return\nwait 1\nclick BUT2\nwait 2\ntexts seen.txt'
    play_in replays "$(road none)until screen pmhalf\nwait 1\nclick 320 240\n$save\nclick BTN2\nwait 2" >/dev/null
    grep -aq '^TAB1\*\? 1\. | damaged$' <<<"$(shown seen.txt pmsave 1)"
    grep -aq 'Save over it?$' <<<"$(shown seen.txt pmsave 2)"
    [[ $(cat replays/user/replay00.sav) == 'not a replay' ]]
}

# In a folder of saves that cannot be written, as the user would try them in one run: the league saved over its slot,
# the options, and a replay at half time. Each attempt says that it failed, with the file and the cause ($2), and the
# saved league is left as it was.
saving_fails() {
    mkdir season
    play_in season "$(league_first_round_saved)" >/dev/null
    "$1" season/user
    local before
    before=$(ls -l --time-style=+ season/user; md5sum season/user/*)
    rm -f seen.txt
    local league="$kToMenu\nclick IC06\nuntil screen loadgame\nwait 1\nclick 120 108\nwait 1\nclick IC06\nuntil screen sleastnd"
    league+='\nwait 1\nclick IC05\nuntil screen savegame\nwait 1\nclick 120 108\nwait 1\nclick IC05\nwait 2\nclick BTN1\nwait 2'
    league+='\ntexts seen.txt\nclick BTN1\nwait 1\nclick IC02\nuntil screen sleastnd\nwait 1\nclick IC04\nwait 1\nclick BTN1'
    local options='until screen matchsel\nwait 1\nclick OPBN\nuntil screen foption\nwait 2\nclick IC05\nwait 2\ntexts seen.txt'
    options+='\nclick BTN1\nwait 1\nclick IC02\nuntil screen matchsel\nwait 1\nclick QKBN\nuntil screen fcontrol\nwait 1\nclick IC03'
    local replay='until screen pmhalf\nwait 1\nclick 320 240\nuntil screen pmpausg\nwait 2\nclick INST\nuntil screen pmreplay'
    replay+='\nwait 2\nclick BUT2\nuntil screen pmsave\nwait 2\nclick 300 172\nwait 1\ntype Late goal\nkey Return\nwait 1'
    replay+='\nclick BUT2\nwait 2\ntexts seen.txt'
    play_in season "$league\n$options\n$replay"
    grep -aq '^LIN4 The game could not be saved\.' <<<"$(shown seen.txt savegame)"
    grep -aq "user.game0000\.sav: $2" <<<"$(shown seen.txt savegame | tr -d '\n' | sed 's/LIN[0-9] / /g')"
    grep -aq '^LIN[0-9] The save failed\. Nothing was written\.' <<<"$(shown seen.txt foption)"
    grep -aq "user.options\.sav: $2" <<<"$(shown seen.txt foption | tr -d '\n' | sed 's/LIN[0-9] / /g')"
    grep -aq '^LIN[0-9] The replay could not be saved\.' <<<"$(shown seen.txt pmsave)"
    grep -aq "user.replay00\.sav: $2" <<<"$(shown seen.txt pmsave | tr -d '\n' | sed 's/LIN[0-9] / /g')"
    [[ $(ls -l --time-style=+ season/user; md5sum season/user/*) == "$before" ]]
}

# The save folder is a read-only view of itself.
read_only() {
    mount --bind "$1" "$1"
    mount -o remount,bind,ro "$1"
}

# The save folder moves onto a small file system of its own, which is then filled to the last byte.
full() {
    mv "$1" "$1.kept"
    mkdir "$1"
    mount -t tmpfs -o size=512k tmpfs "$1"
    cp -a "$1.kept/." "$1/"
    cat /dev/zero >"$1/filler" 2>/dev/null || true
}

read_only_save_folder() {
    saving_fails read_only 'cannot be written'
}
full_save_folder() {
    saving_fails full 'the disk is full'
}

"$1"
