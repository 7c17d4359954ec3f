#!/usr/bin/env bash
# casino-client --headless --script logs in against the standalone demo peer and
# configuration server, opens the slot machine from its lobby tile and plays the demo's
# spins: a line win, then a bonus with its chests and two free spins. With CASINO_SHOTS
# set to a folder, the slot machine's screenshots are kept there.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
work=$(mktemp -d)
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

port_of() { # LOG PID
  for _ in $(seq 200); do
    port=$(sed -n 's/.* listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$1" | head -n 1)
    [ -n "$port" ] && { echo "$port"; return 0; }
    kill -0 "$2" 2>/dev/null || break
    sleep 0.05
  done
  cat "$1" >&2
  return 1
}

"$peer" "$src/tools/demo/scenario.json" >"$work/peer.log" 2>&1 &
pids+=($!)
game_port=$(port_of "$work/peer.log" "${pids[-1]}")
"$config" --game-port "$game_port" "$src/tools/demo/vidavor_android_dt3.xml" \
  "$src/tools/demo/dksd_vidavor_Vemo_dt.txt" >"$work/config.log" 2>&1 &
pids+=($!)
config_port=$(port_of "$work/config.log" "${pids[-1]}")

cat >"$work/slot.script" <<SCRIPT
wait UIRoot/UIPanel/Login/0.0
click UIRoot/UIPanel/Login/LoginPanel/InputUserName
type demo
click UIRoot/UIPanel/Login/0.1
type demo123
click UIRoot/UIPanel/Login/0.4
waitgone UIRoot/UIPanel/Login
wait UIRoot/UIPanel/LobbyPanel/5.0.0.0.4
advance 1
click UIRoot/UIPanel/LobbyPanel/1.0/SLOT
wait UIRoot/UIPanel/slotmachine/0.6.0
advance 2.5
dump $work/slot_open.json
screenshot $work/slot_open.png
# the first spin wins on two lines
click UIRoot/UIPanel/slotmachine/0.1.0
advance 7.5
screenshot $work/slot_win_popup.png
advance 4.5
dump $work/slot_lines.json
screenshot $work/slot_line_win.png
advance 6
# the second brings the chests, then two free spins
click UIRoot/UIPanel/slotmachine/0.1.0
advance 6
screenshot $work/slot_bonus.png
click UIRoot/UIPanel/slotmachine/0.7.4.1
advance 5
dump $work/slot_bonus.json
screenshot $work/slot_bonus_open.png
advance 2.3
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

"$client" --headless --resources "$src/resources" --data-dir "$work/data" \
  --config-host "127.0.0.1:$config_port" --script "$work/slot.script" >"$work/client.log" 2>&1 ||
  { echo "the client failed:"; cat "$work/client.log"; exit 1; }

fail() { echo "FAILED: $*"; echo "--- client"; cat "$work/client.log"; echo "--- peer"; cat "$work/peer.log"; exit 1; }
grep -q 'lobby.play_slotmachine' "$work/peer.log" || fail "the tile did not ask for the slot room"
grep -q 'slotmachine.slotmachine_get_table_info' "$work/peer.log" || fail "no table information asked for"
grep -q '"label": "5.234.500"' "$work/slot_open.json" || fail "the jackpot of the bet 100 is not shown"
grep -q '"label": "2.000"' "$work/slot_open.json" || fail "the total bet of 100 on 20 lines is not shown"
[ "$(grep -c 'slotmachine.slotmachine_bet' "$work/peer.log")" -ge 2 ] || fail "the two spins were not sent"
grep -q '"label": "9.000"' "$work/slot_lines.json" || fail "the line win is not in the last-win label"
grep -q '"label": "+15.000"' "$work/slot_bonus.json" || fail "the picked chest does not show the bonus"
grep -q 'slotmachine.slotmachine_leave_room' "$work/peer.log" || fail "the close did not leave the room"
for shot in slot_open slot_win_popup slot_line_win slot_bonus slot_bonus_open slot_free_spin slot_guide; do
  [ -s "$work/$shot.png" ] || fail "no $shot screenshot"
  if [ -n "${CASINO_SHOTS:-}" ]; then cp "$work/$shot.png" "$CASINO_SHOTS/"; fi
done
echo "1 passed, 0 failed"
