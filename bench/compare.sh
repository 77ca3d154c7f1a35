#!/usr/bin/env bash
# Measures the game beside SDL's sprite test program (testsprite2) in one run, under one virtual
# display with Mesa's CPU OpenGL: the programs run alternately, several rounds each, and every
# row is printed as the game's median over the reference's median of the same run.
#
#   bench/compare.sh [--install] [--rounds N] [--build DIR] [--before DIR] [--quick]
#
#   --install    installs the reference program first (tools/install-deps.sh --bench)
#   --rounds N   rounds of every measure (default 3)
#   --scene-rounds N  rounds of the scenes' frame times (default: as --rounds)
#   --build DIR  the Release build to measure (default build-rel; configured and built when missing)
#   --before DIR a Release build of an older commit, measured alternately with the other one
#                (its cake_game, snap and sprite_bench must be built)
#   --quick      shorter runs (for trying the script, not for figures)
#   --only LIST  only these measures, comma-separated: start, idle, memory, sprites, scenes
#
# What is measured (bench/present_probe.c, loaded into every program, takes the figures):
#   idle CPU     the menu left alone with vsync on, 9 s to 19 s after launch (past the splash and
#                the loading overlay), all threads, in both states a child meets: the consent
#                panel up (a fresh data folder, the first start) and consent given (a data folder
#                prepared as after the first start: every later start); the reference: 100
#                sprites with vsync
#   start        launch to the first presented frame; the reference: 100 sprites
#   peak memory  the highest resident size after 20 s on the menu, consent given; the reference:
#                1,000 sprites; beside them bench/plain_memory.c, the menu's libraries and shown
#                pictures with plain SDL calls (the least the menu can be shown with)
#   sprites      10,000 moving sprites without vsync, mean frame time (tools/sprite_bench: 32x32
#                pictures at their texture's size moving by whole pixels, as the reference's, and
#                with --smooth cupcakes drawn smaller than their texture, by fractions of a pixel); the
#                references: testsprite2 and bench/plain_sprites.c (the least a program can ask
#                of SDL's renderer: one texture, one SDL_RenderCopy a sprite), so that what the
#                game's renderer adds shows apart from what SDL's renderer costs here; and
#                bench/plain_menu.c, what the menu draws each frame after consent (its two
#                changed boxes, every picture in them at its size) with plain SDL calls, beside
#                the idle rows
# Every window is 1200x800, as the game's. Then every scene through snap --frame-times (the
# splash among them, which goes on to the menu by itself): median, p99 and the worst frame of
# each scene change (the frame that builds the scene, those that make its pictures while the
# scene before is still shown, and the second after it is shown), once opened as
# the process's first scene and once (where snap can) entered from the splash after a second of
# it, as a child meets every scene but the first. The load average is printed with every round:
# the machine may be shared.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

rounds=3 scene_rounds= build=build-rel before= quick=0 install=0 only=start,idle,memory,sprites,scenes
while [ $# -gt 0 ]; do
  case "$1" in
    --install) install=1 ;;
    --rounds) rounds=$2; shift ;;
    --scene-rounds) scene_rounds=$2; shift ;;
    --build) build=$2; shift ;;
    --before) before=$2; shift ;;
    --quick) quick=1 ;;
    --only) only=$2; shift ;;
    --inside) break ;;
    *) echo "compare.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
