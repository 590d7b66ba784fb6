#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DKELM_TESTS=OFF -DKELM_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target kelm -j"${KELM_JOBS:-$(nproc)}"
exec "$root/build/release/kelm" "$@"
