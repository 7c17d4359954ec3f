#!/usr/bin/env bash
# casino-client in a window (SDL's offscreen video driver) with SDL's disk audio driver,
# which writes what the mixer plays into a file, against the standalone demo peer: logs
# in, turns the music on for a while in the settings and off again, spins the slot
# machine, then sits at a Tiến lên miền Nam table, starts the match and plays a card. The
# stored settings start with the music off, so the recording is silent except for the
# effects and that stretch of music. The sound log says what was played; the checks read
# the recording with Python.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
. "$(dirname "$0")/demo_service.sh"
demo_start "$peer" "$config" "$src" "$src/tools/demo/scenario.json"

mkdir -p "$work/data"
cat >"$work/data/preferences.json" <<'JSON'
{"default_setting": {"text": "1"}, "sound": {"int": 1}, "music": {"int": 0}, "vibration": {"int": 1}}
JSON

lobby=UIRoot/UIPanel/LobbyPanel slot=UIRoot/UIPanel/slotmachine g=UIRoot/UIPanel/GamePlayPanel
{ login_steps; cat <<SCRIPT; } >"$work/sound.script"
advance 2
click UIRoot/UIPanel/Login/0.4
waitgone UIRoot/UIPanel/Login
wait $lobby/5.0.0.0.4
advance 1
# the settings board: the music on for three seconds, then off
click $lobby/3.0
advance 0.5
click $lobby/4.0.1
advance 3
click $lobby/4.0.1
advance 1.5
click $lobby/4.0.2
advance 1.5
# the slot machine: a spin that wins on two lines
click $lobby/1.0/SLOT
wait $slot/0.7.5.0.1.0.0
advance 1
click $slot/0.1.0
advance 7
click $slot/0.1.4
waitgone $slot
advance 1.5
# a Tiến lên miền Nam table: join, sit, start, the deal and a play
click $lobby/1.0/TLMN
wait $lobby/2.0.0.5
advance 1
$(table_start_steps $g)
wait $g/0.6.1
advance 1.6
click $g/0.5/28
click $g/0.6.1
wait $g/0.6.2
advance 1
SCRIPT

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/output.raw" \
  "$client" --resources "$src/resources" --data-dir "$work/data" \
  --config-host "127.0.0.1:$config_port" --script "$work/sound.script" \
  --sound-log "$work/sounds.log" >"$work/client.log" 2>&1 || fail "the client failed"
grep -q 'Writing to file' "$work/client.log" || fail "SDL's disk audio driver was not used"
# What the recording should hold was played: the login click, the music while it was on,
# the slot machine's spin and reels, the table's join, deal and play.
for played in 'effect Button_Click' 'music bg_login' 'effect slot_spin' 'effect slot_line_stop' \
  'effect JoinRoom' 'effect ChiaBai1' 'effect VidaVor'; do
  grep -q "^[0-9]* $played " "$work/sounds.log" || { cat "$work/sounds.log"; fail "no $played in the sound log"; }
done

# The recording: 16-bit stereo at 44100 Hz, cut into windows of 50 ms. A window is silent
# when no sample in it reaches 100 (-50 dBFS; with nothing playing the mixer writes 0).
python3 - "$work/output.raw" "$work/sounds.log" <<'PY' || fail "the recording does not sound where it should"
import array, sys

pcm = array.array("h")
pcm.frombytes(open(sys.argv[1], "rb").read())
if sys.byteorder == "big":
    pcm.byteswap()
rate, window = 44100, 44100 // 20
left = pcm[0::2]
levels = [max(map(abs, left[i:i + window])) for i in range(0, len(left) - window + 1, window)]
print("recorded %.1f s, peak %d" % (len(left) / rate, max(levels, default=0)))
shape = "".join(" " if p < 100 else "." if p < 1000 else "o" if p < 8000 else "O" for p in levels)
peaks = [p if p >= 100 else 0 for p in levels]
print("|" + shape + "|")

# Runs of sounding windows; gaps of under 0.25 s join them.
runs, start, quiet = [], None, 0
for i, p in enumerate(peaks + [0] * 5):
    if p:
        if start is None:
            start = i
        quiet, end = 0, i
    elif start is not None:
        quiet += 1
        if quiet >= 5:
            runs.append((start, end + 1))
            start = None
failed = []
if len(peaks) < 20 * 20:
    failed.append("the recording is shorter than the run")
if not peaks or max(peaks) < 32767 // 2:
    failed.append("nothing was played near full scale")
if not runs or runs[0][0] < 20:
    failed.append("sound from the start: the music was not off, or the silence is not silence")
# The music is the first stretch of 2.5 s or more (a slot win sounds that long too).
music = [r for r in runs if r[1] - r[0] >= 50]
if not music:
    failed.append("no stretch of music of 2.5 s or more: %s" % runs)
else:
    before = [r for r in runs if r[1] <= music[0][0]]
    after = [r for r in runs if r[0] >= music[0][1]]
    # The login button's click; the slot machine's and the table's effects.
    if not before:
        failed.append("no click before the music")
    if len(after) < 4:
        failed.append("the slot machine and the table made %d sounds, not 4 or more" % len(after))
    if sum(e - s for s, e in after) < 40:
        failed.append("the effects after the music sound for under 2 s")

# Each effect of the sound log is heard where it was played: its frame, mapped onto the
# recording's windows by the first and the last effect (the first and the last sound
# heard), finds sound within 0.75 s.
effects = [int(line.split()[0]) for line in open(sys.argv[2]) if line.split()[1] == "effect"]
if runs and len(effects) >= 2 and effects[-1] > effects[0]:
    scale = (runs[-1][0] - runs[0][0]) / (effects[-1] - effects[0])
    for frame in effects:
        at = runs[0][0] + (frame - effects[0]) * scale
        near = peaks[max(0, int(at) - 15):int(at) + 16]
        if not any(near):
            failed.append("silence at %.2f s, where the effect of frame %d played" % (at / 20, frame))
else:
    failed.append("the sound log holds too few effects")
for f in failed:
    print("FAILED: " + f)
sys.exit(1 if failed else 0)
PY
echo "1 passed, 0 failed"
