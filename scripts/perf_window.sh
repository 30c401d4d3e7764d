#!/usr/bin/env bash
# The figures of the real window, measured by hand (nothing here is a test):
#   - CPU use of the waiting program: during a long pause of the slot tables, during a
#     number entry and at the wait for a key after the drawing;
#   - time from a close request (WM_DELETE_WINDOW) to the end of the process, in the same
#     three states, median of several runs;
#   - time from start to the first frame shown, beside a bare FreeGLUT window with one
#     textured rectangle, and how soon a typed digit shows in the window;
#   - peak memory of the program, and wall time and peak memory of lapscheme-render 36/4;
#   - CPU of the program and of the X server, and wake-ups of all the program's threads,
#     while it draws the slot tables at one element a second, in the 640 by 480 window and
#     full screen;
#   - the texture upload of a frame, whole and as the band of rows an element changes;
#   - the CPU time one wake-up of a thread costs after a sleep, in a small process and in one
#     with as much memory mapped as the window program (and the X server) have.
# Each run uses an Xvfb display of its own, without a window manager.
#
# Usage: scripts/perf_window.sh [BUILD_DIR]      (default: build)
# Environment: RUNS (default 5) runs per median, CPU_SECONDS (default 10) per CPU figure,
# ONLY (default "start close cpu drawing drawing-fullscreen upload render wake") to measure only some of the
# figures, BASELINE=OTHER_BUILD_DIR to measure the CPU figures of another build's lapscheme
# (an earlier commit) in the same run, beside this one's.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${RUNS:-5}
cpu_seconds=${CPU_SECONDS:-10}
only=" ${ONLY:-start close cpu drawing drawing-fullscreen upload render wake} "
wanted() { [[ $only == *" $1 "* ]]; }

program=$build/lapscheme
render=$build/lapscheme-render
probe=$build/bench/perf_probe
bare=$build/bench/bare_glut_window
upload=$build/bench/upload_probe
wake_cost=$build/bench/wake_cost
programs=("$program")
labels=("this build")
if [[ -n ${BASELINE:-} ]]; then
    programs+=("$(cd "$BASELINE" && pwd)/lapscheme")
    labels+=("baseline ($BASELINE)")
fi
for file in "$render" "$probe" "$bare" "$upload" "$wake_cost" "${programs[@]}"; do
    if [[ ! -x $file ]]; then
        echo "perf_window: $file is missing; build first (scripts/build.sh)" >&2
        exit 1
    fi
done
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "perf_window: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/perf_window.XXXXXX)
xvfb_pid=
app_pid=

stop_app() {
    if [[ -n $app_pid ]]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        app_pid=
    fi
}
stop_xvfb() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
cleanup() {
    stop_app
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

# An X server of our own: -displayfd makes it pick a free display number and report it
# once it accepts clients.
start_xvfb() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 1 500); do
        [[ -s $work/display ]] && break
        sleep 0.01
    done
    [[ -s $work/display ]] || { echo "perf_window: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=:$(head -n1 "$work/display")
}

# Starts PROGRAM in the background; sets app_pid and app_start (wall clock, seconds).
start_app() {
    app_start=$EPOCHREALTIME
    "$1" 2>>"$work/stderr" &
    app_pid=$!
}

main_window() { "$probe" window "SCHEMES" 30000; }

# Types text into window through XTest, one key at a time, as a person would.
type_keys() {
    local window=$1
    shift
    xdotool windowfocus "$window"
    for text in "$@"; do
        case $text in
            Return) xdotool key Return ;;
            *) xdotool type --delay 15 -- "$text" ;;
        esac
    done
}

# Closes the window; sets closed_ms to the milliseconds until the process ended.
close_app() {
    local window=$1 status=0
    closed_ms=$("$probe" close "$window" "$app_pid" 10000)
    wait "$app_pid" || status=$?
    app_pid=
    [[ $status -eq 0 ]] || echo "perf_window: the program ended with exit code $status" >&2
}

# One line per thread of a process: TID, name, CPU nanoseconds, its sleeps that ended
# (voluntary switches: it was woken) and the times it was preempted (mostly by a thread it
# had just woken).
threads() {
    local task
    for task in /proc/"$1"/task/*; do
        {
            read -r ns _ <"$task/schedstat"
            awk -v tid="${task##*/}" -v name="$(tr ' ' _ <"$task/comm")" -v ns="$ns" \
                '/^voluntary_ctxt_switches/ { woken = $2 } /^nonvoluntary_ctxt_switches/ { preempted = $2 }
                 END { print tid, name, ns, woken, preempted }' "$task/status"
        } 2>/dev/null || true
    done | LC_ALL=C sort
}
cpu_ns() { threads "$1" | awk '{ sum += $3 } END { printf "%d\n", sum }'; }
# CPU time of a process in clock ticks (utime + stime of /proc/PID/stat).
cpu_ticks() { sed 's/.*) //' /proc/"$1"/stat | awk '{ print $12 + $13 }'; }

