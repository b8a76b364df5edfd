#!/usr/bin/env bash
# real_window.sh CASE GAME CLOSER RENDERER: runs the real program in a window of an X server of its own (Xvfb), worked
# with the mouse and keys through xdotool as a player works it, on the renderer named: software, d3d or powervr.
#   short  From the title through the quick start to play; move, pass and shoot, resize the window and close it.
#   match  A whole computer match in real time: prints how long each half took and how often the sound ran dry.
# Sound goes to a file through SDL's disk driver, which takes it at the sound card's pace. SHOTS=folder keeps a PNG of
# each stage there. Exits 77 (skipped) only when Xvfb is not installed.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
case=$1
game=$(readlink -f "$2")
closer=$(readlink -f "$3")
renderer=$4

if ! command -v Xvfb >/dev/null; then
    echo "skipped: Xvfb is not installed, so there is no display to open a window on"
    exit 77
fi
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }

source "$here/../../../support/clean_exit.sh"
scratch_folder
finish() {
    local status=$?
    set +e  # whatever has already gone, the rest must still be cleaned up and the cause shown
    if ((status != 0)); then
        echo "--- the game's standard error:"
        grep -v 'disk i/o audio\|Writing to file' "$folder/errors.txt" 2>/dev/null
        keep_screen "real_window-$case-$renderer"
    fi
    end_children
    rm -rf "$folder"
}
trap finish EXIT
cd "$folder"

fail() {
    echo "FAILED: $*"
    exit 1
}

# The server writes its screen into a file as it draws, an XWD image of 24-bit pixels.
readonly kScreen=1024x768
# Without -noreset the server would reset whenever the game held no connection to it, which a desktop never does.
"${tied[@]}" Xvfb -noreset -displayfd 3 -screen 0 ${kScreen}x24 -fbdir "$folder" -nolisten tcp 3>display.txt >xvfb.txt 2>&1 &
for _ in $(seq 100); do [[ -s display.txt ]] && break; sleep 0.1; done
[[ -s display.txt ]] || fail "Xvfb did not start: $(cat xvfb.txt)"
export DISPLAY=:$(cat display.txt)
readonly screen=$folder/Xvfb_screen0
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

# The game's own start folder, as ./play makes it, with the renderer in its settings or on its command line.
ln -s "$(dirname "$game")" game
cp "$here/../../../../game/shell/app/vant31.ini" vant31.ini 2>/dev/null ||
    fail "no settings file beside the tests"
options=()
case $renderer in
    software) options=(-NO3DX) ;;
    d3d) ;;
    powervr) sed -i 's/^Glaven Driver = .*/Glaven Driver = orbit/; s/^Group = .*/Group = nec/' vant31.ini ;;
    *) fail "no renderer $renderer" ;;
esac
# In the sanitizers' build, the system's X11, D-Bus and OpenGL libraries leave blocks behind at exit that cannot be
# traced to a caller; the game's own leaks are the concern of the tests that link it.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
# Every window that the server shows, from before the game starts.
"${tied[@]}" "$closer" --maps >maps.txt 2>&1 &
for _ in $(seq 100); do [[ -s maps.txt ]] && break; sleep 0.1; done
[[ $(head -n 1 maps.txt) == ready ]] || fail "the watch on the windows did not start: $(cat maps.txt)"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$folder/sound.raw "${tied[@]}" game/vant31 "${options[@]}" >printed.txt \
    2>errors.txt &
program=$!

# shot NAME: keeps the screen as it is now.
shot() {
    cp "$screen" "$1.xwd"
    [[ -n ${SHOTS:-} ]] && command -v convert >/dev/null &&
        convert "xwd:$1.xwd" -crop "$(xdotool getwindowgeometry --shell "$window" |
            awk -F= '/WIDTH/{w=$2} /HEIGHT/{h=$2} /^X/{x=$2} /^Y/{y=$2} END{print w "x" h "+" x "+" y}')" \
            +repage "$SHOTS/$renderer-$1.png"
    return 0
}

