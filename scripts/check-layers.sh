#!/usr/bin/env bash
# Checks that the folders keep to their layers: core/ includes nothing outside core/, nothing in
# core/, cli/ or tools/ includes gui/, the folders of core/ stand on the floors below and include
# only folders on lower floors, cli/ includes no generator of a kind, and the folders of core/ and
# of gui/ include each other in one direction only (tsort finds the loops). Prints every breach;
# fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

failed=0
breach() {
  echo "check-layers: $*" >&2
  failed=1
}

# "file include" for every project include of the C++ files under the given folders.
includes() {
  grep -rHo --include='*.h' --include='*.cpp' '^#include "[^"]*"' "$@" |
    sed -E 's/:#include "(.*)"$/ \1/'
}

while read -r file include; do
  case $include in
    core/*) ;;
    *) breach "$file includes $include, outside the core" ;;
  esac
done < <(includes core)

while read -r file include; do
  case $include in
    gui/*) breach "$file includes $include: only gui/ and the tests may" ;;
  esac
done < <(includes core cli tools)

# The floors of core/, bottom first. A folder includes its own files and the folders of lower
# floors, never a folder of its own floor or of one above; its subfolders stand on its floor.
floors=(
  "base"             # results and errors, colours, numbers, the limits of a save
  "files"            # atomic files, file sets, working folders
  "image"            # pictures and their loaders
  "gif webp clips"   # file formats, above the pictures they hold
  "table"            # the table and its page
  "anim"             # the generators of the kinds
  "cellpattern"      # cell masks, built from a generator's copies of the table
  "save"             # the save pipeline: writers of animations and cell pattern files
  "design"           # designs, the table of kinds, whole file sets
)
floorOf() {
  local i
  for i in "${!floors[@]}"; do
    if [[ " ${floors[$i]} " == *" $1 "* ]]; then
      echo "$i"
      return
    fi
  done
  echo -1
}

while read -r file include; do
  from=$(cut -d/ -f2 <<<"$file")
  to=$(cut -d/ -f2 <<<"$include")
  [[ $from == "$to" ]] && continue
  fromFloor=$(floorOf "$from")
  toFloor=$(floorOf "$to")
  if [[ $fromFloor -lt 0 ]]; then
    breach "$file: core/$from/ stands on no floor; add it to the floors in $0"
  elif [[ $toFloor -lt 0 || $toFloor -ge $fromFloor ]]; then
    breach "$file includes $include: core/$to/ is not on a floor below core/$from/"
  fi
done < <(includes core | grep ' core/')

# The command line asks the kinds through the table of kinds, never a generator directly.
while read -r file include; do
  case $include in
    core/anim/*/*) breach "$file includes $include: cli/ reaches the kinds through core/design" ;;
  esac
done < <(includes cli)

# One edge per include between two folders of the same layer; a loop is an include cycle.
for layer in core gui; do
  [[ -d $layer ]] || continue
  edges=$(includes "$layer" | while read -r file include; do
    from=$(dirname "$file")
    to=$(dirname "$include")
    if [[ $to == "$layer"* && $from != "$to" ]]; then
      echo "$to $from"
    fi
  done | sort -u)
  if ! loops=$(tsort <<<"$edges" 2>&1 >/dev/null) || [[ -n $loops ]]; then
    breach "the folders of $layer/ include each other in a cycle:"$'\n'"$loops"
  fi
done

if [[ $failed -eq 0 ]]; then
  echo "check-layers: the layers hold"
fi
exit "$failed"
