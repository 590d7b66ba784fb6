#!/usr/bin/env bash
# Starts the Release game in a real window under Xvfb and prints, per screen (title, world map,
# battle from the developer strip), the CPU it uses while nothing moves and its resident memory,
# then the frames a second while a hand card is dragged around that battle; a second start goes
# from the map into the battle of a fight tile (as a player does), prints the same for it, wins it
# by playing the hand onto the enemies turn after turn and prints the same for the victory window.
#   scripts/measure-window.sh              both renderers (GL, then software)
#   KELM_BIN=path/to/kelm ...              measure another build
#   KELM_MEASURE_DISPLAY=:NN ...           the Xvfb display to use (default :99)
#   KELM_MEASURE_SECONDS=N ...             length of each CPU sample (default 10)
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
work="$(mktemp -d)"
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

run() {
  local renderer="$1" route="$2"
  local log="$work/$renderer.log"
  rm -rf "$work/save"
  mkdir -p "$work/save"
  # The developer strip (KELM_DEV=1) is the way into a test battle.
  if [ "$renderer" = software ]; then
    SDL_RENDER_DRIVER=software KELM_DEV=1 KELM_SAVE_DIR="$work/save" KELM_FRAME_STATS=1 "$bin" >"$log" 2>&1 &
  else
    KELM_DEV=1 KELM_SAVE_DIR="$work/save" KELM_FRAME_STATS=1 "$bin" >"$log" 2>&1 &
  fi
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
  # A hand card held and moved around: every frame shows something new.
  local lines moves="" i
  lines="$(wc -l <"$log")"
  for i in $(seq 1 1100); do moves="$moves mousemove $((560 + (i % 40) * 4)) $((520 - (i % 20) * 6)) sleep 0.01"; done
  xdotool mousemove 640 600 mousedown 1 sleep 0.3 $moves mouseup 1
  tail -n +"$((lines + 1))" "$log" | grep "frame stats" | sed -n '1,2p' |
    sed "s/^/$(printf '%-9s' "$renderer") battle, card dragged: /"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
run gl strip
run gl tile
run software strip
run software tile
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
