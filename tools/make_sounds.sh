#!/usr/bin/env bash
# Makes every sound of the game but the voice (tools/make_voices.sh): synthesised
# effects (sox) and the looping background music, as mono 44.1 kHz Ogg Vorbis
# files in assets/sound. The OGGs are committed, so building the game needs
# none of these programs; run this again after changing a recipe.
#
#   tools/make_sounds.sh [OUTPUT_FOLDER]
#
# Output is repeatable: noise uses sox's fixed seed, grain timings come from
# a seeded generator and every Ogg stream gets a fixed serial number.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=sound/lib.sh
. "$HERE/sound/lib.sh"
begin_run make_sounds "${1:-$HERE/../assets/sound}" sox oggenc awk

# ---------------------------------------------------------------- clicks
# Button clicks: three short candy taps, one picked at random per press.
gen click_1 synth 0.06 sine 2300-1500 gain -6 fade l 0 0.06 0.06
emit click_1 -3

gen _tock synth 0.08 sine 1100-700 gain -6 fade l 0 0.08 0.08
grain _tick 0.006 3000 9000
place click_2 0 0.8 _tock 0 0.25 _tick
emit click_2 -3

gen _a synth 0.05 triangle 1700-1300 gain -6 fade l 0 0.05 0.05
gen _b synth 0.05 triangle 2100-1800 gain -6 fade l 0 0.05 0.05
place click_3 0 0.6 _a 0.035 0.4 _b
emit click_3 -4

# A softer, shorter tick.
gen click_soft synth 0.035 sine 1400-1000 gain -6 fade l 0 0.035 0.035
emit click_soft -8

# --------------------------------------------------------------- sparkles
# Part sounds: a little reward each time a piece of a task is done.
bell _n1 1046.5 0.5 2:0.3 3:0.1
bell _n2 1318.5 0.5 2:0.3 3:0.1
bell _n3 1568.0 0.5 2:0.3 3:0.1
bell _n4 2093.0 0.9 2:0.25 3:0.08
place sparkle_1 0 0.5 _n1 0.07 0.5 _n2 0.14 0.5 _n3 0.21 0.6 _n4
fx sparkle_1 _r pad 0 0.3 reverb 40 50 60
mv "$W/_r.wav" "$W/sparkle_1.wav"
emit sparkle_1 -3

bell _t1 1568.0 0.35 2:0.2
bell _t2 2349.3 0.35 2:0.2
bell _t3 1975.5 0.35 2:0.2
bell _t4 3136.0 0.7 2:0.15
place _tw 0 0.5 _t1 0.06 0.4 _t2 0.12 0.45 _t3 0.2 0.5 _t4
fx _tw sparkle_2 tremolo 18 40 pad 0 0.3 reverb 50 50 70
emit sparkle_2 -3

gen _gl synth 0.35 sine 1200-3200 gain -8 tremolo 28 60 fade q 0.01 0.35 0.1
bell _top 2637.0 0.7 2:0.2 3:0.05
place _gs 0 0.5 _gl 0.3 0.7 _top
fx _gs sparkle_3 pad 0 0.3 reverb 40 50 60
emit sparkle_3 -3

# A longer fanfare for finishing a whole step.
bell _f1 523.25 0.3 2:0.4 3:0.15 4:0.05
bell _f2 659.25 0.3 2:0.4 3:0.15 4:0.05
bell _f3 783.99 0.3 2:0.4 3:0.15 4:0.05
bell _f4 1046.5 1.2 2:0.4 3:0.15 4:0.05
gen _p1 synth 1.3 pluck C4 gain -8 fade t 0 1.3 0.4
gen _p2 synth 1.3 pluck E4 gain -8 fade t 0 1.3 0.4
gen _p3 synth 1.3 pluck G4 gain -8 fade t 0 1.3 0.4
place _fan 0 0.5 _f1 0.11 0.5 _f2 0.22 0.5 _f3 0.36 0.7 _f4 \
    0.36 0.3 _p1 0.37 0.3 _p2 0.38 0.3 _p3
