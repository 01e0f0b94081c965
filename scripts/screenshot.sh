#!/usr/bin/env bash
# Takes the README's screenshots: runs the end-to-end window test on a virtual X display
# (Xvfb), which uses the program as a person does and photographs the screen on the way:
# docs/screenshot.png (a table with moving stripes, its panel and dialog) and
# docs/screenshot-pattern.png (flowing clouds cut to a rounded rectangle cell pattern).
# Usage: scripts/screenshot.sh [FOLDER] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs}")
build=${2:-build}
test_program=$build/tests/gui/gui_end_to_end_tests
cmake --build "$build" -j2 --target gui_end_to_end_tests >/dev/null ||
  { echo "Configure a build first: cmake --preset dev" >&2; exit 1; }
mkdir -p "$out"

export QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
export PLAXON_SCREENSHOT_DIR=$out
xvfb-run -a -s "-screen 0 1280x800x24" "$test_program"
echo "Wrote $out/screenshot.png and $out/screenshot-pattern.png"
