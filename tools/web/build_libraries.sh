#!/usr/bin/env bash
# Builds the libraries the game links, for WebAssembly, from Debian's sources of the very
# versions the desktop build links. Each is built once into a folder of its own outside the
# clone, named by package and version, so later builds only compile the game.
# Prints the folders, one a line, for the game's CMAKE_PREFIX_PATH.
set -euo pipefail
shopt -s inherit_errexit
cache="${CAKE_WEB_CACHE:-$HOME/.cache/cake-web}"
jobs="${CAKE_WEB_JOBS:-$(nproc)}"
mkdir -p "$cache"
log() { echo "web libraries: $*" >&2; }

# The version of a source package, read off the desktop's -dev package built from it.
source_version() { dpkg-query -W -f='${source:Version}' "$1"; }
# A version as a folder name: without the epoch.
folder_version() { echo "${1#*:}"; }

# The Debian suites' sources, beside their binaries (the same suites, read off the system's list).
ensure_source_list() {
  local list=/etc/apt/sources.list.d/cake-web-src.sources
  [ -f "$list" ] && return
  log "adding the Debian source entries ($list)"
  local sudo=; [ "$(id -u)" -ne 0 ] && sudo=sudo
  sed -n 's/^Types: deb$/Types: deb-src/;p' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" >/dev/null
  $sudo apt-get update -qq
}

# Unpacks source package $1 at version $2 into a fresh folder; prints its path.
fetch_source() {
  local pkg=$1 version=$2 work; work="$cache/src/$1-$(folder_version "$2")"
  if [ ! -f "$work/.unpacked" ]; then
    ensure_source_list
    rm -rf "$work" && mkdir -p "$work"
    (cd "$work" && apt-get source -qq "$pkg=$version" >&2)
    touch "$work/.unpacked"
  fi
  find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1
}

# from_source PKG DEV-PACKAGE BUILDER [options...]: source package PKG at the version of the
# installed DEV-PACKAGE, built once by "BUILDER SOURCE PREFIX options..."; prints its prefix.
from_source() {
  local pkg=$1 dev=$2 builder=$3; shift 3
  local version; version=$(source_version "$dev")
  local prefix; prefix="$cache/$pkg-$(folder_version "$version")"
  echo "$prefix"
  [ -f "$prefix/.built" ] && return
  local src; src=$(fetch_source "$pkg" "$version")
  log "building $pkg $version"
  "$builder" "$src" "$prefix" "$@"
  touch "$prefix/.built"
}

# A library with a CMake build: configured with the options given, built and installed.
cmake_build() {
  local src=$1 prefix=$2; shift 2
  rm -rf "$prefix" "$src/build-web"
  emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefixes" \
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH \
    -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH -DBUILD_SHARED_LIBS=OFF "$@" >"$src/build-web.log" 2>&1 \
    || { tail -30 "$src/build-web.log" >&2; exit 1; }
  cmake --build "$src/build-web" -j"$jobs" >>"$src/build-web.log" 2>&1 \
    || { tail -30 "$src/build-web.log" >&2; exit 1; }
  cmake --install "$src/build-web" >>"$src/build-web.log" 2>&1
}

# SQLite: its one-file form, compiled straight (the configure script wants the shell and Tcl).
sqlite_build() {
  local src=$1 prefix=$2
  rm -rf "$prefix" && mkdir -p "$prefix/include" "$prefix/lib"
  if [ ! -f "$src/sqlite3.c" ]; then
    (cd "$src" && mkdir -p bld && cd bld && ../configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
    cp "$src/bld/sqlite3.c" "$src/bld/sqlite3.h" "$src/bld/sqlite3ext.h" "$src/"
  fi
  emcc -O2 -c "$src/sqlite3.c" -o "$src/sqlite3-web.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$src/sqlite3-web.o"
  cp "$src/sqlite3.h" "$src/sqlite3ext.h" "$prefix/include/"
}

# zlib: a handful of C files, compiled straight (its CMake file wants Windows resources here).
zlib_build() {
  local src=$1 prefix=$2
  rm -rf "$prefix" && mkdir -p "$prefix/include" "$prefix/lib" "$src/web-objects"
  local c
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
           inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -c "$src/$c.c" -o "$src/web-objects/$c.o"
  done
  emar rcs "$prefix/lib/libz.a" "$src"/web-objects/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}

# Header-only libraries: the installed Debian package's headers, copied.
headers_library() {
  local dev=$1 dir=$2
  local version; version=$(dpkg-query -W -f='${Version}' "$dev")
  local prefix="$cache/$dev-$version"
  echo "$prefix"
  [ -f "$prefix/.built" ] && return
  rm -rf "$prefix" && mkdir -p "$prefix/include"
  cp -r "/usr/include/$dir" "$prefix/include/"
  touch "$prefix/.built"
}

prefixes=""
add() { local p; p=$("$@"); prefixes="${prefixes:+$prefixes;}$p"; echo "$p"; }
add headers_library nlohmann-json3-dev nlohmann
add headers_library libtweeny-dev tweeny
add from_source zlib zlib1g-dev zlib_build
add from_source sqlite3 libsqlite3-dev sqlite_build
add from_source libsdl2 libsdl2-dev cmake_build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# FreeType reads compressed fonts with the zlib above rather than a copy of its own.
add from_source freetype libfreetype-dev cmake_build -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# Emscripten's own SDL2 package file would bring its download of SDL: name the one built here.
sdl_dir="$(echo "$prefixes" | tr ';' '\n' | grep '/libsdl2-[0-9]')/lib/cmake/SDL2"
add from_source libsdl2-image libsdl2-image-dev cmake_build -DSDL2_DIR="$sdl_dir" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON
add from_source libsdl2-mixer libsdl2-mixer-dev cmake_build -DSDL2_DIR="$sdl_dir" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON
add from_source libsdl2-ttf libsdl2-ttf-dev cmake_build -DSDL2_DIR="$sdl_dir" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_SAMPLES=OFF
