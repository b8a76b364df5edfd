# Shared by ./play and ./test: installs the missing packages and builds. Source it with $root set to the checkout.

install_missing_packages() {
    local wanted missing
    wanted=$(grep -Ev '^(#|$)' "$root/packages.txt" | sort -u)
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        # Here the packages have other names, so only a failed configuration shows that some are missing.
        cmake -S "$root" --preset release >/dev/null 2>&1 && return
        echo "VANT 31 needs your system's equivalents of these Debian packages:" $wanted >&2
        exit 1
    fi
    missing=$(comm -23 <(echo "$wanted") \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
    [ -n "$missing" ] || return 0

    local as_root=()
    echo "Installing missing packages:" $missing
    if [ "$(id -u)" != 0 ]; then
        echo "This goes through sudo, which may ask for your password."
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# build PRESET [TARGET...]
build() {
    local preset=$1 folder=$root/build/$1
    shift
    # CMake refuses a build folder that was configured where the checkout used to be.
    if ! grep -qsxF "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$folder/CMakeCache.txt" || [ ! -f "$folder/build.ninja" ]; then
        cmake -S "$root" --preset "$preset" --fresh --log-level=WARNING
    fi
    cmake --build "$folder" --target "${@:-all}"
}

# run_tests PRESET [CTEST OPTION...]
run_tests() {
    local preset=$1 status=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY ctest --test-dir "$root/build/$preset" --parallel "$(nproc)" \
        --output-on-failure --no-tests=error "$@" || status=$?
    # CTest names a skipped test without the reason, which the test prints on a line of its own.
    awk '/^[0-9]+\/[0-9]+ Test: /{test = $3} /^skipped: /{print test " " $0}' \
        "$root/build/$preset/Testing/Temporary/LastTest.log" 2>/dev/null || true
    return $status
}
