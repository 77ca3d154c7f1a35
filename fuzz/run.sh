#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on seeds from assets/ and tests/fixtures/.
#   fuzz/run.sh <build folder made with CAKE_FUZZ=ON> [seconds per target, default 30]
# A finding is written to <build>/fuzz/findings/<target>-crash-...; turn it into a fixture
# and a test before fixing the reader.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: fuzz/run.sh <build folder> [seconds]}
seconds=${2:-30}
work="$build/fuzz/work"
findings="$build/fuzz/findings"
mkdir -p "$findings"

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

status=0
for target in scene_file ad_config_document permission_document apps_document ads_sim_config picture_header; do
  corpus="$work/$target"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  for seed in $(seeds "$target"); do cp "$seed" "$corpus/"; done
  echo "fuzz: $target for ${seconds}s on $(ls "$corpus" | wc -l) seeds"
  # -max_len leaves room for the largest scene file; leaks are not findings here (the
  # game's own test run checks what it holds), crashes, undefined behaviour and hangs are.
  # The whole build is instrumented, and libFuzzer's entropic schedule then spends most of
  # its time weighing features: without it the scene loader runs about ten times faster.
  if ! ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$build/fuzz/fuzz_$target" "$corpus" -max_total_time="$seconds" -max_len=131072 -timeout=10 \
      -rss_limit_mb=2048 -entropic=0 -print_final_stats=1 -artifact_prefix="$findings/$target-" > "$build/fuzz/$target.log" 2>&1; then
    echo "fuzz: $target found a fault; see $build/fuzz/$target.log and $findings" >&2
    tail -40 "$build/fuzz/$target.log" >&2
    status=1
  fi
  grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$build/fuzz/$target.log" | tail -1 || true
done
exit $status
