#!/usr/bin/env bash
# The fast first start: installs only what builds and runs the two programs, builds only
# lapscheme and lapscheme-render (no tests, benchmarks or fuzzers), and starts lapscheme with
# the arguments given, such as --slots 36 --poles 4. scripts/test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAPSCHEME_TESTS=OFF -DLAPSCHEME_BENCH=OFF \
    >/dev/null
cmake --build build -j "$(nproc)" --target lapscheme lapscheme-render
exec build/lapscheme "$@"