# Prints the CPU use of the program (and of the X server) over cpu_seconds, as per cent of
# one core, and for each busy thread its share and how often it woke up per second (its
# sleeps that ended and its preemptions, which are counted apart as well). With a
# second argument, also appends to that file one line of figures: the program's and the X
# server's CPU (%), the program's wake-ups a second, the CPU (%) and wake-ups a second
# of its program thread, its frame thread and its window thread (with the key watcher), and
# the resident memory (MiB) of the program and of the X server, and the sleeps a second that
# ended for the program thread, the frame thread and the window thread.
measure_cpu() {
    local label=$1 pid=$app_pid figures=${2:-/dev/null}
    local ticks0 ticks1 xns0 xns1 t0 t1
    threads "$pid" >"$work/threads0"
    ticks0=$(cpu_ticks "$pid"); xns0=$(cpu_ns "$xvfb_pid"); t0=$EPOCHREALTIME
    sleep "$cpu_seconds"
    threads "$pid" >"$work/threads1"
    ticks1=$(cpu_ticks "$pid"); xns1=$(cpu_ns "$xvfb_pid"); t1=$EPOCHREALTIME
    local rss_kb xrss_kb
    rss_kb=$(awk '/^VmRSS/ { print $2 }' /proc/"$pid"/status)
    xrss_kb=$(awk '/^VmRSS/ { print $2 }' /proc/"$xvfb_pid"/status)
    LC_ALL=C join "$work/threads0" "$work/threads1" |
        awk -v label="$label" -v s="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" \
            -v ticks="$((ticks1 - ticks0))" -v hz="$(getconf CLK_TCK)" -v xns="$((xns1 - xns0))" \
            -v figures="$figures" -v rss="$rss_kb" -v xrss="$xrss_kb" '
            {
                # Fields: TID, then name, ns, woken, preempted at the start and at the end.
                ns = $7 - $3; woken = ($8 - $4) / s; wakes = woken + ($9 - $5) / s
                total += ns; all_wakes += wakes * s
                if ($2 == "program" || $2 == "frames" || $2 == "lapscheme") {
                    cpu[$2] += 100 * ns / 1e9 / s; woke[$2] += wakes; slept[$2] += woken
                }
                if (ns > 0 || wakes >= 0.5)
                    busy = busy sprintf("%s%s %.3f%% %.1f/s (%.1f woken)", sep, $2, 100 * ns / 1e9 / s,
                                        wakes, woken)
                if (ns > 0 || wakes >= 0.5) sep = ", "
            }
            END {
                printf "  %-34s %6.3f %% of a core (stat ticks: %.2f %%), Xvfb %.3f %%, %.1f wake-ups/s, over %.1f s\n",
                    label, 100 * total / 1e9 / s, 100 * ticks / hz / s, 100 * xns / 1e9 / s,
                    all_wakes / s, s
                printf "  %-34s threads (CPU, wake-ups (of them ended sleeps)): %s\n", "", busy
                printf "  %-34s resident memory: %.0f MiB, Xvfb %.0f MiB\n", "", rss / 1024, xrss / 1024
                printf "%.4f %.4f %.2f %.4f %.2f %.4f %.2f %.4f %.2f %.1f %.1f %.2f %.2f %.2f\n",
                    100 * total / 1e9 / s, 100 * xns / 1e9 / s, all_wakes / s, cpu["program"],
                    woke["program"], cpu["frames"], woke["frames"], cpu["lapscheme"],
                    woke["lapscheme"], rss / 1024, xrss / 1024, slept["program"], slept["frames"],
                    slept["lapscheme"] >> figures
            }'
}

# Median, lowest and highest of the numbers on standard input.
summary() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "no figures"; exit }
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "median %.2f ms (min %.2f, max %.2f, %d runs)\n", m, v[1], v[NR], NR
    }'
}

# Types the entries and enough "+" that the scheme is complete within seconds, and waits
# until the speed hint on row 2 is erased: the program then waits for its key. No key is
# left queued, so that key wait is the one measured.
run_to_final_wait() {
    local window=$1
    # Twelve "+" make the slot tables and the conductor pattern fly by.
    type_keys "$window" 36 Return 4 Return "++++++++++++"
    # The phase paths start again from one second a step; by now they have drawn at most
    # a few of their 29 steps, and these ten "+" are all taken long before the last one.
    sleep 2.5
    type_keys "$window" "++++++++++"
    # Row 2, columns 8 to 73: the speed hint, erased once the scheme is complete.
    "$probe" wait-black "$window" 56 16 528 16 120000
    sleep 0.5
}

