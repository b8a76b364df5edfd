# Sourced by the test scripts, so that what a script starts goes when it ends, however it ends. CTest ends a script
# that overruns its time limit with SIGKILL, which no trap of the script's survives; so the kernel is asked to end the
# script's long-lived children with it, and a watcher that the kernel tells removes the scratch folder.

# Put before a command that runs in the background or may hang: the kernel ends it when its parent ends. So the
# command must be started by the script itself (or a subshell's exec), and timeout is tied on both sides:
#   "${tied[@]}" timeout 60 "${tied[@]}" program
readonly tied=(setpriv --pdeathsig KILL --)

# scratch_folder: sets $folder to a new temporary folder, which is removed when the script ends in any way, unless
# keep_folder was called.
scratch_folder() {
    started_in=$PWD
    folder=$(mktemp -d)
    setpriv --pdeathsig TERM -- bash -c 'trap "kill \$! 2>/dev/null; [[ -e \$0.kept ]] || rm -rf -- \"\$0\"; exit" TERM
        sleep infinity & wait' "$folder" </dev/null >/dev/null 2>&1 &
}

# keep_folder: keeps the scratch folder, to show a failure.
keep_folder() {
    touch "$folder.kept"
}

# keep_screen NAME: for the exit handler of a failed test. Keeps the screen of the test's X server (which writes it to
# $folder through Xvfb's -fbdir) where the test started, as NAME.xwd and, with ImageMagick, NAME.png, and says where.
keep_screen() {
    # Not "screen": the scripts that source this keep a read-only variable of that name.
    local framebuffer=$folder/Xvfb_screen0 kept=$started_in/$1
    [[ -s $framebuffer ]] || return 0
    cp "$framebuffer" "$kept.xwd" && echo "--- the screen at the end is kept in $kept.xwd"
    command -v convert >/dev/null && convert "xwd:$kept.xwd" "$kept.png" 2>/dev/null && echo "    and in $kept.png"
    return 0
}

# end_children: for the exit handler. Ends what the script started in the background, the folder's watcher among them,
# and waits for it.
end_children() {
    local pids
    pids=$(jobs -p)
    [[ -z $pids ]] || kill $pids 2>/dev/null
    wait 2>/dev/null
    return 0
}

# explain_failures: under set -e, a check that fails names its line and its command before the script ends.
explain_failures() {
    set -E
    trap 'echo "FAILED at ${BASH_SOURCE[0]##*/}:$LINENO: $BASH_COMMAND" >&2' ERR
}
