# Sourced by the scripted runs (client and src set by the caller): a work folder, the demo
# peer and the configuration server on ports the system picks, both stopped (and the
# folder removed) at exit, and the steps every run shares.
#   demo_start PEER CONFIG SOURCE-FOLDER SCENARIO
# sets work, game_port and config_port; the peer's log is $work/peer.log.
work=$(mktemp -d)
pids=()
demo_finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap demo_finish EXIT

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

demo_start() { # PEER CONFIG SOURCE-FOLDER SCENARIO
  "$1" "$4" >"$work/peer.log" 2>&1 &
  pids+=($!)
  game_port=$(port_of "$work/peer.log" "${pids[-1]}")
  "$2" --game-port "$game_port" "$3/tools/demo/vidavor_android_dt3.xml" \
    "$3/tools/demo/dksd_vidavor_Vemo_dt.txt" >"$work/config.log" 2>&1 &
  pids+=($!)
  config_port=$(port_of "$work/config.log" "${pids[-1]}")
}

# A copy of the demo's scenario in the work folder, changed by the Python read from
# standard input (it finds the scenario as s); its path is left in scenario.
demo_scenario_edit() { # SOURCE-FOLDER (needs Python)
  scenario=$work/scenario.json
  python3 -c 'import json, sys
s = json.load(open(sys.argv[1]))
exec(sys.stdin.read())
json.dump(s, open(sys.argv[2], "w"))' "$1/tools/demo/scenario.json" "$scenario"
}

# The first steps of every run: the demo account typed into the login screen.
login_steps() {
  cat <<STEPS
# the login screen opens once the configuration is in
wait UIRoot/UIPanel/Login/0.0
# by name, as README gives it
click UIRoot/UIPanel/Login/LoginPanel/InputUserName
type demo
click UIRoot/UIPanel/Login/0.1
type demo123
STEPS
}

# Script lines after login_steps: log in, and in the lobby open the tile's room list and
# wait for its row ROW.
room_list_steps() { # TILE ROW
  cat <<STEPS
click UIRoot/UIPanel/Login/0.4
waitgone UIRoot/UIPanel/Login
wait UIRoot/UIPanel/LobbyPanel/5.0.0.0.4
click UIRoot/UIPanel/LobbyPanel/1.0/$1
wait UIRoot/UIPanel/LobbyPanel/2.0.0.$2
advance 1
STEPS
}

# Script lines in a room list: join its first table on the table screen PANEL, take the
# empty seat and, made the host, press the start button.
table_start_steps() { # PANEL
  cat <<STEPS
click UIRoot/UIPanel/LobbyPanel/2.0.0.1
wait $1/8
advance 0.5
click $1/2.0.0
# seated, the player is made the host and the match waits for the start button
wait $1/0.4
advance 0.5
click $1/0.4
STEPS
}

run_client() { # SCRIPT [FLAG...] (a later --resources wins over the source tree's)
  "$client" --headless --resources "$src/resources" --data-dir "$work/data" \
    --config-host "127.0.0.1:$config_port" --script "$1" "${@:2}" >"$work/client.log" 2>&1 ||
    { echo "the client failed:"; cat "$work/client.log"; exit 1; }
}

fail() { echo "FAILED: $*"; echo "--- client"; cat "$work/client.log"; echo "--- peer"; cat "$work/peer.log"; exit 1; }

keep_shots() { # NAME...
  local shot
  for shot in "$@"; do
    [ -s "$work/$shot.png" ] || fail "no $shot screenshot"
    if [ -n "${CASINO_SHOTS:-}" ]; then cp "$work/$shot.png" "$CASINO_SHOTS/"; fi
  done
}

# Whether an object with the label is shown: it and every object above it active and not
# faded out (the dump lists each object after the one it is under).
shown() { # DUMP LABEL (the checks that read dumps need Python)
  python3 - "$1" "$2" <<'PY'
import json, sys
shown = {}
for o in json.load(open(sys.argv[1]))["objects"]:
    parent = o["path"].rpartition("/")[0]
    shown[o["path"]] = o["active"] and o.get("alpha", 1) > 0 and shown.get(parent, True)
    if shown[o["path"]] and o.get("label") == sys.argv[2]:
        sys.exit(0)
sys.exit(1)
PY
}
