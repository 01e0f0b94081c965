#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it (under a virtual display when
# there is no display to show it on).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/gui/plaxon "$@"
fi
echo "No display: starting Plaxon on a virtual X display (xvfb-run)."
exec xvfb-run -a -s "-screen 0 1280x800x24" ./build/gui/plaxon "$@"
