#!/usr/bin/env bash
# Figures of the web page: its size gzipped, the time from load to its first frame and the
# browser's CPU while it waits for a key, each beside a blank page in the same headless
# Chromium. Builds the page first when it is missing. Reports only; judges nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web-test
[[ -f build-web/index.html ]] || scripts/build-web.sh
scripts/install-page-packages.sh
raw=$(stat -c %s build-web/index.html)
gzipped=$(gzip -9 -c build-web/index.html | wc -c)
echo "page size: $raw bytes, $gzipped bytes gzipped ($(( (gzipped + 1023) / 1024 )) KiB)"
node tests/web/page_figures.mjs --page build-web/index.html "$@"
