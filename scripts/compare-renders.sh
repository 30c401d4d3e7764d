#!/usr/bin/env bash
# Renders every pair of a list with two builds of lapscheme-render and names the pairs whose
# drawing differs, step by step: the finished screen (PNG), the construction with one frame
# per paced step (GIF), the screen held at a few pauses (--at-pause), and the summary's paced
# steps and failure reports. For a change of the program that must leave the pictures of
# some pairs as they were: render them with the build before and after it.
#   scripts/compare-renders.sh BEFORE_TOOL AFTER_TOOL PAIRS_FILE [WORK_DIR]
# PAIRS_FILE has one pair a line, "SLOTS POLES [OPTION...]" (e.g. "36 4 --pitch 7"); a '#'
# starts a comment. Both builds write their PNGs and GIFs with the same encoder, so equal
# screens give equal files. A failure report's "line" is the source line of the statement
# that failed, which any edit of the program moves, so only the codes and answers count.
# Prints one line for each differing pair, then the counts; exits 1 when any pair differs.
# WORK_DIR (default: a new temporary directory) keeps the renders of the differing pairs.
set -euo pipefail

if [[ $# -lt 3 || $# -gt 4 ]]; then
    echo "usage: scripts/compare-renders.sh BEFORE_TOOL AFTER_TOOL PAIRS_FILE [WORK_DIR]" >&2
    exit 2
fi
before=$1
after=$2
pairs=$3
work=${4:-$(mktemp -d)}
mkdir -p "$work"

# The summary with each failure's source line left out.
summary_of() {
    sed -E 's/"line":[0-9]+,//g' "$1"
}

# Renders with one build into DIR: exit codes, the finished screen with its summary, the GIF,
# then the screen at the pauses given.
render_all() {
    local tool=$1 dir=$2
    shift 2
    local -a pair=("${@:1:2}") options=("${@:3}")
    mkdir -p "$dir"
    local code=0
    "$tool" --slots "${pair[0]}" --poles "${pair[1]}" "${options[@]}" --out "$dir/end.png" \
        --summary >"$dir/summary.json" 2>/dev/null || code=$?
    echo "png $code" >"$dir/codes"
    code=0
    "$tool" --slots "${pair[0]}" --poles "${pair[1]}" "${options[@]}" --out "$dir/steps.gif" \
        >/dev/null 2>&1 || code=$?
    echo "gif $code" >>"$dir/codes"
}

render_pause() {
    local tool=$1 dir=$2 pause=$3
    shift 3
    local code=0
    "$tool" --slots "$1" --poles "$2" "${@:3}" --out "$dir/pause-$pause.png" \
        --at-pause "$pause" >/dev/null 2>&1 || code=$?
    echo "pause $pause $code" >>"$dir/codes"
}

# The pauses to look at: the first, the first of the conductor symbols, the first three and the
# middle of the phase paths, and the last, as the summary counts them.
pauses_of() {
    local summary=$1
    local tables symbols paths total
    tables=$(grep -oE '"slot_tables":[0-9]+' "$summary" | grep -oE '[0-9]+$') || return 0
    symbols=$(grep -oE '"conductor_pattern":[0-9]+' "$summary" | grep -oE '[0-9]+$') || return 0
    paths=$(grep -oE '"phase_paths":[0-9]+' "$summary" | grep -oE '[0-9]+$') || return 0
    total=$(grep -oE '"total":[0-9]+' "$summary" | grep -oE '[0-9]+$') || return 0
    local start=$((tables + symbols))
    printf '%s\n' 1 $((tables + 1)) $((start + 1)) $((start + 2)) $((start + 3)) \
        $((start + paths / 2)) "$total" | awk -v total="$total" '$1 >= 1 && $1 <= total' | sort -nu
}

count=0
differing=0
while IFS= read -r line || [[ -n $line ]]; do
    line=${line%%#*}
    read -r -a words <<<"$line"
    [[ ${#words[@]} -ge 2 ]] || continue
    count=$((count + 1))
    name=$(printf '%s' "${words[*]}" | tr -c 'A-Za-z0-9.-' '_')
    dir="$work/$name"
    rm -rf "$dir"
    render_all "$before" "$dir/before" "${words[@]}"
    render_all "$after" "$dir/after" "${words[@]}"
    for pause in $(pauses_of "$dir/before/summary.json"); do
        render_pause "$before" "$dir/before" "$pause" "${words[@]}"
        render_pause "$after" "$dir/after" "$pause" "${words[@]}"
    done
    what=()
    cmp -s "$dir/before/codes" "$dir/after/codes" || what+=("exit codes")
    cmp -s <(summary_of "$dir/before/summary.json") <(summary_of "$dir/after/summary.json") ||
        what+=("summary")
    for file in "$dir"/before/*.png "$dir"/before/*.gif; do
        [[ -e $file ]] || continue
        cmp -s "$file" "$dir/after/${file##*/}" || what+=("${file##*/}")
    done
    if [[ ${#what[@]} -gt 0 ]]; then
        differing=$((differing + 1))
        echo "differs: ${words[*]}: ${what[*]}"
    else
        rm -rf "$dir"
    fi
done <"$pairs"

echo "$count pairs, $differing differ"
[[ $differing -eq 0 ]]
