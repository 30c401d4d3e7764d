#!/usr/bin/env bash
# Configures and builds the test command's other trees, one after another, for
# scripts/test.sh, which starts it in the background at the idle scheduling class while it runs
# the tests of the trees built before:
#   asan  build-asan, the headless suite and the fuzz targets (clang, the preset "asan")
#   web   build-web, the web page (scripts/build-web.sh)
#   tsan  build-tsan, the programs labelled "threads" (the preset "tsan")
# For each tree it writes into MARK_DIR its build's output (<tree>.log), and when the build has
# ended its duration in seconds (<tree>.seconds) and then its exit status (<tree>.status).
# A tree that fails to build ends the script; the trees after it are not built.
#
# Usage: scripts/build-trees.sh MARK_DIR TREE...
set -euo pipefail
cd "$(dirname "$0")/.."
marks=$1
shift
jobs=$(nproc)

build_tree() {
    case $1 in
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
        echo "build-trees: no tree named $1" >&2
        return 2
        ;;
    esac
}

for tree in "$@"; do
    started=$SECONDS
    status=0
    build_tree "$tree" >"$marks/$tree.log" 2>&1 || status=$?
    echo $((SECONDS - started)) >"$marks/$tree.seconds"
    # The status file is written last and whole: its presence says the build has ended.
    echo "$status" >"$marks/$tree.status.partial"
    mv "$marks/$tree.status.partial" "$marks/$tree.status"
    [[ $status -eq 0 ]] || exit "$status"
done
