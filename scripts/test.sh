#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite, plain and under the sanitizers.
# Compile jobs and test processes fit the machine (scripts/jobs.sh; WATERSORT_JOBS=N overrides).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/jobs.sh
jobs=$(watersort_jobs)
presets=(${WATERSORT_TEST_PRESETS:-debug asan})
for preset in "${presets[@]}"; do
  echo "== $preset ($jobs jobs)"
  cmake --preset "$preset" >/dev/null
  # The debug build is the one that compiles everything (benchmarks too); the others build only
  # what the tests run, and the layer checks that come with it.
  targets=()
  [[ $preset != debug ]] && targets=(--target test_programs)
  cmake --build --preset "$preset" -j "$jobs" "${targets[@]}"
  ctest --preset "$preset" -j "$jobs"
done
# A few seconds of fuzzing per reader (tests/fuzz/README.md); WATERSORT_TEST_FUZZ=0 skips it.
if [[ ${WATERSORT_TEST_FUZZ:-1} != 0 ]]; then
  echo "== fuzz"
  bash scripts/fuzz.sh
fi
