#!/usr/bin/env bash
# Configures and builds lapscheme into build/ (the program ends up at build/lapscheme).
set -euo pipefail
cd "$(dirname "$0")/.."
# Tests and benchmarks on again, should scripts/start.sh have configured build/ without them.
# LAPSCHEME_WERROR=ON in the environment turns warnings into errors (scripts/test.sh does).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAPSCHEME_TESTS=ON -DLAPSCHEME_BENCH=ON \
    -DLAPSCHEME_WERROR="${LAPSCHEME_WERROR:-OFF}" >/dev/null
cmake --build build -j "$(nproc)"
