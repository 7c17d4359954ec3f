#!/usr/bin/env bash
# casino-client --headless --script plays the demo's Tiến lên miền Nam match: sits at a
# table, starts the match, is dealt 13 cards, has a first lead without the 3 of spades
# refused, leads the 3 of spades, passes where nothing beats the table (the no-move hint
# shows), beats a single after a new round and reaches the result board; the next match
# leads the pair of 3s and lets a single pass. With CASINO_SHOTS set to a folder, the
# screenshots are kept there.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
source "$(dirname "$0")/demo_service.sh"
demo_start "$peer" "$config" "$src" "$src/tools/demo/scenario.json"

g=UIRoot/UIPanel/GamePlayPanel
hand=$g/0.5 play=$g/0.6.1 pass=$g/0.6.0 hint=$g/0.6.2
{ login_steps; room_list_steps TLMN 5; table_start_steps $g; cat <<SCRIPT; } >"$work/tlmn.script"
wait $play
advance 1.6
dump $work/hand.json
screenshot $work/tlmn_hand.png
# the first lead must hold the 3 of spades: the king alone is refused
click $hand/25
click $play
waittext UIRoot/UIPanel/DialogToast/Background/Message Đánh bài không hợp lệ!
advance 0.5
dump $work/refused.json
click $hand/25
click $hand/28
click $play
# Hùng and Lan answer with the 8 and the 2 of hearts: nothing beats it
wait $hint
advance 0.5
dump $work/play.json
screenshot $work/tlmn_play.png
click $pass
waitgone $pass
# a new round: Lan leads, Hùng follows with the 8 of clubs, the 9 of diamonds beats it
wait $pass
advance 0.5
dump $work/round.json
click $hand/21
click $play
wait $hint
advance 0.3
click $pass
waitgone $pass
# Lan goes out with her last ten cards; the board opens 3.5 s after the match's end
wait $hand/41
advance 3.8
dump $work/result.json
screenshot $work/tlmn_result.png
# the next match, the other way: the pair of 3s leads, the 8 of clubs is let pass
wait $g/0.4
advance 0.5
click $g/0.4
wait $play
advance 1.6
dump $work/again.json
screenshot $work/tlmn_again.png
click $hand/28
click $hand/15
click $play
wait $hint
advance 0.5
dump $work/pairs.json
click $pass
waitgone $pass
wait $pass
advance 0.3
click $pass
waitgone $pass
wait $hand/41
advance 3.8
dump $work/result2.json
SCRIPT

run_client "$work/tlmn.script"
# The cards of the demo's hand open in the own hand (ids as the sprites name them).
hand_cards() { # DUMP: the open cards of the own hand, in order of place
  python3 - "$1" <<'PY'
import json, sys
objects = json.load(open(sys.argv[1]))["objects"]
cards = sorted((o["position"][0], o["sprite"]) for o in objects
               if "/Top/CardLayer/" in o["path"] and o["active"] and o.get("sprite", "").startswith("card_")
               and o["position"][1] < -200)
print(" ".join(s for _, s in cards))
PY
}
dealt="card_28 card_15 card_43 card_5 card_32 card_47 card_21 card_9 card_36 card_50 card_11 card_25 card_26"
[ "$(hand_cards "$work/hand.json")" = "$dealt" ] || fail "the dealt hand is not the demo's 13 cards"
[ "$(hand_cards "$work/again.json")" = "$dealt" ] || fail "the next match was not dealt"
[ "$(grep -c 'game.ready' "$work/peer.log")" = 2 ] || fail "not two matches started"
[ "$(grep -c 'game.fight' "$work/peer.log")" = 4 ] || fail "not four plays sent"
[ "$(grep -c 'game.skip' "$work/peer.log")" = 4 ] || fail "not four passes sent"
shown "$work/refused.json" "Đánh bài không hợp lệ!" || fail "the refused lead has no toast"
shown "$work/hand.json" "Không có bài đánh được" && fail "the no-move hint shows on the lead"
shown "$work/play.json" "Không có bài đánh được" || fail "the no-move hint did not show"
shown "$work/play.json" "Bỏ lượt" || fail "the pass button did not show"
shown "$work/round.json" "Bỏ Lượt" && fail "the new round left the passes shown"
shown "$work/round.json" "Không có bài đánh được" && fail "the hint shows though the 9 beats the 8"
shown "$work/result.json" "Nhất." || fail "the winner's row is missing"
shown "$work/result.json" "Bét." || fail "the own row is missing"
shown "$work/result.json" "47.5K" || fail "the winner's money is missing"
shown "$work/result.json" "5.220.000" || fail "the own balance did not change"
middle() { # DUMP: the open cards played in the middle
  python3 - "$1" <<'PY'
import json, sys
objects = json.load(open(sys.argv[1]))["objects"]
print(" ".join(sorted(o["sprite"] for o in objects
                      if "/Top/CardLayer/" in o["path"] and o["active"]
                      and o.get("sprite", "").startswith("card_") and o["sprite"] != "card_52"
                      and abs(o["position"][1]) < 120)))
PY
}
[ "$(middle "$work/play.json")" = "card_1 card_20 card_28" ] || fail "the 3, 8 and 2 are not in the middle"
[ "$(middle "$work/pairs.json")" = "card_1 card_15 card_20 card_27 card_28 card_33" ] ||
  fail "the pairs of 3s, 8s and 2s are not in the middle"
shown "$work/pairs.json" "Không có bài đánh được" || fail "no hint over the pair of 2s"
shown "$work/result2.json" "Nhất." || fail "the second match did not end"
# The demo keeps the balance: the second loss comes off the first's.
shown "$work/result2.json" "5.190.000" || fail "the second match's balance is missing"
keep_shots tlmn_hand tlmn_play tlmn_result tlmn_again
echo "1 passed, 0 failed"
