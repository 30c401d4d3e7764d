#!/usr/bin/env bash
# Installs what is missing, checks that every program the stages start is there, builds, and
# runs the whole test suite (window tests under their own Xvfb displays) and the check of the
# Debian package. Then, each in its own build directory (the presets of CMakePresets.json):
#   build-asan  the whole headless suite under AddressSanitizer and UndefinedBehaviorSanitizer,
#               and the libFuzzer targets, built with clang at -O1;
#   build-tsan  the test programs labelled "threads" (key queue, waits, pause and close, frame
#               hand-off, and the real window with its failure dialog under Xvfb), and only
#               those, under ThreadSanitizer, built at -O1;
#   build-web   the web page, typed into in headless Chromium (scripts/test-web.sh);
# and each libFuzzer target of build-asan for a short run from a copy of its corpus, two at a
# time.
# Every tree is built with warnings as errors. Every stage must be clean and run at least one
# test; the first failure ends the script with a non-zero exit code. The time of each stage is
# printed at the end, also after a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

stage_names=()
stage_seconds=()
stage_started=$SECONDS
stage() {
    if [[ ${#stage_names[@]} -gt 0 ]]; then stage_seconds+=($((SECONDS - stage_started))); fi
    stage_names+=("$1")
    stage_started=$SECONDS
    printf '\n== lapscheme: %s\n' "$1"
}

report_times() {
    local status=$?
    [[ ${#stage_names[@]} -gt 0 ]] || return
    stage_seconds+=($((SECONDS - stage_started)))
    printf '\n== lapscheme: stage times%s\n' "$([[ $status -eq 0 ]] || echo ' (ended by a failure)')"
    for i in "${!stage_names[@]}"; do
        printf '%5d s  %s\n' "${stage_seconds[$i]}" "${stage_names[$i]}"
    done
    printf '%5d s  in all\n' "$SECONDS"
}
trap report_times EXIT

# Runs ctest in a build tree; a selection that finds no test is an error, not a pass.
run_ctest() {
    local tree=$1
    shift
    ctest --test-dir "$tree" --output-on-failure --no-tests=error -j "$jobs" "$@"
}

stage "packages"
scripts/install-deps.sh
# Every outside program the stages below start, before anything is built.
scripts/check-tools.sh
# The npm packages of the page's tests: downloading them is installing packages too.
scripts/install-page-packages.sh

stage "build"
cmake --preset ci >/dev/null
cmake --build build -j "$jobs"

stage "the whole suite (build)"
run_ctest build
# A brief run proves the benchmarks work (it fails when the whole scheme did not draw);
# their figures are not judged here.
build/bench/lapscheme_bench --benchmark_min_time=0.01 >/dev/null

stage "the Debian package"
# Built with cpack, checked with lintian and dpkg-deb --contents.
scripts/check-deb.sh build

# Sanitizer reports end the process at the first finding, with its stack.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1:detect_leaks=1
# Only the libraries' own lasting caches are suppressed (scripts/lsan.supp), silently.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
# clang's sanitizer runtime names source lines through llvm's symbolizer.
export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-16)
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
# The suppressions name frames inside the uninstrumented X11, Mesa and FreeGLUT libraries only.
export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp"
# The AddressSanitizer tree holds the fuzz targets, so it is built with clang 16 (libFuzzer).
clang=$(command -v clang++-16 || command -v clang++)

stage "the sanitizer tree: headless suite and fuzz targets, built (build-asan)"
cmake --preset asan -DCMAKE_CXX_COMPILER="$clang" >/dev/null
cmake --build build-asan -j "$jobs"

stage "the headless suite under address and undefined-behaviour sanitizers (build-asan)"
run_ctest build-asan

stage "the threaded tests under ThreadSanitizer (build-tsan)"
# Mesa's software renderer draws on the calling thread instead of worker threads of its own,
# whose locking ThreadSanitizer cannot see inside the uninstrumented driver.
export LP_NUM_THREADS=0
cmake --preset tsan >/dev/null
# Only the programs labelled "threads": a labelled program left unbuilt fails the run below.
cmake --build build-tsan -j "$jobs" --target test_programs_threads
run_ctest build-tsan -L '^threads$'

stage "the web page in headless Chromium (build-web)"
scripts/test-web.sh

stage "short fuzz runs (build-asan)"
targets=(entry_fuzz number_text_fuzz raster_fuzz scheme_run_fuzz)
fuzz_seconds=${LAPSCHEME_FUZZ_SECONDS:-30}
fuzz_reports=$(mktemp -d)

# One fuzz run; its lines go to $fuzz_reports/<target>, its status is the run's.
fuzz() {
    local target=$1 work
    # The fuzzer adds what it finds to its corpus directory: a copy keeps the repository as it is.
    work=$(mktemp -d)
    cp -r "fuzz/corpus/$target" "$work/corpus"
    if (cd "$work" && "$root/build-asan/fuzz/$target" -max_total_time="$fuzz_seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/" corpus >"$work/log" 2>&1); then
        echo "$target: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$') runs, clean" \
            >"$fuzz_reports/$target"
        rm -rf "$work"
        return 0
    fi
    {
        echo "$target: FAILED"
        tail -n 60 "$work/log"
        for artifact in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
            [[ -e "$artifact" ]] || continue
            echo "input $(basename "$artifact"):"
            od -A d -t x1z -v "$artifact" | head -n 20
        done
    } >"$fuzz_reports/$target"
    rm -rf "$work"
    return 1
}

# Two runs at a time: each fuzzer is one process on one core.
passed=0
failed=0
for ((i = 0; i < ${#targets[@]}; i += 2)); do
    pair=("${targets[@]:i:2}")
    pids=()
    for target in "${pair[@]}"; do
        fuzz "$target" &
        pids+=($!)
    done
    for j in "${!pair[@]}"; do
        if wait "${pids[$j]}"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
        cat "$fuzz_reports/${pair[$j]}"
    done
done
rm -rf "$fuzz_reports"
echo "fuzz: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
