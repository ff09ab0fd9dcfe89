# End-to-end cases of the calculator in a terminal: the face, keys and their
# Esc twins, a click, the exits, signals, and a terminal too small for it.

KORVANE="$BUILD_DIR/korvane"
require_program "$KORVANE" || return 0

FACE_TOP='^.{49}╔═{29}╗$'
MODE_ROW=4 MODE_COL=51

start_korvane() { start_app "$@" "$KORVANE" /X; expect_row_matches 0 "$FACE_TOP"; }
expect_mode() { expect_row $MODE_ROW $MODE_COL "$1"; }

# Esc then F1 is Alt+F1, the exit, for terminals that keep Alt+F1 for themselves.
quit_korvane() {
  send Escape F1
  expect_terminal_restored
  [ "$E2E_APP_EXIT" = 0 ] || fail "exit status $E2E_APP_EXIT"
}

case_face_is_drawn() {
  start_korvane
  expect_row 24 0 "F1 Dec"
  expect_mode "      Calc "
  quit_korvane
  screen_lacks "╔" || fail "the face is left on the screen"
}

case_keys_appear_in_the_display_line() {
  start_korvane
  send_text "12"
  expect_row 1 51 "12"
  send BSpace
  expect_row_matches 1 '^.{51}1[^0-9]'
  send M-F1
  expect_terminal_restored
}

case_keypad_digits_with_num_lock() {
  start_korvane
  # The keypad is in application mode; the calculator has Num Lock on.
  send KP4 KP2
  expect_row 1 51 "42"
  quit_korvane
}

case_f9_switches_to_alpha_and_back() {
  start_korvane
  send F9
  expect_mode "      Alpha"
  send F9
  expect_mode "      Calc "
  quit_korvane
}

case_esc_digit_is_a_function_key() {
  start_korvane
  send Escape 9  # as a terminal sends it: both at once
  expect_mode "      Alpha"
  send Escape
  sleep 0.2  # as a person types it: Esc, then the digit a moment later
  send 9
  expect_mode "      Calc "
  quit_korvane
}

# Alt+U undoes and Alt+E redoes; Esc then U and Esc then E are their twins.
case_alt_u_undoes_and_esc_then_e_redoes() {
  start_korvane
  send_text "5"
  send Enter
  send_text "3+"
  expect_row 1 51 "8.0"
  send M-u  # back to the 3 being keyed over 5
  expect_row_matches 1 '^.{51}3 '
  send Escape u  # the 3 is dropped as if never keyed
  expect_row 1 51 "5.0"
  send Escape
  sleep 0.2  # as a person types it: Esc, then E a moment later
  send e
  expect_row 1 51 "8.0"
  quit_korvane
}

case_click_on_the_mode_annunciator() {
  start_korvane
  click $MODE_ROW 58  # F9 in CALC mode
  expect_mode "      Alpha"
  quit_korvane
}

case_colours_and_no_color() {
  local colour_sgr=$'\e''\[([0-9]+;)*(3[0-7]|4[0-7]|9[0-7]|10[0-7]|38;5;[0-9]+)m'
  start_korvane
  tm capture-pane -e -p -t "$E2E_SESSION" | grep -qE "$colour_sgr" || fail "no colours drawn"
  quit_korvane
  start_korvane env NO_COLOR=1
  tm capture-pane -e -p -t "$E2E_SESSION" | grep -qE "$colour_sgr" && fail "colours drawn with NO_COLOR set"
  quit_korvane
}

case_sigterm_restores_the_terminal() {
  start_korvane
  kill -TERM "$E2E_APP_PID"
  expect_terminal_restored
}

case_sighup_restores_the_terminal() {
  start_korvane
  kill -HUP "$E2E_APP_PID"
  expect_terminal_restored
}

