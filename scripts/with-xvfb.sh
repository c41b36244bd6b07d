#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb; Xvfb picks a free display number itself
# (-displayfd), so parallel runs never collide. Stops the server afterwards. -noreset: by default
# the server resets when its last client leaves, and a client connecting during the reset fails.
set -euo pipefail
fifo=$(mktemp -u /tmp/xvfb-display.XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; wait $xvfb_pid 2>/dev/null || true; rm -f "$fifo"' EXIT
display=""
if ! read -r -t 10 display <"$fifo" || [ -z "$display" ]; then
  echo "with-xvfb: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
