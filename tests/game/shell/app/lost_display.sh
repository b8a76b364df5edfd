#!/usr/bin/env bash
# lost_display.sh GAME: the game shows its message about a missing file in a window of an X server of its own (Xvfb),
# and the server goes away while the message is up, as when a desktop session ends. The game must still end with the
# message's exit status, and neither it nor the copy of itself that shows the box may crash on the way out (the
# sanitizers' build reports such a crash on standard error). Exits 77 (skipped) only when Xvfb is not installed.
set -euo pipefail
game=$(readlink -f "$1")

if ! command -v Xvfb >/dev/null; then
    echo "skipped: Xvfb is not installed, so there is no display to open a window on"
    exit 77
fi

source "$(dirname "$(readlink -f "$0")")/../../../support/clean_exit.sh"
scratch_folder
xserver='' program=''
finish() {
    local status=$?
    set +e  # whatever has already gone, the rest must still be cleaned up and the cause shown
    if ((status != 0)); then
        echo "--- the game's standard error:"
        cat "$folder/errors.txt" 2>/dev/null
        keep_screen lost_display
    fi
    # The game and the copy of itself that shows the box, which may be stuck.
    [[ -n $program ]] && kill -KILL -- "-$program" 2>/dev/null
    end_children
    rm -rf "$folder"
}
trap finish EXIT
cd "$folder"

fail() {
    echo "FAILED: $*"
    exit 1
}

# A desktop's server never resets while its session lasts, but a bare Xvfb does when its last client leaves: the game
# lets go of its display before the box takes its own, and a box that connected during that reset failed at once.
"${tied[@]}" Xvfb -noreset -displayfd 3 -screen 0 1024x768x24 -fbdir "$folder" -nolisten tcp 3>display.txt >xvfb.txt 2>&1 &
xserver=$!
for _ in $(seq 100); do [[ -s display.txt ]] && break; sleep 0.1; done
[[ -s display.txt ]] || fail "Xvfb did not start: $(cat xvfb.txt)"
export DISPLAY=:$(cat display.txt)
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
readonly screen=$folder/Xvfb_screen0
cksum <"$screen" >empty_screen.txt

# The game's folder with its program and modules, and a data folder that holds nothing.
mkdir -p game/data
for part in "$(dirname "$game")"/*; do
    [[ $(basename "$part") == data ]] || ln -s "$part" game/
done
printf 'Language = english\nCD Drive = game/\n' >vant31.ini
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
SDL_AUDIODRIVER=dummy setsid "${tied[@]}" game/vant31 -NO3DX >printed.txt 2>errors.txt &
program=$!

# The message is written to standard error just before the box opens; the box is up once the screen shows it.
for _ in $(seq 300); do
    grep -q 'kddb.dbi' errors.txt && [[ $(cksum <"$screen") != $(cat empty_screen.txt) ]] && break
    kill -0 "$program" 2>/dev/null || fail "the game ended before its message box showed"
    sleep 0.1
done
grep -q 'kddb.dbi' errors.txt || fail "no message named the missing database"
sleep 1

kill "$xserver"
wait "$xserver" 2>/dev/null || true
xserver=''
timeout 20 tail --pid="$program" -f /dev/null || fail "the game was still running 20 seconds after its display went"
status=0
wait "$program" || status=$?
program=''
((status == 1)) || fail "the game exited with status $status, not 1"
! grep -q 'Sanitizer\|runtime error' errors.txt || fail "a crash on the way out"
echo "the game ended with status 1 after its display went away under the message"