echo "lapscheme window figures ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
echo "program: $program"

# --- Start to first frame, beside a bare FreeGLUT window -------------------------------
if wanted start; then
    first_lapscheme=()
    first_bare=()
    close_bare=()
    echo_ms=()
    for run in $(seq 1 "$runs"); do
        start_xvfb
        # Each program starts first on a fresh server every other run: neither always
        # finds the caches warm.
        for which in $( ((run % 2)) && echo "bare lapscheme" || echo "lapscheme bare"); do
            if [[ $which == bare ]]; then
                start_app "$bare"
                first_bare+=("$("$probe" first-frame "$app_start" 30000)")
                close_app "$("$probe" window bare 5000)"
                close_bare+=("$closed_ms")
            else
                start_app "$program"
                first_lapscheme+=("$("$probe" first-frame "$app_start" 30000)")
                window=$(main_window)
                sleep 0.5
                # A digit typed into the number entry: how soon the window shows its echo
                # on row 3.
                for _ in 1 2 3; do
                    echo_ms+=("$("$probe" key-to-screen "$window" 1 5000 0 32 640 16)")
                    sleep 0.3
                done
                close_app "$window"
            fi
        done
        stop_xvfb
    done
    echo
    echo "Start to first frame shown (first screenshot that is not all black)"
    echo "  lapscheme (its header):            $(printf '%s\n' "${first_lapscheme[@]}" | summary)"
    echo "  bare FreeGLUT textured rectangle:  $(printf '%s\n' "${first_bare[@]}" | summary)"
    echo "  key press to its echo in the entry: $(printf '%s\n' "${echo_ms[@]}" | summary)"
    echo "  (beside the close figure: the bare window's own close to exit: $(printf '%s\n' "${close_bare[@]}" | summary))"
fi

# --- Close request to process exit --------------------------------------------------------
if wanted close; then
    close_entry=()
    close_pause=()
    close_final=()
    for run in $(seq 1 "$runs"); do
        start_xvfb
        start_app "$program"
        window=$(main_window)
        sleep 0.5
        close_app "$window"
        close_entry+=("$closed_ms")

        start_app "$program"
        window=$(main_window)
        # One "-": the first paced step waits 2 seconds; close in the middle of it.
        type_keys "$window" 36 Return 4 Return "-"
        sleep 0.8
        close_app "$window"
        close_pause+=("$closed_ms")

        start_app "$program"
        window=$(main_window)
        run_to_final_wait "$window"
        close_app "$window"
        close_final+=("$closed_ms")
        stop_xvfb
    done
    echo
    echo "Close request (WM_DELETE_WINDOW) to process exit"
    echo "  during a number entry:             $(printf '%s\n' "${close_entry[@]}" | summary)"
    echo "  during a pause of the slot tables: $(printf '%s\n' "${close_pause[@]}" | summary)"
    echo "  at the wait after the drawing:     $(printf '%s\n' "${close_final[@]}" | summary)"
fi

# --- CPU while waiting ---------------------------------------------------------------------
if wanted cpu; then
    echo
    echo "CPU use while the program waits (all its threads; the X server beside it)"
    for which in "${!programs[@]}"; do
        echo " ${labels[$which]}:"
        start_xvfb
        start_app "${programs[$which]}"
        window=$(main_window)
        sleep 1
        measure_cpu "number entry (\" Z=\" prompt)"
        # Each "-" doubles the pause: 2, 4, 8, ... seconds. Enough of them for a pause that
        # outlasts the measurement, which starts a second into it.
        minus=1
        while (((1 << minus) < cpu_seconds + 2)); do minus=$((minus + 1)); done
        type_keys "$window" 36 Return 4 Return "$(printf -- '-%.0s' $(seq 1 "$minus"))"
        sleep $(((1 << minus) - 2 + 1))
        measure_cpu "pause of $((1 << minus)) s in the slot tables"
        close_app "$window"

        start_app "${programs[$which]}"
        window=$(main_window)
        run_to_final_wait "$window"
        measure_cpu "wait for a key after the drawing"
        peak_kb=$(awk '/VmHWM/ { print $2 }' /proc/"$app_pid"/status)
        close_app "$window"
        stop_xvfb
        echo "  lapscheme peak resident memory after a whole 36/4 run: $((peak_kb / 1024)) MiB"
    done
fi