fx _fan success_chime pad 0 0.3 reverb 40 50 70
emit success_chime -2

# Magic swoop for changing the cake's colour layer.
gen _sw synth 0.3 sine 600-1800 gain -8 tremolo 24 50 fade q 0.02 0.3 0.08
place _ls 0 0.6 _sw 0.22 0.5 _t4 0.27 0.3 _t2
fx _ls layer_swap pad 0 0.2 reverb 40 50 60
emit layer_swap -4

# ---------------------------------------------------------------- bells
bell _d1 1318.5 1.3 2:0.35 3:0.12 4.2:0.05
fx _d1 lamp_ding pad 0 0.2 reverb 30 50 60
emit lamp_ding -4

bell _c1 783.99 1.0 2:0.3 3:0.08
fx _c1 bell_soft pad 0 0.2 reverb 40 50 70
emit bell_soft -8

# Kitchen-timer ding, twice: the cake is baked.
bell _k 2093.0 0.9 2.76:0.3 5.4:0.1
place _kk 0 0.7 _k 0.32 0.7 _k
fx _kk oven_ding pad 0 0.2 reverb 30 50 60
emit oven_ding -3

# Porcelain clink: plate and dish lids.
bell _cl 1850 0.6 2.32:0.5 4.25:0.25 6.1:0.1
grain _ct 0.004 4000 12000
place dish_clink 0 0.8 _cl 0 0.3 _ct
emit dish_clink -4

# A lid lifts off: clink, then a soft rising swish with a twinkle.
sweep_noise _up 0.5 800 5000
fx _up _up2 fade h 0.25 -0 0.25
place _lid 0 0.7 _cl 0.05 0.6 _up2 0.35 0.35 _t4
fx _lid lid_open pad 0 0.2 reverb 30 50 60
emit lid_open -4

# ---------------------------------------------------------- pops and plops
gen pop synth 0.1 sine 350-1500 gain -6 fade q 0.004 0.1 0.07
emit pop -3

gen plop synth 0.12 sine 900-260 gain -6 fade l 0 0.12 0.12
emit plop -3

# Bubbles rising: the juice goes in.
spec=()
t=0
for f in 220 260 320 380 300; do
    gen "_g$f" synth 0.07 sine "$f-$((f * 5 / 2))" gain -6 fade q 0.005 0.07 0.04
    spec+=("$t" 0.6 "_g$f")
    t=$(awk -v t="$t" 'BEGIN { printf "%.3f", t + 0.085 }')
done
place bubble_glug "${spec[@]}"
emit bubble_glug -3

# Something soft and heavy lands (butter, a bowl).
gen _th synth 0.18 sine 190-80 gain -6 fade l 0 0.18 0.18
grain _tn 0.09 80 900
place thud_soft 0 0.9 _th 0 0.5 _tn
emit thud_soft -3

# A cartoon hop: a quick upward bwoop.
gen _hp synth 0.16 sine 220-640 gain -6 fade q 0.005 0.16 0.09
gen _hq synth 0.16 sine 440-1280 gain -6 fade q 0.005 0.16 0.06
place hop 0 0.8 _hp 0 0.15 _hq
emit hop -4

# Cream squeezed out of the cone.
sweep_noise _cs 0.2 300 1500 brownnoise
gen _cb synth 0.2 sine 200-420 gain -12 fade q 0.01 0.2 0.08
place cream_squirt 0 1 _cs 0 0.4 _cb
emit cream_squirt -5 fade q 0.01 0.2 0.06

# The next egg waits: two little bloops.
gen _e1 synth 0.1 sine 500-900 gain -6 fade q 0.005 0.1 0.06
gen _e2 synth 0.1 sine 700-1300 gain -6 fade q 0.005 0.1 0.06
place egg_ready 0 0.7 _e1 0.12 0.7 _e2
emit egg_ready -4

# ---------------------------------------------------------------- whooshes
sweep_noise _wh 0.5 400 3500
fx _wh whoosh fade h 0.22 -0 0.28
emit whoosh -3

