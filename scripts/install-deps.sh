#!/usr/bin/env bash
# Installs the Debian packages Plaxon needs to build, run and test, when any is missing.
# A machine that already has them installs nothing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev
  libgif-dev libpng-dev libjpeg62-turbo-dev libwebp-dev libimagequant-dev nlohmann-json3-dev
  libcli11-dev
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev libgl-dev
  xvfb xauth chromium imagemagick giflib-tools ffmpeg gifsicle webp
  fonts-dejavu-core nodejs
  desktop-file-utils appstream shared-mime-info librsvg2-bin dpkg-dev file
  help2man groff-base man-db
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
updated=false
install() {
  if [ "$updated" = false ]; then
    "${sudo_cmd[@]}" apt-get update
    updated=true
  fi
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "$@"
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  install "${missing[@]}"
fi
# Some builds of nodejs bring npm along; Debian's own ships it as a package of its own.
if ! command -v npm >/dev/null 2>&1; then
  install npm
fi
