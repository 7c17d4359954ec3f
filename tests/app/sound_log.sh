#!/usr/bin/env bash
# casino-client --headless --sound-log against the demo peer: the login screen's music and
# the login button's click are listed with their frames, in the order they started. The
# resources are the source tree's with a Sound folder of stand-in files (the silent back
# end never decodes them), so that the check does not depend on which clips ship.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
source "$(dirname "$0")/demo_service.sh"
demo_start "$peer" "$config" "$src" "$src/tools/demo/scenario.json"

mkdir "$work/resources" "$work/resources/Sound"
for entry in "$src"/resources/*; do
  [ "$(basename "$entry")" = Sound ] || ln -s "$entry" "$work/resources/"
done
for clip in bg_login Button_Click; do echo stand-in >"$work/resources/Sound/$clip.ogg"; done

{ login_steps; cat <<SCRIPT; } >"$work/sound.script"
advance 0.5
click UIRoot/UIPanel/Login/0.4
waitgone UIRoot/UIPanel/Login
SCRIPT
run_client "$work/sound.script" --resources "$work/resources" --sound-log "$work/sounds.log"

# FRAME KIND NAME VOLUME; the music at the settings' 0.75, the click at full volume.
music=$(sed -n 's/^\([0-9][0-9]*\) music bg_login 0\.75$/\1/p' "$work/sounds.log")
click=$(sed -n 's/^\([0-9][0-9]*\) effect Button_Click 1\.00$/\1/p' "$work/sounds.log")
[ -n "$music" ] && [ -n "$click" ] || { cat "$work/sounds.log"; fail "the sound log misses the music or the click"; }
[ "$(echo "$music" | wc -l)" -eq 1 ] || fail "the login music started more than once"
# The click came half a second (30 frames) or more after the login screen and its music.
[ "$music" -gt 0 ] && [ "$click" -ge $((music + 30)) ] ||
  { cat "$work/sounds.log"; fail "the frames do not follow the run"; }

# A log that cannot be written stops the client before it runs.
status=0
"$client" --headless --frames 1 --data-dir "$work/data" --sound-log "$work/none/sounds.log" \
  2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "an unwritable sound log exits with $status"
grep -q "cannot write $work/none/sounds.log" "$work/err" || fail "the unwritable log is not named"
echo "ok"