# pictures SECONDS: the checksums of what the screen shows, ten a second.
pictures() {
    local _
    for _ in $(seq $(($1 * 10))); do
        cksum <"$screen"
        sleep 0.1
    done
}

# A picture that stays the same this long is a menu or a still screen; live play always moves.
still() {
    (($(pictures "${1:-2}" | sort -u | wc -l) == 1))
}

# The title blinks its invitation: it goes back to a picture that it showed before, which neither a still screen nor
# a fade does.
blinking() {
    local seen
    seen=$(pictures 3)
    (($(uniq <<<"$seen" | wc -l) > $(sort -u <<<"$seen" | wc -l)))
}

# until_still SECONDS: waits for a still picture.
until_still() {
    local end=$((SECONDS + $1))
    until still; do ((SECONDS < end)) || return 1; done
}

# until_changed NAME SECONDS: waits until the picture differs from the shot NAME.
until_changed() {
    local end=$((SECONDS + $2))
    until ! cmp -s "$screen" "$1.xwd"; do
        ((SECONDS < end)) || return 1
        sleep 0.2
    done
}

# A pointer that arrives and clicks at once is a jump no hand makes; the game sees it move first.
click() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.4
    xdotool click 1
}

# press KEY [SECONDS]: a key held as long as a finger holds it.
press() {
    xdotool keydown "$1"
    sleep "${2:-0.3}"
    xdotool keyup "$1"
}

# pixel X Y: the colour at that point of the screen, as "blue green red".
pixel() {
    local width
    width=$(od -An -tu1 -j 48 -N4 "$screen" | awk '{print ($1 * 256 + $2) * 65536 + $3 * 256 + $4}')
    local header colours
    header=$(od -An -tu1 -j 0 -N4 "$screen" | awk '{print ($1 * 256 + $2) * 65536 + $3 * 256 + $4}')
    colours=$(od -An -tu1 -j 76 -N4 "$screen" | awk '{print ($1 * 256 + $2) * 65536 + $3 * 256 + $4}')
    od -An -tu1 -j $((header + colours * 12 + $2 * width + $1 * 4)) -N3 "$screen" | xargs
}

alive() {
    kill -0 "$program" 2>/dev/null || fail "the game ended by itself (status $(wait "$program"; echo $?))"
}

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^VANT 31$' | head -n 1) || true
[[ -n $window ]] || { alive; fail "the window never showed"; }
# The game shows one window and keeps it: none that shows and goes again as it starts.
for _ in $(seq 50); do grep -qx "$window" maps.txt && break; sleep 0.1; done
shown=$(tail -n +2 maps.txt | sort -u | xargs)
[[ $shown == "$window" ]] || fail "the game showed the windows $shown before it kept $window"
geometry=$(xdotool getwindowgeometry "$window" | grep -o '[0-9]*x[0-9]*$')
[[ $geometry == 640x480 ]] || fail "the window is $geometry, not 640 x 480"

# The legal screen gives way to the blinking title, and a click there opens the main menu, which stands still; so does
# any key, the space bar too, as the title's prompt says (to_main_menu space).
to_main_menu() {
    local end=$((SECONDS + 60))
    until blinking; do
        alive
        ((SECONDS < end)) || fail "the title never showed"
    done
    if [[ -n ${1:-} ]]; then
        press "$1" 0.1
        until_still 20 || fail "$1 on the title did not open a still main menu"
    else
        click 320 240
        until_still 20 || fail "a click on the title did not open a still main menu"
    fi
}

