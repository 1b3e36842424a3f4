#!/usr/bin/env bash
# Installs what the web build needs and builds the C libraries the game links for WebAssembly, once.
# The Debian packages (emscripten, chromium, node) are installed only when missing; the libraries
# (SDL2, SDL2_mixer, SDL2_ttf with freetype, Bullet, SQLite) are compiled from Debian's source
# packages of the same versions the native build uses, into a cache outside the clone, keyed by
# those versions, the compiler's version and this script, so a fresh clone reuses them.
# Prints the prefix (include/, lib/) on its last line of standard output; progress goes to stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
PKGS=(emscripten chromium nodejs dpkg-dev tcl xz-utils python3
      libsdl2-dev libbullet-dev libsqlite3-dev libfreetype-dev libsdl2-ttf-dev libsdl2-mixer-dev
      libfmt-dev libglm-dev nlohmann-json3-dev libstb-dev libcli11-dev fonts-dejavu-core fonts-droid-fallback)
missing=()
for p in "${PKGS[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
# npm may come from Node.js's own package or Debian's; only ask for Debian's when there is none.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's emcc finds its JavaScript modules here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
EMVER=$(emcc --version 2>/dev/null | head -1)
# The source packages, named by the -dev packages that the native build links (same versions).
declare -A SRC=([libsdl2-dev]=libsdl2 [libbullet-dev]=bullet [libsqlite3-dev]=sqlite3 [libfreetype-dev]=freetype
                [libsdl2-ttf-dev]=libsdl2-ttf [libsdl2-mixer-dev]=libsdl2-mixer)
versions=""
for dev in libsdl2-dev libbullet-dev libsqlite3-dev libfreetype-dev libsdl2-ttf-dev libsdl2-mixer-dev; do
  versions+="${SRC[$dev]}=$(dpkg-query -W -f='${Version}' "$dev") "
done
# Raise when the way the libraries are built below changes, so every cache rebuilds them.
RECIPE=1
KEY=$(printf '%s\n%s\nrecipe %s\n' "$EMVER" "$versions" "$RECIPE" | sha256sum | cut -c1-16)
CACHE="${ATELIER_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/atelier-web}"
PREFIX="$CACHE/$KEY"
if [ -f "$PREFIX/.done" ]; then
  echo "$PREFIX" >&3
  exit 0
fi

echo "web: building the libraries for WebAssembly into $PREFIX (once; a few minutes)"
WORK="$CACHE/work-$KEY"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX/include" "$PREFIX/lib"
JOBS=$(nproc 2>/dev/null || echo 2)

# The sources come from a deb-src entry for the same archive the machine installs from.
fetch_source() { # package version
  local pkg=$1 ver=$2
  (cd "$WORK" && apt-get source -qq --download-only "$pkg=$ver" >/dev/null 2>&1) && return 0
  if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "web: adding a deb-src entry for the machine's archive"
    local list=/etc/apt/sources.list.d/atelier-web-src.sources
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$list" >/dev/null
    else
      grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/atelier-web-src.list >/dev/null
    fi
  fi
  $SUDO apt-get update -qq
  (cd "$WORK" && apt-get source -qq --download-only "$pkg=$ver" >/dev/null)
}
unpack() { # package -> prints the source folder
  local pkg=$1 ver
  for dev in "${!SRC[@]}"; do [ "${SRC[$dev]}" = "$pkg" ] && ver=$(dpkg-query -W -f='${Version}' "$dev"); done
  fetch_source "$pkg" "$ver" >&2
  local upstream=${ver%-*}; upstream=${upstream#*:}
  local dir="$WORK/$pkg-src"
  mkdir -p "$dir"
  tar -xf "$(ls "$WORK"/"${pkg}"_"${upstream}".orig.tar.* | head -1)" -C "$dir" --strip-components=1
  echo "$dir"
}

CFLAGS_WEB="-O2"
emcm() { # source-dir build-dir cmake-args...
  local src=$1 bld=$2; shift 2
  emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$CFLAGS_WEB" -DCMAKE_CXX_FLAGS="$CFLAGS_WEB" "$@" >"$bld.log" 2>&1 ||
    { tail -40 "$bld.log"; echo "web: configuring $(basename "$src") failed (log: $bld.log)"; exit 1; }
  cmake --build "$bld" -j "$JOBS" >>"$bld.log" 2>&1 && cmake --install "$bld" >>"$bld.log" 2>&1 ||
    { tail -40 "$bld.log"; echo "web: building $(basename "$src") failed (log: $bld.log)"; exit 1; }
}

t0=$(date +%s)
src=$(unpack libsdl2)
emcm "$src" "$WORK/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
echo "web: SDL2 built ($(( $(date +%s) - t0 )) s)"

src=$(unpack bullet)
emcm "$src" "$WORK/bullet" -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DUSE_GLUT=OFF -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
echo "web: Bullet built ($(( $(date +%s) - t0 )) s)"

# SQLite's amalgamation is generated by its own (native) build, then compiled for the web.
src=$(unpack sqlite3)
mkdir -p "$WORK/sqlite-native"
(cd "$WORK/sqlite-native" && "$src/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null 2>&1) ||
  { echo "web: generating SQLite's amalgamation failed"; exit 1; }
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_FTS5=0 \
  -c "$WORK/sqlite-native/sqlite3.c" -o "$WORK/sqlite3.o"
emar rcs "$PREFIX/lib/libsqlite3.a" "$WORK/sqlite3.o"
cp "$WORK/sqlite-native/sqlite3.h" "$src/src/sqlite3ext.h" "$PREFIX/include/" 2>/dev/null ||
  cp "$WORK/sqlite-native/sqlite3.h" "$PREFIX/include/"
echo "web: SQLite built ($(( $(date +%s) - t0 )) s)"

src=$(unpack freetype)
emcm "$src" "$WORK/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
echo "web: freetype built ($(( $(date +%s) - t0 )) s)"

src=$(unpack libsdl2-ttf)
emcm "$src" "$WORK/sdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DFreetype_DIR="$PREFIX/lib/cmake/freetype" \
  -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a"
echo "web: SDL2_ttf built ($(( $(date +%s) - t0 )) s)"

src=$(unpack libsdl2-mixer)
emcm "$src" "$WORK/sdl2-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
echo "web: SDL2_mixer built ($(( $(date +%s) - t0 )) s)"

# Header-only libraries: the Debian -dev packages' headers, copied so the web build never reads
# /usr/include (whose C library headers are the host's).
for d in fmt glm nlohmann CLI stb; do cp -r "/usr/include/$d" "$PREFIX/include/"; done
# fmt is compiled into the game as header-only; glm's and nlohmann's CMake packages are not needed.

rm -rf "$WORK"
touch "$PREFIX/.done"
echo "web: libraries ready in $PREFIX ($(( $(date +%s) - t0 )) s)"
echo "$PREFIX" >&3
