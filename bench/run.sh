#!/usr/bin/env bash
# Builds plaxon-cli and the benchmark helpers in Release (when needed), then compares our
# saves with ffmpeg, ImageMagick, gifsicle and img2webp, times the desktop preview against a
# bare web view and writes bench/RESULTS.md.
# Options are passed on to bench/bench.py (--only TEXT, --no-write, --webp-only, --css-only,
# --render).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PLAXON_BENCH_BUILD:-$root/build-bench}"
work="${PLAXON_BENCH_WORK:-$build/bench-work}"

for tool in ffmpeg convert gifsicle img2webp python3; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is not installed" >&2; exit 1; }
done

# The desktop library is built as well, for preview-bench; an older bench build without it is
# configured again.
if ! grep -qs '^PLAXON_BUILD_GUI:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLAXON_BUILD_GUI=ON \
    -DPLAXON_BUILD_TESTS=OFF -DPLAXON_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$build" -j2 --target plaxon-cli gif-psnr panel-bench preview-bench run-measured \
  webp-bench >/dev/null

python3 "$root/bench/bench.py" --build "$build" --work "$work" "$@"
