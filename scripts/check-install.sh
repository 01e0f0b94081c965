#!/usr/bin/env bash
# Installs a build to a temporary prefix and checks it, then packages it as a Debian package,
# checks the package's control data and contents, and checks the programs unpacked from it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
bash scripts/check-installed.sh "$work/prefix"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
control=$(dpkg-deb --field "$deb" Package Depends Section)
echo "$control"
grep -q '^Package: plaxon$' <<<"$control" || fail "the package is not named plaxon"
# Declared from the shared libraries the programs link.
for library in libqt6webenginecore6 libqt6widgets6 libgif7 libpng16-16 libwebp7 libimagequant0; do
  grep -q "$library" <<<"$control" || fail "the package does not depend on $library"
done
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for path in ./usr/bin/plaxon ./usr/bin/plaxon-cli ./usr/share/plaxon/images/default.gif \
    ./usr/share/applications/com.wendmoor.Plaxon.desktop \
    ./usr/share/metainfo/com.wendmoor.Plaxon.metainfo.xml \
    ./usr/share/man/man1/plaxon.1.gz ./usr/share/man/man1/plaxon-cli.1.gz \
    ./usr/share/bash-completion/completions/plaxon-cli; do
  grep -qx "$path" <<<"$contents" || fail "the package lacks $path"
done
dpkg-deb --extract "$deb" "$work/unpacked"
bash scripts/check-installed.sh "$work/unpacked/usr"
echo "check-install: $(basename "$deb") is complete"