# From the main menu through the quick start to the controller screen, where the keyboard is pushed to the home side,
# and the kick-off.
to_kick_off() {
    shot menu
    # The pointer rests on Target Score, then jumps to Quick start and clicks at once, as a quick hand does: the click
    # is meant for Quick start. Were it taken by Target Score, no match would follow.
    xdotool mousemove --window "$window" 176 256
    sleep 0.5
    xdotool mousemove --window "$window" 176 176 click 1
    until_changed menu 10 || fail "a click on Quick start changed nothing"
    until_still 30 || fail "the controller screen never stood still"
    shot controllers
    # A quick tap, shorter than the time between two readings of the keyboard, counts as a held key does.
    press Left 0.015
    until_changed controllers 5 ||
        fail "Left did not push the keyboard to the home side: keys are ignored, or the click missed Quick start"
    sleep 0.5
    shot home_side
    click 563 447
    until_changed home_side 10 || fail "a click on Kick off changed nothing"
}

# A 3D module that cannot start leaves the game drawing in software, which would pass for it.
draws_through_its_renderer() {
    local modules
    modules=$(grep -o '[^/]*\(glyda\|orbita\|swrast_dri\|gallium\)[^/ ]*\.so' "/proc/$program/maps" | sort -u | xargs)
    case $renderer in
        software) [[ ! $modules =~ glyda|orbita ]] || fail "the software path loaded a 3D module: $modules" ;;
        d3d) [[ $modules =~ glyda && $modules =~ swrast|gallium ]] || fail "glyda is not drawing: $modules" ;;
        powervr) [[ $modules =~ orbita && $modules =~ swrast|gallium ]] || fail "orbita is not drawing: $modules" ;;
    esac
}

# in_play SECONDS: live play moves on; only a goal's replay, which is a still picture, holds it for a while.
in_play() {
    local end=$((SECONDS + $1))
    while ((SECONDS < end)); do
        alive
        cp "$screen" moving.xwd
        until_changed moving 15 || fail "the match stood still for 15 seconds"
        sleep 0.5
    done
}

closes_cleanly() {
    "$closer" "$window" || fail "the window could not be asked to close"
    local status=0
    timeout 20 tail --pid="$program" -f /dev/null ||
        fail "the game was still running 20 seconds after its window closed"
    wait "$program" || status=$?
    program=''
    ((status == 0)) || fail "the game exited with status $status after its window closed"
    [[ -s sound.raw ]] && [[ -n $(tr -d '\0' <sound.raw | head -c 1) ]] || fail "no sound was heard"
}

