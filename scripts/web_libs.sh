#!/usr/bin/env bash
# Builds the C libraries of the web version (SDL2, freetype, SDL2_ttf, SQLite, GoogleTest) with
# emcc from Debian's own source packages, once, into a prefix in a cache folder outside the clone.
# Prints the prefix. Sourced sources come from `apt-get source`, which needs a deb-src line.
set -euo pipefail

cache=${WATERSORT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/watersort-web}
jobs=${WATERSORT_WEB_JOBS:-5}
emver=$(emcc --version 2>/dev/null | head -1 | sed 's/.* \([0-9][0-9.]*\) .*/\1/')
prefix=$cache/prefix-emscripten-$emver
mkdir -p "$cache/src"

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi

# A deb-src line for each archive the machine already takes binaries from.
ensure_deb_src() {
  if apt-get source --print-uris libsdl2 >/dev/null 2>&1; then return; fi
  local list=/etc/apt/sources.list.d/watersort-web-src.sources
  echo "adding deb-src lines: $list" >&2
  awk 'BEGIN{RS=""; ORS="\n\n"} /Types:[^\n]*deb/ && !/deb-src/ {sub(/Types:[^\n]*/, "Types: deb-src"); print}' \
    /etc/apt/sources.list.d/debian.sources 2>/dev/null | "${sudo_cmd[@]}" tee "$list" >/dev/null
  if [[ ! -s $list && -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list | "${sudo_cmd[@]}" tee "$list" >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -qq
}

# Unpacks a source package once; prints its folder.
source_of() {
  local pkg=$1 dir
  dir=$(find "$cache/src/$pkg" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -1)
  if [[ -z $dir ]]; then
    ensure_deb_src
    rm -rf "$cache/src/$pkg" && mkdir -p "$cache/src/$pkg"
    (cd "$cache/src/$pkg" && apt-get source -qq --download-only "$pkg" >&2 &&
      for dsc in *.dsc; do dpkg-source -x --no-check "$dsc" >&2; done)
    dir=$(find "$cache/src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
  fi
  echo "$dir"
}

cmake_lib() {
  local name=$1 src=$2; shift 2
  local build=$cache/build/$name
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$build" -j "$jobs" >&2
  cmake --install "$build" >&2
}

done_mark() { [[ -f $prefix/.done-$1 ]]; }
mark() { touch "$prefix/.done-$1"; }

mkdir -p "$prefix/include" "$prefix/lib"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

if ! done_mark sdl2; then
  # No threads: a page without cross-origin isolation has no shared memory.
  cmake_lib sdl2 "$(source_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
  mark sdl2
fi

if ! done_mark freetype; then
  cmake_lib freetype "$(source_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  mark freetype
fi

if ! done_mark sdl2_ttf; then
  # One source file: compiled straight, without its build system's search for a shared freetype.
  src=$(source_of libsdl2-ttf)
  emcc -O2 -c "$src/SDL_ttf.c" -o "$cache/SDL_ttf.o" -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" \
    -DTTF_USE_HARFBUZZ=0
  emar rcs "$prefix/lib/libSDL2_ttf.a" "$cache/SDL_ttf.o"
  cp "$src/SDL_ttf.h" "$prefix/include/SDL2/"
  mark sdl2_ttf
fi

if ! done_mark sqlite; then
  # Debian's source is SQLite's full tree: its own build makes the one-file amalgamation (tclsh).
  src=$(source_of sqlite3)
  if [[ ! -f $src/sqlite3.c ]]; then
    command -v tclsh >/dev/null || "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends tcl >&2
    (cd "$src" && { [[ -f Makefile ]] || ./configure >&2; } && make -j "$jobs" sqlite3.c >&2)
  fi
  emcc -O2 -c "$src/sqlite3.c" -o "$cache/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/sqlite3.o"
  cp "$src/sqlite3.h" "$prefix/include/"
  mark sqlite
fi

if ! done_mark gtest; then
  cmake_lib gtest /usr/src/googletest -Dgtest_disable_pthreads=ON
  mark gtest
fi

# Header-only: a private copy, so emcc never sees the machine's own /usr/include.
if [[ ! -d $prefix/include/nlohmann ]]; then cp -r /usr/include/nlohmann "$prefix/include/"; fi

echo "$prefix"