absolute() { case "$1" in /*) echo "$1" ;; *) echo "$root/$1" ;; esac; }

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
  for b in "$build" ${before:+"$before"}; do
    for tool in app/cake_game tools/snap/snap tools/sprite_bench/sprite_bench; do
      [ -x "$b/$tool" ] || { echo "compare.sh: $b/$tool is not built" >&2; exit 1; }
    done
  done
  work=$(mktemp -d /tmp/cake-compare.XXXXXX)
  cc -O2 -shared -fPIC -o "$work/probe.so" bench/present_probe.c -ldl -pthread
  export CAKE_COMPARE_WORK=$work CAKE_COMPARE_BUILD=$(absolute "$build") CAKE_COMPARE_ROUNDS=$rounds
  export CAKE_COMPARE_SCENE_ROUNDS=${scene_rounds:-$rounds}
  export CAKE_COMPARE_QUICK=$quick CAKE_COMPARE_BEFORE=${before:+$(absolute "$before")} CAKE_COMPARE_ONLY=$only
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside
fi

work=$CAKE_COMPARE_WORK rounds=$CAKE_COMPARE_ROUNDS quick=$CAKE_COMPARE_QUICK
probe=$work/probe.so
builds=(after)
declare -A dir=([after]=$CAKE_COMPARE_BUILD)
if [ -n "$CAKE_COMPARE_BEFORE" ]; then builds=(before after); dir[before]=$CAKE_COMPARE_BEFORE; fi
idle_until=19 memory_until=20 sprite_until=8 scene_seconds=8
[ "$quick" = 1 ] && idle_until=14 memory_until=14 sprite_until=4 scene_seconds=6
# The data folder of every start after the first: consent given, no popup due at this start.
consented=$work/consented
mkdir -p "$consented"
sqlite3 "$consented/settings.db" "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value);
  INSERT OR REPLACE INTO settings VALUES ('privacy', 1), ('PrivacyPolicy', 1), ('ratePopupCount', 1);"
cc -O2 -o "$work/plain_sprites" bench/plain_sprites.c $(sdl2-config --cflags --libs)
cc -O2 -o "$work/plain_menu" bench/plain_menu.c $(sdl2-config --cflags --libs) -lm
cc -O2 -o "$work/plain_memory" bench/plain_memory.c $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf sqlite3 fontconfig) -ldl

# wanted MEASURE: whether --only left it in.
wanted() { case ",$CAKE_COMPARE_ONLY," in *",$1,"*) return 0 ;; *) return 1 ;; esac; }
# probe NAME PROBE-SETTINGS... -- COMMAND...: one run, its probe line appended to NAME's file.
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
# The probe is loaded into the measured program only.
run_probed() { PROBE_LAUNCH_NS="$(date +%s%N)" LD_PRELOAD="$probe" "$@"; }
# game BUILD [--consented] ARGS...: the game on a fresh data folder (or the consented one's copy).
game() {
  local b=$1; shift
  rm -rf "$work/data"
  mkdir -p "$work/data"
  if [ "${1:-}" = --consented ]; then cp "$consented/settings.db" "$work/data/"; shift; fi
  run_probed "${dir[$b]}/app/cake_game" --data-dir "$work/data" "$@"
}
sprites() { (cd "$(dirname "$reference")" && run_probed ./testsprite2 --geometry 1200x800 "$@"); }
plain_menu() { run_probed "$work/plain_menu"; }
plain_memory() { run_probed "$work/plain_memory" "$root/assets"; }
plain_linear() { (cd "$(dirname "$reference")" && SDL_RENDER_SCALE_QUALITY=linear run_probed "$work/plain_sprites" "$@"); }
plain() { (cd "$(dirname "$reference")" && run_probed "$work/plain_sprites" "$@"); }
sprite_bench() { local b=$1; shift; run_probed "${dir[$b]}/tools/sprite_bench/sprite_bench" "$@"; }

for round in $(seq "$rounds"); do
  echo "round $round of $rounds, load average $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$work/load" >&2
  if wanted start; then
    for i in 1 2 3; do
      for b in "${builds[@]}"; do probe "start.$b" PROBE_FIRST=1 -- game "$b"; done
      probe start.ref PROBE_FIRST=1 -- sprites 100
    done
  fi
  for b in "${builds[@]}"; do
    if wanted idle; then
      probe "idle.$b" PROBE_FROM=9 PROBE_UNTIL=$idle_until -- game "$b"
      probe "consented.$b" PROBE_FROM=9 PROBE_UNTIL=$idle_until -- game "$b" --consented
    fi
    if wanted memory; then probe "memory.$b" PROBE_FROM=13 PROBE_UNTIL=$memory_until -- game "$b" --consented; fi
  done
  if wanted idle; then
    probe idle.ref PROBE_FROM=9 PROBE_UNTIL=$idle_until -- sprites --vsync 100
    probe idle.menu PROBE_FROM=9 PROBE_UNTIL=$idle_until -- plain_menu
  fi
  if wanted memory; then
    probe memory.ref PROBE_FROM=13 PROBE_UNTIL=$memory_until -- sprites 1000
    probe memory.plain PROBE_FROM=13 PROBE_UNTIL=$memory_until -- plain_memory
  fi
  if wanted sprites; then
    for b in "${builds[@]}"; do
      probe "sprites.$b" PROBE_FROM=2 PROBE_UNTIL=$sprite_until -- sprite_bench "$b" 10000 60
      # (A sprite_bench from before --smooth draws its cupcakes this way in both rows.)
      probe "smooth.$b" PROBE_FROM=2 PROBE_UNTIL=$sprite_until -- sprite_bench "$b" 10000 60 --smooth
    done
    probe sprites.ref PROBE_FROM=2 PROBE_UNTIL=$sprite_until -- sprites 10000
    probe sprites.plain PROBE_FROM=2 PROBE_UNTIL=$sprite_until -- plain 10000
    # The same with the filtering the game draws with (its pictures move by fractions of a pixel).
    probe sprites.linear PROBE_FROM=2 PROBE_UNTIL=$sprite_until -- plain_linear 10000
  fi
done

# Every scene idle past its loading overlay, and the biscuit crush played through: the plate
# of biscuits dragged in, the spoon taken, twelve taps on the plate.
crush="at 5.6 drag -4.7 -0.9 0.65 -0.2 for 0.6 at 7.0 tap 4.1 -1.58"
for i in $(seq 0 11); do
  crush="$crush at $(awk "BEGIN{print 7.6 + $i * 0.35}") tap $(awk "BEGIN{print 0.65 + ($i % 3 - 1) * 0.4}")"
  crush="$crush $(awk "BEGIN{print -0.2 + ($i % 2) * 0.2}")"
done
# Builds whose snap can open a scene from another one.
entering=()
for b in "${builds[@]}"; do
  # (snap without arguments prints its usage and fails.)
  if { "${dir[$b]}/tools/snap/snap" 2>&1 || true; } | grep -q -- '--after'; then entering+=("$b"); fi
done
# time_scene BUILD LABEL SCENE [SNAP-OPTIONS...]: one snap run's frame times, appended to the
# scenes file under LABEL.
time_scene() {
  local b=$1 label=$2 scene=$3 line
  shift 3
  # The menu as on every start after the first (where the build's snap takes a data folder).
  if { "${dir[$b]}/tools/snap/snap" 2>&1 || true; } | grep -q -- '--data-dir'; then
    rm -rf "$work/snapdata" && mkdir -p "$work/snapdata" && cp "$consented/settings.db" "$work/snapdata/"
    set -- "$@" --data-dir "$work/snapdata"
  fi
  if [ "$scene" = Biscuit_Crush_Scene_1 ]; then
    # shellcheck disable=SC2086
    line=$("${dir[$b]}/tools/snap/snap" "$scene" 12.5 "$work/snap.png" --frame-times "$@" $crush 2>/dev/null |
      grep -E '^(frame times|scene change)' | tr '\n' ' ' || true)
    scene="$scene (crushing)"
  else
    line=$("${dir[$b]}/tools/snap/snap" "$scene" $scene_seconds "$work/snap.png" --frame-times "$@" 2>/dev/null |
      grep -E '^(frame times|scene change)' | tr '\n' ' ' || true)
  fi
  echo "$label	$scene	$line" >>"$work/scenes"
}
wanted scenes || CAKE_COMPARE_SCENE_ROUNDS=0
for round in $(seq "$CAKE_COMPARE_SCENE_ROUNDS"); do
  echo "scenes, round $round of $CAKE_COMPARE_SCENE_ROUNDS" >&2
  echo "scenes, load average $(cut -d' ' -f1-3 /proc/loadavg)" >>"$work/load"
  for scene in Splash Main Selection_Scene Butter_Slice_Scene_2 Butter_Crush_Mixing_Scene_3 Butter_All_Mixing_Scene_4 \
      Baking_Scene "Toping_Scene 1" Mini_Game_Scene Biscuit_Crush_Scene_1; do
    for b in "${builds[@]}"; do time_scene "$b" "$b" "$scene"; done
    [ "$scene" = Splash ] && continue
    for b in "${entering[@]}"; do time_scene "$b" "$b, entered from the splash" "$scene" --after Splash; done
  done
done

/usr/bin/python3 - "$work" "${builds[@]}" <<'EOF'
import os, re, statistics, sys
work, builds = sys.argv[1], sys.argv[2:]
def runs(name):
    path = os.path.join(work, name)
    if not os.path.exists(path): return []
    lines = [dict((k, float(v)) for k, v in re.findall(r'(\w+)=([-\d.]+)', line)) for line in open(path)]
    # A line of a program the measured one started (before the probe kept out of children).
    return [r for r in lines if not (r.get('first_ms', 0) < 0 and r.get('window_s', 1) == 0)]
def median(values):
    values = [v for v in values if v == v]
    return statistics.median(values) if values else float('nan')
def field(name, key, scale=1.0):
    return median([r[key] * scale for r in runs(name) if key in r and r[key] >= 0])
def frame_ms(name):
    return median([r['window_s'] * 1000 / r['frames'] for r in runs(name) if r.get('frames', 0) > 0])
def frame_cpu_ms(name):
    # CPU time (all threads) a frame: on a shared machine it moves less with the load than the time.
    return median([r['cpu_pct'] * r['window_s'] * 10 / r['frames'] for r in runs(name) if r.get('frames', 0) > 0])
rows = [
    ("idle menu CPU, consent panel up (fresh data folder), vsync", "%", lambda s: field('idle.' + s, 'cpu_pct'),
     "100 sprites, vsync", 1.0),
    ("idle menu CPU, consent given (every later start), vsync", "%", lambda s: field(('consented.' if s != 'ref' else 'idle.') + s, 'cpu_pct'),
     "100 sprites, vsync", 1.0),
    ("start to first presented frame", " ms", lambda s: field('start.' + s, 'first_ms'), "100 sprites", 1.2),
    ("peak memory, 20 s on the menu", " MiB", lambda s: field('memory.' + s, 'peak_kib', 1 / 1024), "1,000 sprites", 1.2),
    ("10,000 moving sprites", " ms a frame", lambda s: frame_ms('sprites.' + s), "10,000 sprites", 1.1),
    ("10,000 moving sprites, CPU time a frame", " ms", lambda s: frame_cpu_ms('sprites.' + s), "10,000 sprites", 1.1),
    ("10,000 sprites drawn smaller than their texture, moving by fractions of a pixel, CPU time a frame", " ms",
     lambda s: frame_cpu_ms(('smooth.' if s != 'ref' else 'sprites.') + s), "10,000 sprites", None),
]
head = "| measure | " + " | ".join("game, " + b for b in builds) + " | testsprite2, same run | " + \
       " | ".join("ratio, " + b for b in builds) + " | goal |"
print(head)
print("|" + "---|" * (len(builds) * 2 + 3))
for name, unit, get, what, goal in rows:
    ref = get('ref')
    cells = [f"{get(b):.1f}{unit}" for b in builds]
    ratios = [f"{get(b) / ref:.2f}x" for b in builds]
    print(f"| {name} | " + " | ".join(cells) + f" | {what}: {ref:.1f}{unit} | " + " | ".join(ratios) +
          (f" | {goal}x |" if goal else " | |"))
plain, ref = field('memory.plain', 'peak_kib', 1 / 1024), field('memory.ref', 'peak_kib', 1 / 1024)
print("| the menu's libraries and shown pictures, plain SDL (bench/plain_memory.c), peak | " +
      " | ".join(f"{plain:.1f} MiB" for b in builds) + f" | 1,000 sprites: {ref:.1f} MiB | " +
      " | ".join(f"{plain / ref:.2f}x" for b in builds) + " | |")
menu, ref = field('idle.menu', 'cpu_pct'), field('idle.ref', 'cpu_pct')
print("| the menu's changed boxes drawn by plain SDL (bench/plain_menu.c), vsync | " + " | ".join(f"{menu:.1f}%" for b in builds) +
      f" | 100 sprites, vsync: {ref:.1f}% | " + " | ".join(f"{menu / ref:.2f}x" for b in builds) + " | |")
for name, what, get in (('plain', "", frame_ms), ('plain', ", CPU time a frame", frame_cpu_ms),
                        ('linear', ", linear filtering as the game's, CPU time a frame", frame_cpu_ms)):
    plain, ref = get('sprites.' + name), get('sprites.ref')
    print(f"| the same 10,000 sprites, plain SDL (bench/plain_sprites.c){what} | " +
          " | ".join(f"{plain:.1f} ms" for b in builds) + f" | 10,000 sprites: {ref:.1f} ms | " +
          " | ".join(f"{plain / ref:.2f}x" for b in builds) + " | |")
print()
scenes = {}
path = os.path.join(work, 'scenes')
for line in open(path) if os.path.exists(path) else []:
    b, name, text = (line.rstrip('\n').split('\t') + ['', ''])[:3]
    m = re.search(r'median ([\d.]+) ms, p99 ([\d.]+) ms, worst ([\d.]+) ms \(first frame ([\d.]+) ms, '
                  r'worst after it ([\d.]+)', text)
    changes = [float(x) for x in re.findall(r'scene change at [\d.]+ s to "[^"]*": worst frame ([\d.]+) ms', text)]
    if m: scenes.setdefault((b, name), []).append([float(x) for x in m.groups()] + [max(changes, default=float('nan'))])
for b in dict.fromkeys(bb for bb, _ in scenes):
    med = {n: [median(c) for c in zip(*v)] for (bb, n), v in scenes.items() if bb == b}
    if not med: continue
    plain = min(med, key=lambda n: med[n][1])
    print(f"| {b}: scene (snap, 1/60 s frames, no vsync) | median | p99 | p99 / plainest | worst frame at a scene change | "
          "first frame | worst after the first |")
    print("|---|---|---|---|---|---|---|")
    for n, (md, p99, worst, first, later, change) in med.items():
        print(f"| {n} | {md:.1f} ms | {p99:.1f} ms | {p99 / max(med[plain][1], 1e-3):.2f}x | {change:.1f} ms | "
              f"{first:.1f} ms | {later:.1f} ms |")
    print(f"\n{b}: plainest scene {plain}; medians of the runs (Splash goes on to Main by itself)\n")
print("load averages:", "; ".join(l.strip() for l in open(os.path.join(work, 'load'))))
EOF
echo "raw figures in $work" >&2
