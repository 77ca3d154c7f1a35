# Background music: a gentle music-box tune in C major over an oom-pah bass,
# eight bars at 100 beats a minute (19.2 s), made to loop without a seam.
# Sourced by make_sounds.sh after lib.sh; leaves $W/bg_music.wav.

BEAT=0.6         # one quarter note, in seconds (an exact number of samples)
EIGHTH=0.3
BARS=8
LOOP=$(awk -v b="$BARS" -v q="$BEAT" 'BEGIN { printf "%.4f", b * 4 * q }')

# Frequency of a note such as C4, F#3 or Bb5 (equal temperament, A4 = 440 Hz).
hz() {
    awk -v n="$1" 'BEGIN {
        split("9 11 0 2 4 5 7", base, " ")          # A B C D E F G
        letter = substr(n, 1, 1); rest = substr(n, 2)
        semi = base[index("ABCDEFG", letter)]
        if (substr(rest, 1, 1) == "#") { semi++; rest = substr(rest, 2) }
        else if (substr(rest, 1, 1) == "b") { semi--; rest = substr(rest, 2) }
        midi = (rest + 1) * 12 + semi
        printf "%.3f", 440 * exp(log(2) * (midi - 69) / 12)
    }'
}

# Chords, one per half bar (beats 1-2 and 3-4).
CHORDS=(C C Am Am F F G G C C Am Am F G C C)
declare -A TRIAD=([C]="C4 E4 G4" [Am]="A3 C4 E4" [F]="A3 C4 F4" [G]="B3 D4 G4")
declare -A ROOT=([C]="C3" [Am]="A2" [F]="F2" [G]="G2")
declare -A FIFTH=([C]="G2" [Am]="E3" [F]="C3" [G]="D3")

# The tune: NOTE:EIGHTHS, bar by bar (r is a rest).
MELODY=(
    E5:2 G5:2 C6:2 G5:2
    A5:2 G5:1 E5:1 C5:2 E5:2
    F5:2 A5:2 C6:2 A5:1 F5:1
    G5:3 F5:1 E5:2 D5:2
    E5:2 G5:2 C6:2 D6:2
    E6:2 C6:1 A5:1 C6:2 A5:2
    A5:2 F5:2 G5:1 A5:1 B5:2
    C6:4 G5:2 E5:1 D5:1
)

spec=()
k=0
declare -A made=()

# Melody: a music-box bell, doubled softly by a plucked string.
t=0
for item in "${MELODY[@]}"; do
    note=${item%%:*} len=${item##*:}
    if [[ $note != r ]]; then
        if [[ -z ${made[mb_$note]:-} ]]; then
            bell "mb_$note" "$(hz "$note")" 1.1 2:0.22 3:0.06 4:0.02
            gen "pk_$note" synth 1.1 pluck "$note" gain -10 fade t 0 1.1 0.3
            made[mb_$note]=1
        fi
        at=$(awk -v t="$t" -v e="$EIGHTH" 'BEGIN { printf "%.4f", t * e }')
        spec+=("$at" 0.34 "mb_$note" "$at" 0.16 "pk_$note")
    fi
    t=$((t + len))
done
place _melody "${spec[@]}"

# Bass on beats 1 and 3, chord on beats 2 and 4; a soft shaker on the eighths.
spec=()
grain _hat 0.02 6000 14000
fx _hat hat fade t 0.001 0.02 0.018
for ((h = 0; h < ${#CHORDS[@]}; h++)); do
    c=${CHORDS[h]}
    if ((h % 2 == 0)); then bass=${ROOT[$c]}; else bass=${FIFTH[$c]}; fi
    # In bar 7 the chord changes half-way, so both halves take the root.
    ((h == 13)) && bass=${ROOT[$c]}
    if [[ -z ${made[bs_$bass]:-} ]]; then
        gen "bs_$bass" synth 0.9 pluck "$bass" gain -6 lowpass 900 fade t 0.005 0.9 0.3
        made[bs_$bass]=1
    fi
    if [[ -z ${made[ch_$c]:-} ]]; then
        read -r n1 n2 n3 <<<"${TRIAD[$c]}"
        sox -R -V2 -r "$RATE" -c 3 -n "$W/ch_$c.wav" \
            synth 0.45 pluck "$n1" pluck "$n2" pluck "$n3" remix - gain -14 \
            lowpass 2500 fade t 0.003 0.45 0.25
        made[ch_$c]=1
    fi
    b0=$(awk -v h="$h" -v q="$BEAT" 'BEGIN { printf "%.4f", h * 2 * q }')
    b1=$(awk -v h="$h" -v q="$BEAT" 'BEGIN { printf "%.4f", (h * 2 + 1) * q }')
    spec+=("$b0" 0.5 "bs_$bass" "$b1" 0.4 "ch_$c")
    for e in 0 1 2 3; do
        at=$(awk -v b="$b0" -v e="$e" -v x="$EIGHTH" 'BEGIN { printf "%.4f", b + e * x }')
        if ((e % 2)); then v=0.12; else v=0.06; fi
        spec+=("$at" "$v" hat)
    done
done
place _band "${spec[@]}"

place _raw 0 1 _melody 0 1 _band

# Fold whatever rings past the end back onto the start, then add the room on
# two copies and keep the second, so the reverb tail crossing the loop point
# is already there: the track joins itself without a click or a gap.
fx _raw _head trim 0 "$LOOP"
fx _raw _tail trim "$LOOP"
place _once 0 1 _head 0 1 _tail
join_clips _twice _once _once
fx _twice _room reverb 35 50 80 0 10
fx _room bg_music trim "$LOOP" "$LOOP"
rm -f "$W"/mb_*.wav "$W"/pk_*.wav "$W"/bs_*.wav "$W"/ch_*.wav
