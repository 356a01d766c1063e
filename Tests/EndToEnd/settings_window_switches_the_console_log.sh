#!/usr/bin/env bash
# F10 shows the "Editor Preferences" window with the console's settings; a click on Show Log switches it on,
# F10 brings the client back, and the console opened there shows its log.
source "$(dirname "$0")/demo_session.bash"

start_shell
start_demo
wait_for "Sample game — client 1"
wait_for "F10 settings"

send F10
wait_for "Editor Preferences › Editor › Pellwick › Developer Console"
wait_for_line " Show Log"
# SGR mouse, 1-based: press and release on Show Log's check box (column 51, row 8).
send_raw $'\e[<0;51;8M'
send_raw $'\e[<0;51;8m'
send F10
wait_for "Sample game — client 1"
send M-\`
wait_for "Tab completes"
wait_for "No output yet."

send C-c
wait_for "demo exited 0"
