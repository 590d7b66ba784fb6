#!/usr/bin/env bash
# Starts the Release game in a real window under Xvfb and prints the time from the process's start
# to the title's first frame (the median of a few starts, with the first frame shown), then, per
# screen (title, world map,
# battle from the developer strip), the CPU it uses while nothing moves and its resident memory;
# in that battle, the same with a hand card held still under the finger, then, while a hand card is
# dragged around and while the enemies take their turn, the frames a second, the allocations a
# frame and the share of loop turns over 4 ms of main-thread CPU. A second start goes from the
# map into the battle of a fight tile (as a player does), prints the same for it, wins it by
# playing the hand onto the enemies turn after turn and prints the same for the victory window.
# The allocations are counted by scripts/malloc-count.c, preloaded into the game (built here with
# cc): every malloc of the process, SDL's and the GL driver's included.
#   scripts/measure-window.sh              both renderers (GL, then software)
#   KELM_BIN=path/to/kelm ...              measure another build
#   KELM_MEASURE_DISPLAY=:NN ...           the Xvfb display to use (default :99)
#   KELM_MEASURE_SECONDS=N ...             length of each CPU sample (default 10)
#   KELM_MEASURE_STARTS=N ...              starts timed to the title per renderer (default 7)
# The figures depend on the machine's load: the load average is printed with them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" xvfb xdotool imagemagick

bin="${KELM_BIN:-}"
if [ -z "$bin" ]; then
  cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build/release" --target kelm -j"${KELM_JOBS:-6}" >/dev/null
  bin="$root/build/release/kelm"
fi
display="${KELM_MEASURE_DISPLAY:-:99}"
seconds="${KELM_MEASURE_SECONDS:-10}"
starts="${KELM_MEASURE_STARTS:-7}"
work="$(mktemp -d)"
cc -O2 -shared -fPIC -o "$work/malloc-count.so" "$root/scripts/malloc-count.c" -ldl
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY="$display"
ticks_per_second="$(getconf CLK_TCK)"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
# The counter's running totals now, with the wall clock: "seconds steps shown main other over4ms
# worstms first title" (the last two: milliseconds from the start to the first two frames shown).
counts() {
  local log="$1" before=0
  [ -f "$log" ] && before="$(wc -l <"$log")"
  kill -USR1 "$game_pid"
  for _ in $(seq 1 50); do
    [ -f "$log" ] && [ "$(wc -l <"$log")" -gt "$before" ] && break
    sleep 0.05
  done
  echo "$(date +%s.%N) $(tail -n 1 "$log" | awk '{print $2, $4, $6, $8, $10, $12, $16, $18}')"
}
# What happened between two counts: frames shown a second, allocations a frame shown, and the
# loop turns over 4 ms of main-thread CPU.
between() {
  local renderer="$1" what="$2"
  awk -v r="$renderer" -v w="$what" -v a="$3" -v b="$4" 'BEGIN {
    split(a, x, " "); split(b, y, " ")
    secs = y[1] - x[1]; steps = y[2] - x[2]; shown = y[3] - x[3]
    main = y[4] - x[4]; other = y[5] - x[5]; slow = y[6] - x[6]
    printf "%-9s %-26s %5.1f fps   %6.1f allocations a frame (%.1f off the main thread)   %4.1f%% of %d loop turns over 4 ms (worst %.1f ms)\n",
      r, w, shown / secs, shown ? (main + other) / shown : 0, shown ? other / shown : 0,
      steps ? 100 * slow / steps : 0, steps, y[7]
  }'
}
rss_mb() { awk '/^VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$game_pid/status"; }
click() { xdotool mousemove "$1" "$2" click 1; sleep "$3"; }
# The colour of one pixel of the screen, as RRGGBB.
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -1 | tr -d '#'; }

# CPU over a quiet sample, as a share of one core, and resident memory at its end.
sample() {
  local renderer="$1" screen="$2" before after
  sleep 3 # let the screen settle
  if ! kill -0 "$game_pid" 2>/dev/null; then
    echo "the game ended before the $screen screen; its last lines:" >&2
    tail -n 20 "$work/$renderer.log" >&2
    exit 1
  fi
  before="$(cpu_ticks)"
  sleep "$seconds"
  after="$(cpu_ticks)"
  awk -v r="$renderer" -v s="$screen" -v t=$((after - before)) -v hz="$ticks_per_second" \
    -v secs="$seconds" -v mb="$(rss_mb)" \
    'BEGIN {printf "%-9s %-11s idle CPU %5.1f%% of a core   resident %4d MB\n", r, s, 100 * t / hz / secs, mb}'
}

# The victory window's banner, where the battle's board would be otherwise (the two renderers
# round its blend a shade apart).
won() { case "$(pixel 480 230)" in 606030 | 5F5F30) return 0 ;; *) return 1 ;; esac; }

