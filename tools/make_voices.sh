#!/usr/bin/env bash
# Makes every spoken line of the game: the lines of the scenes' tables (assets/voice/*.json),
# said by Festival in each language that has a voice, trimmed, brought to the one loudness of
# the other sounds (tools/sound/lib.sh) and encoded as mono Ogg Vorbis beside them in
# assets/sound as voice_<language>_<key>.ogg; and the "Yummy!" of the sound manager's slot.
# The OGGs are committed, so building the game needs no synthesiser.
#
#   tools/make_voices.sh [OUTPUT_FOLDER]
#
# English lines are the tables' texts; other languages take theirs from po/<language>.po.
# LANGUAGES="en" makes only those languages.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$HERE/..
# shellcheck source=sound/lib.sh
. "$HERE/sound/lib.sh"
begin_run make_voices "${1:-$ROOT/assets/sound}" text2wave sox oggenc iconv python3 awk
SERIAL=5000

# The Festival voice of each language, and the text encoding it reads.
declare -A VOICE=([en]=voice_cmu_us_slt_arctic_hts [it]=voice_lp_diphone)
declare -A ENCODING=([en]=UTF-8 [it]=ISO-8859-1)
# A little slower than the voices' own pace: the listeners are three to six.
declare -A STRETCH=([en]=1.15 [it]=1.1)

# speak LANGUAGE NAME TEXT: $W/NAME.wav, trimmed, at the game's sample rate.
speak() {
    local language=$1 name=$2 text=$3
    printf '%s\n' "$text" | iconv -f UTF-8 -t "${ENCODING[$language]}//TRANSLIT" >"$W/_line.txt"
    text2wave -eval "(${VOICE[$language]})" -eval "(Parameter.set 'Duration_Stretch ${STRETCH[$language]})" \
        "$W/_line.txt" -o "$W/_v.wav" >/dev/null
    # The synthesiser's leading and trailing silence goes; a short rest stays after.
    sox -R -V2 "$W/_v.wav" -r "$RATE" -c 1 "$W/$name.wav" \
        silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse \
        highpass 90 pad 0.03 0.12
    rm -f "$W/_v.wav" "$W/_line.txt"
}

made=0
for language in ${LANGUAGES:-en it}; do
    rm -f "$OUT"/voice_"$language"_*.ogg
    while IFS=$'\t' read -r key text; do
        speak "$language" "voice_${language}_$key" "$text"
        emit "voice_${language}_$key"
        made=$((made + 1))
    done < <(python3 "$HERE/sound/voice_lines.py" "$ROOT/assets" "$ROOT/po" "$language")
    # The sound manager's "yummy" slot, said at each bite: yummy (English), yummy_<language>.
    yummy=yummy
    [ "$language" = en ] || yummy=yummy_$language
    speak "$language" "$yummy" "$(python3 "$HERE/sound/voice_lines.py" "$ROOT/assets" "$ROOT/po" "$language" --message "Yummy!")"
    emit "$yummy"
    made=$((made + 1))
done

echo "make_voices: wrote $made clips to $OUT" >&2
