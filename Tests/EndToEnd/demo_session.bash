# Sourced by the end-to-end scripts: the demo in a tmux pane of a private server, keys sent to it, and
# bounded waits on what its screen shows. Usage in a script: source it with the QelDemo path as $1.
set -euo pipefail

if ! command -v tmux > /dev/null; then
  echo "tmux is not installed: skipped"
  exit 77
fi

QEL_DEMO=${1:?the path of QelDemo}
SOCKET="qel-e2e-$$"
WORK=$(mktemp -d)
PROJECT="$WORK/project"
mkdir -p "$PROJECT"
# Keys in their extended forms when the demo asks for them (modifyOtherKeys), as terminals that can do so.
printf 'set -g extended-keys on\nset -g history-limit 0\n' > "$WORK/tmux.conf"

cleanup() {
  tmux -L "$SOCKET" kill-server 2> /dev/null || true
  # A demo cut short by the server's end may still be writing its files: what is left is left.
  rm -rf "$WORK" 2> /dev/null || true
}
trap cleanup EXIT

tmux_() { tmux -L "$SOCKET" "$@"; }

# A shell in a 100 × 30 pane; the demo is started from it, so that its exit and the prompt after it show.
start_shell() {
  tmux -L "$SOCKET" -f "$WORK/tmux.conf" new-session -d -x 100 -y 30 "env -i HOME=$WORK PATH=$PATH TERM=tmux-256color HISTFILE=/dev/null PS1='shell\$ ' bash --norc --noprofile"
  wait_for 'shell$'
}

start_demo() {
  tmux_ send-keys "clear; $QEL_DEMO --project-dir $PROJECT --repeat-ms 0; echo \"demo exited \$?\"" Enter
}

screen() { tmux_ capture-pane -p; }

# Polls every 0.1 s until CHECK (a command run on the screen's text) succeeds; after 15 s fails with the
# screen and what it waited for.
poll_screen() {
  local what=$1 tries=150
  shift
  while ! screen | "$@"; do
    tries=$((tries - 1))
    if [ "$tries" -le 0 ]; then
      echo "FAILED: waited 15 s for $what"
      echo "----- screen -----"
      screen
      echo "------------------"
      exit 1
    fi
    sleep 0.1
  done
}

# The screen shows TEXT (a fixed string), a whole line is TEXT, a line matches REGEX (extended), row N
# (from 1) matches REGEX, or TEXT is gone.
wait_for() { poll_screen "$1" grep -qF -- "$1"; }
wait_for_line() { poll_screen "the line $1" grep -qxF -- "$1"; }
wait_for_match() { poll_screen "a line matching $1" grep -qE -- "$1"; }
wait_for_row() { poll_screen "row $1 to match $2" bash -c 'sed -n "$1p" | grep -qE -- "$2"' _ "$1" "$2"; }
wait_gone() { poll_screen "this to go: $1" bash -c '! grep -qF -- "$1"' _ "$1"; }

# Fails when the screen shows TEXT now.
expect_absent() {
  if screen | grep -qF -- "$1"; then
    echo "FAILED: the screen shows what it should not: $1"
    screen
    exit 1
  fi
}

# Keys by tmux's names (C-c, Escape, F2, M-\`).
send() { tmux_ send-keys "$@"; }
# Bytes as they stand: typed text, CSI u chords, SGR mouse reports.
send_raw() { tmux_ send-keys -l "$1"; }

# The pane's terminal modes: mouse reporting and the alternate screen.
pane_modes() { tmux_ display -p 'mouse=#{mouse_any_flag} sgr=#{mouse_sgr_flag} alternate=#{alternate_on}'; }

expect_modes_restored() {
  local modes
  modes=$(pane_modes)
  if [ "$modes" != "mouse=0 sgr=0 alternate=0" ]; then
    echo "FAILED: the terminal's modes were left on: $modes"
    exit 1
  fi
}
