#!/usr/bin/env bash
# casino-client --headless --script types an account and password on the login screen,
# reaches the lobby against the standalone demo peer and configuration server, and opens
# a room list, spins the prize wheel, opens the profile, then sits at a Tiến lên miền Nam
# table, chats, sends an emotion, opens a player's statistics, stands up and leaves. With
# CASINO_SHOTS set to a folder, the screenshots are kept there.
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
click UIRoot/UIPanel/LobbyPanel/0.0.0
wait UIRoot/UIPanel/LobbyPanel/4.10.4.0.3
advance 0.5
dump $work/profile.json
screenshot $work/profile.png
click UIRoot/UIPanel/LobbyPanel/4.10.6
advance 0.5
click UIRoot/UIPanel/LobbyPanel/1.0/TLMN
wait UIRoot/UIPanel/LobbyPanel/2.0.0.5
advance 1
click UIRoot/UIPanel/LobbyPanel/2.0.0.1
# the two seated players of the demo table, then the own seat
wait UIRoot/UIPanel/GamePlayPanel/7
advance 0.5
click UIRoot/UIPanel/GamePlayPanel/2.0.0
wait UIRoot/UIPanel/GamePlayPanel/8
# another player's greeting raises the unread badge
wait UIRoot/UIPanel/GamePlayPanel/1.0.0
click UIRoot/UIPanel/GamePlayPanel/1.0
click UIRoot/UIPanel/GamePlayPanel/1.1.0
type Xin chào cả bàn!
enter
click UIRoot/UIPanel/GamePlayPanel/8.7.1
click UIRoot/UIPanel/GamePlayPanel/8.7.2.4
# the own emotion comes back, then the other player's, which the peer sends after its
# answer to the line
wait UIRoot/UIPanel/GamePlayPanel/8.7.0.4
wait UIRoot/UIPanel/GamePlayPanel/6.7.0.0
advance 0.3
dump $work/table.json
screenshot $work/table.png
click UIRoot/UIPanel/GamePlayPanel/1.1.4
click UIRoot/UIPanel/GamePlayPanel/6.6
wait UIRoot/UIPanel/GamePlayPanel/4.2.4.0.1
advance 0.5
dump $work/table_profile.json
screenshot $work/table_profile.png
click UIRoot/UIPanel/GamePlayPanel/4.2.5
advance 0.5
click UIRoot/UIPanel/GamePlayPanel/0.1
# standing up frees the seat: its anchor shows again
wait UIRoot/UIPanel/GamePlayPanel/2.0.0
click UIRoot/UIPanel/GamePlayPanel/0.1
wait UIRoot/UIPanel/LobbyPanel/2.0.0.5
advance 0.5
dump $work/back.json
SCRIPT

"$client" --headless --resources "$src/resources" --data-dir "$work/data" \
  --config-host "127.0.0.1:$config_port" --script "$work/login.script" >"$work/client.log" 2>&1 ||
  { echo "the client failed:"; cat "$work/client.log"; cp "$work"/*.png /tmp/shots/ 2>/dev/null; exit 1; }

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
# The demo table: two players seated, the own seat taken, the chat both ways, an emotion,
# a player's statistics, standing up and leaving for the room list.
grep -q '"label": "Bàn 2 - 5K"' "$work/table.json" || fail "the table's title is missing"
grep -q '"label": "Hùng"' "$work/table.json" || fail "the seated players are missing"
grep -q '"label": "8.750.000"' "$work/table.json" || fail "a seated player's money is missing"
grep -q 'game.choose_seat' "$work/peer.log" || fail "no seat was chosen"
grep -q 'Xin chào cả bàn!' "$work/table.json" || fail "the own chat line did not come back"
grep -q 'Chơi vui nhé!' "$work/table.json" || fail "the other player's answer is missing"
grep -q 'Chào bạn, vào chơi đi!' "$work/table.json" || fail "the push on joining the table is missing"
grep -q '"label": "41 / 82 (50%)"' "$work/table_profile.json" || fail "the player's statistics are missing"
grep -q 'game.stand_up' "$work/peer.log" || fail "the player did not stand up"
grep -q 'game.leave_room' "$work/peer.log" || fail "the table was not left"
grep -q '"name": "Bàn 6"' "$work/back.json" || fail "the room list did not come back"
for shot in lobby rooms wheel wheel_win profile table table_profile; do
  [ -s "$work/$shot.png" ] || fail "no $shot screenshot"
  if [ -n "${CASINO_SHOTS:-}" ]; then cp "$work/$shot.png" "$CASINO_SHOTS/"; fi
done
echo "1 passed, 0 failed"
