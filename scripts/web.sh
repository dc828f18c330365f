#!/usr/bin/env bash
# Tobberly in the browser.
#   bash scripts/web.sh                                  build the page into build/web/
#   bash scripts/web.sh serve [--host ADDR] [--port N] [--board URL]
#                                                        serve build/web/ (127.0.0.1:8080 by default),
#                                                        its /lb/ passed on to the board server at URL
#                                                        (http://127.0.0.1:8090 by default)
#   bash scripts/web.sh test [SHOTS_DIR]                 play build/web/ in headless Chromium as a phone
#
# Everything comes from Debian: its emscripten, the SDL2 family and freetype compiled from
# Debian's source packages into build/web-libs/prefix, and the stb headers (libstb-dev) the game's
# sound decoder is compiled from. The libraries are built once; they are
# built again only when a package version, the compiler or this recipe changes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# TOBBERLY_WEB_LIBS_DIR puts the libraries elsewhere (a CI cache); the preset finds them through
# build/web-libs, which then links there.
libs="$root/build/web-libs"
prefix="$libs/prefix"
page="$root/build/web"
# Bump when the way the libraries are built changes.
recipe=2

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

serve() {
  local host=127.0.0.1 port=8080 board=http://127.0.0.1:8090
  while [ $# -gt 0 ]; do
    case "$1" in
      --host) host="${2:?--host needs an address}"; shift 2 ;;
      --port) port="${2:?--port needs a number}"; shift 2 ;;
      --board) board="${2:?--board needs an address}"; shift 2 ;;
      *) echo "web.sh serve: unknown argument $1 (use --host ADDR, --port N, --board URL)" >&2; exit 2 ;;
    esac
  done
  [ -f "$page/index.html" ] || { echo "web.sh: build/web/index.html is missing: run bash scripts/web.sh first" >&2; exit 2; }
  echo "serving $page on http://$host:$port/ (leaderboards: /lb/ -> $board)"
  if [ "$host" = 0.0.0.0 ] || [ "$host" = "::" ]; then
    local a
    for a in $(hostname -I 2>/dev/null); do
      case "$a" in *:*) ;; *) echo "  on a phone in the same network: http://$a:$port/" ;; esac
    done
  fi
  exec python3 "$root/web/serve.py" --directory "$page" --host "$host" --port "$port" --board "$board"
}

# Installs the Debian packages named that are not there yet.
need() {
  local missing=() p
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
  fi
}

browser_test() {
  [ $# -le 1 ] || { echo "usage: bash scripts/web.sh test [SHOTS_DIR]" >&2; exit 2; }
  [ -f "$page/index.html" ] || { echo "web.sh: build/web/index.html is missing: run bash scripts/web.sh first" >&2; exit 2; }
  need chromium chromium-driver python3-selenium
  # The page's leaderboards talk to a real board server: the one built for this machine, or
  # TOBBERLY_BOARD_EXE.
  local board="${TOBBERLY_BOARD_EXE:-}" candidate
  if [ -z "$board" ]; then
    for candidate in build/debug/server/tobberly-board build/release/server/tobberly-board; do
      if [ -x "$candidate" ]; then board="$root/$candidate"; break; fi
    done
  fi
  if [ -z "$board" ]; then
    bash scripts/setup.sh >/dev/null
    cmake --preset debug >/dev/null
    cmake --build --preset debug --target tobberly-board -j 5
    board="$root/build/debug/server/tobberly-board"
  fi
  # Debian's python3 has the selenium module; a python3 earlier on PATH may not.
  exec /usr/bin/python3 "$root/tests/web/browser_test.py" "$page" "$board" "${1:-$root/build/web-test-shots}"
}

case "${1:-}" in
  serve) shift; serve "$@" ;;
  test) shift; browser_test "$@" ;;
  "") ;;
  *) echo "usage: bash scripts/web.sh [serve [--host ADDR] [--port N] [--board URL] | test [SHOTS_DIR]]" >&2; exit 2 ;;
esac

# --- tools ---------------------------------------------------------------------------------------
need emscripten node-acorn nlohmann-json3-dev libstb-dev cmake ninja-build make dpkg-dev python3
# emcc runs its JavaScript optimiser under node; Debian's acorn lives where a non-Debian node
# does not look.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --- source packages -------------------------------------------------------------------------------
sources=(libsdl2 libsdl2-image libsdl2-ttf freetype)

