# Sourced by the build scripts: how many compile jobs and test processes this machine carries.
# One job per core, at most one per 1.5 GB of available memory (a C++ compile under the
# sanitizers takes about that), at least one. WATERSORT_JOBS=N overrides.
watersort_jobs() {
  if [[ -n ${WATERSORT_JOBS-} ]]; then
    if [[ $WATERSORT_JOBS =~ ^[1-9][0-9]*$ ]]; then echo "$WATERSORT_JOBS"; return; fi
    echo "WATERSORT_JOBS=$WATERSORT_JOBS is not a whole number above 0; counting the machine" >&2
  fi
  local jobs memory_kb limit used
  jobs=$(nproc 2>/dev/null || echo 1)
  memory_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
  # A container's own memory limit, when it has one, counts too.
  limit=$(cat /sys/fs/cgroup/memory.max 2>/dev/null || true)
  used=$(cat /sys/fs/cgroup/memory.current 2>/dev/null || true)
  if [[ $limit =~ ^[0-9]+$ && $used =~ ^[0-9]+$ ]]; then
    local free_kb=$(( (limit - used) / 1024 ))
    if [[ -z $memory_kb ]] || (( free_kb < memory_kb )); then memory_kb=$free_kb; fi
  fi
  if [[ -n $memory_kb ]]; then
    local by_memory=$(( memory_kb / (1536 * 1024) ))
    (( by_memory < jobs )) && jobs=$by_memory
  fi
  (( jobs < 1 )) && jobs=1
  echo "$jobs"
}
