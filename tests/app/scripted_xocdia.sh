#!/usr/bin/env bash
# casino-client --headless --script logs in against the demo peer, opens "Xóc Đĩa 1", sits
# and plays a round of the scripted table: the shake, betting, where the player bets 5K on
# Lẻ and 1K on Chẵn among the others' bets; Hùng's sale of Chẵn, which sends Lan Phương's
# bet back; the result, where the bet on Chẵn comes back, the bowl opens on three red,
# Lẻ and three red are marked and the money changes float up; and the history strip with
# the round's result first. With CASINO_SHOTS set to a folder, the screenshots are kept
# there.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
source "$(dirname "$0")/demo_service.sh"
demo_start "$peer" "$config" "$src" "$src/tools/demo/scenario.json"

t=UIRoot/UIPanel/GamePlayPanel
board=$t/6.2.0 chips=$t/6.2.1
# the door buttons of Chẵn and Lẻ, each with its total at child 0
even=$board/0 odd=$board/1
# five players are seated before the player, whose widget comes after theirs
me=$t/12
{ login_steps; room_list_steps XOC_DIA 2; cat <<SCRIPT; } >"$work/xocdia.script"
click UIRoot/UIPanel/LobbyPanel/2.0.0.0
wait $t/11
advance 0.5
# the empty seat 0, drawn at the first anchor
click $t/2.3.0
wait $me
# betting opens with the chip panel; once the others' bets are in, 5K on Lẻ and 1K on Chẵn
wait $chips
waittext $odd/0 10K
click $chips/1
click $odd
waittext $me/1 5.245.000
click $chips/0
click $even
waittext $me/1 5.244.000
advance 0.1
dump $work/xocdia_bets.json
screenshot $work/xocdia_bets.png
waittext $even/0 16K
waittext $odd/0 15K
# the sale phase closes the chip panel; Hùng sells Chẵn and Lan Phương's 10K flies back
pause 8
waitgone $chips
waittext UIRoot/UIPanel/DialogToast/Background/Message Nhà cái Hùng bán cửa Chẵn
advance 0.16
dump $work/xocdia_sale.json
screenshot $work/xocdia_sale.png
waittext $even/0 6K
# the result: the bet on Chẵn is back at 1 s, the bowl opens at 3 s, the marks show at
# 3.5 s and the money changes float up from 7 s
waittext $me/1 5.245.000
advance 6.8
dump $work/xocdia_open.json
screenshot $work/xocdia_open.png
# the history comes 7.5 s after the result
pause 8
dump $work/xocdia_history.json
screenshot $work/xocdia_history.png
SCRIPT

run_client "$work/xocdia.script" --sound-log "$work/sounds.log"
[ "$(grep -c 'game.bet' "$work/peer.log")" = 2 ] || fail "the two bets were not sent"
shown "$work/xocdia_sale.json" "Nhà cái Hùng bán cửa Chẵn" || fail "the sale is not shown"
for sound in xocdia_shuffle to xocdia_money_back xocdia_open_disk; do
  grep -q " effect $sound " "$work/sounds.log" || fail "no $sound"
done
python3 - "$work" <<'PY' || fail "the opened bowl or the history is wrong"
import json, sys
def objects(name):
    return {o["path"]: o for o in json.load(open(f"{sys.argv[1]}/{name}.json"))["objects"]}
t = "UIRoot/UIPanel/GamePlayPanel"
board = t + "/Bets/XocDia/Board"
opened = objects("xocdia_open")
# three red wins Lẻ and 3 đỏ
marks = [opened[f"{board}/{door}/Win"]["active"] for door in ("BtChan", "BtLe", "Bt0", "Bt1", "Bt3", "Bt4")]
assert marks == [False, True, False, False, True, False], marks
coins = sorted(opened[f"{board}/Plate/Coins/{k}"]["sprite"] for k in range(4))
assert coins == ["black-elip-to"] + ["red-elip-to"] * 3, coins
history = objects("xocdia_history")
def reds(slot):
    return [history[f"{t}/Seats/XocDia/History/{slot}/{k}"]["sprite"] for k in range(4)].count("red-elip-to")
# the round's three red first, then the list from its end back
assert [reds(i) for i in range(9)] == [3, 1, 2, 3, 0, 2, 4, 1, 2], [reds(i) for i in range(9)]
PY
keep_shots xocdia_bets xocdia_sale xocdia_open xocdia_history
echo "1 passed, 0 failed"
