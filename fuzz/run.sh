#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on seeds from assets/ and tests/fixtures/.
#   fuzz/run.sh <build folder made with CAKE_FUZZ=ON> [seconds per target, default 30]
#   fuzz/run.sh --max-len <target>   prints the input limit a target is run with
# A finding is written to <build>/fuzz/findings/<target>-crash-...; turn it into a fixture
# and a test before fixing the reader.
set -euo pipefail
cd "$(dirname "$0")/.."

seeds() {
  case "$1" in
    scene_file) ls assets/scenes/*.json tests/fixtures/*/scenes/*.json tests/fixtures/ads_scenes/*.json ;;
    ad_config_document) ls tests/fixtures/ads/ads_*.json ;;
    permission_document) ls tests/fixtures/ads/permission_*.json ;;
    apps_document) ls tests/fixtures/promo/*.json tests/fixtures/promo/not_json.txt ;;
    ads_sim_config) ls tests/fixtures/ads_sim/*.json ;;
    picture_header) ls tests/fixtures/promo/icons/* tests/fixtures/*/art/*.png 2>/dev/null || true ;;
  esac
}

# The input limit follows the largest seed: twice its size, rounded up to a power of two,
# so the mutator can still grow the biggest scene file; never under 128 KiB, which leaves
# the small documents room to go deeper than their readers' limits.
max_len() {
  local largest
  largest=$(seeds "$1" | xargs -r stat -c %s | sort -n | tail -1)
  local limit=131072
  while (( limit < 2 * ${largest:-0} )); do limit=$(( limit * 2 )); done
  echo "$limit"
}

if [[ "${1:-}" == "--max-len" ]]; then
  max_len "${2:?usage: fuzz/run.sh --max-len <target>}"
  exit 0
fi

build=${1:?usage: fuzz/run.sh <build folder> [seconds]}
seconds=${2:-30}
work="$build/fuzz/work"
findings="$build/fuzz/findings"
mkdir -p "$findings"

status=0
for target in scene_file ad_config_document permission_document apps_document ads_sim_config picture_header; do
  corpus="$work/$target"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  for seed in $(seeds "$target"); do cp "$seed" "$corpus/"; done
  limit=$(max_len "$target")
  echo "fuzz: $target for ${seconds}s on $(ls "$corpus" | wc -l) seeds, inputs up to $limit bytes"
  # Leaks are not findings here (the
  # game's own test run checks what it holds), crashes, undefined behaviour and hangs are.
  # The whole build is instrumented, and libFuzzer's entropic schedule then spends most of
  # its time weighing features: without it the scene loader runs about ten times faster.
  if ! ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$build/fuzz/fuzz_$target" "$corpus" -max_total_time="$seconds" -max_len="$limit" -timeout=10 \
      -rss_limit_mb=2048 -entropic=0 -print_final_stats=1 -artifact_prefix="$findings/$target-" > "$build/fuzz/$target.log" 2>&1; then
    echo "fuzz: $target found a fault; see $build/fuzz/$target.log and $findings" >&2
    tail -40 "$build/fuzz/$target.log" >&2
    status=1
  fi
  grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$build/fuzz/$target.log" | tail -1 || true
done
exit $status
