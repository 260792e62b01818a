#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite, plain and under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
presets=(${WATERSORT_TEST_PRESETS:-debug asan})
for preset in "${presets[@]}"; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
