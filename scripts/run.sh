#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
mkdir -p build/example
./build/cli/plaxon-cli --help
./build/cli/plaxon-cli build/example/example
echo "Wrote build/example/example.htm"
