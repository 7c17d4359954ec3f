#!/usr/bin/env bash
# casino-client --headless --script types an account and password on the login screen,
# reaches the lobby against the standalone demo peer and configuration server, and opens
# a room list, spins the prize wheel and opens the profile. With CASINO_SHOTS set to a folder, the lobby's screenshots are kept there.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
. "$(dirname "$0")/demo_services.sh"

{ login_steps; cat <<SCRIPT; } >"$work/login.script"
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
SCRIPT

run_client "$work/login.script"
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
keep_shots lobby rooms wheel wheel_win profile
echo "1 passed, 0 failed"