# The picture fills the larger window: the part of it below and right of the old 640 x 480 shows the match, not the
# black that a picture left at its old size would leave there for good. The match itself goes black all over for a
# moment, while the players are put in their places for a restart and around a replay, and for longer on a busy machine,
# so the corner is looked at until it shows something.
readonly kCornerPoints=(900,660 680,520 800,600 660,700)
corner_shows_the_match() {
    local end=$((SECONDS + 30)) point colour seen=() looked_again=0
    while :; do
        seen=()
        for point in "${kCornerPoints[@]}"; do
            read -r -a colour <<<"$(pixel "${point%,*}" "${point#*,}")"
            ((colour[0] + colour[1] + colour[2] > 48)) && return 0
            seen+=("${colour[*]}")
        done
        ((SECONDS < end)) || fail "the resized window is black in its corner ($(IFS=';'; echo "${seen[*]}"))"
        ((looked_again)) || echo "the corner of the resized window was black for a moment; looking again"
        looked_again=1
        sleep 0.2
    done
}

short() {
    to_main_menu space
    to_kick_off
    sleep 20  # the teams come out and line up
    in_play 2
    shot kick_off
    draws_through_its_renderer
    press s                    # the kick-off
    press Up 1.5               # a run up the pitch
    press s                    # a pass
    press Up 1
    press d 0.3                # a shot
    in_play 3
    shot played
    xdotool windowmove "$window" 0 0 windowsize "$window" 960 720
    sleep 1.5
    [[ $(xdotool getwindowgeometry "$window" | grep -o '[0-9]*x[0-9]*$') == 960x720 ]] ||
        fail "the window did not take its new size"
    in_play 2
    shot resized
    corner_shows_the_match
    closes_cleanly
}

# What the sound card has taken so far, in seconds: SDL's disk driver writes 22,050 stereo 16-bit frames a second.
readonly kSoundBytesPerSecond=$((22050 * 4))
heard() {
    awk -v bytes="$(stat -c %s sound.raw)" -v rate=$kSoundBytesPerSecond 'BEGIN {printf "%.1f", bytes / rate}'
}

# mark NAME: notes the wall clock and the sound heard at a moment of the match.
mark() {
    echo "$1 $(date +%s.%N) $(heard)" >>marks.txt
}

# next_menu NAME SECONDS: waits for a menu of the match, which stands still, where live play always moves (a replay
# is a still too, but clicking it does not make the next still screen). Meanwhile a shot every 15 seconds shows the
# match clock.
next_menu() {
    local end=$((SECONDS + $2)) next_shot=$((SECONDS + 15))
    until still 3; do
        alive
        ((SECONDS < end)) || fail "no $1 after $2 seconds"
        if ((SECONDS >= next_shot)); then
            shot "play_$(printf %03d $((SECONDS - started)))"
            next_shot=$((SECONDS + 15))
        fi
    done
    mark "$1"
    shot "$1"
}

# Runs where both channels are exactly 0 for 64 frames or more, between two moments of the sound: SDL fills the card's
# buffer with silence where the game gave it nothing, and the game's own mix under the crowd is never exact silence.
silences() {
    local from=$1 to=$2
    local first=$((${from%.*} * kSoundBytesPerSecond)) length=$(((${to%.*} - ${from%.*}) * kSoundBytesPerSecond))
    od -An -v -td2 -w4 -j "$first" -N "$length" sound.raw |
        awk -v start="${from%.*}" '
            $1 == 0 && $2 == 0 { if (!run) first = NR; run++; next }
            {
                if (run >= 64) {
                    count++
                    frames += run
                    printf "  %.2f s: %d frames of silence\n", start + first / 22050, run
                }
                run = 0
            }
            END { printf "%d times, %d frames\n", count, frames }'
}

# from_to FROM TO: the silences between two marks.
from_to() {
    local from to
    from=$(awk -v name="$1" '$1 == name {print $3}' marks.txt)
    to=$(awk -v name="$2" '$1 == name {print $3}' marks.txt)
    silences "$from" "$to"
}

match() {
    to_main_menu
    click 176 176
    until_changed menu 10 || fail "a click on Quick start changed nothing"
    until_still 30 || fail "the controller screen never stood still"
    shot controllers
    click 563 447
    started=$SECONDS
    mark kick_off_clicked
    until_changed controllers 10 || fail "a click on Kick off changed nothing"
    next_menu half_time 400
    click 320 240
    next_menu pause_menu 30
    click 224 160
    mark second_half
    next_menu full_time 400
    # A level match asks how to settle it: as a draw. On the full-time screen itself any click goes on.
    click 320 312
    local screen_before after _
    for _ in $(seq 4); do
        next_menu after_the_match 30
        screen_before=$(cksum <"$screen")
        click 320 176  # Continue, after the statistics; nothing on the main menu
        sleep 2
        after=$(cksum <"$screen")
        [[ $after != "$screen_before" ]] || break
    done
    [[ $after == "$screen_before" ]] || fail "the match never went back to the main menu"
    mark main_menu
    shot main_menu
    closes_cleanly
    [[ -n ${SHOTS:-} ]] && cp sound.raw "$SHOTS/$renderer-sound.raw"
    local start
    start=$(awk '$1 == "kick_off_clicked" {print $2}' marks.txt)
    awk -v start="$start" '{printf "%-18s at %6.1f s, sound heard %s s\n", $1, $2 - start, $3}' marks.txt
    echo "Silences from the click on Kick off (the match loads first) to half time:"
    from_to kick_off_clicked half_time
    echo "In the second half:"
    from_to second_half full_time
    echo "In all $(heard) s of sound, from the start to the end:"
    silences 0 "$(heard)"
}

"$case"