# --continuous: SIGTERM writes the session, the next start reads it back.
case_continuous_memory_survives_sigterm() {
  start_app "$KORVANE" /X --continuous
  expect_row_matches 0 "$FACE_TOP"
  send_text "42"
  send Enter
  expect_row_matches 1 '^.{51}42\.0'
  kill -TERM "$E2E_APP_PID"
  expect_terminal_restored
  [ -s MEM/SESSION.MST ] || fail "no session written"
  start_app "$KORVANE" /X --continuous
  expect_row_matches 0 "$FACE_TOP"
  expect_row_matches 1 '^.{51}42\.0'
  quit_korvane
}

case_stop_and_continue() {
  start_korvane
  send F9
  expect_mode "      Alpha"
  kill -TSTP "$E2E_APP_PID"
  wait_for_text "Stopped"
  # The shell goes on with its command line while the job is stopped.
  wait_until test -s stty.after || fail "the shell did not get the terminal back"
  expect_same_terminal_modes
  expect_shell_screen
  send_line "fg"
  expect_row_matches 0 "$FACE_TOP"
  expect_mode "      Alpha"  # all state kept
  send F9
  expect_mode "      Calc "
  send Escape F1
  wait_until app_ended || fail "the program is still running"
  expect_shell_screen
}

# Starts at the full size: tmux brings the shell's screen back wrongly when
# the alternate screen ends at another size than it began.
case_too_small_then_resized() {
  start_app "$KORVANE" /X
  expect_row_matches 0 "$FACE_TOP"
  resize 70 20
  wait_for_text "korvane needs an 80 x 25 terminal (now 70 x 20)"
  send_text "5"  # a key typed blind is dropped
  resize 80 25
  expect_row_matches 0 "$FACE_TOP"
  expect_row 1 51 "0.0"
  resize 79 25
  wait_for_text "korvane needs an 80 x 25 terminal (now 79 x 25)"
  resize 80 25
  expect_row_matches 0 "$FACE_TOP"
  quit_korvane
}

# F5 gives the system menu the whole screen; Esc gives the face back.
case_f5_menu_walk_and_back() {
  start_korvane
  send F5
  expect_row 0 23 "QUELLMARK CALC CO. SYSTEM OPTIONS"
  expect_row 2 1 "Catalog  Print  Memory  Options  Quit"
  expect_row 3 1 "Catalog of Files"
  send Right Right Right Right
  expect_row 3 1 "Return To Calculator"
  send Right
  expect_row 3 1 "Catalog of Files"
  send_text "o"
  expect_row 2 1 "QUIT  Colors  FileSpecs  Load  Save"
  send Escape
  expect_row 2 1 "Catalog  Print  Memory  Options  Quit"
  send Escape
  expect_row_matches 0 "$FACE_TOP"
  expect_row 24 0 "F1 Dec"
  quit_korvane
}

# A colour picked on the colour setup screen is what the face shows after
# the menu: here a blue Background behind every role.
case_colour_setup_reaches_the_face() {
  local blue_background=$'\e''\[([0-9]+;)*44(;[0-9]+)*m'
  has_sgr() { tm capture-pane -e -p -t "$E2E_SESSION" | grep -qE "$1"; }
  start_korvane
  has_sgr "$blue_background" && fail "a blue background before any change"
  send F5
  expect_row 2 1 "Catalog  Print  Memory  Options  Quit"
  send_text "occab"  # Options, Colors, Color, Background: Blue
  expect_row 7 21 "Black    Blue"
  send_text "qqq"
  expect_row_matches 0 "$FACE_TOP"
  wait_until has_sgr "$blue_background" || fail "the face has no blue background"
  quit_korvane
}

# A bracketed paste is one event: a number becomes X, text goes into ALPHA;
# nothing of it runs as keys (1e-5 typed would be 1, LN, CHS, 5).
case_paste_a_number_and_text() {
  start_korvane
  tm set-buffer -b e2e "1e-5"
  tm paste-buffer -p -b e2e -t "$E2E_SESSION"
  expect_row 1 51 "0.00001"
  send F9
  tm set-buffer -b e2e "HELLO"
  tm paste-buffer -p -b e2e -t "$E2E_SESSION"
  expect_row 1 51 "HELLO"
  send F9
  quit_korvane
}

