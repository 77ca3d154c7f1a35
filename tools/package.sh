#!/usr/bin/env bash
# Builds the Debian package from a release build and checks it with Debian's own tools:
# what dpkg-deb lists, lintian, appstreamcli and desktop-file-validate; then unpacks it into a
# scratch root and plays the first scene from there.
#
#   tools/package.sh [BUILD_FOLDER]     (default build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh --package
build=${1:-build-package}
fail() { echo "package check failed: $*" >&2; exit 1; }

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCAKE_TESTS=OFF -DCAKE_BENCH=OFF >/dev/null
cmake --build "$build"
(cd "$build" && rm -f ./*.deb ./*.ddeb && cpack -G DEB >/dev/null)
deb=$(ls "$build"/cake-maker-kids_*.deb)
[ -s "$build/app/cake_game.debug" ] || fail "no separate debug file"
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB)"

dpkg-deb --info "$deb" >"$build/deb-info.txt"
dpkg-deb --contents "$deb" >"$build/deb-contents.txt"
grep -q '^ Depends: .*libsdl2-2.0-0' "$build/deb-info.txt" || fail "Depends has no SDL2 library (shlibdeps)"
grep -q '^ Section: games' "$build/deb-info.txt" || fail "not in the games section"
for want in ./usr/games/cake_game \
            ./usr/share/games/cake-maker-kids/assets/scenes/index.json \
            ./usr/share/games/cake-maker-kids/assets/settings.json \
            ./usr/share/applications/com.sweetkitchen.cakemaker.desktop \
            ./usr/share/metainfo/com.sweetkitchen.cakemaker.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/com.sweetkitchen.cakemaker.svg \
            ./usr/share/icons/hicolor/48x48/apps/com.sweetkitchen.cakemaker.png \
            ./usr/share/icons/hicolor/256x256/apps/com.sweetkitchen.cakemaker.png \
            ./usr/share/man/man6/cake_game.6.gz \
            ./usr/share/doc/cake-maker-kids/copyright \
            ./usr/share/doc/cake-maker-kids/changelog.gz; do
  grep -q " $want\$" "$build/deb-contents.txt" || fail "$want is not in the package"
done
if grep -q 'README.md' "$build/deb-contents.txt"; then fail "a README went into the package"; fi

# Lintian: no error (warnings are listed for a person to read).
lintian --tag-display-limit 0 "$deb" >"$build/lintian.txt" 2>&1 || true
cat "$build/lintian.txt"
if grep -q '^E:' "$build/lintian.txt"; then fail "lintian reports errors"; fi

appstreamcli validate --no-net --explain assets/app/com.sweetkitchen.cakemaker.metainfo.xml
desktop-file-validate assets/app/com.sweetkitchen.cakemaker.desktop

# Installed into a scratch root: the game finds its assets beside its binary and plays.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
"$root/usr/games/cake_game" --version
"$root/usr/games/cake_game" --headless --seconds 4 --data-dir "$root/data" 2>"$build/installed-run.txt" ||
  { cat "$build/installed-run.txt"; fail "the installed game did not run"; }
grep -q "assets in $root/usr/share/games/cake-maker-kids/assets" "$build/installed-run.txt" ||
  { cat "$build/installed-run.txt"; fail "the installed game did not use its installed assets"; }
first=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["first"])' \
        "$root/usr/share/games/cake-maker-kids/assets/scenes/index.json")
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tools/snap/snap" "$first" 1 "$build/installed-first-scene.png" \
  --assets "$root/usr/share/games/cake-maker-kids/assets" >/dev/null
[ -s "$build/installed-first-scene.png" ] || fail "snap wrote no picture from the installed assets"
echo "package checks passed; installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
