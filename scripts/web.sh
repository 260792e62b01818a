#!/usr/bin/env bash
# The web version: installs what it needs from Debian's archive (emscripten and the font tools),
# builds the C libraries once into a cache outside the clone (scripts/web_libs.sh), then the page
# into build/web/. Options:
#   --all           also the headless game and the unit tests for node (scripts/web_test.sh)
#   --serve [PORT]  then serves build/web/ on 127.0.0.1 (port 8080 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."

all=0
serve=0
port=8080
while (($#)); do
  case $1 in
    --all) all=1 ;;
    --serve)
      serve=1
      if [[ ${2-} =~ ^[0-9]+$ ]]; then port=$2; shift; fi
      ;;
    *) echo "usage: bash scripts/web.sh [--all] [--serve [PORT]]" >&2; exit 1 ;;
  esac
  shift
done

packages=(emscripten nodejs fonts-wqy-microhei fonttools cmake ninja-build dpkg-dev python3 nlohmann-json3-dev
  googletest brotli)
bash scripts/deps.sh "${packages[@]}"

# emcc's JavaScript tools need acorn, which Debian keeps among node's shared modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${WATERSORT_WEB_JOBS:-5}
prefix=$(WATERSORT_WEB_JOBS=$jobs bash scripts/web_libs.sh)

build=build/web-cmake
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWATERSORT_WEB_PREFIX="$prefix" \
  -DWATERSORT_BUILD_BENCH=OFF -DWATERSORT_WEB_OUTPUT_DIR="$PWD/build/web" >/dev/null
targets=(watersort_web)
if ((all)); then targets+=(watersort watersort-levels platform_tests game_tests); fi
cmake --build "$build" --target "${targets[@]}" -j "$jobs"
echo "the page: build/web/index.html (bash scripts/web.sh --serve, then http://127.0.0.1:$port/)"

if ((serve)); then
  echo "serving build/web on http://127.0.0.1:$port/ (Ctrl-C ends it)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
