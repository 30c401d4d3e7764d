#!/usr/bin/env bash
# Installs what is missing, checks that every program and file the stages need is there,
# builds, and runs the whole test suite (window tests under their own Xvfb displays) and the
# check of the Debian package. Then, each in its own build directory (the presets of
# CMakePresets.json):
#   build-asan  the whole headless suite under AddressSanitizer and UndefinedBehaviorSanitizer,
#               and the libFuzzer targets, built with clang at -O1;
#   build-web   the web page, typed into in headless Chromium (tests/web);
#   build-tsan  the test programs labelled "threads" (key queue, waits, pause and close, frame
#               hand-off, and the real window with its failure dialog under Xvfb), and only
#               those, under ThreadSanitizer, built at -O1;
# and each libFuzzer target of build-asan for a short run from a copy of its corpus, two at a
# time.
# Those three trees are built in the background (scripts/build-tree.sh), one after another, at
# the idle scheduling class, while the tests of the trees before them run: the tests spend most
# of their time in the program's own pauses, and a build at that class only gets the CPU time
# they leave, so it does not slow the tests' timing down. Each stage of tests waits for its
# tree's build to end and shows the build's output when it failed.
# Every tree is built with warnings as errors. Every stage must be clean and run at least one
# test; the first failure ends the script with a non-zero exit code. The time of each stage is
# printed at the end, also after a failure, with the builds that ran beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
# The output of the builds and the fuzz runs in the background.
logs=$(mktemp -d)

stage_names=()
stage_seconds=()
stage_started=$SECONDS
stage() {
    if [[ ${#stage_names[@]} -gt 0 ]]; then stage_seconds+=($((SECONDS - stage_started))); fi
    stage_names+=("$1")
    stage_started=$SECONDS
    printf '\n== lapscheme: %s\n' "$1"
}

# The trees built beside the tests, in the order the stages need them, and the process of each
# one's build, which leads a process group of its own.
background_trees=(asan web tsan)
declare -A build_of=()
fuzzer=

# Ends the trees still building and the fuzz runs in the background, at any exit.
stop_background_work() {
    local group
    for group in "${build_of[@]}" $fuzzer; do
        if kill -0 "$group" 2>/dev/null; then
            kill -- "-$group" 2>/dev/null || true
            wait "$group" 2>/dev/null || true
        fi
    done
    rm -rf "$logs"
}

report_times() {
    local status=$?
    if [[ ${#stage_names[@]} -gt 0 ]]; then
        stage_seconds+=($((SECONDS - stage_started)))
        printf '\n== lapscheme: stage times%s\n' "$([[ $status -eq 0 ]] || echo ' (ended by a failure)')"
        for i in "${!stage_names[@]}"; do
            printf '%5d s  %s\n' "${stage_seconds[$i]}" "${stage_names[$i]}"
        done
        printf '%5d s  in all\n' "$SECONDS"
    fi
    if [[ ${#build_of[@]} -gt 0 ]]; then
        printf 'built beside the tests:\n'
        # A finished build's last line gives its time.
        for tree in "${background_trees[@]}"; do
            if [[ $(tail -n 1 "$logs/$tree.log" 2>/dev/null) =~ ^build-$tree\ (built\ in|failed\ after)\ ([0-9]+)\ s$ ]]; then
                printf '%5d s  build-%s%s\n' "${BASH_REMATCH[2]}" "$tree" \
                    "$([[ ${BASH_REMATCH[1]} == built* ]] || echo ' (failed)')"
            fi
        done
    fi
    stop_background_work
}
trap report_times EXIT

# Runs ctest in a build tree with so many tests at a time; a selection that finds no test is
# an error, not a pass.
run_ctest() {
    local tree=$1 at_once=$2
    shift 2
    ctest --test-dir "$tree" --output-on-failure --no-tests=error -j "$at_once" "$@"
}

stage "packages"
scripts/install-deps.sh
# Every outside program and file the stages below need, before anything is built.
scripts/check-tools.sh
# The npm packages of the page's tests: downloading them is installing packages too.
scripts/install-page-packages.sh

stage "build"
cmake --preset ci >/dev/null
cmake --build build -j "$jobs"

# Sanitizer reports end the process at the first finding, with its stack.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1:detect_leaks=1
# Only the libraries' own lasting caches are suppressed (scripts/lsan.supp), silently.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
# clang's sanitizer runtime names source lines through llvm's symbolizer.
ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-16)
export ASAN_SYMBOLIZER_PATH
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
# The suppressions name frames inside the uninstrumented X11, Mesa and FreeGLUT libraries only.
export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp"

# Each tree's build starts once the one before it has ended. setsid gives each a process group
# of its own, so that a failure or an interrupt here ends it with all it started.
after=()
for tree in "${background_trees[@]}"; do
    setsid chrt --idle 0 scripts/build-tree.sh "${after[@]}" "$tree" >"$logs/$tree.log" 2>&1 &
    build_of[$tree]=$!
    after=(--after "$!")
done

# Waits until the tree's build has ended; a failed build shows its output and ends the script.
await_tree() {
    local tree=$1 status=0
    wait "${build_of[$tree]}" || status=$?
    if [[ $status -ne 0 ]]; then
        tail -n 150 "$logs/$tree.log"
        echo "lapscheme: build-$tree failed to build (its output above)" >&2
        return 1
    fi
    tail -n 3 "$logs/$tree.log"
}

stage "the whole suite (build)"
# Two tests a core: most of its time goes to the real-window tests, which wait for the
# program's pauses. A real-window test that misses one of its deadlines while the trees build
# beside it runs once more: one that fails twice fails the stage, and every retry is listed
# in the output ("Test Failed" before its pass).
run_ctest build "$((2 * jobs))" --repeat until-pass:2
# A brief run proves the benchmarks work (it fails when the whole scheme did not draw);
# their figures are not judged here.
build/bench/lapscheme_bench --benchmark_min_time=0.01 >/dev/null

stage "the Debian package"
# Built with cpack, checked with lintian and dpkg-deb --contents.
scripts/check-deb.sh build

stage "the headless suite under address and undefined-behaviour sanitizers (build-asan)"
await_tree asan
run_ctest build-asan "$jobs"

stage "the web page in headless Chromium (build-web)"
await_tree web
# The packages, build/ with the render tool and the page are there: only the tests run.
LAPSCHEME_PAGE_BUILT=1 scripts/test-web.sh

stage "the threaded tests under ThreadSanitizer (build-tsan)"
await_tree tsan
# The fuzz runs go on beside these tests, at the idle scheduling class too: the tests leave
# most of the CPU time, since they wait for the window's pauses.
setsid chrt --idle 0 scripts/fuzz-runs.sh >"$logs/fuzz.log" 2>&1 &
fuzzer=$!
# Mesa's software renderer draws on the calling thread instead of worker threads of its own,
# whose locking ThreadSanitizer cannot see inside the uninstrumented driver.
LP_NUM_THREADS=0 run_ctest build-tsan "$jobs" -L '^threads$'

stage "short fuzz runs (build-asan)"
fuzz_status=0
wait "$fuzzer" || fuzz_status=$?
fuzzer=
cat "$logs/fuzz.log"
[[ $fuzz_status -eq 0 ]]