# A pasted text holding a copy of the end marker: tmux passes it on as it
# stands, and what follows it must not arrive as keys. The paste is refused
# whole: X keeps its value and no entry of 99 is begun.
case_a_paste_holding_the_end_marker_runs_nothing() {
  start_korvane
  send_text "42"
  send Enter
  expect_row 1 51 "42.0"
  tm set-buffer -b e2e "$(printf '7\033[201~99')"
  tm paste-buffer -p -b e2e -t "$E2E_SESSION"
  # A refused paste shows nothing to wait for, and a key typed within its
  # quiet tail would be swallowed with it: a fixed pause here.
  sleep 0.5
  expect_row 1 51 "42.0 "
  send_text "5"
  expect_row 1 51 "5 "
  quit_korvane
}

# Ctrl+Ins puts the display text of X on the clipboard with OSC 52, which
# tmux (set-clipboard on) turns into a buffer.
case_copy_lands_in_a_tmux_buffer() {
  start_korvane
  tm set-option -g set-clipboard on
  send_text "42"
  send Enter
  send C-IC
  wait_until buffer_is "42.0" || fail "no tmux buffer holds 42.0 (buffers: $(tm list-buffers 2>&1))"
  quit_korvane
}
buffer_is() { [ "$(tm show-buffer 2>/dev/null)" = "$1" ]; }

# A terminal of 8 colours shows the bright half of the PC colours in bold:
# the yellow key letters of the face are bold brown, never a bright colour.
case_eight_colours_take_bold_for_bright() {
  local bright_sgr=$'\e''\[([0-9]+;)*(9[0-7]|10[0-7])(;[0-9]+)*m'
  local bold_brown=$'\e''\[([0-9]+;)*1(;[0-9]+)*m.*'$'\e''\[([0-9]+;)*33(;[0-9]+)*m'
  start_korvane env TERM=xterm
  tm capture-pane -e -p -t "$E2E_SESSION" | grep -qE "$bright_sgr" && fail "bright colours on an 8-colour terminal"
  tm capture-pane -e -p -t "$E2E_SESSION" | grep -qE "$bold_brown" || fail "no bold for the bright colours"
  quit_korvane
}

# F6 in a terminal: the demo's length table on the face, then 10 m in feet.
case_f6_converts_with_a_demo_table() {
  cp "$E2E_DIR/../../share/demo/CNV/LENGTH.CNV" CNV/
  start_korvane
  send_text "10"
  send F6
  expect_row 6 51 "LENGTH.CNV"
  send Enter
  expect_row 6 51 "1. M"
  expect_row 11 51 "6. FT"
  expect_row 1 51 "Convert From __"
  send_text "0106"
  expect_row 1 51 "32.80839895"
  expect_row 6 49 "A  Σ+"
  quit_korvane
}

# Started where there is no PGM/ folder, korvane makes its own start directory
# in the data home, seeds it with the samples and says so on the title screen.
case_a_fresh_home_gets_a_seeded_start_directory() {
  rmdir PGM CNV MEM
  start_app "$KORVANE"
  wait_for_text "Start directory made: ~/.local/share/korvane/"
  send_text '\'
  expect_row_matches 0 "$FACE_TOP"
  [ -f .local/share/korvane/PGM/PRIMES.PGM ] || fail "the sample programs were not seeded"
  [ -f .local/share/korvane/CNV/LENGTH.CNV ] || fail "the conversion tables were not seeded"
  send F6
  wait_for_text "LENGTH.CNV"
  send Escape
  expect_screen_lacks "LENGTH.CNV"  # a lone Esc counts after half a second
  send F10
  send_text "n2"
  wait_for_text "PRIMES"
  send Escape
  expect_screen_lacks "PRIMES"
  quit_korvane
}

