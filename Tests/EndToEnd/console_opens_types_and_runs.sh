#!/usr/bin/env bash
# A person's first minute with the console, in a terminal: it starts closed; Alt+Tilde opens it; typing
# "JoinT" offers JoinTeam; Tab, " Red" and Enter run it on the server, and its answer shows in the toast;
# the bare console key opens the engine's console, where pw.Debug.Console.Toggle opens the enhanced one
# again; Ctrl+L shows the log with the server's answer; Ctrl+M (sent as CSI u) maximizes; Ctrl+C quits
# with exit code 0 and the terminal as it was.
source "$(dirname "$0")/demo_session.bash"

start_shell
start_demo
wait_for "Sample game — client 1"
wait_for "F2 chord"
expect_absent "History Ctrl+H"

send M-\`
wait_for "History Ctrl+H  Log Ctrl+L"
send_raw "JoinT"
wait_for_match '^ +V JoinTeam +<Team> '
send Tab
send_raw " Red"
send Enter
wait_for "COMMAND ISSUED"
wait_for_match 'QelGamePlayerController_[0-9]+ joined team Red\.'
wait_gone "History Ctrl+H"

# The engine's console, opened with the bare console key, hands over to the enhanced one.
send '`'
wait_gone "COMMAND ISSUED"
wait_for_line ">"
send_raw "pw.Debug.Console.Toggle"
send Enter
wait_for "History Ctrl+H  Log Ctrl+L"

send C-l
wait_for_match '^ \[LogTemp\] QelGamePlayerController_[0-9]+ joined team Red\.'

# Ctrl+M, which a legacy terminal sends as Enter, as a terminal with modifyOtherKeys sends it: the input
# line moves down to the last row above the status line.
wait_for_row 22 '^ > +Run$'
send_raw $'\e[109;5u'
wait_for_row 29 '^ > +Run$'

send C-c
wait_for "demo exited 0"
wait_for 'shell$'
expect_modes_restored
