#!/usr/bin/env bash
# The web build's tests: builds it (scripts/web.sh --all), runs the emcc-built unit tests under
# node (ctest; the few that need what a page lacks are left out, cmake/web.cmake says which and
# why), then the smoke test: the headless game under node plays tests/web/tutorial_and_level1.script
# (the tutorial and level 1, won) and must print exactly what the native game prints; last the
# phone test in Debian's headless Chromium (tests/web/phone_e2e.js), installed when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
jobs=$(watersort_jobs)
(( jobs > 5 )) && jobs=5

WATERSORT_WEB_JOBS=$jobs bash scripts/web.sh --all
bash scripts/deps.sh chromium
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

ctest --test-dir build/web-cmake -j "$jobs" --output-on-failure

# The native game to compare with: the debug build's, built when missing.
native=build/debug/watersort
if [[ ! -x $native ]]; then
  cmake --preset debug >/dev/null
  cmake --build --preset debug --target watersort -j "$jobs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
play() {
  rm -rf "$work/data"
  "$@" --script tests/web/tutorial_and_level1.script --data-dir "$work/data" --content content
}
play "$native" >"$work/native.out" 2>"$work/native.err"
node_flags=()
[[ $(node --version) =~ ^v1[0-9]\. ]] && node_flags=(--experimental-wasm-return-call)
play node "${node_flags[@]}" build/web-cmake/watersort.js >"$work/web.out" 2>"$work/web.err"
if cmp -s "$work/native.out" "$work/web.out" && cmp -s "$work/native.err" "$work/web.err"; then
  passed=$((passed + 1))
else
  echo "web smoke: the node build's run differs from the native one:" >&2
  diff <(tr ',' '\n' <"$work/native.out") <(tr ',' '\n' <"$work/web.out") | head -20 >&2 || true
  diff "$work/native.err" "$work/web.err" | head -20 >&2 || true
  failed=$((failed + 1))
fi
# The run must really have won both boards.
if [[ $(grep -c '"event":"won"' "$work/web.out") == 2 ]] && grep -q '"CurrLvlNum":2' "$work/web.out"; then
  passed=$((passed + 1))
else
  echo "web smoke: the tutorial and level 1 were not both won" >&2
  failed=$((failed + 1))
fi

if node tests/web/phone_e2e.js build/web; then passed=$((passed + 1)); else failed=$((failed + 1)); fi

echo "web: $passed passed, $failed failed"
((failed == 0))
