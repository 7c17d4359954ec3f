#!/usr/bin/env bash
# casino-client --headless --script logs in against the demo peer, opens a Sâm table from
# the lobby's Sâm room list, takes a seat and plays the demo's match: a deal of ten with
# the Báo Sâm window, the own declaration, the first play blocked, and the Sâm penalty's
# result board; then a second table where the own seat declines and the match ends as usual. With CASINO_SHOTS set to a folder, the screenshots are kept there.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
source "$(dirname "$0")/demo_service.sh"
demo_start "$peer" "$config" "$src" "$src/tools/demo/scenario.json"

t=UIRoot/UIPanel/GamePlayPanel
{ login_steps; cat <<SCRIPT; } >"$work/sam.script"
click UIRoot/UIPanel/Login/0.4
waitgone UIRoot/UIPanel/Login
wait UIRoot/UIPanel/LobbyPanel/5.0.0.0.4
click UIRoot/UIPanel/LobbyPanel/1.0/SAM
wait UIRoot/UIPanel/LobbyPanel/2.0.0.2
advance 1
dump $work/sam_rooms.json
click UIRoot/UIPanel/LobbyPanel/2.0.0.1
# Hùng and Lan Phương sit at the table; the own seat is taken before the deal comes
wait $t/7
click $t/2.0.0
wait $t/8
# the deal opens the Báo Sâm window
wait $t/0.6.4
advance 2
dump $work/sam_bao.json
screenshot $work/sam_bao.png
click $t/0.6.4
# the window's end gives the own seat the first turn
wait $t/0.6.1
advance 0.3
dump $work/sam_turn.json
# the own run is blocked: the Sâm penalty, and its board 3.5 s later
wait $t/4.0.1.0.2
advance 4.5
dump $work/sam_result.json
screenshot $work/sam_result.png
# stand up, leave, and a second table: this time the own seat declines
click $t/4.0.0
advance 0.5
click $t/0.1
wait $t/2.0.0
click $t/0.1
wait UIRoot/UIPanel/LobbyPanel/2.0.0.2
advance 1
click UIRoot/UIPanel/LobbyPanel/2.0.0.0
wait $t/7
click $t/2.0.0
wait $t/0.6.3
advance 0.5
click $t/0.6.3
wait $t/4.0.1.0.2
advance 1.2
dump $work/sam_declined.json
SCRIPT

run_client "$work/sam.script"
grep -q '"name": "Sâm 3"' "$work/sam_rooms.json" || fail "the Sâm room rows are missing"
grep -q 'game.sam' "$work/peer.log" || fail "the declaration was not sent"
grep -q '"label": "Báo Sâm"' "$work/sam_bao.json" || fail "the Báo Sâm button is not shown"
grep -q '"label": "Hủy Sâm"' "$work/sam_bao.json" || fail "the Hủy Sâm button is not shown"
grep -q '"label": "Phạt Sâm."' "$work/sam_result.json" || fail "the penalty row is missing"
grep -q '"label": "Thắng Sâm."' "$work/sam_result.json" || fail "the winners' rows are missing"
grep -q '"label": " còn 7 lá."' "$work/sam_declined.json" || fail "the declined match's end is missing"
grep -q '"label": "Thua Cóng."' "$work/sam_declined.json" || fail "a whole hand lost is not named"
keep_shots sam_bao sam_result
echo "1 passed, 0 failed"
