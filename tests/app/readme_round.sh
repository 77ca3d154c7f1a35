#!/usr/bin/env bash
# The README's account of the demo round is the round the game plays: the scene list that
# `--headless --autoplay` prints is written out in the README, word for word.
set -euo pipefail
game="$1" readme="$2"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
line=$("$game" --headless --autoplay --data-dir "$data" 2>&1 | grep '^cake_game: demo round over' || true)
[ -n "$line" ] || { echo "the round did not end"; exit 1; }
scenes=${line#*: }; scenes=${scenes#*: }
# The README folds the list over lines inside one code span.
if tr '\n' ' ' <"$readme" | tr -s ' ' | grep -qF "(\`$scenes\`)"; then
  echo "README matches: $scenes"
else
  echo "README does not list the round: $scenes"
  exit 1
fi
