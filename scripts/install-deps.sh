#!/usr/bin/env bash
# Installs the Debian packages lapscheme needs to build, run and test, when missing.
# Safe to run again; works as root or through sudo.
#   --web       only what the web page needs to build: emscripten and node
#   --web-test  what the page tests need besides: chromium, and npm when no npm is there
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    freeglut3-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri libx11-dev libxtst-dev libpng-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    # libFuzzer; clang 14 cannot compile std::source_location with this libstdc++
    clang-16 libclang-rt-16-dev
    xvfb xdotool x11-utils
    desktop-file-utils groff-base
)
case "${1:-}" in
    --web) packages=(emscripten nodejs) ;;
    --web-test)
        packages=(chromium nodejs)
        # npm comes with some builds of node; Debian ships it apart.
        command -v npm >/dev/null || packages+=(npm)
        ;;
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
