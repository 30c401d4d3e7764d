#!/usr/bin/env bash
# scripts/check-tools.sh, which reads scripts/packages.txt, against stand-ins: a PATH of
# stand-in programs and a root of stand-in files. With all of them it passes; with any one
# hidden it fails and names that one and its package, and the install (--missing) asks for
# that package, in the start command's install only when the start command needs it. Every
# package the list names is one Debian knows.
# Usage: check_tools_test.sh SCRIPTS_DIR
set -euo pipefail
check=$1/check-tools.sh
bash=$(command -v bash)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

mapfile -t rows < <("$bash" "$check" --list)
[[ ${#rows[@]} -gt 0 ]] || { echo "check-tools.sh --list names nothing" >&2; exit 1; }

# What once broke the test command halfway when it was missing, or would. (The rows go to grep
# as a here-string: grep -q that ends a pipe early would fail its writer under pipefail.)
for required in Xvfb openbox clang++-16 llvm-symbolizer-16 lintian emcc node npm chromium \
    rsvg-convert chrt setsid /usr/include/gtest/gtest.h; do
    grep -qF "$required " <<<"$(printf '%s\n' "${rows[@]}")" || fail "the check leaves out $required"
done
# The start command installs what builds and runs the two programs, and nothing of the tests.
mapfile -t run_rows < <("$bash" "$check" --list run)
for needed in cmake ninja-build build-essential freeglut3-dev libcairo2-dev fonts-dejavu-core; do
    grep -q " $needed " <<<"$(printf '%s\n' "${run_rows[@]}")" || fail "the start command does not install $needed"
done
for test_only in clang-16 xvfb libgtest-dev emscripten chromium; do
    grep -q " $test_only " <<<"$(printf '%s\n' "${run_rows[@]}")" && fail "the start command installs $test_only"
done

# A stand-in for every program in one directory that is the whole PATH of the check, and for
# every file under a root of its own (a * in a path stands for any architecture).
path=$work/bin
root=$work/root
mkdir "$path" "$root"
stand_in() {
    if [[ $1 == /* ]]; then echo "$root${1//\*/any}"; else echo "$path/$1"; fi
}
for row in "${rows[@]}"; do
    file=$(stand_in "${row%% *}")
    mkdir -p "$(dirname "$file")"
    printf '#!/bin/sh\nexit 0\n' >"$file"
    chmod +x "$file"
done
run_check() { PATH=$path LAPSCHEME_CHECK_ROOT=$root "$bash" "$check" "$@" 2>&1; }

if ! out=$(run_check); then
    fail "with every program and file there the check failed: $out"
fi
out=$(run_check --missing) || fail "--missing failed: $out"
[[ -z $out ]] || fail "with everything there the install still asks for: $out"

# Each one hidden in turn: moved away from its stand-in place for a few runs of the check.
for row in "${rows[@]}"; do
    read -r thing package stages <<<"$row"
    file=$(stand_in "$thing")
    mv "$file" "$work/hidden"
    status=0
    out=$(run_check) || status=$?
    to_install=$(run_check --missing all) || true
    to_install_for_start=$(run_check --missing run) || true
    mv "$work/hidden" "$file"
    if [[ $status -ne 1 ]]; then
        fail "without $thing the check ended with $status, not 1: $out"
    elif [[ $out != *"$thing is missing"* || $out != *"package $package"* ]]; then
        fail "without $thing the message does not name it and $package: $out"
    elif [[ $(grep -c 'is missing' <<<"$out") -ne 1 ]]; then
        fail "without $thing the check named others too: $out"
    fi
    [[ $to_install == "$package" ]] || fail "without $thing the install asks for '$to_install', not $package"
    if [[ ,$stages, == *,run,* ]]; then
        [[ $to_install_for_start == "$package" ]] ||
            fail "without $thing the start command's install asks for '$to_install_for_start', not $package"
    else
        [[ -z $to_install_for_start ]] ||
            fail "without $thing (not for the start command) its install asks for $to_install_for_start"
    fi
done

# A misspelt package would stop the install on a fresh machine: every package is one that is
# installed or in apt's index (checked only where the machine has an index).
mapfile -t packages < <({ "$bash" "$check" --list all && "$bash" "$check" --list font; } | cut -d' ' -f2 | sort -u)
if compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; then
    known=$(apt-cache policy "${packages[@]}" 2>/dev/null |
        awk '/^[^ ]/ { name = substr($1, 1, length($1) - 1) }
             /^  (Installed|Candidate):/ && $2 != "(none)" { print name }' | sort -u)
    for package in "${packages[@]}"; do
        grep -qxF "$package" <<<"$known" || fail "Debian knows no package $package"
    done
else
    echo "check-tools: no apt index on this machine; the package names were not looked up"
fi

echo "check-tools: ${#rows[@]} programs and files hidden one at a time, ${#packages[@]} packages, $failures failure(s)"
[[ $failures -eq 0 ]]
