#!/usr/bin/env bash
# casino-client --headless --script logs in against the demo peer, opens Tài Xỉu from its
# lobby tile, bets on Tài in a session of the demo's timed rounds, peeks at the result
# by dragging the cover aside and opens the bet log. With CASINO_SHOTS set to a folder, the screenshots are kept there.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
source "$(dirname "$0")/demo_service.sh"

# The demo's rounds, sooner: a headless run's scene time runs ahead of the peer's clock,
# and a wait step gives up after 10 s. The session opens 2 s after the start and its
# result comes 5 s later, with the settlement right behind it.
python3 - "$src/tools/demo/scenario.json" "$work/scenario.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
for loop in scenario["loops"]:
    if loop["room"] != "Room Minigame Tai Xiu":
        continue
    after = {"minigame_taixiu_new_match": 2, "minigame_taixiu_update_match": 1,
             "minigame_taixiu_result_match": 3, "minigame_taixiu_finish_match": 0}
    for step in loop["steps"]:
        step["after"] = after[step["cmd"]]
    loop["steps"][-1]["after"] = 30
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY

demo_start "$peer" "$config" "$src" "$work/scenario.json"

tx=UIRoot/UIPanel/taixiu/Board
{ login_steps; cat <<SCRIPT; } >"$work/taixiu.script"
click UIRoot/UIPanel/Login/0.4
waitgone UIRoot/UIPanel/Login
wait UIRoot/UIPanel/LobbyPanel/5.0.0.0.4
click UIRoot/UIPanel/LobbyPanel/1.0/TAI_XIU
wait $tx/Tai/Button
advance 0.5
dump $work/opened.json
# the session opens: the countdown runs
wait $tx/Bowl/Countdown
click $tx/Tai/Button
click $tx/Keypad/bet10K
advance 0.3
dump $work/betting.json
screenshot $work/taixiu_betting.png
click $tx/Keypad/ok
advance 0.3
# peek: the dice come under the cover, which the player drags aside
click $tx/Bowl/BtNan
wait $tx/Bowl/Shaking
advance 2.3
dump $work/peek.json
screenshot $work/taixiu_peek.png
drag $tx/Bowl/Cover 300 0
advance 0.6
dump $work/result.json
screenshot $work/taixiu_result.png
click $tx/Header/BtLog
wait $tx/LogBoard/Scroll/Grid/0
advance 0.4
dump $work/log.json
screenshot $work/taixiu_log.png
click $tx/LogBoard/BtClose
advance 0.5
click $tx/Header/BtRule
advance 0.4
screenshot $work/taixiu_rules.png
click $tx/RulesBoard/BtClose
advance 0.5
click $tx/Header/BtClose
waitgone UIRoot/UIPanel/taixiu
SCRIPT

run_client "$work/taixiu.script"
grep -q 'minigame_taixiu.minigame_taixiu_get_table_info' "$work/peer.log" || fail "the table information was not asked for"
grep -q '"label": "Đặt Tài"' "$work/opened.json" || fail "the panel's side buttons are missing"
grep -q '"label": "10.000"' "$work/betting.json" || fail "the typed amount is not on the Tài button"
grep -q 'minigame_taixiu.minigame_taixiu_bet' "$work/peer.log" || fail "the bet was not sent"
grep -q '"sprite": "taixiu_btn-nan1"' "$work/peek.json" || fail "the peek is not on"
python3 - "$work/peek.json" <<'PY' || fail "the cover is not over the dice"
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1]))["objects"]}
sys.exit(0 if objects["UIRoot/UIPanel/taixiu/Board/Bowl/Cover"]["active"] else 1)
PY
grep -q '"sprite": "taixiu_dice6"' "$work/result.json" || fail "the dice are not shown"
grep -q '"label": "14"' "$work/result.json" || fail "the sum is not shown"
grep -q '"label": "+ 19.600"' "$work/result.json" || fail "the win does not float"
grep -q 'lobby.get_log_taixiu' "$work/peer.log" || fail "the log was not asked for"
grep -q '"label": "3:5:6 14(Tài)"' "$work/log.json" || fail "the log rows are missing"
grep -q 'minigame_taixiu.minigame_taixiu_leave_room' "$work/peer.log" || fail "the close did not leave the room"
keep_shots taixiu_betting taixiu_peek taixiu_result taixiu_log taixiu_rules
echo "1 passed, 0 failed"
