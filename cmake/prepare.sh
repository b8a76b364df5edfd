# Shared by ./play and ./test: installs the missing packages and builds. Source it with $root set to the checkout.

install_missing_packages() {
    local wanted missing
    wanted=$(grep -Ev '^(#|$)' "$root/packages.txt" | sort -u)
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        # Here the packages have other names, so only a failed configuration shows that some are missing.
        cmake -S "$root" --preset release >/dev/null 2>&1 && return
        hand_back_build_folder
        echo "VANT 31 needs your system's equivalents of these Debian packages:" $wanted >&2
        exit 1
    fi
    missing=$(comm -23 <(echo "$wanted") \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
    [ -n "$missing" ] || return 0
    missing=$(echo $missing)

    local as_root=()
    if [ "$(id -u)" != 0 ]; then
        # sudo asks for the password here, where the question can be seen, and not among apt's lines in the log.
        if ! command -v sudo >/dev/null || ! sudo -v 2>/dev/null; then
            echo "VANT 31 needs Debian packages that are not installed, and only root can install them." \
                "As root, run:" >&2
            echo "    apt-get update && apt-get install -y --no-install-recommends $missing" >&2
            echo "Then run $0 again." >&2
            exit 1
        fi
        as_root=(sudo)
    fi

    local log started=$SECONDS
    log=$(mktemp "${TMPDIR:-/tmp}/vant31-install.XXXXXX.log")
    echo "Installing $(wc -w <<<"$missing") Debian packages${as_root:+ through sudo}: $missing"
    if ! { "${as_root[@]}" apt-get update -q &&
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing; } \
        </dev/null >"$log" 2>&1; then
        tail -n 5 "$log" >&2
        echo "The install failed; apt's whole output is in $log" >&2
        exit 1
    fi
    rm -f "$log"
    echo "Installed them in $((SECONDS - started)) s."
}

# build PRESET [TARGET...]
build() {
    local preset=$1 folder=$root/build/$1
    shift
    local status=0
    # CMake refuses a build folder that was configured where the checkout used to be. A configuration that fails has
    # still written its folder, which must go back to its owner as a build's does.
    # A folder keeps the settings that it was first configured with, so where CI is set its value is given again: a
    # folder made before would otherwise let warnings through.
    local ci=()
    [ -z "${CI:-}" ] || ci=("-DVANT_WERROR=$CI")
    if ! grep -qsxF "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$folder/CMakeCache.txt" || [ ! -f "$folder/build.ninja" ]; then
        cmake -S "$root" --preset "$preset" --fresh --log-level=WARNING "${ci[@]}" || status=$?
    elif [ -n "${CI:-}" ] && ! grep -qsxF "VANT_WERROR:BOOL=$CI" "$folder/CMakeCache.txt"; then
        cmake -S "$root" --preset "$preset" --log-level=WARNING "${ci[@]}" || status=$?
    fi
    [ "$status" != 0 ] || cmake --build "$folder" --target "${@:-all}" || status=$?
    hand_back_build_folder
    return "$status"
}

# run_tests PRESET [CTEST OPTION...]
run_tests() {
    local preset=$1 status=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY ctest --test-dir "$root/build/$preset" --parallel "$(nproc)" \
        --output-on-failure --no-tests=error "$@" || status=$?
    # CTest names a skipped test without the reason, which a script prints on a line of its own, and GoogleTest on the
    # line after its "Skipped".
    awk '/^[0-9]+\/[0-9]+ Test: /{test = $3} /^skipped: /{print test " " $0}
         /: Skipped$/ && getline reason > 0 {print test " skipped: " reason}' \
        "$root/build/$preset/Testing/Temporary/LastTest.log" 2>/dev/null || true
    [ "$status" = 0 ] || summarise_failures "$root/build/$preset/Testing/Temporary/LastTest.log"
    hand_back_build_folder
    return "$status"
}

# After CTest's own list, each failed test again with the first lines of its output that tell why, so that the cause
# stands at the very end of a long log too.
summarise_failures() {
    awk '/^[0-9]+\/[0-9]+ Test: / {test = $3; said = 0; n = 0; last = ""}
         /^<end of output>$/ {reading = 0}
         reading && NF {last = substr($0, 1, 160)}
         reading && said < 3 && /Failure|FAILED|ERROR|[Ee]rror|Sanitizer|Expected|Which is|Value of|terminate|signal|Timeout/ {
             why[++n] = substr($0, 1, 160); said++
         }
         /^Output:$/ {reading = 1; getline}
         /^Test (Failed|Timeout)/ || /^Test .*(Exception|SEGFAULT|Killed|Child aborted)/ {
             print "FAILED " test ":"; if (n == 0 && last != "") why[++n] = last
             for (i = 1; i <= n; i++) print "    " why[i]
         }' "$1" 2>/dev/null | head -n 60 || true
}

# Run by root in a checkout that belongs to someone else (through sudo, say), the build stays that person's: what root
# made there would keep their own next build from writing to it.
hand_back_build_folder() {
    local owner
    owner=$(stat -c %u:%g "$root")
    if [ "$(id -u)" = 0 ] && [ "${owner%%:*}" != 0 ] && [ -d "$root/build" ]; then
        chown -R "$owner" "$root/build"
    fi
}
