#!/usr/bin/env bash
# Plays many whole runs on the shipped content with the seeded player, in a Release build, and
# prints how each run ended, the win rate per act, and per act the fights by kind (normal, elite,
# boss): how many, the share lost and the hero HP each cost. The test command runs a dozen of them
# under the sanitizers; this runs as many as asked (default 200).
# Usage: scripts/seeds.sh [runs]. KELM_JOBS caps the build's parallel jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${KELM_JOBS:-$(nproc)}"
runs="${1:-200}"
build="$root/build/seeds"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKELM_TESTS=ON -DKELM_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target game_tests
cd "$root"
KELM_RUN_SEEDS="$runs" "$build/game_tests" --gtest_filter='RunSeedsTest.*'
