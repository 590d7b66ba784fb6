#!/usr/bin/env bash
# The project's gate. Installs what is missing, then, each step stopping the run when it fails:
# checks that engine/ includes nothing from game/ and that every source is formatted, builds the
# Release game the play command builds and starts it headless for a moment, then builds with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test through CTest, and last runs
# each fuzz target for a few seconds from its seeds.
# KELM_JOBS caps the parallel jobs of the builds and of CTest (default: every core).
# KELM_FUZZ_SECONDS sets the seconds per fuzz target (default 5).
# Arguments go to CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${KELM_JOBS:-$(nproc)}"

# Starts the game headless, waits for its start line, interrupts it and expects its stop line and
# exit code 0.
smoke_headless() {
    local game="$1" out
    out="$(mktemp)"
    KELM_HEADLESS=1 "$game" >"$out" 2>&1 &
    local pid=$!
    local waited=0
    until grep -q "running headless" "$out"; do
        if ! kill -0 "$pid" 2>/dev/null || [ "$waited" -ge 300 ]; then
            kill -INT "$pid" 2>/dev/null || true
            cat "$out"
            rm -f "$out"
            echo "it never said it was running"
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    sleep 1 # let it run some frames
    kill -INT "$pid"
    local rc=0
    wait "$pid" || rc=$?
    cat "$out"
    if [ "$rc" -ne 0 ] || ! grep -q "stopped" "$out"; then
        rm -f "$out"
        echo "exit code $rc"
        return 1
    fi
    rm -f "$out"
}

# Without a display and without KELM_HEADLESS the game must say so and how to run headless,
# never run invisibly.
no_display() {
    local game="$1" out rc=0
    out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u KELM_HEADLESS "$game" 2>&1)" || rc=$?
    echo "$out"
    if [ "$rc" -eq 0 ] || ! grep -q "no display" <<<"$out" || ! grep -q "KELM_HEADLESS=1" <<<"$out"; then
        echo "exit code $rc"
        return 1
    fi
}

step() { printf '\n== %s\n' "$*"; }
fail() {
    printf '!! %s\n' "$*" >&2
    exit 1
}

step "Installing what is missing"
"$root/scripts/install-deps.sh"

cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    mapfile -t sources < <(find app bench engine game tests -name '*.cpp' -o -name '*.h')
fi

step "Checking that engine/ includes nothing from game/"
if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]game/' engine; then
    fail "engine/ includes game code (the lines above)"
fi
echo "ok"

step "Checking that each engine/ folder includes only the folders below it"
# Lowest first: a folder may include itself and the folders before it, never one after it.
layers=(math core audio save render tween world ui app)
bad=0
for i in "${!layers[@]}"; do
    for later in "${layers[@]:$((i + 1))}"; do
        if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"engine/$later/" "engine/${layers[$i]}"; then
            echo "engine/${layers[$i]} must not include engine/$later (the lines above)"
            bad=1
        fi
    done
done
for dir in engine/*/; do
    name="$(basename "$dir")"
    if [[ " ${layers[*]} " != *" $name "* ]]; then
        echo "engine/$name is not in the layer list of scripts/test.sh"
        bad=1
    fi
done
[ "$bad" -eq 0 ] || fail "engine/ folders include each other in a cycle"
echo "ok"

step "Checking that ${#sources[@]} sources are formatted per .clang-format"
if ! clang-format --dry-run --Werror "${sources[@]}"; then
    fail "unformatted sources (above); run: clang-format -i <file>"
fi
echo "ok"

step "Building the Release game (build/release, as scripts/play.sh does)"
release="$root/build/release"
cmake -S "$root" -B "$release" -DCMAKE_BUILD_TYPE=Release -DKELM_TESTS=OFF -DKELM_BENCH=OFF >/dev/null
cmake --build "$release" --target kelm -j"$jobs" || fail "the Release game does not build"

step "Starting the Release game headless and stopping it with SIGINT"
smoke_headless "$release/kelm" || fail "the Release game did not start and stop cleanly"

step "Starting the Release game with no display and no KELM_HEADLESS"
no_display "$release/kelm" || fail "the Release game did not say that there is no display"

step "Building the tests with sanitizers (build/sanitize)"
build="$root/build/sanitize"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKELM_SANITIZE=ON -DKELM_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" || fail "the tests do not build"

step "Running the tests"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j"$jobs" "$@" || fail "tests failed"

fuzz_seconds="${KELM_FUZZ_SECONDS:-5}"
step "Fuzzing each target for ${fuzz_seconds}s from its seeds (clang, build/fuzz)"
KELM_JOBS="$jobs" KELM_FUZZ_SECONDS="$fuzz_seconds" "$root/scripts/fuzz.sh" ||
    fail "a fuzz target crashed or broke an invariant (its output and the input are in build/fuzz)"
printf '\n== All gate steps passed\n'
