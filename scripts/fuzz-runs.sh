#!/usr/bin/env bash
# Runs each libFuzzer target of build-asan for a short while from a copy of its corpus, two at
# a time (each fuzzer is one process on one core), and prints one line for each: its number of
# runs when clean, else its log's end and the input that failed. Ends with "fuzz: N passed,
# N failed" and a non-zero exit code when one failed. The sanitizer options come from the
# environment (scripts/test.sh sets them).
# A run lasts so many seconds of the fuzzer's own CPU time, not of the clock: beside other
# work (scripts/test.sh runs it beside the threaded tests) it tries as many inputs as alone.
#
# Usage: scripts/fuzz-runs.sh      LAPSCHEME_FUZZ_SECONDS: CPU seconds a target (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
targets=(entry_fuzz number_text_fuzz raster_fuzz scheme_run_fuzz)
fuzz_seconds=${LAPSCHEME_FUZZ_SECONDS:-30}
fuzz_reports=$(mktemp -d)
ticks=$(getconf CLK_TCK)

# The CPU time of a process so far, in clock ticks (user and system, fields 14 and 15 of its
# stat line, counted after the command name).
cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat") || return 1
    read -r -a fields <<<"${stat##*) }"
    echo $((fields[11] + fields[12]))
}

# Runs the fuzzer given (its arguments after the first) until it has had $fuzz_seconds of CPU
# time; then an interrupt ends it, which libFuzzer reports with its final statistics and exit
# code 72, here a clean end. Ten times as long on the clock ends it anyway. Its status is the
# fuzzer's otherwise.
run_for_cpu_time() {
    local program=$1 pid used status=0 interrupted=0
    shift
    "$program" -max_total_time=$((10 * fuzz_seconds)) "$@" &
    pid=$!
    while sleep 0.5; do
        used=$(cpu_ticks "$pid" 2>/dev/null) || break
        if ((used >= fuzz_seconds * ticks)); then
            kill -INT "$pid" 2>/dev/null && interrupted=1
            break
        fi
    done
    wait "$pid" || status=$?
    if ((interrupted && status == 72)); then status=0; fi
    return "$status"
}

# One fuzz run; its lines go to $fuzz_reports/<target>, its status is the run's.
fuzz() {
    local target=$1 work
    # The fuzzer adds what it finds to its corpus directory: a copy keeps the repository as it is.
    work=$(mktemp -d)
    cp -r "fuzz/corpus/$target" "$work/corpus"
    if (cd "$work" && run_for_cpu_time "$root/build-asan/fuzz/$target" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work/" corpus >"$work/log" 2>&1); then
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
echo "fuzz: $passed passed, $failed failed ($SECONDS s)"
[[ $failed -eq 0 ]]
