#!/usr/bin/env bash
# CI: the browser build and its test in headless Chromium as a phone. scripts/web.sh installs
# what it needs, builds the libraries once (kept in build/web-libs, or TOBBERLY_WEB_LIBS_DIR when
# set, and rebuilt only when a version changes), then the page; `test` plays it.
set -euo pipefail
cd "$(dirname "$0")/../.."
start=$(date +%s)
bash scripts/web.sh
echo "web build: $(( $(date +%s) - start )) s"
bash scripts/web.sh test build/web-test-shots
python3 web/page_size.py build/web