sweep_noise _ws 0.25 2500 8000 whitenoise
gen _ring synth 0.25 sine 3500-5200 gain -18 fade q 0.01 0.25 0.15
place _swish 0 1 _ws 0 0.5 _ring
fx _swish swish fade h 0.08 -0 0.16
emit swish -5

# The knife goes through: a swish, then a soft thud on the board.
sweep_noise _kc 0.18 1500 6000
fx _kc _kc2 fade h 0.06 -0 0.12
place knife_cut 0 0.8 _kc2 0.15 0.8 _th
emit knife_cut -3

# A magical rising whirr while the star cake's lid turns (4.5 s).
gen _z1 synth 4.6 sine 300-950 gain -10 tremolo 7 55
gen _z2 synth 4.6 sine 600-1900 gain -10 tremolo 9 40
place _zz 0 0.6 _z1 0 0.25 _z2
fx _zz zoom fade q 0.3 4.6 0.6 reverb 30
emit zoom -8

# ---------------------------------------------------------------- crunches
# A crunch is a handful of noise grains of random width and loudness.
crunch() {
    local name=$1 len=$2 count=$3 lo=$4 hi=$5
    local spec=() i at v d
    for ((i = 0; i < count; i++)); do
        rnd at 0 "$len"
        rnd v 0.3 1
        rnd d 0.006 0.025
        grain "__cr$i" "$d" "$lo" "$hi"
        spec+=("$at" "$v" "__cr$i")
    done
    place "$name" "${spec[@]}"
    rm -f "$W"/__cr*.wav
}

crunch _c 0.14 9 1200 6000
gen _cthump synth 0.06 sine 140-90 gain -10 fade l 0 0.06 0.06
place crunch 0 0.8 _c 0 0.6 _cthump
emit crunch -3

crunch _bi 0.22 14 700 5000
gen _bthump synth 0.09 sine 120-70 gain -8 fade l 0 0.09 0.09
place bite 0 0.9 _bi 0 0.7 _bthump
emit bite -2

# Nom, nom: two soft chews.
grain _ch 0.14 100 1400
gen _cw synth 0.14 sine 170-120 gain -12 fade q 0.02 0.14 0.08
place _chew 0 0.8 _ch 0 0.5 _cw
fx _chew _chew2 fade q 0.03 0.14 0.08
place munch 0 0.9 _chew2 0.24 0.7 _chew2
emit munch -5

# Biscuits tumble onto the plate: light wooden taps that thin out.
spec=()
for i in $(seq 0 9); do
    rnd at 0 0.5
    rnd f 900 2200
    gen "_bd$i" synth 0.04 sine "$f" gain -6 fade l 0 0.04 0.04
    grain "_bg$i" 0.012 1500 6000
    v=$(awk -v a="$at" 'BEGIN { printf "%.3f", 0.9 - a }')
    spec+=("$at" "$v" "_bd$i" "$at" "$v" "_bg$i")
done
place biscuits_drop "${spec[@]}"
emit biscuits_drop -3

# The egg cracks: two sharp snaps and a small splat.
grain _sn 0.012 1500 9000
grain _sp 0.12 150 1800
fx _sp _sp2 fade q 0.01 0.12 0.08
place egg_crack 0 1 _sn 0.045 0.7 _sn 0.16 0.6 _sp2
emit egg_crack -3

# ------------------------------------------------------------ shakes, pours
# Shaker rhythm: each shake is a short burst of fine grains.
shaker() {
    local name=$1 lo=$2 hi=$3 shakes=$4 gap=$5
    local spec=() s g at v t
    for ((s = 0; s < shakes; s++)); do
        for ((g = 0; g < 6; g++)); do
            rnd at 0 0.07
            rnd v 0.3 0.8
            t=$(awk -v s="$s" -v gap="$gap" -v a="$at" 'BEGIN { printf "%.4f", s * gap + a }')
            grain "__sh${s}_$g" 0.01 "$lo" "$hi"
            spec+=("$t" "$v" "__sh${s}_$g")
        done
    done
    place "$name" "${spec[@]}"
    rm -f "$W"/__sh*.wav
}
shaker rattle 2500 9000 2 0.16
emit rattle -5
shaker shake_salt 5000 14000 8 0.25
emit shake_salt -6
shaker shake_sugar 3000 10000 7 0.28
emit shake_sugar -6

