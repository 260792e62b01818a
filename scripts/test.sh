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
# A few seconds of fuzzing per reader (tests/fuzz/README.md); WATERSORT_TEST_FUZZ=0 skips it.
if [[ ${WATERSORT_TEST_FUZZ:-1} != 0 ]]; then
  echo "== fuzz"
  bash scripts/fuzz.sh
fi
