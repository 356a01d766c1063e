#!/usr/bin/env bash
# The front end on a terminal: the client's window with the console closed, the HUD and the status line;
# F2's chord prompt opens and leaves; Ctrl+C quits with exit code 0 and the terminal as it was.
source "$(dirname "$0")/demo_session.bash"

start_shell
start_demo
wait_for "Sample game — client 1"
wait_for "Alt+Tilde console · Tilde engine console · F2 chord · F10 settings · Ctrl+C quit"
if [ "$(pane_modes)" != "mouse=1 sgr=1 alternate=1" ]; then
  echo "FAILED: the front end did not ask for the mouse and the alternate screen: $(pane_modes)"
  exit 1
fi

send F2
wait_for "chord>"
send_raw "ctrl+nothing"
send Enter
wait_for 'chord> ctrl+nothing  ("nothing" is not a key'
send Escape
wait_for "F2 chord"

send C-c
wait_for "demo exited 0"
wait_for 'shell$'
expect_modes_restored
# Typed keys reach the shell plainly again.
send_raw "echo plain-keys"
send Enter
wait_for_line "plain-keys"
