#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (window tests under
# their own Xvfb displays) and the check of the Debian package. Then, each in its own build
# directory:
#   build-asan  the whole headless suite under AddressSanitizer and UndefinedBehaviorSanitizer;
#   build-tsan  the threaded tests (key queue, waits, pause and close, frame hand-off, and the
#               window host with its failure dialog under Xvfb) under ThreadSanitizer;
#   build-fuzz  each libFuzzer target for a short run from a copy of its corpus;
#   build-web   the web page, typed into in headless Chromium (scripts/test-web.sh).
# Every stage must be clean; the first failure ends the script with a non-zero exit code.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
# A brief run proves the benchmarks work (it fails when the whole scheme did not draw);
# their figures are not judged here.
build/bench/lapscheme_bench --benchmark_min_time=0.01 >/dev/null
# The Debian package: built with cpack, checked with lintian and dpkg-deb --contents.
scripts/check-deb.sh build

jobs=$(nproc)
stage() { printf '\n== lapscheme: %s\n' "$*"; }

# Sanitizer reports end the process at the first finding, with its stack.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
# The suppressions name frames inside the uninstrumented X11, Mesa and FreeGLUT libraries only.
export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp"

stage "the headless suite under address and undefined-behaviour sanitizers (build-asan)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAPSCHEME_SANITIZE=address,undefined \
    -DLAPSCHEME_WINDOW=OFF -DLAPSCHEME_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

stage "the threaded tests under ThreadSanitizer (build-tsan)"
# Mesa's software renderer draws on the calling thread instead of worker threads of its own,
# whose locking ThreadSanitizer cannot see inside the uninstrumented driver.
export LP_NUM_THREADS=0
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAPSCHEME_SANITIZE=thread \
    -DLAPSCHEME_WINDOW=ON -DLAPSCHEME_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target screen_tests scheme_tests window_unit_tests window_tests
# Threading.*: screen services with a window thread; FrameThreads.*: the frame hand-off and
# the frame thread's rest; OddEntryClose.*: a close request that ends an endless run;
# RealWindow, ManagedWindow (under openbox), NoDisplay, FailureDialog, KeyCodes: the real
# program and its failure dialog under Xvfb.
ctest --test-dir build-tsan --output-on-failure -j "$jobs" \
    -R '^(Threading|FrameThreads|OddEntryClose|RealWindow|ManagedWindow|NoDisplay|FailureDialog|KeyCodes)\.'

stage "the web page in headless Chromium (build-web)"
scripts/test-web.sh

stage "short fuzz runs (build-fuzz)"
clang=$(command -v clang++-16 || command -v clang++)
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$clang" \
    -DLAPSCHEME_FUZZ=ON -DLAPSCHEME_SANITIZE=address,undefined -DLAPSCHEME_WINDOW=OFF \
    -DLAPSCHEME_TESTS=OFF -DLAPSCHEME_BENCH=OFF >/dev/null
targets=(entry_fuzz number_text_fuzz raster_fuzz scheme_run_fuzz)
cmake --build build-fuzz -j "$jobs" --target "${targets[@]}"
fuzz_seconds=${LAPSCHEME_FUZZ_SECONDS:-30}
passed=0
failed=0
for target in "${targets[@]}"; do
    # The fuzzer adds what it finds to its corpus directory: a copy keeps the repository as it is.
    work=$(mktemp -d)
    cp -r "fuzz/corpus/$target" "$work/corpus"
    if (cd "$work" && "$root/build-fuzz/fuzz/$target" -max_total_time="$fuzz_seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/" corpus >"$work/log" 2>&1); then
        passed=$((passed + 1))
        echo "$target: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$') runs, clean"
    else
        failed=$((failed + 1))
        echo "$target: FAILED"
        tail -n 60 "$work/log"
        for artifact in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
            [[ -e "$artifact" ]] || continue
            echo "input $(basename "$artifact"):"
            od -A d -t x1z -v "$artifact" | head -n 20
        done
    fi
    rm -rf "$work"
done
echo "fuzz: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
