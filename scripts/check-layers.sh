#!/usr/bin/env bash
# Checks that the folders keep to their layers: core/ includes nothing outside core/, nothing in
# core/, cli/ or tools/ includes gui/, and the folders of core/ and of gui/ include each other in
# one direction only (tsort finds the loops). Prints every breach; fails when there is one.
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