# Plays every hand card onto the enemies (one to three of them, the drop points taken in turn)
# and ends the turn, until the victory window shows; fails after eight turns.
win_battle() {
  local turn x i=0 target
  for turn in 1 2 3 4 5 6 7 8; do
    for x in 850 730 620 510 400 640 560 720; do
      target=$((700 + 100 * (i % 3)))
      i=$((i + 1))
      xdotool mousemove "$x" 620 sleep 0.1 mousedown 1 sleep 0.15 mousemove "$target" 450 sleep 0.1 \
        mousemove "$target" 280 sleep 0.15 mouseup 1
      sleep 1.2
      won && return 0
    done
    click 1165 505 5 # end the turn
    won && return 0
  done
  return 1
}

# Starts the game again and again, each time until the title is shown, and prints the median and
# the range of the milliseconds from the process's start to the first frame and to the title.
startup() {
  local renderer="$1" i counted out="" driver=()
  [ "$renderer" = software ] && driver=(SDL_RENDER_DRIVER=software)
  for i in $(seq 1 "$starts"); do
    counted="$work/start.counts"
    rm -rf "$work/save" "$counted"
    mkdir -p "$work/save"
    env "${driver[@]}" KELM_SAVE_DIR="$work/save" LD_PRELOAD="$work/malloc-count.so" MALLOC_COUNT_LOG="$counted" \
      "$bin" >/dev/null 2>&1 &
    game_pid=$!
    sleep 2.5
    out="$out$(counts "$counted" | awk '{print $8, $9}')"$'\n'
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
  done
  printf '%s' "$out" | sort -n -k2 | awk -v r="$renderer" '{ first[NR] = $1; title[NR] = $2 }
    END { m = int((NR + 1) / 2); printf "%-9s start-up: the title shown after %.0f ms (%.0f to %.0f over %d starts), the first frame after %.0f ms\n",
      r, title[m], title[1], title[NR], NR, first[m] }'
}

run() {
  local renderer="$1" route="$2"
  local log="$work/$renderer.log"
  local counted="$work/$renderer.counts"
  rm -rf "$work/save" "$counted"
  mkdir -p "$work/save"
  # The developer strip (KELM_DEV=1) is the way into a test battle.
  local driver=()
  [ "$renderer" = software ] && driver=(SDL_RENDER_DRIVER=software)
  env "${driver[@]}" KELM_DEV=1 KELM_SAVE_DIR="$work/save" LD_PRELOAD="$work/malloc-count.so" \
    MALLOC_COUNT_LOG="$counted" "$bin" >"$log" 2>&1 &
  game_pid=$!
  sleep 8 # start-up and the figure drawings
  [ "$route" = tile ] || sample "$renderer" title
  click 640 333 6   # New Game, through loading
  click 640 500 2   # past the act's banner
  click 640 587 3   # close the tutorial
  sample "$renderer" map
  if [ "$route" = tile ]; then
    # A fight tile has one star above it: the first found, by the star's colour.
    local at="" x y
    for y in 121 366; do
      for x in 325 535 744 954; do
        if [ -z "$at" ] && [ "$(pixel "$x" "$y")" = FFD54A ] && [ "$(pixel $((x - 27)) "$y")" != FFD54A ]; then
          at="$x $((y + 99))"
        fi
      done
    done
    if [ -z "$at" ]; then
      echo "$renderer: no fight tile found on the map" >&2
    else
      click $at 2      # the tile's window
      click 640 473 6  # go
      sample "$renderer" "tile battle"
      if win_battle; then
        sample "$renderer" "victory"
      else
        echo "$renderer: the tile's battle was not won in eight turns" >&2
      fi
    fi
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    return
  fi
  click 40 700 1    # the developer strip
  click 160 700 2   # Test battle
  click 540 434 6   # Group battle
  sample "$renderer" battle
  # A hand card lifted and held still: nothing moves once the fighters' highlight has beaten.
  xdotool mousemove 640 600 mousedown 1 sleep 0.2 mousemove 640 560 sleep 0.2 mousemove 640 450
  sample "$renderer" "held card"
  xdotool mouseup 1
  sleep 2
  # A hand card held and moved around: every frame shows something new.
  local moves="" i before after
  for i in $(seq 1 1100); do moves="$moves mousemove $((560 + (i % 40) * 4)) $((520 - (i % 20) * 6)) sleep 0.01"; done
  xdotool mousemove 640 600 mousedown 1 sleep 0.3
  before="$(counts "$counted")"
  xdotool $moves
  after="$(counts "$counted")"
  xdotool mouseup 1
  between "$renderer" "battle, card dragged" "$before" "$after"
  sleep 2
  # The turn ended: the enemies act.
  click 1165 505 0
  before="$(counts "$counted")"
  sleep 5
  after="$(counts "$counted")"
  between "$renderer" "battle, the enemies' turn" "$before" "$after"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
startup gl
startup software
run gl strip
run gl tile
run software strip
run software tile
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
