#!/usr/bin/env bash
# Checks, before anything is built, that what the commands need from Debian is there: each
# program on PATH and each file that scripts/packages.txt lists for the stage given, and names
# each missing one with the Debian package that brings it.
#   scripts/check-tools.sh [STAGE]            exit 0 when all are there, else 1 with one line each
#   scripts/check-tools.sh --list [STAGE]     the checks, one "CHECK PACKAGE STAGES" a line
#   scripts/check-tools.sh --missing [STAGE]  the packages of the failing checks, once each (what
#                                             scripts/install-deps.sh installs)
# STAGE is run, test, web, web-test or font, or all (the default): what the test command
# (scripts/test.sh) needs, every stage but font.
# LAPSCHEME_CHECK_ROOT: the directory the files are looked for under (default /), for the
# test's stand-ins. Uses only shell builtins, so that it runs with any PATH.
set -euo pipefail

mode=check
if [[ ${1:-} == --list || ${1:-} == --missing ]]; then
    mode=${1#--}
    shift
fi
stage=${1:-all}
case $stage in
run | test | web | web-test | font | all) ;;
*)
    echo "usage: scripts/check-tools.sh [--list|--missing] [run|test|web|web-test|font|all]" >&2
    exit 2
    ;;
esac
list=${BASH_SOURCE[0]%/*}/packages.txt
[[ $list == */* ]] || list=./packages.txt

# Whether a line's stages name the one asked for; a misspelt stage would leave its package
# out of every install, so it ends the check.
wanted() {
    local name names
    IFS=, read -r -a names <<<"$1"
    for name in "${names[@]}"; do
        case $name in
        run | test | web | web-test | font) ;;
        *)
            echo "check-tools: $list names the unknown stage '$name' for $2" >&2
            exit 2
            ;;
        esac
        if [[ $name == "$stage" || ($stage == all && $name != font) ]]; then return 0; fi
    done
    return 1
}

# A program is looked for on PATH, a file (a * in it for the architecture) under the root.
present() {
    if [[ $1 == /* ]]; then
        compgen -G "${LAPSCHEME_CHECK_ROOT:-}$1" >/dev/null
    else
        command -v "$1" >/dev/null 2>&1
    fi
}

missing=0
named=" "
while read -r check package stages used_by; do
    if [[ -z $check || $check == \#* ]] || ! wanted "$stages" "$check"; then continue; fi
    if [[ $mode == list ]]; then
        printf '%s %s %s\n' "$check" "$package" "$stages"
    elif present "$check"; then
        continue
    elif [[ $mode == missing ]]; then
        if [[ $named != *" $package "* ]]; then
            printf '%s\n' "$package"
            named+="$package "
        fi
    else
        printf 'lapscheme: %s is missing (for %s): install the Debian package %s, or run scripts/install-deps.sh%s\n' \
            "$check" "$used_by" "$package" "$([[ $stage == all ]] || echo " $stage")" >&2
        missing=$((missing + 1))
    fi
done <"$list"
if ((missing > 0)); then
    printf 'lapscheme: %d program(s) or file(s) missing that %s needs\n' "$missing" \
        "$([[ $stage == all ]] && echo "the test command" || echo "the stage $stage")" >&2
    exit 1
fi
