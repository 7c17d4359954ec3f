#!/usr/bin/env bash
# casino-client --headless --script plays the demo's Tiến lên đếm lá match as the miền
# Nam one goes: sits at a table, becomes its host, starts the match, is dealt 13 cards,
# leads the 3 of spades, passes, beats a single after a new round, passes and reaches
# the result board, where a loser counts the cards left. With CASINO_SHOTS set to a
# folder, the screenshots are kept there.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
source "$(dirname "$0")/demo_service.sh"
demo_start "$peer" "$config" "$src" "$src/tools/demo/scenario.json"

g=UIRoot/UIPanel/GamePlayPanel
hand=$g/0.5 play=$g/0.6.1 pass=$g/0.6.0 hint=$g/0.6.2
{ login_steps; room_list_steps TLDL 5; table_start_steps $g; cat <<SCRIPT; } >"$work/tldl.script"
wait $play
advance 1.6
dump $work/hand.json
click $hand/28
click $play
wait $hint
advance 0.5
click $pass
waitgone $pass
wait $pass
advance 0.5
click $hand/21
click $play
wait $hint
advance 0.3
click $pass
waitgone $pass
# the others' cards left are laid out at the match's end; the board opens 3.5 s later
wait $hand/41
advance 3.8
dump $work/result.json
screenshot $work/tldl_result.png
SCRIPT

run_client "$work/tldl.script"
[ "$(grep -c 'game.ready' "$work/peer.log")" = 1 ] || fail "the match was not started"
[ "$(grep -c 'game.fight' "$work/peer.log")" = 2 ] || fail "not two plays sent"
shown "$work/result.json" "Thắng." || fail "the winner's row is missing"
shown "$work/result.json" "Còn 11 lá." || fail "the own row does not count the cards left"
shown "$work/result.json" "5.220.000" || fail "the own balance did not change"
keep_shots tldl_result
echo "1 passed, 0 failed"
