#!/usr/bin/env bash
# Measures the game beside SDL's sprite test program (testsprite2) in one run, under one virtual
# display with Mesa's CPU OpenGL: the two programs run alternately, several rounds each, and
# every row is printed as the game's median over the reference's median of the same run.
#
#   bench/compare.sh [--install] [--rounds N] [--build DIR] [--quick]
#
#   --install   installs the reference program first (tools/install-deps.sh --bench)
#   --rounds N  rounds of every measure (default 3)
#   --build DIR the Release build to use (default build-rel; configured and built when missing)
#   --quick     shorter runs (for trying the script, not for figures)
#
# What is measured (bench/present_probe.c, loaded into both programs, takes the figures):
#   idle CPU     the menu left alone with vsync on, 10 s to 20 s after launch, all threads;
#                the reference: 100 sprites with vsync
#   start        launch to the first presented frame; the reference: 100 sprites
#   peak memory  the highest resident size after 20 s on the menu; the reference: 1,000 sprites
#   sprites      10,000 moving sprites without vsync, mean frame time (tools/sprite_bench)
# Then every scene through snap --frame-times: median, p99 and worst frame.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

rounds=3 build=build-rel quick=0 install=0
while [ $# -gt 0 ]; do
  case "$1" in
    --install) install=1 ;;
    --rounds) rounds=$2; shift ;;
    --build) build=$2; shift ;;
    --quick) quick=1 ;;
    --inside) break ;;
    *) echo "compare.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

reference=/usr/libexec/installed-tests/SDL2/testsprite2
if [ "${1:-}" != "--inside" ]; then
  [ "$install" = 1 ] && ./tools/install-deps.sh --bench
  if [ ! -x "$reference" ]; then
    echo "compare.sh: $reference is missing; run with --install (or tools/install-deps.sh --bench)" >&2
    exit 1
  fi
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCAKE_TESTS=OFF -DCAKE_BENCH=OFF >/dev/null
  fi
  cmake --build "$build" --target cake_game snap sprite_bench -j"${CAKE_JOBS:-6}" >/dev/null
  work=$(mktemp -d /tmp/cake-compare.XXXXXX)
  cc -O2 -shared -fPIC -o "$work/probe.so" bench/present_probe.c -ldl -pthread
  export CAKE_COMPARE_WORK=$work CAKE_COMPARE_BUILD=$build CAKE_COMPARE_ROUNDS=$rounds CAKE_COMPARE_QUICK=$quick
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside
fi

work=$CAKE_COMPARE_WORK build=$CAKE_COMPARE_BUILD rounds=$CAKE_COMPARE_ROUNDS quick=$CAKE_COMPARE_QUICK
probe=$work/probe.so
idle_from=10 idle_until=20 sprite_until=8
[ "$quick" = 1 ] && idle_from=9 idle_until=12 sprite_until=4

# probe NAME PROBE-SETTINGS... -- COMMAND...: one run, its probe line appended to NAME's file.
# The commands below load the probe into the measured program only (run_probed).
probe() {
  local name=$1; shift
  local settings=()
  while [ "$1" != "--" ]; do settings+=("$1"); shift; done
  shift
  (
    export "${settings[@]}" PROBE_OUT="$work/$name"
    "$@" >/dev/null 2>&1 || true
  )
}
run_probed() { PROBE_LAUNCH_NS="$(date +%s%N)" LD_PRELOAD="$probe" "$@"; }
game() {
  rm -rf "$work/data"
  mkdir -p "$work/data"
  run_probed "$root/$build/app/cake_game" --data-dir "$work/data" "$@"
}
sprites() { (cd "$(dirname "$reference")" && run_probed ./testsprite2 --geometry 1200x800 "$@"); }
sprite_bench() { run_probed "$root/$build/tools/sprite_bench/sprite_bench" "$@"; }

for round in $(seq "$rounds"); do
  echo "round $round of $rounds" >&2
  for i in 1 2 3; do
    probe start.game PROBE_FIRST=1 -- game
    probe start.ref PROBE_FIRST=1 -- sprites 100
  done
  probe idle.game PROBE_FROM=$idle_from PROBE_UNTIL=$idle_until -- game
  probe idle.ref PROBE_FROM=$idle_from PROBE_UNTIL=$idle_until -- sprites --vsync 100
  probe memory.ref PROBE_FROM=$idle_from PROBE_UNTIL=$idle_until -- sprites 1000
  probe sprites.game PROBE_FROM=2 PROBE_UNTIL=$sprite_until -- sprite_bench 10000 60
  probe sprites.ref PROBE_FROM=2 PROBE_UNTIL=$sprite_until -- sprites 10000
