#!/usr/bin/env bash
# CI: SIGKILLs the headless game at random moments while it saves (KILLS, default 300) and checks
# that the profile and the settings survive every kill whole. By hand: KILLS=3000.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/setup.sh
command -v python3 >/dev/null || { apt-get update -qq && apt-get install -y -qq python3; }
cmake --preset debug >/dev/null
cmake --build --preset debug -j "${BUILD_JOBS:-6}" --target tobberly >/dev/null
python3 scripts/ci/crash_safety.py build/debug/tobberly "${KILLS:-300}"
