#!/usr/bin/env bash
# damaged_data.sh PLAYTEST FOLDER [cut]: with each file under the game's data/FOLDER missing, then cut to half its
# length, in turn, the game plays to a match and back to the main menu, or ends at once with a message that names the
# file. It must never crash, hang or end in silence. With "cut" the files are only cut, which is what the readers of
# the sanitizer build are tried with.
set -euo pipefail
playtest=$1
part=$2
only_cut=${3:-}
built=$(dirname "$(dirname "$(realpath "$playtest")")")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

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
# try FILE HOW: the game with FILE damaged as HOW says.
try() {
    local file=$1 how=$2 status=0
    tried=$((tried + 1))
    timeout 300 bin/playtest script.txt --dir "$(mktemp -d -p .)" >out.txt 2>err.txt || status=$?
    local name=${file##*/}
    if ((status == 0)) && grep -q '"screens": \[.*"fload", "matchsel"\]' out.txt; then
        return
    fi
    # The game names the file as it asks for it, in any case.
    if ((status == 1)) && grep -qiF "$name" err.txt && ! grep -qi 'sanitizer\|runtime error' err.txt; then
        echo "$how $file: the game ends: $(tr '\n' ' ' <err.txt | cut -c1-160)"
        return
    fi
    echo "FAILED $how $file: exit $status"
    tail -n 5 err.txt out.txt
    failures=$((failures + 1))
}

while IFS= read -r file; do
    mv "$file" "$file.kept"
    [[ -n $only_cut ]] || try "$file" missing
    head -c "$(($(stat -c %s "$file.kept") / 2))" "$file.kept" >"$file"
    try "$file" cut
    mv "$file.kept" "$file"
done < <(find "game/data/$part" -type f | sort)

echo "$tried runs, $failures failed"
((tried > 0 && failures == 0))
