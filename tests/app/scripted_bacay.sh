#!/usr/bin/env bash
# casino-client --headless --script logs in against the demo peer, opens the first Ba Cây
# table, sits and plays the scripted banker's match: the stake window, where the player
# stakes with the board and Lan Phương stakes too; the deal, the squeeze of the own cards
# by dragging the top one aside and then once more, which shows them; the others' hands,
# and the settlement. With CASINO_SHOTS set to a folder, the screenshots are kept there.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
source "$(dirname "$0")/demo_service.sh"
demo_start "$peer" "$config" "$src" "$src/tools/demo/scenario.json"

t=UIRoot/UIPanel/GamePlayPanel
stake=$t/6.0.1.0 open=$t/6.0.1.2 layer=$t/Top/CardLayer
# the seats of Hùng (the banker), Lan Phương and the player, made in that order
hung=$t/7 lan=$t/8 me=$t/9 center=5.5.0
{ login_steps; room_list_steps BA_CAY 2; cat <<SCRIPT; } >"$work/bacay.script"
click UIRoot/UIPanel/LobbyPanel/2.0.0.0
wait $t/8
advance 0.5
# the empty seat at the first anchor
click $t/2.1.0
# the banker opens the stake window: the first press opens the board, the second stakes
wait $stake
advance 0.5
click $stake
advance 0.5
dump $work/bacay_board.json
screenshot $work/bacay_board.png
click $stake
advance 0.5
# the deal
wait $open
advance 0.1
dump $work/bacay_dealt.json
screenshot $work/bacay_dealt.png
advance 0.6
# the squeeze: the top card dragged aside, then another drag spreads and shows the three
drag $layer/52 0 120
advance 0.1
dump $work/bacay_squeeze.json
screenshot $work/bacay_squeeze.png
advance 0.4
drag $layer/52 0 120
waittext $me/$center 9 điểm
waittext $lan/$center 6 điểm
# the banker's hand, then the settlement pays the stake and Lan's
waittext $hung/$center 1 điểm
advance 0.5
dump $work/bacay_shown.json
screenshot $work/bacay_shown.png
waittext $me/1 5.255.500
advance 1
dump $work/bacay_result.json
screenshot $work/bacay_result.png
SCRIPT

run_client "$work/bacay.script"
shown "$work/bacay_board.json" "5.5K" || fail "the stake board does not show half the range"
shown "$work/bacay_dealt.json" "Mở bài" || fail "the open button is not shown after the deal"
[ "$(grep -c 'game.bet_master' "$work/peer.log")" = 1 ] || fail "the stake was not sent"
[ "$(grep -c 'game.show_cards' "$work/peer.log")" = 1 ] || fail "the squeeze did not show the cards"
keep_shots bacay_board bacay_dealt bacay_squeeze bacay_shown bacay_result
echo "1 passed, 0 failed"
