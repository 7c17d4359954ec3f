#!/usr/bin/env bash
# casino-client --headless --script logs in against the demo peer while server news keeps
# coming, and sits at a table of each of the six table games: at each the notice strip
# scrolls clear of the own seat's name and balance, and at the Tiến lên miền Nam table the
# own emotion board opens on screen. With CASINO_SHOTS set to a folder, the screenshots
# are kept there.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
source "$(dirname "$0")/demo_service.sh"
# The demo's news at login, five times over, so that it scrolls at every table.
demo_scenario_edit "$src" <<'PY'
answers = s["answers"]["lobby.user_info"]
news = [a for a in answers if a["cmd"] == "big_win_game"]
answers += news * 4
PY
demo_start "$peer" "$config" "$src" "$scenario"

t=UIRoot/UIPanel/GamePlayPanel
# TILE GROUP NAME: the tile's second table, the seat at the group's first anchor, the
# screenshot, then standing up and leaving for the lobby.
table() {
  cat <<STEPS
click UIRoot/UIPanel/LobbyPanel/1.0/$1
wait UIRoot/UIPanel/LobbyPanel/2.0.0.1
advance 0.5
click UIRoot/UIPanel/LobbyPanel/2.0.0.1
wait $t/8
advance 0.5
click $t/2.$2.0
wait $t/9
advance 3
dump $work/$3.json
screenshot $work/$3.png
STEPS
  if [ "$3" = table_tlmn ]; then
    printf '%s\n' "click $t/9.7.1" 'advance 0.5' "dump $work/table_emotions.json" \
      "screenshot $work/table_emotions.png" "click $t/9.7.2.8" 'advance 0.3'
  fi
  cat <<STEPS
click $t/0.1
wait $t/2.$2.0
click $t/0.1
wait UIRoot/UIPanel/LobbyPanel/2.0.0.1
click UIRoot/UIPanel/LobbyPanel/3.2
advance 0.5
STEPS
}

{ login_steps; cat <<SCRIPT; } >"$work/tables.script"
click UIRoot/UIPanel/Login/0.4
waitgone UIRoot/UIPanel/Login
wait UIRoot/UIPanel/LobbyPanel/5.0.0.0.4
advance 1
$(table TLMN 0 table_tlmn)
$(table TLDL 0 table_tldl)
$(table SAM 0 table_sam)
$(table POKER 2 table_poker)
$(table BA_CAY 1 table_bacay)
$(table XOC_DIA 3 table_xocdia)
SCRIPT

run_client "$work/tables.script"
shots=(table_tlmn table_tldl table_sam table_poker table_bacay table_xocdia)
for shot in "${shots[@]}"; do
  python3 - "$work/$shot.json" <<'PY' || fail "$shot: the notice strip and the own seat"
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1]))["objects"]}
message = objects["SceneMain/NotifyServerPanel/Clip/Message"]
strip = objects["SceneMain/NotifyServerPanel"]
own = [o for o in objects.values() if o.get("label") == "Người chơi thử" and o["active"]]
if not message.get("label") or strip["alpha"] <= 0:
    sys.exit("no news scrolls")
if len(own) != 1:
    sys.exit("the own seat is not taken")
# The strip is 32 high; the own name and balance sit within 40 of the nick.
if abs(strip["position"][1] - own[0]["position"][1]) < 60:
    sys.exit("the strip lies over the own seat")
PY
done
[ "$(grep -c 'game.choose_seat' "$work/peer.log")" -ge 6 ] || fail "a seat was not chosen at each table"
keep_shots "${shots[@]}" table_emotions
echo "1 passed, 0 failed"
