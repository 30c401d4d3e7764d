#!/usr/bin/env bash
# The fast first start: installs only what builds and runs the two programs, builds only
# lapscheme and lapscheme-render, and starts lapscheme with the arguments given, such as
# --slots 36 --poles 4. A build/ that is not configured yet gets the "start" preset (no tests,
# benchmarks or fuzzers); one that scripts/build.sh or scripts/test.sh configured keeps its
# options, so that neither undoes the other's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
if [[ ! -f build/CMakeCache.txt ]]; then
    cmake --preset start >/dev/null
fi
cmake --build build -j "$(nproc)" --target lapscheme lapscheme-render
exec build/lapscheme "$@"