# Flour pours: a soft, slowly wavering hiss (the scene stops it after 5 s).
gen _fl synth 5.6 pinknoise gain -10 sinc 300-3500 tremolo 1.3 25
fx _fl pour_powder fade q 0.4 5.6 0.6
emit pour_powder -10

# Liquid pours: a low trickle with bubbles popping in it.
gen _lq synth 5.6 brownnoise gain -10 sinc 150-1200 tremolo 3 30
spec=(0 0.6 _lq)
for i in $(seq 0 30); do
    rnd at 0.1 5.3
    rnd f 250 600
    rnd v 0.15 0.45
    gen "_lb$i" synth 0.05 sine "$f-$(awk -v f="$f" 'BEGIN { printf "%.0f", f * 2.2 }')" gain -6 fade q 0.004 0.05 0.03
    spec+=("$at" "$v" "_lb$i")
done
place _pl "${spec[@]}"
fx _pl pour_liquid fade q 0.3 5.6 0.6
emit pour_liquid -8

# The spoon stirs: three slow swirls of soft noise.
sweep_noise _s1 0.4 300 1100 brownnoise
sweep_noise _s2 0.4 1100 350 brownnoise
fx _s1 _s1f fade h 0.15 -0 0.2
fx _s2 _s2f fade h 0.15 -0 0.2
place stir 0 1 _s1f 0.35 1 _s2f 0.7 1 _s1f
emit stir -6

# The mixer motor: spins up, hums, spins down (the scene stops it after 6.2 s).
gen _m1 synth 6.6 sawtooth 55 gain -12 bend 0,1200,0.5 lowpass 700
gen _m2 synth 6.6 square 110 gain -18 bend 0,1200,0.5 lowpass 900
place _mm 0 0.7 _m1 0 0.4 _m2
fx _mm mixer_motor tremolo 16 15 fade q 0.3 6.6 0.5
emit mixer_motor -9

# -------------------------------------------------------------- oven, timer
gen _cr synth 0.35 sine 300-460 gain -10 tremolo 34 70 sinc 200-2500
gen _clk synth 0.12 sine 95-70 gain -6 fade l 0 0.12 0.12
grain _cln 0.05 200 2500
place oven_door 0 0.6 _cr 0.33 0.9 _clk 0.33 0.5 _cln
emit oven_door -3

# Tick-tock of the oven timer, two per second (the scene stops it after 5.6 s).
grain _tk 0.008 2500 7000
grain _tc 0.008 1800 4500
spec=()
for i in $(seq 0 11); do
    at=$(awk -v i="$i" 'BEGIN { printf "%.3f", i * 0.5 }')
    if ((i % 2)); then spec+=("$at" 0.8 _tc); else spec+=("$at" 1 _tk); fi
done
place _tt "${spec[@]}"
fx _tt timer_tick pad 0 0.1
emit timer_tick -8

# The spoken lines, and the "Yummy!" of the sound manager, are made by tools/make_voices.sh.

# ------------------------------------------------------------------- music
. "$HERE/sound/music.sh"
QUALITY=1 emit bg_music -3

# ------------------------------------------------------------ later sounds
# Added after the music so that every earlier file keeps its stream serial.

# A wrong fruit in a basket: a soft, low "uh-oh", two round notes falling, kind and not scolding.
gen _uh synth 0.15 sine 440-415 gain -6 fade q 0.015 0.15 0.09
gen _oh synth 0.24 sine 350-300 gain -6 fade q 0.015 0.24 0.16
place not_this_one 0 0.7 _uh 0.17 0.7 _oh
emit not_this_one -8 lowpass 2000

echo "make_sounds: wrote $(find "$OUT" -name '*.ogg' | wc -l) files to $OUT" >&2
