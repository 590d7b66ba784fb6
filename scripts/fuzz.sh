#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build/fuzz and runs each one for a short, fixed time over its seed corpus in
# tests/fuzz/corpus/<target>/. Fails when a target crashes or breaks one of its invariants.
#   KELM_FUZZ_SECONDS   seconds per target (default 10)
#   KELM_JOBS           parallel build jobs (default: all cores)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
seconds="${KELM_FUZZ_SECONDS:-10}"

cxx="$(command -v clang++ || command -v clang++-14 || true)"
if [ -z "$cxx" ]; then
  echo "fuzz.sh: clang++ is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

# -O1 with line tables: quick to build, fast enough to fuzz, stack traces name the lines.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
  -DCMAKE_CXX_COMPILER="$cxx" -DKELM_FUZZ=ON -DKELM_TESTS=OFF -DKELM_BENCH=OFF >/dev/null
targets=()
for source in "$root"/tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
# Only the targets: they link the data and text code, not the rest of the game.
cmake --build "$build" -j"${KELM_JOBS:-$(nproc)}" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Headless: no window, no sound device, whatever the machine has.
export KELM_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

failed=0
for source in "$root"/tests/fuzz/*_fuzz.cpp; do
  target="$(basename "$source" .cpp)"
  corpus="$root/tests/fuzz/corpus/$target"
  # New inputs go to a scratch folder, emptied first so that every run starts from the seeds in
  # the repository (which stay as they are).
  work="$build/corpus/$target"
  rm -rf "$work"
  mkdir -p "$work"
  log="$build/$target.log"
  echo "fuzz: $target for ${seconds}s"
  if ! (cd "$build" && "$build/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/$target-" "$work" "$corpus" >"$log" 2>&1); then
    echo "fuzz: $target FAILED; its output is in $log, the input that broke it in $build" >&2
    tail -n 40 "$log" >&2
    failed=1
  else
    grep -E "^stat::number_of_executed_units" "$log" | sed "s/^/  /" || true
  fi
done
exit "$failed"
