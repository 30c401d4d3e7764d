#!/usr/bin/env bash
# Configures and builds one of the test command's other trees, for scripts/test.sh, which
# starts one of these for each tree in the background at the idle scheduling class while it
# runs the tests of the trees built before:
#   asan  build-asan, the headless suite and the fuzz targets (clang, the preset "asan")
#   web   build-web, the web page (scripts/build-web.sh)
#   tsan  build-tsan, the programs labelled "threads" (the preset "tsan")
# With --after PID it first waits until that process, the build of the tree before, has
# ended: the trees are built one at a time, in the order the stages need them. Its last line
# gives the build's time: "build-asan built in 140 s", or "build-asan failed after 35 s".
#
# Usage: scripts/build-tree.sh [--after PID] TREE
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == --after ]]; then
    while kill -0 "$2" 2>/dev/null; do sleep 1; done
    shift 2
fi
SECONDS=0
tree=$1
jobs=$(nproc)
trap 'if [[ $? -eq 0 ]]; then echo "build-$tree built in $SECONDS s"; else echo "build-$tree failed after $SECONDS s"; fi' EXIT

case $tree in
asan)
    cmake --preset asan -DCMAKE_CXX_COMPILER="$(command -v clang++-16 || command -v clang++)"
    cmake --build build-asan -j "$jobs"
    ;;
web)
    scripts/build-web.sh
    ;;
tsan)
    cmake --preset tsan
    # Only the programs labelled "threads": a labelled program left unbuilt fails its run.
    cmake --build build-tsan -j "$jobs" --target test_programs_threads
    ;;
*)
    echo "build-tree: no tree named $tree" >&2
    exit 2
    ;;
esac
