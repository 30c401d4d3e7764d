#!/usr/bin/env bash
# Installs the Debian packages lapscheme needs, when missing:
#   scripts/install-deps.sh run       only what builds and runs the two programs (scripts/start.sh)
#   scripts/install-deps.sh web       only what builds the web page (scripts/build-web.sh)
#   scripts/install-deps.sh web-test  what the web page's tests and figures need besides
#   scripts/install-deps.sh font      what scripts/make_font.py reads the glyphs from
#   scripts/install-deps.sh           everything the test command (scripts/test.sh) and the
#                                     scripts it and the figures run need: run, test, web and
#                                     web-test together
# Safe to run again; works as root or through sudo. scripts/check-tools.sh names the program
# of each package that the test command starts.
set -euo pipefail

# One package a line, so that additions merge cleanly.
run_packages=(
    build-essential
    cmake
    ninja-build
    pkg-config
    freeglut3-dev
    libgl-dev
    libglu1-mesa-dev
    libgl1-mesa-dri
    libx11-dev
    libpng-dev
    libgif-dev
    # lapscheme-render's SVG and PDF, and the font their text is set in
    libcairo2-dev
    fonts-dejavu-core
)
test_packages=(
    # chrt and setsid: the trees built beside the tests (always there: it is essential)
    util-linux
    libxtst-dev
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    # libFuzzer and the sanitizer tree; clang 14 cannot compile std::source_location with
    # this libstdc++
    clang-16
    libclang-rt-16-dev
    # llvm-symbolizer: the sanitizer reports of the clang tree name their source lines
    llvm-16
    # the real-window tests: an X server, a window manager, and the figures' key typing
    xvfb
    openbox
    xdotool
    x11-utils
    # the checks of the desktop entry and of the manual pages
    desktop-file-utils
    groff-base
    # reads back the views' SVG (and renders the README's picture of them); the screen's SVG
    # and PDF rasterised back for their tests (rsvg-convert, pdftoppm, pdftotext)
    librsvg2-bin
    poppler-utils
    # the Debian package: cpack's shlibdeps, and its checks
    dpkg-dev
    lintian
    file
)
web_packages=(
    emscripten
    nodejs
    # bundles the page's script modules into the one page
    esbuild
)
web_test_packages=(
    chromium
    nodejs
)
font_packages=(
    console-setup-linux
)
# npm comes with some builds of node; Debian ships it apart.
command -v npm >/dev/null || web_test_packages+=(npm)

case "${1:-all}" in
    run) packages=("${run_packages[@]}") ;;
    web) packages=("${web_packages[@]}") ;;
    web-test) packages=("${web_test_packages[@]}") ;;
    font) packages=("${font_packages[@]}") ;;
    all)
        packages=("${run_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"
            "${web_test_packages[@]}")
        ;;
    *) echo "usage: scripts/install-deps.sh [run|web|web-test|font|all]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    if [[ "$status" != "install ok installed" && " ${missing[*]} " != *" $package "* ]]; then
        missing+=("$package")
    fi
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
