#!/usr/bin/env bash
# Installs the npm packages of the page's tests (tests/web) from their lock file, unless the
# ones in tests/web/node_modules were installed from this very lock file already: `npm ci`
# downloads and unpacks them all again each time it runs.
set -euo pipefail
cd "$(dirname "$0")/../tests/web"
stamp=node_modules/.lapscheme-lock-sha256
lock_sum=$(sha256sum package-lock.json | cut -d' ' -f1)
if [[ -f $stamp && $(<"$stamp") == "$lock_sum" ]]; then
    exit 0
fi
npm ci --no-audit --no-fund --loglevel=error >/dev/null
echo "$lock_sum" >"$stamp"
