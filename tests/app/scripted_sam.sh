#!/usr/bin/env bash
# casino-client --headless --script logs in against the demo peer, opens a Sâm table from
# the lobby's Sâm room list, sits (and is made the host), starts and plays the demo's
# matches: a deal of ten with the Báo Sâm window, the own declaration, the first play
# blocked and the Sâm penalty's result board; the next match started at the same table,
# where the own seat declines and the match ends as usual; then, at a second table, a
# window left to run out: Hùng and Lan decline, nobody declared, and the ordinary end
# shows. With CASINO_SHOTS set to a folder, the screenshots are kept there.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
source "$(dirname "$0")/demo_service.sh"
demo_start "$peer" "$config" "$src" "$src/tools/demo/scenario.json"

t=UIRoot/UIPanel/GamePlayPanel
# Hùng's and Lan's seats (made in that order on joining), and each seat's notice of
# what it chose in the window
hung=$t/7 lan=$t/8 chose=5.3.1
start=$t/0.4 play=$t/0.6.1 decline=$t/0.6.3 declare=$t/0.6.4
firstRow=$t/4.0.1.0.0.4
{ login_steps; room_list_steps SAM 2; cat <<SCRIPT; } >"$work/sam.script"
dump $work/sam_rooms.json
click UIRoot/UIPanel/LobbyPanel/2.0.0.1
# Hùng and Lan Phương sit at the table
wait $lan
# seated, the player is made the host and the match waits for the start button
click $t/2.0.0
wait $start
advance 0.5
click $start
# the start deals ten and opens the Báo Sâm window
wait $declare
advance 2
dump $work/sam_bao.json
screenshot $work/sam_bao.png
click $declare
# the window's end gives the own seat the first turn
wait $play
advance 0.3
dump $work/sam_turn.json
# the own run is blocked: the Sâm penalty, and its board 3.5 s later
waittext $firstRow Phạt Sâm.
advance 4.5
dump $work/sam_result.json
screenshot $work/sam_result.png
# after the board the host starts the next match; this time the own seat declines
wait $start
advance 0.5
click $start
wait $decline
advance 0.5
click $decline
waittext $firstRow Thắng.
advance 4.5
dump $work/sam_declined.json
# close the board, stand up, leave, and a second table: the window is left to run out
click $t/4.0.0
advance 0.5
click $t/0.1
wait $t/2.0.0
click $t/0.1
wait UIRoot/UIPanel/LobbyPanel/2.0.0.2
advance 1
click UIRoot/UIPanel/LobbyPanel/2.0.0.0
wait $lan
click $t/2.0.0
wait $start
advance 0.5
click $start
wait $declare
waittext $hung/$chose Bỏ Sâm
waittext $lan/$chose Bỏ Sâm
advance 0.2
dump $work/sam_waiting.json
waitgone $declare
advance 0.3
dump $work/sam_timeout.json
waittext $firstRow Thắng.
advance 4.5
dump $work/sam_ran_out.json
screenshot $work/sam_ran_out.png
SCRIPT

run_client "$work/sam.script"
grep -q '"name": "Sâm 3"' "$work/sam_rooms.json" || fail "the Sâm room rows are missing"
shown "$work/sam_bao.json" "Báo Sâm" || fail "the Báo Sâm button is not shown"
shown "$work/sam_bao.json" "Hủy Sâm" || fail "the Hủy Sâm button is not shown"
shown "$work/sam_turn.json" "Báo Sâm" || fail "the own declaration is not shown"
shown "$work/sam_result.json" "Phạt Sâm." || fail "the penalty row is missing"
shown "$work/sam_result.json" "Thắng Sâm." || fail "the winners' rows are missing"
shown "$work/sam_declined.json" " còn 7 lá." || fail "the declined match's end is missing"
shown "$work/sam_declined.json" "Thua Cóng." || fail "a whole hand lost is not named"
shown "$work/sam_waiting.json" "Hủy Sâm" || fail "the window closed before its time"
shown "$work/sam_timeout.json" "Hủy Sâm" && fail "the window stayed open past its time"
shown "$work/sam_ran_out.json" " còn 7 lá." || fail "the ordinary end did not follow the window"
[ "$(grep -c 'game.ready' "$work/peer.log")" = 3 ] || fail "not three matches started"
[ "$(grep -c 'game.sam' "$work/peer.log")" = 2 ] || fail "not two choices sent"
keep_shots sam_bao sam_result
echo "1 passed, 0 failed"
