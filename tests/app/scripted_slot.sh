#!/usr/bin/env bash
# casino-client --headless --script logs in against the standalone demo peer and
# configuration server, opens the slot machine from its lobby tile and plays the demo's
# spins: a line win, then a bonus with its chests and two free spins. With CASINO_SHOTS
# set to a folder, the slot machine's screenshots are kept there.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
. "$(dirname "$0")/demo_service.sh"
demo_start "$peer" "$config" "$src" "$src/tools/demo/scenario.json"

{ login_steps; cat <<SCRIPT; } >"$work/slot.script"
click UIRoot/UIPanel/Login/0.4
waitgone UIRoot/UIPanel/Login
wait UIRoot/UIPanel/LobbyPanel/5.0.0.0.4
advance 1
click UIRoot/UIPanel/LobbyPanel/1.0/SLOT
# the pay table is filled once the table information is in
wait UIRoot/UIPanel/slotmachine/0.7.5.0.1.0.0
advance 2.5
dump $work/slot_open.json
screenshot $work/slot_open.png
# the first spin wins on two lines
click UIRoot/UIPanel/slotmachine/0.1.0
# the jackpot log asked for after the spin comes after its answer: its rows mark the spin's
# start in real time
click UIRoot/UIPanel/slotmachine/0.1.2
wait UIRoot/UIPanel/slotmachine/0.7.6.0.0.2
advance 0.3
screenshot $work/slot_jackpot_log.png
click UIRoot/UIPanel/slotmachine/0.7.6.1
advance 7.2
screenshot $work/slot_win_popup.png
# the first winning line lights up with its symbols framed
wait UIRoot/UIPanel/slotmachine/0.0.0.2.1
advance 0.3
dump $work/slot_lines.json
screenshot $work/slot_line_win.png
# the second brings the chests, then two free spins
click UIRoot/UIPanel/slotmachine/0.1.0
click UIRoot/UIPanel/slotmachine/0.1.2
# the second log has one row more
wait UIRoot/UIPanel/slotmachine/0.7.6.0.0.3
click UIRoot/UIPanel/slotmachine/0.7.6.1
advance 7
screenshot $work/slot_bonus.png
click UIRoot/UIPanel/slotmachine/0.7.4.1
wait UIRoot/UIPanel/slotmachine/0.7.4.1.2
advance 1.5
dump $work/slot_bonus.json
screenshot $work/slot_bonus_open.png
wait UIRoot/UIPanel/slotmachine/0.8
advance 0.5
screenshot $work/slot_free_spin.png
advance 20
click UIRoot/UIPanel/slotmachine/0.1.3
advance 0.5
screenshot $work/slot_guide.png
click UIRoot/UIPanel/slotmachine/0.7.5.1
advance 0.5
click UIRoot/UIPanel/slotmachine/0.1.4
waitgone UIRoot/UIPanel/slotmachine
SCRIPT

run_client "$work/slot.script"
grep -q 'lobby.play_slotmachine' "$work/peer.log" || fail "the tile did not ask for the slot room"
grep -q 'slotmachine.slotmachine_get_table_info' "$work/peer.log" || fail "no table information asked for"
grep -q '"label": "5.234.500"' "$work/slot_open.json" || fail "the jackpot of the bet 100 is not shown"
grep -q '"label": "2.000"' "$work/slot_open.json" || fail "the total bet of 100 on 20 lines is not shown"
[ "$(grep -c 'slotmachine.slotmachine_bet' "$work/peer.log")" -ge 2 ] || fail "the two spins were not sent"
grep -q '"label": "9.000"' "$work/slot_lines.json" || fail "the line win is not in the last-win label"
grep -q '"label": "+15.000"' "$work/slot_bonus.json" || fail "the picked chest does not show the bonus"
grep -q '"label": "Bảo Ngọc"' "$work/slot_bonus.json" || fail "the second jackpot log is not listed"
grep -q 'slotmachine.slotmachine_leave_room' "$work/peer.log" || fail "the close did not leave the room"
keep_shots slot_open slot_jackpot_log slot_win_popup slot_line_win slot_bonus slot_bonus_open slot_free_spin slot_guide
echo "1 passed, 0 failed"
