#!/usr/bin/env bash
# Configures and builds lapscheme into build/ (the program ends up at build/lapscheme).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
