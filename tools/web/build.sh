#!/usr/bin/env bash
# Builds the game as a web site in build-web/site/: the page, the game's WebAssembly and its
# packed assets, the web app manifest, the icons and the service worker that keeps them all
# for offline play. The libraries are built once and kept outside the clone
# (tools/web/build_libraries.sh); a second build only compiles the game.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/../.."
root=$PWD
out="$root/build-web"
site="$out/site"
mkdir -p "$out"
./tools/install-deps.sh --web >&2
# Emscripten's JavaScript tools use Debian's node modules (acorn), which a node from outside
# Debian does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

prefixes=$(tools/web/build_libraries.sh | paste -sd ';')
echo "web: building the game" >&2
emcmake cmake -S . -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCAKE_WERROR=ON \
  -DCMAKE_PREFIX_PATH="$prefixes" -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH \
  -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH >"$out/configure.log" 2>&1 \
  || { tail -30 "$out/configure.log" >&2; exit 1; }
cmake --build "$out/game" --target cake_game >&2

rm -rf "$site" && mkdir -p "$site/icons"
cp "$out/game/app/cake_game.js" "$out/game/app/cake_game.wasm" "$out/game/app/cake_game.data" "$site/"
page=platform/web/page
cp "$page/index.html" "$page/manifest.webmanifest" "$site/"

# The icons of the desktop entry, drawn as the game draws SVG (tools/art/svg_to_png.c).
icon=assets/app/com.sweetkitchen.cakemaker.svg
cp "$icon" "$site/icons/icon.svg"
if [ ! -x "$out/svg_to_png" ] || [ tools/art/svg_to_png.c -nt "$out/svg_to_png" ]; then
  # shellcheck disable=SC2046
  cc -O2 -o "$out/svg_to_png" tools/art/svg_to_png.c $(pkg-config --cflags --libs sdl2 SDL2_image)
fi
for size in 192 512; do
  "$out/svg_to_png" "$icon" "$site/icons/icon-$size.png" "$((size * 1000 / 256))e-3"
done

# The service worker lists every file of the site; its version is their contents' hash, so
# a new build replaces the cache at once.
files=$(cd "$site" && find . -type f ! -name sw.js | sed 's|^\./||' | sort)
version=$(cd "$site" && echo "$files" | xargs sha256sum | sha256sum | cut -c1-16)
list=$(echo "$files" | sed 's|.*|"&"|' | paste -sd ',' | sed 's|^|["./", |; s|$|]|')
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$page/sw.js" >"$site/sw.js"
echo "web: the site is in $site (build $version)" >&2
