#!/usr/bin/env bash
# casino-client --headless --script types an account and password on the login screen,
# reaches the lobby against the standalone demo peer and configuration server, and opens
# a room list, spins the prize wheel, plays a Bầu Cua round and Mini Poker spins and opens
# the profile. With CASINO_SHOTS set to a folder, the lobby's screenshots are kept there.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
work=$(mktemp -d)
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

port_of() { # LOG PID
  for _ in $(seq 200); do
    port=$(sed -n 's/.* listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$1" | head -n 1)
    [ -n "$port" ] && { echo "$port"; return 0; }
    kill -0 "$2" 2>/dev/null || break
    sleep 0.05
  done
  cat "$1" >&2
  return 1
}

"$peer" "$src/tools/demo/scenario.json" >"$work/peer.log" 2>&1 &
pids+=($!)
game_port=$(port_of "$work/peer.log" "${pids[-1]}")
"$config" --game-port "$game_port" "$src/tools/demo/vidavor_android_dt3.xml" \
  "$src/tools/demo/dksd_vidavor_Vemo_dt.txt" >"$work/config.log" 2>&1 &
pids+=($!)
config_port=$(port_of "$work/config.log" "${pids[-1]}")

# One Mini Poker spin: the lever, the reveal of the last card, the result's count.
spin() {
  printf '%s\n' 'click UIRoot/UIPanel/minipoker/0.2.0' 'advance 0.3' \
    'waitgone UIRoot/UIPanel/minipoker/0.4.4' 'advance 1.5'
}

cat >"$work/login.script" <<SCRIPT
# the login screen opens once the configuration is in
wait UIRoot/UIPanel/Login/0.0
# by name, as README gives it
click UIRoot/UIPanel/Login/LoginPanel/InputUserName
type demo
click UIRoot/UIPanel/Login/0.1
type demo123
dump $work/login.json
click UIRoot/UIPanel/Login/0.4
waitgone UIRoot/UIPanel/Login
wait UIRoot/UIPanel/LobbyPanel/5.0.0.0.4
advance 1
dump $work/lobby.json
screenshot $work/lobby.png
click UIRoot/UIPanel/LobbyPanel/1.0/TLMN
wait UIRoot/UIPanel/LobbyPanel/2.0.0.5
advance 1
dump $work/rooms.json
screenshot $work/rooms.png
click UIRoot/UIPanel/LobbyPanel/3.2
click UIRoot/UIPanel/LobbyPanel/1.0/VQMM
wait UIRoot/UIPanel/WheelPanel/5
advance 0.5
dump $work/wheel.json
screenshot $work/wheel.png
click UIRoot/UIPanel/WheelPanel/6
advance 6
screenshot $work/wheel_win.png
click UIRoot/UIPanel/WheelPanel/7
waitgone UIRoot/UIPanel/WheelPanel
advance 5
# Bầu Cua: the demo's matches run on a timer; a result, then a bet in the next match
click UIRoot/UIPanel/LobbyPanel/1.0/BAU_CUA
wait UIRoot/UIPanel/baucua/9
wait UIRoot/UIPanel/baucua/4.0.0
waitgone UIRoot/UIPanel/baucua/4.0.0
click UIRoot/UIPanel/baucua/8.1
wait UIRoot/UIPanel/baucua/4.0.0
advance 1.2
dump $work/baucua_result.json
screenshot $work/baucua_result.png
wait UIRoot/UIPanel/BauCuaPanelWinMoney
advance 3.5
dump $work/baucua_win.json
screenshot $work/baucua_win.png
click UIRoot/UIPanel/baucua/2
waitgone UIRoot/UIPanel/baucua
waitgone UIRoot/UIPanel/BauCuaPanelWinMoney
# Mini Poker: four spins (a loss, a pair of jacks, a full house, the jackpot), the log
click UIRoot/UIPanel/LobbyPanel/1.0/MINI_POKER
wait UIRoot/UIPanel/minipoker/0.0.0
advance 1
$(spin)
$(spin)
dump $work/minipoker_pair.json
screenshot $work/minipoker_pair.png
$(spin)
$(spin)
dump $work/minipoker_jackpot.json
screenshot $work/minipoker_jackpot.png
click UIRoot/UIPanel/minipoker/0.7
wait UIRoot/UIPanel/minipoker/0.8.0.0.0
advance 0.5
dump $work/minipoker_log.json
screenshot $work/minipoker_log.png
click UIRoot/UIPanel/minipoker/0.8.0.4
advance 0.5
click UIRoot/UIPanel/minipoker/0.0.3
waitgone UIRoot/UIPanel/minipoker
advance 1
click UIRoot/UIPanel/LobbyPanel/0.0.0
wait UIRoot/UIPanel/LobbyPanel/4.10.4.0.3
advance 0.5
dump $work/profile.json
screenshot $work/profile.png
SCRIPT

"$client" --headless --resources "$src/resources" --data-dir "$work/data" \
  --config-host "127.0.0.1:$config_port" --script "$work/login.script" >"$work/client.log" 2>&1 ||
  { echo "the client failed:"; cat "$work/client.log"; exit 1; }

fail() { echo "FAILED: $*"; echo "--- client"; cat "$work/client.log"; echo "--- peer"; cat "$work/peer.log"; exit 1; }
grep -q '"input": "demo"' "$work/login.json" || fail "the account was not typed into the login screen"
grep -q '"input": "\*\*\*\*\*\*\*"' "$work/login.json" || fail "the password input does not show masks"
grep -q 'demo123' "$work/login.json" && fail "the dump shows the password"
grep -q 'UIRoot/UIPanel/Login"' "$work/lobby.json" && fail "the login screen is still there"
grep -q 'lobby.user_info' "$work/peer.log" || fail "the lobby did not ask for the user"
grep -q 'join room' "$work/peer.log" || fail "the lobby room was not joined"
# The top bar, the tiles and the richest players of the demo scenario.
grep -q '"label": "5.250.000"' "$work/lobby.json" || fail "the gold balance is not shown"
grep -q '"label": "120"' "$work/lobby.json" || fail "the diamond balance is not shown"
grep -q '"label": "Người chơi thử"' "$work/lobby.json" || fail "the nick name is not shown"
grep -q '"name": "TLMN"' "$work/lobby.json" || fail "the game tiles are missing"
grep -q '"label": "Minh Anh"' "$work/lobby.json" || fail "the richest players are missing"
grep -q 'lobby.get_full_list_table' "$work/peer.log" || fail "the room list was not asked for"
grep -q '"name": "Bàn 6"' "$work/rooms.json" || fail "the room rows are missing"
grep -q '"label": "Game Tiến Lên MN"' "$work/rooms.json" || fail "the room list title is missing"
grep -q '"label": "Lượt quay: 3"' "$work/wheel.json" || fail "the wheel did not open with its spins"
grep -q 'lobby.spine_wheel_play' "$work/peer.log" || fail "the wheel's spin was not asked for"
grep -q '"label": "120 / 206 (58%)"' "$work/profile.json" || fail "the profile's results are missing"
# Bầu Cua: the bet's answer on Bầu, the demo's result and its win popup.
grep -q 'baucua.baucua_bet' "$work/peer.log" || fail "no Bầu Cua bet was sent"
grep -q '"label": "120,000"' "$work/baucua_result.json" || fail "the Bầu Cua totals are not on the board"
grep -q '"label": "+ 3.000"' "$work/baucua_win.json" || fail "the Bầu Cua win popup did not count the win"
# Mini Poker: the pair's win, the jackpot's count and the log's rows.
grep -q '"label": "+ 250"' "$work/minipoker_pair.json" || fail "the pair of jacks did not pay"
grep -q '"label": "+ 523.400"' "$work/minipoker_jackpot.json" || fail "the jackpot was not counted"
grep -q '"label": "Quốc Bảo"' "$work/minipoker_log.json" || fail "the jackpot log rows are missing"
for shot in lobby rooms wheel wheel_win baucua_result baucua_win minipoker_pair minipoker_jackpot \
  minipoker_log profile; do
  [ -s "$work/$shot.png" ] || fail "no $shot screenshot"
  if [ -n "${CASINO_SHOTS:-}" ]; then cp "$work/$shot.png" "$CASINO_SHOTS/"; fi
done
echo "1 passed, 0 failed"
