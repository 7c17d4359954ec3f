#!/usr/bin/env bash
# casino-client as a person starts it: from its build folder with no resource flag, with a
# folder that holds no resources, with a flag it does not know, and without a display.
# Arguments: casino-client
set -euo pipefail
client=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset CASINO_RESOURCES
fail() { echo "FAILED: $*"; cat "$work/err" 2>/dev/null; exit 1; }

# Nothing beside the program: the source tree's resources draw the loading screen.
printf 'advance 0.1\ndump %s\n' "$work/scene.json" >"$work/start.script"
"$client" --headless --script "$work/start.script" --data-dir "$work/data" \
  2>"$work/err" || fail "the client did not run from its build folder"
grep -q '"name": "Progress_bar"' "$work/scene.json" || fail "no loading screen without --resources"
! grep -q "no resources" "$work/err" || fail "the source tree's resources were not found"

"$client" --headless --frames 1 --data-dir "$work/data" --resources "$work/none" \
  2>"$work/err" || fail "the client did not run with an empty resources folder"
grep -q "no resources in $work/none" "$work/err" || fail "the empty folder is not named"

status=0
"$client" --headless --bogus 2>"$work/err" >/dev/null || status=$?
[ "$status" -eq 2 ] || fail "an unknown flag exits with $status"
grep -q "unknown flag --bogus" "$work/err" || fail "the unknown flag is not named"

# No display: the client says so and how to run headless, instead of running unseen.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$client" --frames 1 \
  --data-dir "$work/data" 2>"$work/err" >/dev/null || status=$?
[ "$status" -ne 0 ] || fail "without a display the client ran on unseen"
grep -q -- "--headless" "$work/err" || fail "without a display nothing says how to run headless"
echo "ok"
