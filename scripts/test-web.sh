#!/usr/bin/env bash
# The web page's tests: builds build-web/index.html and the native render tool (which draws
# the screens the page must equal), installs the test's npm packages from the lock file (when
# not installed from it yet), and types into the page in headless Chromium. Ends with
# "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web-test
scripts/build-web.sh
if [[ ! -f build/CMakeCache.txt ]]; then
    cmake --preset start >/dev/null
fi
cmake --build build -j "$(nproc)" --target lapscheme-render >/dev/null
scripts/install-page-packages.sh
node tests/web/run.mjs --page build-web/index.html --render build/tools/render/lapscheme-render "$@"
