#!/usr/bin/env bash
# damaged_data.sh PLAYTEST FOLDER [missing|cut]: with each file under the game's data/FOLDER missing, then cut to half
# its length, in turn, the game plays to a match and back to the main menu, or ends at once with a message that names
# the file. It must never crash, hang or end in silence. A sound that it goes on without is named once on standard
# error. With "missing" or "cut" the files are only taken away, or only cut, so that the two halves of the walk can run
# side by side.
#
# A whole archive cut short leaves its first members sound and the rest out of reach, so each member of an archive is
# also cut to half inside an archive that is otherwise sound (with the cut files); the game then goes on or names both
# archive and member.
set -euo pipefail
shopt -s extglob
playtest=$1
part=$2
only=${3:-}
[[ -z $only || $only == missing || $only == cut ]] || { echo "no way of damage named $only"; exit 2; }
built=$(dirname "$(dirname "$(realpath "$playtest")")")
source "$(dirname "$(readlink -f "$0")")/../../../support/clean_exit.sh"
scratch_folder
tree=$folder
trap 'end_children; rm -rf "$tree"' EXIT
explain_failures

# A copy of the program beside a copy of its data, for the program finds its data beside itself.
mkdir "$tree/bin"
cp "$playtest" "$built"/bin/recorder.* "$tree/bin/"
cp -rL "$built/game" "$tree/game"  # a build may share its data with another through a link
rm -rf "$tree/game/data/.mkdata"
cd "$tree"

printf '%b\n' 'until screen title\nwait 1\nclick 320 240\nuntil screen matchsel\nwait 1\nclick QKBN' \
    'until screen fcontrol\nwait 1\nclick IC03\nuntil match\nwait 2\nkey Escape\nuntil screen matchsel\nwait 1' \
    'click IC01\nwait 1\nclick BTN1\nuntil exit' >script.txt

failures=0
tried=0
# try FILE HOW [MEMBER]: the game with FILE, or that member of it, damaged as HOW says.
try() {
    local file=$1 how=$2 member=${3:-} status=0
    tried=$((tried + 1))
    "${tied[@]}" timeout 300 "${tied[@]}" bin/playtest script.txt --dir "$(mktemp -d -p .)" >out.txt 2>err.txt ||
        status=$?
    local name=${file##*/} what=$file${member:+|$member}
    if ((status == 0)) && grep -q '"screens": \[.*"fload", "matchsel"\]' out.txt; then
        # A sound that the game does without is told of once, by name; a cut recording or track always is.
        local told
        told=$(grep -ci 'goes on without it' err.txt || true)
        if [[ $how == cut && $file == */audio/@(speech|musc)/* ]] && ((told == 0)); then
            echo "FAILED $how $what: the game went on without saying so"
            failures=$((failures + 1))
        elif ((told > 1)) || { ((told == 1)) && ! grep -qiF "$name" err.txt; }; then
            echo "FAILED $how $what: told $told times: $(tr '\n' ' ' <err.txt | cut -c1-160)"
            failures=$((failures + 1))
        fi
        return
    fi
    # The game names the file as it asks for it, in any case, and the member when one is at fault.
    if ((status == 1)) && grep -qiF "$name" err.txt && { [[ -z $member ]] || grep -qiF "|$member" err.txt; } &&
        ! grep -qi 'sanitizer\|runtime error' err.txt; then
        echo "$how $what: the game ends: $(tr '\n' ' ' <err.txt | cut -c1-160)"
        return
    fi
    echo "FAILED $how $what: exit $status"
    tail -n 5 err.txt out.txt
    failures=$((failures + 1))
}

# members ARCHIVE: for each member of an archive of the wide layout, the offset of its size field, the size and the
# name, a line each. Other files give nothing.
members() {
    local -a bytes
    mapfile -t bytes < <(od -An -v -tu1 -w1 -N 65536 "$1")
    local -i at=16 entry count directory_end
    ((${#bytes[@]} >= at && bytes[0] == 66 && bytes[1] == 73 && bytes[2] == 71 && bytes[3] == 70)) || return 0  # "BIGF"
    count=$((bytes[8] << 24 | bytes[9] << 16 | bytes[10] << 8 | bytes[11]))
    directory_end=$((bytes[12] << 24 | bytes[13] << 16 | bytes[14] << 8 | bytes[15]))
    ((directory_end <= ${#bytes[@]})) || directory_end=${#bytes[@]}
    local name octal character
    local -i end
    for ((entry = 0; entry < count && at + 8 < directory_end; ++entry)); do
        name=""
        for ((end = at + 8; end < directory_end && bytes[end] != 0; ++end)); do
            printf -v octal '%03o' "${bytes[end]}"
            printf -v character "\\$octal"
            name+=$character
        done
        echo "$((at + 4)) $((bytes[at + 4] << 24 | bytes[at + 5] << 16 | bytes[at + 6] << 8 | bytes[at + 7])) $name"
        at=$((end + 1))
    done
}

# set_number FILE AT VALUE: writes a 32-bit big-endian number in place.
set_number() {
    local shift escaped=""
    for shift in 24 16 8 0; do escaped+=$(printf '\\%03o' $((($3 >> shift) & 255))); done
    printf "$escaped" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

while IFS= read -r file; do
    mv "$file" "$file.kept"
    [[ $only == cut ]] || try "$file" missing
    if [[ $only == missing ]]; then
        mv "$file.kept" "$file"
        continue
    fi
    head -c "$(($(stat -c %s "$file.kept") / 2))" "$file.kept" >"$file"
    try "$file" cut
    mv "$file.kept" "$file"
    while read -r field size member; do
        cp "$file" "$file.kept"
        set_number "$file" "$field" $((size / 2))
        try "$file" "cut member" "$member"
        mv "$file.kept" "$file"
    done < <(members "$file")
done < <(find "game/data/$part" -type f | sort)

echo "$tried runs, $failures failed"
((tried > 0 && failures == 0))
