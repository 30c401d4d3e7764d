#!/usr/bin/env bash
# The web page's tests: types into build-web/index.html in headless Chromium and compares it
# with the screens the native render tool draws, on node's test runner (its summary ends
# with "# pass N" and "# fail N").
# Run by hand, it first installs what is missing, builds the page and the render tool, and
# installs the test's npm packages from the lock file (when not installed from it yet);
# scripts/test.sh, which has done all that already, sets LAPSCHEME_PAGE_BUILT=1.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z ${LAPSCHEME_PAGE_BUILT:-} ]]; then
    scripts/install-deps.sh web-test
    scripts/build-web.sh
    if [[ ! -f build/CMakeCache.txt ]]; then
        cmake --preset start >/dev/null
    fi
    cmake --build build -j "$(nproc)" --target lapscheme-render >/dev/null
    scripts/install-page-packages.sh
fi
node tests/web/run.mjs --page build-web/index.html --render build/lapscheme-render "$@"
