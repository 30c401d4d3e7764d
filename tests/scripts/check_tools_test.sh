#!/usr/bin/env bash
# scripts/check-tools.sh against a PATH of stand-in programs: with all of them it passes;
# with any one hidden it fails and names that program and its package.
# Usage: check_tools_test.sh SCRIPTS_DIR
set -euo pipefail
check=$1/check-tools.sh
bash=$(command -v bash)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -t pairs < <("$bash" "$check" --list)
[[ ${#pairs[@]} -gt 0 ]] || { echo "check-tools.sh --list names no program" >&2; exit 1; }

# A stand-in for every program, in one directory that is the whole PATH of the check.
path=$work/bin
mkdir "$path"
for pair in "${pairs[@]}"; do
    printf '#!/bin/sh\nexit 0\n' >"$path/${pair%% *}"
done
chmod +x "$path"/*

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# The programs whose absence once broke the test command halfway, or would.
for required in Xvfb openbox clang++-16 lintian emcc node npm chromium; do
    printf '%s\n' "${pairs[@]}" | grep -q "^$required " || fail "the check leaves out $required"
done

if ! out=$(PATH=$path "$bash" "$check" 2>&1); then
    fail "with every program on PATH the check failed: $out"
fi

# Each program hidden in turn: moved out of the PATH directory for one run of the check.
for pair in "${pairs[@]}"; do
    read -r program package <<<"$pair"
    mv "$path/$program" "$work/hidden"
    status=0
    out=$(PATH=$path "$bash" "$check" 2>&1) || status=$?
    mv "$work/hidden" "$path/$program"
    if [[ $status -ne 1 ]]; then
        fail "without $program the check ended with $status, not 1: $out"
    elif [[ $out != *"$program is missing"* || $out != *"package $package"* ]]; then
        fail "without $program the message does not name it and $package: $out"
    elif [[ $(grep -c 'is missing' <<<"$out") -ne 1 ]]; then
        fail "without $program the check named other programs too: $out"
    fi
done

echo "check-tools: ${#pairs[@]} programs hidden one at a time, $failures failure(s)"
[[ $failures -eq 0 ]]
