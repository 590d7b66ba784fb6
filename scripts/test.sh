#!/usr/bin/env bash
# The project's gate. Installs what is missing, then, each step stopping the run when it fails:
# checks that engine/ includes nothing from game/, that the engine's and the game's folders include
# only the folders before them (in every spelling of an include), that the game's global references
# are cleared at a reset and nothing of the game resets past GameReset, and that every source is
# formatted, builds the Release game the play command builds and starts it headless for a moment,
# builds the game with clang too, then builds with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test through CTest, and last runs each fuzz target for a few seconds from its
# seeds.
# It prints one line per step, and what failed; everything the steps print goes to build/test.log.
# The last line is CTest's summary ("100% tests passed, 0 tests failed out of N").
# KELM_JOBS caps the parallel jobs of the builds and of CTest (default: every core).
# KELM_FUZZ_SECONDS sets the seconds per fuzz target (default 5).
# Arguments go to CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${KELM_JOBS:-$(nproc)}"

# Starts the game headless, waits for its start line, interrupts it and expects its stop line and
# exit code 0.
smoke_headless() {
    local game="$1" out saves
    out="$(mktemp)"
    # A save folder of its own: the person's own game (or another checkout's gate) may be running.
    saves="$(mktemp -d)"
    KELM_HEADLESS=1 KELM_SAVE_DIR="$saves" "$game" >"$out" 2>&1 &
    local pid=$!
    local waited=0
    until grep -q "running headless" "$out"; do
        if ! kill -0 "$pid" 2>/dev/null || [ "$waited" -ge 300 ]; then
            kill -INT "$pid" 2>/dev/null || true
            cat "$out"
            rm -f "$out"
            rm -rf "$saves"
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
    rm -rf "$saves"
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
    local game="$1" out rc=0 saves
    saves="$(mktemp -d)"
    out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u KELM_HEADLESS KELM_SAVE_DIR="$saves" "$game" 2>&1)" ||
        rc=$?
    rm -rf "$saves"
    echo "$out"
    if [ "$rc" -eq 0 ] || ! grep -q "no display" <<<"$out" || ! grep -q "KELM_HEADLESS=1" <<<"$out"; then
        echo "exit code $rc"
        return 1
    fi
}

log="$root/build/test.log"
mkdir -p "$root/build"
: >"$log"
step_out="$(mktemp)"
trap 'rm -f "$step_out"' EXIT

# What a failed step shows: a build's compiler errors, CTest's failed tests with their output and
# its summary, else the step's last lines. The whole output is in the log.
show_failure() {
    local kind="$1"
    case "$kind" in
    build)
        if grep -qE 'error|Error' "$step_out"; then
            grep -E -A3 '(error|Error)[: ]' "$step_out" | head -n 80
        else
            tail -n 40 "$step_out"
        fi
        ;;
    ctest)
        # Each failed test's status line and the output CTest prints under it, then the list and
        # the summary.
        awk '/^ *[0-9]+\/[0-9]+ Test +#/ { show = ($0 !~ / Passed /) }
             /^ +Start +[0-9]+: / || /^[0-9]+% tests passed/ { show = 0 }
             /^The following tests FAILED:/ { show = 1 }
             show' "$step_out" | head -n 400
        ;;
    *) tail -n 40 "$step_out" ;;
    esac
}

