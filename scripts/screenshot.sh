#!/usr/bin/env bash
# Takes a picture of the desktop program's window under a virtual X display (Xvfb) and saves it
# as docs/screenshot.png (or the file given). Uses a fresh profile, so the window opens as a
# first start does. Usage: scripts/screenshot.sh [OUTPUT.png] [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
program=${2:-build/app/plaxon}
[ -x "$program" ] || { echo "Build the program first: cmake --preset dev && cmake --build build" >&2; exit 1; }
mkdir -p "$(dirname "$out")"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config/Wendmoor" "$home/run"
chmod 700 "$home/run"
# Without a window manager nothing maximizes the window, so the profile places it on the screen.
cat > "$home/config/Wendmoor/Plaxon.conf" <<'CONF'
[1.0]
left=0
top=0
right=1280
bottom=800
maximized=0
CONF

export HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
export QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" & pid=$!
  # Wait until the main window and the Table Properties panel are mapped, then let the
  # preview render its page.
  for _ in $(seq 1 120); do
    if xwininfo -root -tree | grep -q "\"Table Properties\""; then break; fi
    sleep 0.5
  done
  sleep 4
  import -window root "$2"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
' _ "$program" "$out"
echo "Wrote $out"