# Medians of the figure lines measure_cpu appended to a file.
cpu_medians() {
    awk '{ for (i = 1; i <= NF; ++i) v[i, NR] = $i; n = NR; f = NF }
        function median(i,   a, k, j, t) {
            for (k = 1; k <= n; ++k) a[k] = v[i, k]
            for (k = 2; k <= n; ++k) for (j = k; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
            return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        END {
            if (n == 0) { print "    no figures"; exit }
            printf "    median of %d runs: %.3f %% of a core, Xvfb %.3f %%, %.1f wake-ups/s\n", n, median(1), median(2), median(3)
            printf "    program thread %.3f %% (%.1f wake-ups/s), frame thread %.3f %% (%.1f/s), window thread and key watcher %.3f %% (%.1f/s)\n",
                median(4), median(5), median(6), median(7), median(8), median(9)
            printf "    resident memory %.0f MiB, Xvfb %.0f MiB\n", median(10), median(11)
            printf "    of the wake-ups, ended sleeps (the rest are preemptions): program thread %.1f/s, frame thread %.1f/s, window thread %.1f/s\n",
                median(12), median(13), median(14)
        }' "$1"
}

# --- Drawing at one element a second -------------------------------------------------------
# Draws the slot tables of 36/4 in a window started with the given options and measures
# the CPU of all its threads and of the X server; figures go to the file figures.
measure_drawing() {
    local which=$1 figures=$2
    shift 2
    start_xvfb
    app_start=$EPOCHREALTIME
    "${programs[$which]}" "$@" 2>>"$work/stderr" &
    app_pid=$!
    window=$(main_window)
    type_keys "$window" 36 Return 4 Return
    # The slot tables start a second or two after the entries; 36 slots at one a second
    # outlast a measurement of up to 30 seconds.
    sleep 2
    measure_cpu "${labels[$which]}" "$figures"
    close_app "$window"
    stop_xvfb
}
# Runs measure_drawing RUNS times for each build, taking the builds in turn, then prints
# each build's medians.
drawing_runs() {
    local name=$1 run which
    shift
    for run in $(seq 1 "$runs"); do
        for which in "${!programs[@]}"; do
            measure_drawing "$which" "$work/$name-$which" "$@"
        done
    done
    for which in "${!programs[@]}"; do
        echo "  ${labels[$which]}:"
        cpu_medians "$work/$name-$which"
    done
}
if wanted drawing; then
    echo
    echo "Drawing the slot tables of 36/4 at one element a second (all threads; the X server beside it)"
    drawing_runs window
fi
if wanted drawing-fullscreen; then
    echo
    echo "The same, full screen at 1024 by 768 (the frame scaled by 1.6 and smoothed)"
    drawing_runs fullscreen --fullscreen
fi

# --- Texture upload of one frame ------------------------------------------------------------
if wanted upload; then
    echo
    echo "Texture upload of one frame (median of 300, glTexSubImage2D and glFinish)"
    start_xvfb
    "$upload" | sed 's/^/  /'
    stop_xvfb
fi

# --- One wake-up of a sleeping thread --------------------------------------------------------
# The drawing figures above are mostly wake-ups: one a second for the program thread, and one
# for the X server. What a wake-up costs depends on the machine: on some virtual machines
# waking a process that has slept a while costs in proportion to the memory it has mapped.
if wanted wake; then
    echo
    echo "CPU time of one wake-up of a thread that sleeps, then touches one page (median of $runs runs of 5 wakes)"
    for case in "1000 0" "1000 45" "1000 90" "200 90"; do
        read -r period_ms mapped_mib <<<"$case"
        costs=()
        for _ in $(seq 1 "$runs"); do costs+=("$("$wake_cost" "$period_ms" "$mapped_mib" 5)"); done
        printf '  after %4d ms asleep, %2d MiB mapped: %s\n' "$period_ms" "$mapped_mib" \
            "$(printf '%s\n' "${costs[@]}" | sort -g | awk '{ v[NR] = $1 } END {
                m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                printf "median %d us (min %d, max %d)", m, v[1], v[NR] }')"
    done
fi

# --- lapscheme-render as a whole process ---------------------------------------------------
if wanted render; then
    render_ms=()
    render_kb=()
    for _ in $(seq 1 "$runs"); do
        read -r wall_ms peak_kb < <("$probe" run "$render" --slots 36 --poles 4 --out "$work/scheme.png")
        render_ms+=("$wall_ms")
        render_kb+=("$peak_kb")
    done
    echo
    echo "lapscheme-render --slots 36 --poles 4 --out FILE.png"
    echo "  wall time:             $(printf '%s\n' "${render_ms[@]}" | summary)"
    echo "  peak resident memory:  $(printf '%s\n' "${render_kb[@]}" | sort -g |
        awk '{ v[NR] = $1 } END { m = v[int((NR + 1) / 2)]; printf "median %d kB (%.1f MiB)\n", m, m / 1024 }')"
fi
