#!/usr/bin/env bash
# The console keeps its history in the project folder: a command run in one session of the demo is in the
# next one's history panel, and Up brings it back into the input line.
source "$(dirname "$0")/demo_session.bash"

start_shell
start_demo
wait_for "F2 chord"
send M-\`
wait_for "History Ctrl+H"
send_raw "JoinTeam Blue"
send Enter
wait_for_match 'joined team Blue\.'
send C-c
wait_for "demo exited 0"

start_demo
wait_for "F2 chord"
send M-\`
wait_for "History Ctrl+H"
send C-h
wait_for_match 'ago JoinTeam +Blue +Dispatched'
send Up
wait_for_match '^ > JoinTeam Blue +Run$'
send C-c
wait_for "demo exited 0"
expect_modes_restored
