#!/usr/bin/env bash
# A whole-process timing in a real terminal (tmux): a TRACE run of 8,004
# program lines to a file port at 80 x 25 and at 140 x 30 (the paper drawn
# beside the face with the presents), and to the paper port at 140 x 30.
#
#   bench/paper/terminal_trace.sh BUILD_DIR [RUNS]
set -u
korvane=$(cd "$1" && pwd)/korvane
runs=${2:-3}
work=$(mktemp -d)
socket="korvane-bench-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" && mkdir -p PGM CNV MEM
printf 'LCOUNT\r\nN0\r\nTSTO 00\r\nM01\r\nTRCL 00\r\nN1\r\nS+\r\nTSTO 00\r\nN1000\r\nSX>Y?\r\nG01\r\nSEND\r\n' >PGM/COUNT.PGM
t() { tmux -L "$socket" "$@"; }

# run COLS ROWS PORT: the seconds from the Enter that starts the run to the
# END line of its trace (in the file, or on the screen for the paper port).
run() {
  rm -f lpt.txt
  t new-session -d -s b -x "$1" -y "$2" "env KORVANE_LPT1=$3 LANG=C.UTF-8 TERM=xterm-256color $korvane /X"
  sleep 0.7
  t send-keys -t b F10 && t send-keys -t b -l r21
  t send-keys -t b -l k && t send-keys -t b F9 && t send-keys -t b -l TRACE && t send-keys -t b Enter
  t send-keys -t b -l k && t send-keys -t b F9 && t send-keys -t b -l COUNT
  sleep 0.5
  local start end
  start=$(date +%s.%N)
  t send-keys -t b Enter
  if [ "$3" = paper ]; then
    until t capture-pane -p -t b | grep -q '12 END'; do sleep 0.005; done
  else
    until grep -q '12 END' lpt.txt 2>/dev/null; do sleep 0.005; done
  fi
  end=$(date +%s.%N)
  echo "$1 x $2, KORVANE_LPT1=$3: $(echo "$end - $start" | bc) s"
  t kill-server
}

for ((i = 0; i < runs; i++)); do
  run 80 25 "$work/lpt.txt"
  run 140 30 "$work/lpt.txt"
  run 140 30 paper
done
