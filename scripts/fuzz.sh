#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang, `fuzz` preset) and runs each one; any crash,
# leak, timeout or sanitizer report fails the run and leaves the input under build/fuzz/runs/.
#
#   scripts/fuzz.sh                      the short run: a few seconds per target
#   scripts/fuzz.sh --seconds 600        the long run: ten minutes per target
#   scripts/fuzz.sh json modes           only these targets
#   scripts/fuzz.sh -- -max_len=65536    anything after -- goes to every fuzzer
set -euo pipefail
cd "$(dirname "$0")/.."

# Targets that only replay their seeds, without mutation (none today; name one here while a fix it
# needs is in progress).
seeds_only=(${WATERSORT_FUZZ_SEEDS_ONLY-})
# The readers refuse JSON nested deeper than 256, so inputs may be long enough to try it.
max_len=${WATERSORT_FUZZ_MAX_LEN:-65536}

# The script runner keeps one engine across inputs, so memory held between two inputs is not a
# leak; without this every input pays a full leak scan of the engine's heap.
flags_script_line=(-detect_leaks=0)

seconds=5
targets=()
extra=()
while (($#)); do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done

bash scripts/deps.sh  # clang and libFuzzer when missing
source scripts/jobs.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(watersort_jobs)"

if ((${#targets[@]} == 0)); then
  for dir in tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

failed=()
for t in "${targets[@]}"; do
  binary=build/fuzz/fuzz_$t
  run=build/fuzz/runs/$t
  mkdir -p "$run/corpus" "$run/crashes"
  mode=(-max_total_time="$seconds")
  for s in "${seeds_only[@]}"; do [[ $s == "$t" ]] && mode=(-runs=0); done
  flags_var="flags_$t[@]"
  mode+=(${!flags_var+"${!flags_var}"})
  [[ -f tests/fuzz/$t.dict ]] && mode+=(-dict="../../../../tests/fuzz/$t.dict")
  # The working corpus grows from one run to the next; the seeds stay as committed.
  if (cd "$run" && "../../../../$binary" "${mode[@]}" -max_len="$max_len" -timeout=20 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix=crashes/ "${extra[@]}" corpus "../../../../tests/fuzz/corpus/$t" \
        >log 2>&1); then
    echo "fuzz $t: $(grep -E '^stat::number_of_executed_units' "$run/log" | awk '{print $2}') runs (${mode[*]}), no crash"
  else
    echo "fuzz $t: FAILED, see $run/log and $run/crashes/"
    grep -E 'ERROR|SUMMARY|what\(\)' "$run/log" | head -5 || true
    failed+=("$t")
  fi
done

if ((${#failed[@]})); then
  echo "fuzz: crashes in ${failed[*]}"
  exit 1
fi
