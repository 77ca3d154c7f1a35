#!/usr/bin/env bash
# Measures every OGG of the game and checks it against the one loudness the
# sound script makes (tools/sound/lib.sh): no clip peaks over the ceiling (so
# none clips, also with the encoder's overshoot), none is louder than the
# target, and each is as loud as the target unless its peak holds it back.
# The background music has its own target.
#
#   tools/sound/check_loudness.sh [SOUND_FOLDER]
#
# Prints one line per file; exit status 1 when any file is off.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
DIR=${1:-$HERE/../../assets/sound}
command -v sox >/dev/null || { echo "check_loudness: sox is needed (tools/install-deps.sh --test)" >&2; exit 1; }
# shellcheck source=lib.sh
. "$HERE/lib.sh"

# The encoder may move the peak a little; the loudness may move by a fraction of a dB.
PEAK_SLACK=1.0
LOUDNESS_SLACK=1.5
failed=0
count=0
for f in "$DIR"/*.ogg; do
    [[ -e $f ]] || continue
    name=$(basename "$f" .ogg)
    target=$LOUDNESS
    [[ $name == bg_music ]] && target=$MUSIC_LOUDNESS
    read -r rms peak < <(levels "$f")
    verdict=$(awk -v r="$rms" -v p="$peak" -v t="$target" -v c="$PEAK_CEILING" \
        -v ps="$PEAK_SLACK" -v ls="$LOUDNESS_SLACK" 'BEGIN {
            if (r == "" || p == "") { print "unreadable"; exit }
            if (p > c + ps) { print "peaks at " p " dB, over the " c " dB ceiling"; exit }
            if (r > t + ls) { print "loudness " r " dB, louder than the " t " dB target"; exit }
            if (r < t - ls && p < c - ps) { print "loudness " r " dB, quieter than the " t " dB target with room to spare"; exit }
            print "ok" }')
    count=$((count + 1))
    if [[ $verdict == ok ]]; then
        printf '%-28s loudness %7s dB  peak %6s dB  ok\n' "$name" "$rms" "$peak"
    else
        printf '%-28s %s\n' "$name" "$verdict"
        failed=1
    fi
done
((count > 0)) || { echo "check_loudness: no OGG files in $DIR" >&2; exit 1; }
exit "$failed"
