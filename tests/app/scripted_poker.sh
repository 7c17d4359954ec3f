#!/usr/bin/env bash
# casino-client --headless --script logs in against the demo peer, opens the first Poker
# table, sits with the stake and, made the host, plays the scripted hand: the hole cards
# with the blinds, a call, a check pre-selected on the flop during Hùng's turn, a raise
# with the raise board on the turn that Hùng calls, a check on the river and the
# showdown's banner; then a second hand folded before the flop, which ends by fold. Last,
# a table with all seven seats taken and their bets. With CASINO_SHOTS set to a folder,
# the screenshots are kept there.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
source "$(dirname "$0")/demo_service.sh"
# The demo's scenario, with five more players at "Poker 2" who bet as the hand starts.
demo_scenario_edit "$src" <<'PY'
names = ["Hùng", "Minh Anh", "Lan Phương", "Tuấn", "Mai", "Quân"]
players = [{"nick": n, "seat": i + 1, "money": {"$long": 2000000 + 250000 * i},
            "user_id": "p%d" % i, "avatar": "", "state": 0} for i, n in enumerate(names)]
for room in s["rooms"]:
    if room["name"] == "Poker 2":
        room["values"]["list_players"] = players
for seat in (2, 4, 5, 6):
    s["answers"]["game.ready"].append(
        {"cmd": "player_bet", "delay": 1.0, "whenLast": {"lobby.get_full_list_table": {"game_id": 4}},
         "params": {"player_bet": seat, "bet_choice": 2, "bet_money": {"$long": 10000},
                    "player_total_bet_money": {"$long": 10000}, "player_total_money": {"$long": 1},
                    "player_bet_money": {"$long": 1990000}}})
PY
demo_start "$peer" "$config" "$src" "$scenario"

t=UIRoot/UIPanel/GamePlayPanel
bar=$t/6.1.1 layer=$t/Top/CardLayer
raise=$bar/1.0 call=$bar/1.1 check=$bar/1.2 fold=$bar/1.3 precheck=$bar/2.2
# the five community cards come after the 52 seat cards
flop=$layer/54 turn=$layer/55 river=$layer/56
# the seats of Hùng and Lan Phương, then the player's
hung=$t/7 lan=$t/8 me=$t/9
{ login_steps; room_list_steps POKER 1; cat <<SCRIPT; } >"$work/poker.script"
click UIRoot/UIPanel/LobbyPanel/2.0.0.0
wait $t/8
advance 0.5
# the empty seat at the first anchor, with the whole balance as the stake
click $t/2.2.0
wait $me
wait $t/0.4
advance 0.5
click $t/0.4
# the deal, the blinds and the own turn to call the big blind
wait $call
advance 0.8
dump $work/poker_blinds.json
screenshot $work/poker_blinds.png
click $call
# the flop; while Hùng thinks the check is pre-selected and plays itself at the own turn
wait $flop
# Hùng's turn comes and the hint names the own pair
pause 1.2
advance 1
dump $work/poker_flop.json
screenshot $work/poker_flop.png
click $precheck
wait $turn
# the turn: the raise board, its slider moved right, and the raise that Hùng calls
wait $raise
advance 0.3
click $raise
advance 0.3
drag $bar/0.0 45 0
advance 0.3
dump $work/poker_raise.json
screenshot $work/poker_raise.png
click $raise
# the river, checked, and the showdown
wait $river
wait $check
advance 0.3
click $check
wait $bar/4
advance 1
dump $work/poker_showdown.json
screenshot $work/poker_showdown.png
# the next hand, folded before the flop: Lan Phương wins the blinds by fold
wait $t/0.4
advance 0.5
click $t/0.4
wait $fold
advance 0.3
click $fold
wait $bar/4
advance 0.5
dump $work/poker_fold.json
# a table with every seat taken
click $t/0.1
wait $t/2.2.0
click $t/0.1
wait UIRoot/UIPanel/LobbyPanel/2.0.0.1
advance 0.5
click UIRoot/UIPanel/LobbyPanel/2.0.0.1
wait $t/12
advance 0.5
click $t/2.2.0
wait $t/13
wait $t/0.4
advance 0.5
click $t/0.4
wait $call
click $call
# the own call comes back and its chip lands in the own pot
pause 0.5
advance 1
dump $work/poker_seven.json
screenshot $work/poker_seven.png
SCRIPT

run_client "$work/poker.script"
banner() { # DUMP TEXT...: the winner's banner reads each text
  python3 - "$@" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1]))["objects"]}
banner = objects["UIRoot/UIPanel/GamePlayPanel/Bets/Poker/ActionBar/Winner"]
sys.exit(0 if banner["active"] and all(t in banner.get("label", "") for t in sys.argv[2:]) else 1)
PY
}
shown "$work/poker_blinds.json" "CALL 2K" || fail "the own turn does not offer the call of the big blind"
# the board opens at the middle of 2K to 10K and the drag moves it right; Hùng calls the
# raise, so the pot won is the flop's 6K and twice the raise
shown "$work/poker_raise.json" "7.9K" || fail "the raise board does not follow its slider"
banner "$work/poker_showdown.json" "Người chơi thử" "21.9K" "Flush" || fail "the showdown's banner"
banner "$work/poker_fold.json" "Lan Phương" "3.000" || fail "the fold's banner"
bets=$(grep -c 'game.player_bet' "$work/peer.log")
[ "$bets" = 6 ] || fail "$bets bets were sent, not the call, the check, the raise, the check, the fold and the call"
keep_shots poker_blinds poker_flop poker_raise poker_showdown poker_seven
echo "1 passed, 0 failed"
