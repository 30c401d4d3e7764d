#!/usr/bin/env bash
# Checks that every outside program the test command (scripts/test.sh) and its tests start
# can be found on PATH, before anything is built, and names each missing one with the Debian
# package that brings it (scripts/install-deps.sh installs them all).
#   scripts/check-tools.sh          exit 0 when all are there, else 1 with one line each
#   scripts/check-tools.sh --list   the programs and their packages, one pair a line
# Uses only shell builtins, so that it runs with any PATH.
set -euo pipefail

# program package what starts it
tools=(
    "cmake cmake every build"
    "ctest cmake the test runs"
    "cpack cmake the Debian package"
    "c++ build-essential the normal build"
    "ninja ninja-build the builds"
    "chrt util-linux the trees built beside the tests, at the idle scheduling class"
    "setsid util-linux the trees built beside the tests, ended with the test command"
    "clang++-16 clang-16 the sanitizer tree and the fuzz targets"
    "llvm-symbolizer-16 llvm-16 the source lines in sanitizer reports"
    "Xvfb xvfb the real-window tests"
    "openbox openbox the window-manager tests"
    "desktop-file-validate desktop-file-utils the check of the desktop entry"
    "groff groff-base the check of the manual pages"
    "gzip gzip the compressed manual pages"
    "dpkg-deb dpkg the check of the Debian package"
    "dpkg-shlibdeps dpkg-dev the Debian package's dependencies"
    "file file the Debian package's dependencies"
    "lintian lintian the check of the Debian package"
    "emcc emscripten the web page"
    "emcmake emscripten the web page"
    "esbuild esbuild the web page's script, bundled from its modules"
    "node nodejs the web page and its tests"
    "npm npm the web page's test packages"
    "chromium chromium the web page's tests"
    "rsvg-convert librsvg2-bin the views and the SVG export rasterised back"
    "pdftoppm poppler-utils the PDF export rasterised back"
    "pdftotext poppler-utils the text of the PDF export"
    "pdfinfo poppler-utils the PDF export's page and title"
    "pdffonts poppler-utils the PDF export's embedded font"
)

if [[ ${1:-} == --list ]]; then
    for entry in "${tools[@]}"; do
        read -r program package _ <<<"$entry"
        printf '%s %s\n' "$program" "$package"
    done
    exit 0
fi

missing=0
for entry in "${tools[@]}"; do
    read -r program package used_by <<<"$entry"
    if ! command -v "$program" >/dev/null 2>&1; then
        printf 'lapscheme: %s is missing (for %s): install the Debian package %s, or run scripts/install-deps.sh\n' \
            "$program" "$used_by" "$package" >&2
        missing=$((missing + 1))
    fi
done
if ((missing > 0)); then
    printf 'lapscheme: %d program(s) missing that the test command needs\n' "$missing" >&2
    exit 1
fi
