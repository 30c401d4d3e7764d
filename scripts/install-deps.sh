#!/usr/bin/env bash
# Installs the Debian packages lapscheme needs, when missing (scripts/packages.txt lists them,
# each with the program or file it is checked by and the commands that need it):
#   scripts/install-deps.sh run       only what builds and runs the two programs (scripts/start.sh)
#   scripts/install-deps.sh web       only what builds the web page (scripts/build-web.sh)
#   scripts/install-deps.sh web-test  what the web page's tests and figures need besides
#   scripts/install-deps.sh test      what the rest of the test command needs besides
#   scripts/install-deps.sh font      what scripts/make_font.py reads the glyphs from
#   scripts/install-deps.sh           everything the test command (scripts/test.sh) and the
#                                     scripts it and the figures run need: run, test, web and
#                                     web-test together
# A package is installed when a program or file it brings is missing (scripts/check-tools.sh)
# and Debian has not installed it. Safe to run again; works as root or through sudo.
set -euo pipefail
stage=${1:-all}
case $stage in
run | test | web | web-test | font | all) ;;
*)
    echo "usage: scripts/install-deps.sh [run|test|web|web-test|font|all]" >&2
    exit 2
    ;;
esac

missing=()
while read -r package; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done < <("$(dirname "$0")/check-tools.sh" --missing "$stage")
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "lapscheme: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi
echo "lapscheme: installing ${missing[*]}" >&2
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
