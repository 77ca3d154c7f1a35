# Shared helpers for the sound scripts; sourced, never run on its own.
#
# Every helper writes a WAV into $W (the work folder) by name, without the
# extension, so the recipes read like a list of ingredients. Levels are kept
# well under full scale while building; emit normalises at the end.

RATE=44100

# The start every sound script shares: the tools it needs, its output folder made and held as
# an absolute path in $OUT, and a work folder $W removed on exit.
#   begin_run SCRIPT_NAME OUTPUT_FOLDER TOOL...
begin_run() {
    local name=$1 out=$2 tool
    shift 2
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$name: $tool is needed (tools/install-deps.sh --assets)" >&2; exit 1; }
    done
    mkdir -p "$out"
    OUT=$(cd "$out" && pwd)
    W=$(mktemp -d)
    trap 'rm -rf "$W"' EXIT
}

# Fresh mono clip from nothing: gen NAME <sox effects...>
gen() {
    local name=$1; shift
    sox -R -V2 -r "$RATE" -c 1 -n "$W/$name.wav" "$@"
}

# Run effects on an existing clip: fx IN OUT <sox effects...>
fx() {
    local in=$1 out=$2; shift 2
    sox -R -V2 "$W/$in.wav" "$W/$out.wav" "$@"
}

# Silence of a given length: rest NAME SECONDS
rest() {
    gen "$1" trim 0 "$2"
}

# A stretch of noise that no other clip of this run uses: sox's repeatable
# mode would give every fresh noise the same samples, so all noise is cut
# from one long seeded stretch per colour instead.
#   noise NAME SECONDS [COLOUR]
NOISE_POS=0
noise() {
    local name=$1 len=$2 colour=${3:-whitenoise}
    local src="$W/__noise_$colour.wav"
    [[ -f $src ]] || sox -R -V2 -r "$RATE" -c 1 -n "$src" synth 60 "$colour" gain -6
    NOISE_POS=$(awk -v p="$NOISE_POS" -v l="$len" 'BEGIN { p += 0.0137; if (p + l > 59) p = 0.0291; printf "%.4f", p }')
    sox -R -V2 "$src" "$W/$name.wav" trim "$NOISE_POS" "$len"
    NOISE_POS=$(awk -v p="$NOISE_POS" -v l="$len" 'BEGIN { printf "%.4f", p + l }')
}

