#!/usr/bin/env bash
# The whole set-up: installs what is missing, configures, builds, then runs.
#   ./motel.sh run [game options]   play the game (a window when there is a display, else headless)
#   ./motel.sh test                 build and run every test, then again under ASan and UBSan
#   ./motel.sh fuzz [SECONDS]       build the libFuzzer harnesses (fuzz/) with clang, run each SECONDS
#   ./motel.sh format               rewrite the C++ files in the style of .clang-format
set -euo pipefail
cd "$(dirname "$0")"

# Packages: deps/*.apt, one per line (each engine area lists its own).
mapfile -t PACKAGES < <(cat deps/*.apt | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)

install_packages() {  # install_packages [PACKAGE...]: those given, else deps/*.apt
    local missing=() wanted=("${PACKAGES[@]}")
    [ $# -gt 0 ] && wanted=("$@")
    for p in "${wanted[@]}"; do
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
    fuzz)
        # Each harness runs SECONDS (default 60) on a working copy of its seed corpus and
        # regression inputs under build-fuzz/; MOTEL_FUZZ_JOBS harnesses at once (default half
        # the cores). Crashes are written to build-fuzz/crashes/, one log per harness to
        # build-fuzz/logs/. Exits non-zero when any harness found a fault.
        seconds=${1:-60}
        install_packages
        mapfile -t FUZZ_PACKAGES < <(sed 's/#.*//' fuzz/deps.apt | tr -s ' \t' '\n' | sed '/^$/d')
        install_packages "${FUZZ_PACKAGES[@]}"
        cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOTEL_FUZZ=ON -DMOTEL_BENCH=OFF \
            -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
        cmake --build build-fuzz --target fuzzers -j"$(jobs)"
        mkdir -p build-fuzz/logs build-fuzz/crashes
        parallel=${MOTEL_FUZZ_JOBS:-$(( $(jobs) / 2 > 0 ? $(jobs) / 2 : 1 ))}
        export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
        names=() running=0
        for src in fuzz/targets/*Fuzz.cpp; do names+=("$(basename "$src" Fuzz.cpp)"); done
        for name in "${names[@]}"; do
            work=build-fuzz/corpus/$name
            mkdir -p "$work"
            cp -n fuzz/corpus/"$name"/* fuzz/regressions/"$name"/* "$work"/ 2>/dev/null || true
            if [ "$running" -ge "$parallel" ]; then
                wait -n || true
                running=$((running - 1))
            fi
            running=$((running + 1))
            echo "fuzzing $name for $seconds s"
            ./build-fuzz/"$name"Fuzz -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
                -print_final_stats=1 -artifact_prefix=build-fuzz/crashes/"$name"- "$work" \
                >build-fuzz/logs/"$name".log 2>&1 &
        done
        wait || true
        failed=0
        printf '%-14s %12s %8s %8s  %s\n' harness executions cov ft result
        for name in "${names[@]}"; do
            log=build-fuzz/logs/$name.log
            execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
            cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo 0)
            ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo 0)
            result=ok
            if ! grep -q 'Done [0-9]* runs' "$log"; then result="FAULT (see $log)"; failed=1; fi
            printf '%-14s %12s %8s %8s  %s\n' "$name" "${execs:-0}" "${cov:-0}" "${ft:-0}" "$result"
        done
        exit $failed
        ;;
    format)
        install_packages clang-format
        exec tools/format.sh
        ;;
    *)
        echo "usage: $0 run [options] | test | fuzz [SECONDS] | format" >&2
        exit 2
        ;;
esac
