#!/usr/bin/env bash
# Installs the Debian packages lapscheme needs, when missing:
#   scripts/install-deps.sh run   only what builds and runs the two programs (scripts/start.sh)
#   scripts/install-deps.sh       that and what the tests, benchmarks, fuzzers and package need
#   scripts/install-deps.sh web       only what builds the web page (scripts/build-web.sh)
#   scripts/install-deps.sh web-test  what the web page's tests and figures need besides
# Safe to run again; works as root or through sudo.
set -euo pipefail

run_packages=(
    build-essential cmake pkg-config
    freeglut3-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri libx11-dev libpng-dev libgif-dev
    # lapscheme-render's SVG and PDF, and the font their text is set in
    libcairo2-dev
    fonts-dejavu-core
)
test_packages=(
    libxtst-dev libgtest-dev libgmock-dev libbenchmark-dev
    # libFuzzer; clang 14 cannot compile std::source_location with this libstdc++
    clang-16 libclang-rt-16-dev
    xvfb xdotool x11-utils
    desktop-file-utils groff-base
    # reads back the views' SVG (and renders the README's picture of them); the screen's SVG
    # and PDF rasterised back for their tests (rsvg-convert, pdftoppm, pdftotext)
    librsvg2-bin
    poppler-utils
    # the Debian package: cpack's shlibdeps, and its checks
    dpkg-dev lintian file
)
case "${1:-all}" in
    run) packages=("${run_packages[@]}") ;;
    all) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    web) packages=(emscripten nodejs) ;;
    web-test)
        packages=(chromium nodejs)
        # npm comes with some builds of node; Debian ships it apart.
        command -v npm >/dev/null || packages+=(npm)
        ;;
    *) echo "usage: scripts/install-deps.sh [run|all|web|web-test]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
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
