#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (window tests under
# their own Xvfb displays).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