# run_step KIND TITLE COMMAND...: one line for the step; on failure what failed, and the gate stops.
# The last line is then a summary: CTest's own when the tests failed, else the gate's steps.
passed_steps=0
run_step() {
    local kind="$1" title="$2" rc=0 started=$SECONDS
    shift 2
    printf '== %s ... ' "$title"
    printf '\n== %s\n' "$title" >>"$log"
    # Into the log as it comes, so that a long step can be followed there.
    set +e
    "$@" 2>&1 | tee -a "$log" >"$step_out"
    rc=${PIPESTATUS[0]}
    set -e
    if [ "$rc" -ne 0 ]; then
        printf 'FAILED (exit code %d)\n' "$rc"
        show_failure "$kind"
        printf '!! %s failed; the whole output is in %s\n' "$title" "$log"
        if [ "$kind" = ctest ] && grep -qE '^[0-9]+% tests passed' "$step_out"; then
            grep -E '^[0-9]+% tests passed' "$step_out" | tail -n 1
        else
            printf '%d passed, 1 failed\n' "$passed_steps"
        fi
        exit 1
    fi
    passed_steps=$((passed_steps + 1))
    printf 'ok (%ds)\n' $((SECONDS - started))
}

echo "The full output of every step goes to $log"
run_step plain "Installing what is missing" "$root/scripts/install-deps.sh"

cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    mapfile -t sources < <(find app bench engine game tests -name '*.cpp' -o -name '*.h')
fi

# engine/ apart from game/, and each folder of either including only the folders before it, in
# every spelling of an include (scripts/check-includes.sh; CTest checks that it refuses each one).
run_step plain "Checking that engine/ includes nothing from game/ and each folder only the folders before it" \
    "$root/scripts/check-includes.sh" "$root"

# The game's globals go back through its one reset (scripts/check-resets.sh; CTest checks that it
# refuses each way around it).
run_step plain "Checking that every global reference of game/ is cleared at a reset, and only GameReset resets" \
    "$root/scripts/check-resets.sh" "$root"

formatted() {
    if ! clang-format --dry-run --Werror "${sources[@]}"; then
        echo "unformatted sources (above); run: clang-format -i <file>"
        return 1
    fi
}
run_step plain "Checking that ${#sources[@]} sources are formatted per .clang-format" formatted

release="$root/build/release"
build_release() {
    cmake -S "$root" -B "$release" -DCMAKE_BUILD_TYPE=Release -DKELM_TESTS=OFF -DKELM_BENCH=OFF &&
        cmake --build "$release" --target kelm -j"$jobs"
}
run_step build "Building the Release game (build/release, as scripts/play.sh does)" build_release
run_step plain "Starting the Release game headless and stopping it with SIGINT" smoke_headless "$release/kelm"
run_step plain "Starting the Release game with no display and no KELM_HEADLESS" no_display "$release/kelm"

# The game compiles with clang as well as g++ (unoptimised: only the compile counts).
clang_build="$root/build/clang"
build_clang() {
    local cxx
    cxx="$(command -v clang++ || command -v clang++-14 || true)"
    [ -n "$cxx" ] || { echo "clang++ is not installed (scripts/install-deps.sh installs it)"; return 1; }
    cmake -S "$root" -B "$clang_build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=None \
        -DCMAKE_CXX_FLAGS=-O0 -DKELM_TESTS=OFF -DKELM_BENCH=OFF &&
        cmake --build "$clang_build" --target kelm -j"$jobs"
}
run_step build "Building the game with clang too (build/clang)" build_clang

build="$root/build/sanitize"
build_sanitize() {
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKELM_SANITIZE=ON -DKELM_BENCH=OFF &&
        cmake --build "$build" -j"$jobs"
}
run_step build "Building the tests with sanitizers (build/sanitize)" build_sanitize

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_tests() { (cd "$build" && ctest --output-on-failure -j"$jobs" "$@"); }
run_step ctest "Running the tests" run_tests "$@"
summary="$(grep -E '^[0-9]+% tests passed' "$step_out" | tail -n 1)"

fuzz_seconds="${KELM_FUZZ_SECONDS:-5}"
run_step plain "Fuzzing each target for ${fuzz_seconds}s from its seeds (clang, build/fuzz)" \
    env KELM_JOBS="$jobs" KELM_FUZZ_SECONDS="$fuzz_seconds" "$root/scripts/fuzz.sh"
echo "== All gate steps passed"
echo "$summary"
