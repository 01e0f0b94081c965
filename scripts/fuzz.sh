#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset, clang with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a short fixed time on its committed seed corpus.
# Any crash, sanitizer report, timeout or memory blow-up fails. New inputs go to
# build-fuzz/corpus, findings to build-fuzz/findings.
#
#   scripts/fuzz.sh                 # every target, FUZZ_SECONDS (45) each
#   scripts/fuzz.sh fuzz_avi        # one target
#   scripts/fuzz.sh --make-seeds    # rewrite fuzz/corpus with the seed maker
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-45}
targets=(fuzz_picture fuzz_pattern fuzz_avi fuzz_cli fuzz_design_reader fuzz_webp_encoder)

cmake --preset fuzz >/dev/null
if [[ ${1:-} == --make-seeds ]]; then
  cmake --build --preset fuzz -j 2 --target plaxon-fuzz-seeds
  rm -rf fuzz/corpus
  build-fuzz/fuzz/plaxon-fuzz-seeds fuzz/corpus
  exit 0
fi
if [[ $# -gt 0 ]]; then
  targets=("$@")
fi
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]}"

mkdir -p build-fuzz/findings
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  mkdir -p "build-fuzz/corpus/$name"
  echo "== $target: ${seconds} s"
  # The design reader's inputs are long enough to nest values far beyond what a design allows.
  lengths=()
  if [[ $target == fuzz_design_reader ]]; then
    lengths=(-max_len=262144)
  fi
  # The scratch corpus comes first: libFuzzer adds what it finds there, never to the seeds.
  status=0
  build-fuzz/fuzz/"$target" "${lengths[@]}" \
    -seed=1 -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$name-" \
    "build-fuzz/corpus/$name" "fuzz/corpus/$name" >"build-fuzz/findings/$name.log" 2>&1 ||
    status=$?
  tail -n 30 "build-fuzz/findings/$name.log"
  if [[ $status -ne 0 ]]; then
    echo "$target failed (exit $status); the input is in build-fuzz/findings/" >&2
    exit 1
  fi
done
echo "fuzzing: no findings"