# A printer port that is a file: the printer indicator and the printed bytes.
case_printer_port_is_a_file() {
  start_korvane env "KORVANE_LPT1=$E2E_CASE_DIR/paper.txt"
  send F10
  send_text "r21"  # SF 21: printing on
  expect_row 23 59 "LPT1"
  send F9
  send_text "HELLO"
  send F9
  send_text "k"
  send F9
  send_text "PRA"
  send Enter
  wait_until test -s paper.txt || fail "nothing printed"
  [ "$(cat paper.txt)" = $'HELLO\r' ] || fail "printed: $(od -c paper.txt | head -2)"
  quit_korvane
}

# A printer command that never reads: the calculator waits for it, and
# Ctrl+C ends the wait as it ends any function.
case_ctrl_c_ends_the_wait_for_a_busy_printer() {
  mkdir -p PGM
  printf 'LFILL\r\nAXXXXXXXXXXXXXXXXXXXXXXXX\r\nMA\r\nSPRA\r\nGA\r\nSEND\r\n' >PGM/FILL.PGM
  start_korvane env "KORVANE_LPT1=|sleep 60"
  send F10
  send_text "r21"
  expect_row 23 59 "LPT1"
  send_text "k"
  send F9
  send_text "FILL"
  send Enter
  sleep 1  # the pipe is full: the calculator waits for the printer
  send C-c
  send_text "12"
  expect_row 1 51 "12"
  quit_korvane
}

# EXEC hands the terminal to the command as Ctrl+Z would: its output on the
# shell's screen, Ctrl+C for the command alone, the notice, then the face.
case_exec_hands_the_terminal_over() {
  mkdir -p PGM  # the case directory is the start and utility directory
  start_korvane
  send F9
  tm set-buffer -b e2e "echo ran;pwd;sleep 30"  # ALPHA holds 24 characters
  tm paste-buffer -p -b e2e -t "$E2E_SESSION"
  expect_row 1 51 "echo ran;pwd;sleep 30"  # the paste is in before the next key
  send F9
  send_text "k"
  send F9
  send_text "EXEC"
  send Enter
  wait_for_text "ran"
  wait_for_text "$E2E_CASE_DIR"
  [ "$(pane_flag alternate_on)" = 0 ] || fail "the command runs on the calculator's screen"
  send C-c  # ends the sleep, not the calculator
  wait_for_text 'Press the <\> key to continue'
  app_running || fail "Ctrl+C ended the calculator"
  send_text '\'
  expect_row_matches 0 "$FACE_TOP"
  send_text "12"
  expect_row 1 51 "12"
  quit_korvane
}

# ZENTO runs zento.exe from PATH with ALPHA's words, no shell between.
case_zento_gets_alphas_words() {
  mkdir -p PGM bin
  printf '#!/bin/sh\nprintf "%%s|" "$@" >args.txt\n' >bin/zento.exe
  chmod +x bin/zento.exe
  start_korvane env "PATH=$E2E_CASE_DIR/bin:$PATH"
  send F9
  tm set-buffer -b e2e "A.PGM;touch X \$(touch Y)"
  tm paste-buffer -p -b e2e -t "$E2E_SESSION"
  expect_row 1 51 'A.PGM;touch X $(touch Y)'
  send F9
  send_text "k"
  send F9
  send_text "ZENTO"
  send Enter
  wait_until test -s args.txt || fail "the editor did not run"
  [ "$(cat args.txt)" = 'A.PGM;touch|X|$(touch|Y)|' ] || fail "arguments: $(cat args.txt)"
  [ ! -e X ] && [ ! -e Y ] || fail "a shell interpreted ALPHA"
  expect_row_matches 0 "$FACE_TOP"
  quit_korvane
}

