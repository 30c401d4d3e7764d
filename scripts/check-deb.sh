#!/usr/bin/env bash
# Builds the Debian package from a build directory (default build/) with cpack and checks it:
# lintian reports no error, the package holds both programs, the menu entry, every icon and
# both manual pages, its copyright file is machine-readable with the MIT licence, and its
# dependencies were found from the programs (shlibdeps).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}

cmake --build "$build_dir" -j "$(nproc)" --target lapscheme lapscheme-render lapscheme-compressed-docs
(cd "$build_dir" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
deb="$build_dir/lapscheme_${version}_amd64.deb"
[[ -f "$deb" ]] || { echo "check-deb: $deb was not built" >&2; exit 1; }

failed=0
# lintian warns when run as root; only its tagged findings count.
lintian_out=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
if grep -q '^E: ' <<<"$lintian_out"; then
    echo "check-deb: lintian found errors:" >&2
    echo "$lintian_out" >&2
    failed=1
elif [[ -n "$lintian_out" ]]; then
    echo "check-deb: lintian (no errors):"
    echo "$lintian_out"
fi

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
expected=(
    ./usr/bin/lapscheme ./usr/bin/lapscheme-render
    ./usr/share/applications/lapscheme.desktop
    ./usr/share/icons/hicolor/48x48/apps/lapscheme.png
    ./usr/share/icons/hicolor/64x64/apps/lapscheme.png
    ./usr/share/icons/hicolor/128x128/apps/lapscheme.png
    ./usr/share/icons/hicolor/256x256/apps/lapscheme.png
    ./usr/share/icons/hicolor/scalable/apps/lapscheme.svg
    ./usr/share/man/man1/lapscheme.1.gz ./usr/share/man/man1/lapscheme-render.1.gz
    ./usr/share/doc/lapscheme/copyright ./usr/share/doc/lapscheme/changelog.gz
)
for path in "${expected[@]}"; do
    if ! grep -qxF "$path" <<<"$contents"; then
        echo "check-deb: $deb lacks $path" >&2
        failed=1
    fi
done

# The copyright file is machine-readable and gives the MIT (Expat) licence for the whole.
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/lapscheme/copyright)
if [[ $(head -n1 <<<"$copyright") != "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
    ! grep -qx 'License: Expat' <<<"$copyright"; then
    echo "check-deb: the copyright file is not the machine-readable one with the Expat licence" >&2
    failed=1
fi

depends=$(dpkg-deb --field "$deb" Depends)
for library in libglut libpng libgif libcairo2 fonts-dejavu-core libc6; do
    if [[ "$depends" != *"$library"* ]]; then
        echo "check-deb: Depends lacks $library: $depends" >&2
        failed=1
    fi
done

[[ $failed -eq 0 ]] && echo "check-deb: $deb is clean ($(stat -c %s "$deb") bytes; Depends: $depends)"
exit $failed