# apt-get source needs deb-src entries for the suites the binaries come from.
ensure_deb_src() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
    return
  fi
  local list=/etc/apt/sources.list.d/tobberly-deb-src.sources
  local tmp
  tmp=$(mktemp)
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    # Every deb822 stanza of Debian's own file, as deb-src.
    sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$tmp"
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' >"$tmp"
    list=/etc/apt/sources.list.d/tobberly-deb-src.list
  fi
  $sudo_cmd cp "$tmp" "$list"
  rm -f "$tmp"
  $sudo_cmd apt-get update -qq
}

source_version() {
  apt-cache showsrc "$1" | awk '/^Version:/ { print $2; exit }'
}

if [ -n "${TOBBERLY_WEB_LIBS_DIR:-}" ] && [ "$(readlink -f "$libs")" != "$(readlink -f "$TOBBERLY_WEB_LIBS_DIR")" ]; then
  mkdir -p "$TOBBERLY_WEB_LIBS_DIR" "$root/build"
  rm -rf "$libs"
  ln -s "$(readlink -f "$TOBBERLY_WEB_LIBS_DIR")" "$libs"
fi

ensure_deb_src
wanted="recipe $recipe; $(emcc --version | sed -n 1p)"  # sed reads it all: head would break the pipe
for s in "${sources[@]}"; do
  wanted="$wanted; $s $(source_version "$s")"
done

build_libs() {
  # An interrupted build of the same versions goes on where it stopped.
  if [ ! -f "$libs/building" ] || [ "$(cat "$libs/building")" != "$wanted" ]; then
    rm -rf "${libs:?}"/*
    mkdir -p "$libs/src" "$prefix"
    (cd "$libs/src" && apt-get source --download-only "${sources[@]}" >/dev/null)
    # dpkg-source unpacks each package with Debian's own patches applied.
    local dsc
    for dsc in "$libs"/src/*.dsc; do
      dpkg-source --no-check -x "$dsc" "$libs/src/$(basename "$dsc" .dsc)" >/dev/null
    done
    echo "$wanted" >"$libs/building"
  fi
  local dir
  local common=(-G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
                -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix")
  local jobs
  jobs=$(nproc)
  [ "$jobs" -gt 5 ] && jobs=5
  # one NAME SOURCE-PACKAGE CMAKE-OPTIONS...
  one() {
    local name="$1" package="$2"
    shift 2
    [ -f "$libs/build/$name.done" ] && return
    dir=$(find "$libs/src" -maxdepth 1 -type d -name "${package}_*" | head -1)
    [ -n "$dir" ] || { echo "web.sh: no unpacked source for $package" >&2; exit 1; }
    echo "building $name ($(basename "$dir")) for the browser"
    emcmake cmake -S "$dir" -B "$libs/build/$name" "${common[@]}" "$@" >"$libs/build-$name.log" 2>&1 ||
      { tail -30 "$libs/build-$name.log"; exit 1; }
    emmake make -C "$libs/build/$name" -j "$jobs" install >>"$libs/build-$name.log" 2>&1 ||
      { tail -30 "$libs/build-$name.log"; exit 1; }
    if [ "$name" = SDL2_image ]; then
      # Its installed config asks for libpng even when stb reads the PNGs.
      sed -i -e 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/if(FALSE)  # stb reads the PNGs here: no libpng to find/' \
          "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
    fi
    touch "$libs/build/$name.done"
  }
  one SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  one freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
      -DFT_DISABLE_BROTLI=ON
  one SDL2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  one SDL2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
      -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
      -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
      -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
      -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  # Header-only JSON, copied so that no host include folder ends up on a wasm include path.
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  echo "$wanted" >"$libs/versions"
  rm -f "$libs/building"
}

if [ -f "$libs/versions" ] && [ "$(cat "$libs/versions")" = "$wanted" ]; then
  echo "browser libraries up to date ($libs)"
else
  build_libs
fi

if [ "${TOBBERLY_WEB_LIBS_ONLY:-0}" = 1 ]; then
  exit 0
fi

# --- the game ------------------------------------------------------------------------------------
# The stb headers are read where Debian puts them: that folder holds only stb's own headers.
emcmake cmake --preset web -DTOBBERLY_STB_INCLUDE_DIR=/usr/include/stb >/dev/null
cmake --build --preset web -j 5
ls -l "$page"
