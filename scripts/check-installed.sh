#!/usr/bin/env bash
# Checks an installed Plaxon under PREFIX (a `cmake --install` prefix or an unpacked package's
# usr/): its files are where a Linux desktop looks, they pass the desktop's own validators, and
# both programs run from there and find their data.
set -euo pipefail
prefix=$(realpath "$1")
app=com.wendmoor.Plaxon
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-installed: $*" >&2; exit 1; }

for file in bin/plaxon bin/plaxon-cli \
    share/plaxon/images/default.gif share/plaxon/Plaxon.html \
    share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
    share/mime/packages/$app.xml share/icons/hicolor/scalable/apps/$app.svg; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png
  [ -s "$icon" ] || fail "the ${size}x${size} icon is not installed"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not $size x $size"
done
for file in share/man/man1/plaxon.1.gz share/man/man1/plaxon-cli.1.gz \
    share/bash-completion/completions/plaxon-cli; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
ls "$prefix"/share/plaxon/CellPattern/*.bmp >/dev/null || fail "no cell pattern bitmaps"
ls "$prefix"/share/plaxon/clips/*.avi >/dev/null || fail "no preview clips"

desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml"

# The design file's type, as the desktop's MIME database sees it.
mkdir -p "$work/mime/packages"
cp "$prefix/share/mime/packages/$app.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null 2>&1
grep -qx 'application/x-plaxon-design:\*\.plaxon' <(cut -d: -f2- "$work/mime/globs2") ||
  fail "*.plaxon is not application/x-plaxon-design"

# Both programs tell the build's version, the desktop one without a display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/plaxon" --version)
[[ $version =~ ^plaxon\ [0-9]+(\.[0-9]+)+$ ]] || fail "plaxon --version printed '$version'"
[ "$("$prefix/bin/plaxon-cli" --version)" = "plaxon-cli ${version#plaxon }" ] ||
  fail "plaxon-cli --version differs from plaxon's ${version#plaxon }"

# The manual pages render without a warning and describe the options the programs have.
for page in plaxon plaxon-cli; do
  warnings=$(zcat "$prefix/share/man/man1/$page.1.gz" | groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$page.1 renders with warnings: $warnings"
  text=$(MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1.gz" 2>/dev/null)
  grep -q -- '--version' <<<"$text" || fail "$page.1 does not describe --version"
done
grep -q -- '--background-stripes' <(MANWIDTH=80 man -l "$prefix/share/man/man1/plaxon-cli.1.gz") ||
  fail "plaxon-cli.1 lacks the animation options"

# The completion loads in bash, registers itself for plaxon-cli and completes a kind.
# shellcheck disable=SC2016
completed=$(bash -c 'source "$1" && complete -p plaxon-cli >/dev/null &&
  COMP_WORDS=(plaxon-cli --animation blink) COMP_CWORD=2 && _plaxon_cli &&
  echo "${COMPREPLY[*]}"' bash "$prefix/share/bash-completion/completions/plaxon-cli")
[ "$completed" = blinking-clouds ] || fail "the bash completion completed '$completed'"

# The command line writes a file set with a bitmap cell pattern of the installed data.
pattern=$(ls "$prefix"/share/plaxon/CellPattern/*.bmp | head -n 1)
"$prefix/bin/plaxon-cli" --animation moving-stripes --cell-pattern "$pattern" --cell-file \
  "$work/shop"
for file in shop.htm shop.gif shop-cell.gif; do
  [ -s "$work/$file" ] || fail "plaxon-cli did not write $file"
done

# The desktop program starts a new table with the installed default animation in its working
# folder, which it makes under the runtime folder.
mkdir -m 700 "$work/run"
XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
  HOME=$work "$prefix/bin/plaxon" >"$work/plaxon.log" 2>&1 &
pid=$!
started=
for _ in $(seq 1 120); do
  working=$(find "$work/run" -name 'Untitled1.gif' 2>/dev/null | head -n 1)
  if [ -n "$working" ] && cmp -s "$working" "$prefix/share/plaxon/images/default.gif"; then
    started=yes
    break
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -n "$started" ] || { cat "$work/plaxon.log" >&2; fail "plaxon did not start with its data"; }
echo "check-installed: $prefix is complete"
