#!/usr/bin/env bash
# The whole set-up: installs what is missing, configures, builds, then runs.
#   ./motel.sh run [game options]   play the game (a window when there is a display, else headless)
#   ./motel.sh test                 build and run every test, then again under ASan and UBSan
set -euo pipefail
cd "$(dirname "$0")"

# Packages: deps/*.apt, one per line (each engine area lists its own).
mapfile -t PACKAGES < <(cat deps/*.apt | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs() { nproc 2>/dev/null || echo 4; }

build() {  # build DIR [cmake options]
    local dir=$1; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j"$(jobs)"
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
    run)
        # MOTEL_RUN_DRY=1 prints the command instead of setting up and running it (for tests).
        if [ -z "${MOTEL_RUN_DRY:-}" ]; then
            install_packages
            build build -DMOTEL_BENCH=OFF >/dev/null
        fi
        if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
            # No window can open, so the game runs headless whatever options were given;
            # screenshots (hidden, offscreen windows) and scripts need no display anyway.
            offscreen="" seconds=""
            for arg in "$@"; do
                case "$arg" in
                    --headless | --script | --screenshot | --help | -h) offscreen=yes ;;
                    --seconds) seconds=yes ;;
                esac
            done
            if [ -z "$offscreen" ]; then
                if [ -z "$seconds" ]; then
                    set -- "$@" --seconds 200
                    echo "No display: running headless for 200 s of game time (see README for options)."
                else
                    echo "No display: running headless (see README for options)."
                fi
                set -- --headless "$@"
            fi
        fi
        if [ -n "${MOTEL_RUN_DRY:-}" ]; then
            echo "./build/motel-sim $*"
            exit 0
        fi
        exec ./build/motel-sim "$@"
        ;;
    test)
        install_packages
        build build
        (cd build && ctest --output-on-failure --no-tests=error -j"$(jobs)")
        # The desktop input tests again on a virtual X server, where the mouse can be locked.
        xvfb-run -a env MOTEL_TEST_VIDEO=x11 build/motel_tests --gtest_filter='Desktop*' --gtest_brief=1
        build build-asan -DMOTEL_SANITIZE=ON -DMOTEL_BENCH=OFF
        # LeakSanitizer's tracer can crash on the GL driver's threads at exit, so the tests that
        # open a GL context run without leak checks; every other test checks for leaks.
        gl='Render|Screenshot|Desktop|SdlAudio'
        (cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure --no-tests=error -j"$(jobs)" -E "$gl")
        (cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure --no-tests=ignore -j"$(jobs)" -R "$gl")
        ;;
    *)
        echo "usage: $0 run [options] | test" >&2
        exit 2
        ;;
esac