done

# Every scene idle for 8 s (past its loading overlay), and the biscuit crush played through.
crush="at 5.6 drag -4.7 -0.9 0.65 -0.2 for 0.6 at 7.0 tap 4.1 -1.58"
for i in $(seq 0 11); do
  crush="$crush at $(awk "BEGIN{print 7.6 + $i * 0.35}") tap $(awk "BEGIN{print 0.65 + ($i % 3 - 1) * 0.4}")"
  crush="$crush $(awk "BEGIN{print -0.2 + ($i % 2) * 0.2}")"
done
scene_seconds=8
[ "$quick" = 1 ] && scene_seconds=6
for round in $(seq "$rounds"); do
  for scene in Main Selection_Scene Butter_Slice_Scene_2 Butter_Crush_Mixing_Scene_3 Butter_All_Mixing_Scene_4 \
      Baking_Scene "Toping_Scene 1" Mini_Game_Scene; do
    echo "$scene	$("$root/$build/tools/snap/snap" "$scene" $scene_seconds "$work/snap.png" --frame-times 2>/dev/null |
      grep '^frame times')" >>"$work/scenes"
  done
  # shellcheck disable=SC2086
  echo "Biscuit_Crush_Scene_1 (crushing)	$("$root/$build/tools/snap/snap" Biscuit_Crush_Scene_1 12.5 "$work/snap.png" \
    --frame-times $crush 2>/dev/null | grep '^frame times')" >>"$work/scenes"
done

/usr/bin/python3 - "$work" <<'EOF'
import re, statistics, sys, os
work = sys.argv[1]
def runs(name):
    path = os.path.join(work, name)
    if not os.path.exists(path): return []
    return [dict((k, float(v)) for k, v in re.findall(r'(\w+)=([-\d.]+)', line)) for line in open(path)]
def median(name, key):
    values = [r[key] for r in runs(name) if key in r]
    return statistics.median(values) if values else float('nan')
def frame_ms(name):
    values = [r['window_s'] * 1000 / r['frames'] for r in runs(name) if r.get('frames', 0) > 0]
    return statistics.median(values) if values else float('nan')
rows = [
    ("CPU while the menu sits idle, vsync on (all threads)", median('idle.game', 'cpu_pct'),
     median('idle.ref', 'cpu_pct'), "%", "100 sprites, vsync", 1.0),
    ("start to first presented frame", median('start.game', 'first_ms'), median('start.ref', 'first_ms'), " ms",
     "100 sprites", 1.2),
    ("peak memory, 20 s on the menu", median('idle.game', 'peak_kib') / 1024, median('memory.ref', 'peak_kib') / 1024,
     " MiB", "1,000 sprites", 1.2),
    ("10,000 moving sprites, batched", frame_ms('sprites.game'), frame_ms('sprites.ref'), " ms a frame",
     "10,000 sprites", 1.1),
]
print("| measure | game | testsprite2, same run | ratio | goal |")
print("|---|---|---|---|---|")
for name, g, r, unit, what, goal in rows:
    print(f"| {name} | {g:.1f}{unit} | {what}: {r:.1f}{unit} | {g / r:.2f}x | {goal}x |")
print()
scenes = {}
for line in open(os.path.join(work, 'scenes')):
    name, _, text = line.rstrip('\n').partition('\t')
    m = re.search(r'median ([\d.]+) ms, p99 ([\d.]+) ms, worst ([\d.]+) ms \(first frame ([\d.]+) ms, worst after it ([\d.]+)', text)
    if m: scenes.setdefault(name, []).append([float(x) for x in m.groups()])
if scenes:
    med = {n: [statistics.median(c) for c in zip(*v)] for n, v in scenes.items()}
    plain = min(med, key=lambda n: med[n][1])
    print(f"| scene (snap, 1/60 s frames, no vsync) | median | p99 | p99 / plainest | first frame | worst after the first |")
    print("|---|---|---|---|---|---|")
    for n, (md, p99, worst, first, later) in med.items():
        print(f"| {n} | {md:.1f} ms | {p99:.1f} ms | {p99 / med[plain][1]:.2f}x | {first:.1f} ms | {later:.1f} ms |")
    print(f"\nplainest scene: {plain}; medians of {len(next(iter(scenes.values())))} runs, "
          "worst frames the median of each run's worst")
EOF
echo "raw figures in $work" >&2
