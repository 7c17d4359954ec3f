#!/usr/bin/env bash
# casino-client --headless --script enters a Tiến lên miền Nam table of the demo peer,
# leaves it at once, before Lan Phương's greeting of that table (2 s after joining) has
# come, and enters another table: the first table's greeting, which the peer still sends,
# must not show in the second table's chat; the second table's own greeting does.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
source "$(dirname "$0")/demo_service.sh"
demo_start "$peer" "$config" "$src" "$src/tools/demo/scenario.json"

g=UIRoot/UIPanel/GamePlayPanel
{ login_steps; room_list_steps TLMN 5; cat <<SCRIPT; } >"$work/leave.script"
click UIRoot/UIPanel/LobbyPanel/2.0.0.0
wait $g/8
advance 0.3
click $g/0.1
waitgone $g
wait UIRoot/UIPanel/LobbyPanel/2.0.0.5
advance 0.5
click UIRoot/UIPanel/LobbyPanel/2.0.0.1
wait $g/8
# both greetings are due within this time: the first table's and this one's
pause 3.5
dump $work/second_table.json
click $g/Chat/BtChat
advance 0.3
dump $work/second_chat.json
screenshot $work/second_chat.png
SCRIPT

run_client "$work/leave.script"
python3 - "$work/second_table.json" "$work/second_chat.json" <<'PY' ||
import json, sys
def labels(dump):
    return {o["path"]: o.get("label", "") for o in json.load(open(dump))["objects"]}
chat = "UIRoot/UIPanel/GamePlayPanel/Chat/"
badge = labels(sys.argv[1]).get(chat + "BtChat/Badge/Count")
log = labels(sys.argv[2]).get(chat + "ChatPanel/Log/Label", "")
greetings = log.count("Chào bạn, vào chơi đi!")
print("unread", badge, "greetings in the log", greetings)
sys.exit(0 if badge == "1" and greetings == 1 else 1)
PY
  fail "the first table's greeting reached the second (or the second's own is missing)"
echo "1 passed, 0 failed"
