#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Figures of the browser version (a measurement, not a test): the site's
# size, the time to the title's first frame, the browser's CPU while the
# game waits. Builds the web version first if needed.
# Usage: tools/scripts/web-figures.sh [SECONDS]   (default 10)
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build-web/site/zuborekal.wasm ] || ./tools/scripts/build-web.sh
cd tests/web
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund >/dev/null
exec node figures.js "${1:-10}"
