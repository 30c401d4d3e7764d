#!/usr/bin/env bash
# Configures and builds lapscheme with its tests and benchmarks into build/ (the program ends
# up at build/lapscheme), with the "dev" preset of CMakePresets.json.
# LAPSCHEME_WERROR=ON in the environment turns warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev ${LAPSCHEME_WERROR:+-DLAPSCHEME_WERROR="$LAPSCHEME_WERROR"} >/dev/null
cmake --build build -j "$(nproc)"
