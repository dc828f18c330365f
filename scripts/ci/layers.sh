#!/usr/bin/env bash
# CI: every #include runs along the layer arrows (fails naming the file and line), and the check
# itself still catches planted wrong includes.
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! command -v python3 >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq python3-minimal
fi
python3 scripts/check_layers.py --self-test
python3 scripts/check_layers.py
