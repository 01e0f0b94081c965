#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it (under a virtual X server when
# there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a ./build/app/plaxon "$@"
fi
exec ./build/app/plaxon "$@"
