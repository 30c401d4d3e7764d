#!/usr/bin/env bash
# Builds the web page into build-web/index.html: one self-contained file (the program is
# embedded in it) that opens straight from disk or from any static web host.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
# The emscripten linker runs JavaScript tools that need Debian's node modules (acorn)
# when the machine's node is not Debian's own.
if [[ -d /usr/share/nodejs ]]; then
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
fi
# The "web" preset of CMakePresets.json; emcmake adds emscripten's toolchain to it.
emcmake cmake --preset web >/dev/null
cmake --build build-web -j "$(nproc)"
echo "lapscheme: build-web/index.html ($(stat -c %s build-web/index.html) bytes)"