# Mix clips, each at its own start time and volume:
#   place OUT  START VOL NAME  [START VOL NAME ...]
place() {
    local out=$1; shift
    local args=() i=0
    while (($#)); do
        local at=$1 vol=$2 name=$3; shift 3
        sox -R -V2 "$W/$name.wav" "$W/__p$i.wav" pad "$at" 0
        args+=(-v "$vol" "$W/__p$i.wav")
        i=$((i + 1))
    done
    if ((i == 1)); then
        sox -R -V2 "${args[@]}" "$W/$out.wav"
    else
        sox -R -V2 -m "${args[@]}" "$W/$out.wav"
    fi
    rm -f "$W"/__p*.wav
}

# Join clips end to end: join OUT NAME...
join_clips() {
    local out=$1; shift
    local files=()
    for n in "$@"; do files+=("$W/$n.wav"); done
    sox -R -V2 "${files[@]}" "$W/$out.wav"
}

# A struck bell or music-box tone: a fundamental with a few partials and an
# exponential-looking decay. bell NAME FREQ SECONDS [RATIO:LEVEL ...]
bell() {
    local name=$1 f=$2 len=$3; shift 3
    local tail
    tail=$(awk -v l="$len" 'BEGIN { printf "%.4f", l * 2.5 }')
    local parts=("1:1") p
    ((${#@})) && parts+=("$@")
    local spec=()
    for p in "${parts[@]}"; do
        local r=${p%%:*} v=${p##*:}
        gen "__b" synth "$tail" sine "$(awk -v f="$f" -v r="$r" 'BEGIN { printf "%.2f", f * r }')" gain -6 \
            vol "$v" fade l 0 "$tail" "$tail" trim 0 "$len" fade t 0.002 "$len" 0.02
        mv "$W/__b.wav" "$W/__b_$r.wav"
        spec+=(0 0.5 "__b_$r")
    done
    place "$name" "${spec[@]}"
    rm -f "$W"/__b_*.wav
}

# Noise whose band moves from one centre to another, built by overlap-adding
# short filtered slices with raised-cosine windows:
#   sweep_noise NAME SECONDS FROM_HZ TO_HZ [COLOUR]
sweep_noise() {
    local name=$1 len=$2 from=$3 to=$4 colour=${5:-pinknoise}
    local n=16 i spec=()
    local hop
    hop=$(awk -v l="$len" -v n="$n" 'BEGIN { printf "%.5f", l / (n + 1) }')
    for ((i = 0; i < n; i++)); do
        local c lo hi at win
        c=$(awk -v a="$from" -v b="$to" -v i="$i" -v n="$n" \
            'BEGIN { printf "%.0f", a * exp(log(b / a) * i / (n - 1)) }')
        lo=$(awk -v c="$c" 'BEGIN { printf "%.0f", c * 0.6 }')
        hi=$(awk -v c="$c" 'BEGIN { printf "%.0f", c * 1.6 }')
        win=$(awk -v h="$hop" 'BEGIN { printf "%.5f", h * 2 }')
        at=$(awk -v h="$hop" -v i="$i" 'BEGIN { printf "%.5f", h * i }')
        noise __sn "$win" "$colour"
        fx __sn "__s$i" gain -4 sinc "$lo-$hi" fade h "$hop" -0 "$hop"
        spec+=("$at" 1 "__s$i")
    done
    place "$name" "${spec[@]}"
    rm -f "$W"/__s*.wav
}

# One short burst of filtered noise, the grain of crunches, rattles and
# ticks: grain NAME SECONDS LOW_HZ HIGH_HZ
grain() {
    local name=$1 len=$2 lo=$3 hi=$4
    # Filter a longer stretch and cut the grain from its middle, so the
    # filter's own start-up never shows.
    noise __gn "$(awk -v l="$len" 'BEGIN { print l + 0.1 }')"
    fx __gn "$name" sinc "$lo-$hi" trim 0.05 "$len" \
        fade t 0.0005 "$len" "$(awk -v l="$len" 'BEGIN { printf "%.4f", l - 0.0005 }')"
}

# Repeatable pseudo-random number in [lo, hi), stored in a variable (kept in
# this shell, not a subshell, so the sequence is the same on every run):
#   rnd VAR LO HI
SEED=12345
rnd() {
    SEED=$(((SEED * 1103515245 + 12345) % 2147483648))
    printf -v "$1" '%s' "$(awk -v r="$SEED" -v lo="$2" -v hi="$3" \
        'BEGIN { printf "%.4f", lo + (hi - lo) * r / 2147483648 }')"
}

# One loudness for every clip, so no sound is three times louder than the next
# and none clips when a few play at once: each is brought to LOUDNESS (dB of
# its loudest 0.4 s stretch of RMS, a short-term loudness) unless that would
# put its peak over PEAK_CEILING; then the peak sets the level. The music has
# its own, lower target (MUSIC_LOUDNESS). The ceiling leaves room for the
# moments when several play at once (a cake chosen: click, lid and whirr over
# the music) to stay under full scale. tools/sound/check_loudness.sh checks
# the committed files against the same numbers.
LOUDNESS=${LOUDNESS:--23}
MUSIC_LOUDNESS=${MUSIC_LOUDNESS:--27}
PEAK_CEILING=${PEAK_CEILING:--8}
LOUDNESS_WINDOW=0.4

# The short-term loudness and the peak of a file, in dB: levels FILE -> "RMS PEAK"
levels() {
    sox -R -V1 "$1" -n stats -w "$LOUDNESS_WINDOW" 2>&1 |
        awk '/^RMS Pk dB/ { r = $4 } /^Pk lev dB/ { p = $4 } END { print r, p }'
}

# The gain that brings a clip of these levels to the target within the ceiling:
#   level_gain RMS PEAK TARGET
level_gain() {
    awk -v r="$1" -v p="$2" -v t="$3" -v c="$PEAK_CEILING" \
        'BEGIN { g = t - r; if (p + g > c) g = c - p; printf "%.2f", g }'
}

# Brings a clip to the one loudness, dithers to 16 bits and encodes it as mono
# Ogg Vorbis into $OUT:
#   emit NAME [PEAK_DB] [extra effects...]
# A number after the name is what recipes gave before there was one loudness
# (a peak to normalise to); it is accepted and has no effect any more.
SERIAL=1000
emit() {
    local name=$1; shift
    [[ ${1:-} =~ ^-?[0-9]+([.][0-9]+)?$ ]] && shift
    local target=$LOUDNESS
    [[ $name == bg_music ]] && target=$MUSIC_LOUDNESS
    sox -R -V2 "$W/$name.wav" "$W/_shaped.wav" "$@" gain -n -6 rate -v "$RATE"
    local rms peak gain
    read -r rms peak < <(levels "$W/_shaped.wav")
    gain=$(level_gain "$rms" "$peak" "$target")
    SERIAL=$((SERIAL + 1))
    encode_at "$name" "$gain"
    # The encoder drops some of what it cannot hear (the highest partials of a
    # click): measure what came out and set the level once more from that.
    read -r rms peak < <(levels "$OUT/$name.ogg")
    gain=$(awk -v g="$gain" -v d="$(level_gain "$rms" "$peak" "$target")" 'BEGIN { printf "%.2f", g + d }')
    encode_at "$name" "$gain"
    rm -f "$W/_shaped.wav"
}

# encode_at NAME GAIN_DB: $W/_shaped.wav at that gain, dithered, into $OUT/NAME.ogg
encode_at() {
    sox -R -V2 "$W/_shaped.wav" -b 16 "$W/_final.wav" gain "$2" dither -s
    oggenc -Q -q "${QUALITY:-2}" --serial "$SERIAL" -o "$OUT/$1.ogg" "$W/_final.wav"
    rm -f "$W/_final.wav"
}