# Ctrl+Z suspends the calculator as SIGTSTP does; fg brings the face back.
case_ctrl_z_suspends_and_fg_redraws() {
  start_korvane
  send F9
  expect_mode "      Alpha"
  send C-z
  wait_for_text "Stopped"
  wait_until test -s stty.after || fail "the shell did not get the terminal back"
  expect_same_terminal_modes
  expect_shell_screen
  send_line "fg"
  expect_row_matches 0 "$FACE_TOP"
  expect_mode "      Alpha"  # all state kept, and Ctrl+Z was no key
  send F9
  expect_mode "      Calc "
  send Escape F1
  wait_until app_ended || fail "the program is still running"
  expect_shell_screen
}

# xterm is asked to send Alt as an Esc prefix while the calculator runs, and
# told to stop at every leave: a suspension, and the exit.
case_alt_sends_escape_while_running() {
  start_korvane
  tm pipe-pane -o -t "$E2E_SESSION" "cat >>'$E2E_CASE_DIR/out.log'"
  send C-z
  wait_for_text "Stopped"
  send_line "fg"
  expect_row_matches 0 "$FACE_TOP"
  send Escape F1
  wait_until app_ended || fail "the program is still running"
  expect_shell_screen
  # Saved and set on every entry, the saved mode put back at every leave.
  sent_modes() { grep -ao $'\e\\[?1036[hlsr]' out.log | tr -d $'\e' | tr '\n' ' '; }
  modes_sent_are() { [ "$(sent_modes)" = "$1" ]; }
  wait_until modes_sent_are "[?1036r [?1036s [?1036h [?1036r " || fail "1036 modes sent: '$(sent_modes)'"
  tm pipe-pane -t "$E2E_SESSION"
}

# A message written over the screen from outside (as write or wall do):
# Ctrl+L and Alt+F2 paint the whole terminal again.
case_ctrl_l_and_alt_f2_repaint_the_terminal() {
  start_korvane
  local tty key
  tty=$(pane_flag pane_tty)
  for key in M-F2 C-l; do
    printf '\033[2J\033[1;1HMessage from outside' >"$tty"
    wait_for_text "Message from outside"
    send "$key"
    wait_until screen_lacks "Message from outside" || fail "$key left the message on the screen"
    expect_row_matches 0 "$FACE_TOP"
    expect_row 24 0 "F1 Dec"
  done
  quit_korvane
}

# Outside number entry the cursor rests at the start of the display line,
# not on the last face cell drawn (a block cursor there looks like a lit key).
case_cursor_rests_on_the_display_line() {
  start_korvane
  cursor_is() { [ "$(pane_flag cursor_x),$(pane_flag cursor_y)" = "$1" ]; }
  local key
  for key in F9 F9 F10 F10 F2 F1 Enter Up Down; do
    send "$key"
    sleep 0.2
    cursor_is 51,1 || fail "after $key the cursor is at $(pane_flag cursor_x),$(pane_flag cursor_y)"
  done
  send_text "12"
  wait_until cursor_is 53,1 || fail "the cursor does not follow the digits"
  quit_korvane
}

# A program in DWELL (a thousand ticks, nearly a minute): the stop key and
# Ctrl+C end the wait at once, and the Wait indicator goes with it.
case_stop_key_and_ctrl_c_end_dwell() {
  printf 'LDW\r\nN1000\r\nSDWELL\r\nN9\r\nSEND\r\n' >PGM/DW.PGM
  start_korvane
  local key
  for key in '\' C-c; do
    send_text "k"
    send F9
    send_text "DW"
    send Enter
    expect_row 23 52 "Wait"
    if [ "$key" = C-c ]; then send C-c; else send_text "$key"; fi
    wait_until text_at_is 23 51 "══════" || fail "still waiting after $key"
    expect_row_matches 1 '^.{51}1,000\.0'
  done
  quit_korvane
}
