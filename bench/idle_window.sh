#!/usr/bin/env bash
# Starts the client in a window against the demo service (through scripts/run, which
# builds it first), logs in, lets the lobby rest and prints the client's CPU use (share
# of one core) and resident memory, read from /proc/PID/stat and /proc/PID/status.
#
#   bench/idle_window.sh [SECONDS] [SCREEN]
#
# SECONDS (default 10) is how long the lobby is measured, after 3 s to settle. SCREEN is
# what is measured: lobby (default, at rest), slot (the slot machine over the lobby,
# spinning on its own) or taixiu (Tài Xỉu over the lobby, its bowl shaking: the demo's
# rounds are run back to back, a result every 2.25 s, so the bowl shakes 2.05 s of each
# 2.25 s of the measurement). BUILD_DIR
# is passed on to scripts/run (default build-run). Without a display SDL's offscreen
# video driver is used (SDL_VIDEODRIVER=offscreen); with DISPLAY or WAYLAND_DISPLAY set
# the real window opens (an explicit SDL_VIDEODRIVER decides either way).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
screen=${2:-lobby}
settle=3
if [ -z "${SDL_VIDEODRIVER:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=offscreen
fi

work=$(mktemp -d)
run=""
client=""
finish() {
  # A scripted client runs its script to the end, so it is stopped outright; scripts/run
  # then stops the demo service.
  if [ -n "$client" ]; then kill -KILL "$client" 2>/dev/null || true; fi
  if [ -n "$run" ]; then wait "$run" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

# What opens the measured screen over the lobby.
screen_steps() {
  case "$screen" in
    lobby) ;;
    slot) printf '%s\n' "advance 1" "click UIRoot/UIPanel/LobbyPanel/1.0/SLOT" \
      "wait UIRoot/UIPanel/slotmachine/0.7.5.0.1.0.0" "advance 2.5" \
      "click UIRoot/UIPanel/slotmachine/0.1.1" ;;
    taixiu) printf '%s\n' "advance 1" "click UIRoot/UIPanel/LobbyPanel/1.0/TAI_XIU" \
      "wait UIRoot/UIPanel/taixiu/Board/Tai/Button" "wait UIRoot/UIPanel/taixiu/Board/Bowl/Shaking" ;;
    *) echo "idle_window: no screen $screen (lobby, slot or taixiu)" >&2; exit 2 ;;
  esac
}

# Logs in, waits for the lobby (and the screen), says so, then rests far longer than the
# measurement.
cat >"$work/idle.script" <<SCRIPT
wait UIRoot/UIPanel/Login/0.0
click UIRoot/UIPanel/Login/0.0
type demo
click UIRoot/UIPanel/Login/0.1
type demo123
click UIRoot/UIPanel/Login/0.4
waitgone UIRoot/UIPanel/Login
wait UIRoot/UIPanel/LobbyPanel/5.0.0.0.4
$(screen_steps)
dump $work/lobby.json
advance 3600
SCRIPT

# Tài Xỉu's rounds back to back: each step soon after the one before, the result's
# shaking (2.05 s) nearly all of a round.
if [ "$screen" = taixiu ]; then
  python3 - tools/demo/scenario.json "$work/scenario.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
for loop in scenario["loops"]:
    if loop["room"] == "Room Minigame Tai Xiu":
        for step in loop["steps"]:
            step["after"] = 2.0 if step["cmd"] == "minigame_taixiu_finish_match" else 0.05
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
  export DEMO_SCENARIO=$work/scenario.json
fi

scripts/run --data-dir "$work/data" --script "$work/idle.script" >"$work/run.log" 2>&1 &
run=$!
for _ in $(seq 6000); do  # the first run builds the client
  [ -s "$work/lobby.json" ] && break
  kill -0 "$run" 2>/dev/null || { echo "idle_window: the client stopped:" >&2; cat "$work/run.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/lobby.json" ] || { echo "idle_window: the lobby did not open" >&2; cat "$work/run.log" >&2; exit 1; }
client=$(pgrep -P "$run" -x casino-client || echo "$run")
sleep "$settle"

ticks() { # utime + stime of the client, in clock ticks (fields 14 and 15 of /proc/PID/stat)
  sed 's/^.*) //' "/proc/$client/stat" | awk '{print $12 + $13}'
}
hz=$(getconf CLK_TCK)
t0=$(ticks) s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks) s1=$(date +%s.%N)
status() { awk -v key="$1:" '$1 == key {print $2}' "/proc/$client/status"; }
awk -v t="$((t1 - t0))" -v hz="$hz" -v s0="$s0" -v s1="$s1" -v rss="$(status VmRSS)" \
  -v hwm="$(status VmHWM)" -v th="$(status Threads)" -v drv="${SDL_VIDEODRIVER:-default}" -v scr="$screen" 'BEGIN {
  printf "%s (video driver %s, %.1f s): CPU %.1f %% of one core, RSS %.1f MB (peak %.1f MB), %d threads\n",
    scr, drv, s1 - s0, 100 * t / hz / (s1 - s0), rss / 1024, hwm / 1024, th
}'
