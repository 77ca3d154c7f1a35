#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need; skips what is there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libcurl4-openssl-dev libsqlite3-dev nlohmann-json3-dev libtweeny-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  gettext
  fontconfig fonts-dejavu-core fonts-comic-neue
  ca-certificates openssl
)
if [ "${1:-}" = "--test" ]; then
  # Mesa gives the virtual display an OpenGL renderer, so the GPU drawing path is tested too.
  # sox measures every committed sound's loudness and peak (tools/sound/check_loudness.sh).
  packages+=(xvfb xauth pngcheck python3-aiosmtpd libgl1-mesa-dri sox)
fi
# To build the Debian package and check it with the standard tools (tools/package.sh).
if [ "${1:-}" = "--package" ]; then
  packages+=(dpkg-dev file lintian appstream desktop-file-utils xvfb xauth)
fi
# The second compiler of CI's run, with libFuzzer for the fuzz targets.
if [ "${1:-}" = "--clang" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
# The benchmark's reference program (bench/compare.sh runs SDL's sprite test beside the game).
if [ "${1:-}" = "--bench" ]; then
  packages+=(libsdl2-tests xvfb xauth libgl1-mesa-dri time sqlite3)
fi
# Only to make the sounds, voices and pictures again (tools/make_sounds.sh, tools/make_voices.sh,
# tools/art/): Festival speaks the lines, with an English and an Italian voice.
if [ "${1:-}" = "--assets" ]; then
  packages+=(sox vorbis-tools librsvg2-bin python3 python3-pyflakes
             festival festvox-us-slt-hts festvox-italp16k)
fi
# The browser build and its tests (tools/web/): the WebAssembly compiler, the browser the tests
# drive, and what fetches and unpacks the libraries' Debian sources.
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten chromium nodejs dpkg-dev python3 xz-utils)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
