# End-to-end cases of the program editor in a terminal: a CR LF code page 437
# program edited and saved through Ctrl keys and the exit question, the
# terminal shrunk to 20 x 5 and back, and a key rebound with keyinstall that
# the editor obeys at its next start.

ZENTO="$BUILD_DIR/tools/zento/zento"
KEYINSTALL="$BUILD_DIR/tools/keyinstall/keyinstall"
require_program "$ZENTO" || return 0

make_program() { printf 'LBL "SQ"\r\nENTER\x18\r\nX\xfd\r\n\xe4+\r\n' >"$1"; }

case_edit_a_program_and_save_it() {
  make_program SQ.PGM
  start_app "$ZENTO".exe SQ.PGM
  expect_row 1 0 'LBL "SQ"'
  expect_row 2 0 "ENTER↑"
  expect_row 4 0 "Σ+"
  expect_row_matches 0 'Line 1 +Col 1 +Insert +Indent'
  send C-q C-c  # bottom of the text
  send_text "RTN"
  expect_row_matches 0 'Line 5 +Col 4 .*\* .*SQ.PGM'
  send C-k d
  expect_row 0 0 "Save changes? (Y/N)"
  send y
  expect_terminal_restored
  [ "$E2E_APP_EXIT" = 0 ] || fail "exit status $E2E_APP_EXIT"
  { make_program expected.pgm; printf 'RTN' >>expected.pgm; }
  cmp -s SQ.PGM expected.pgm || fail "the saved program differs: $(od -c SQ.PGM | head -5)"
}

case_escape_goes_back_and_n_leaves_unsaved() {
  make_program SQ.PGM
  cp SQ.PGM original.pgm
  start_app "$ZENTO" SQ.PGM
  expect_row 1 0 'LBL "SQ"'
  send_text "x"
  send Escape x  # Esc then x is Alt+X, Exit editor
  expect_row 0 0 "Save changes? (Y/N)"
  send Escape
  expect_row_matches 0 'Line 1 +Col 2'
  send C-k d
  expect_row 0 0 "Save changes? (Y/N)"
  send n
  expect_terminal_restored
  cmp -s SQ.PGM original.pgm || fail "N saved the file"
}

case_a_tiny_terminal_keeps_the_text() {
  make_program SQ.PGM
  start_app "$ZENTO" SQ.PGM
  expect_row 1 0 'LBL "SQ"'
  send_text "AB"
  resize 20 5
  wait_for_text "zento needs an"
  resize 80 25
  expect_row 1 0 'ABLBL "SQ"'
  send C-k d
  expect_row 0 0 "Save changes? (Y/N)"
  send y
  expect_terminal_restored
  head -c 10 SQ.PGM | grep -q '^ABLBL "SQ"' || fail "the text typed before the resize was lost"
}

case_a_key_rebound_with_keyinstall() {
  require_program "$KEYINSTALL" || return 0
  cp "$ZENTO" ./zento.exe
  printf 'ab' >T.TXT
  # Character left's primary becomes F5.
  "$KEYINSTALL" zento.exe --keys 'N{Enter}C{F5}{Enter}{Escape}W' >/dev/null || fail "keyinstall failed"
  start_app ./zento.exe T.TXT
  expect_row 1 0 "ab"
  send End F5
  send_text "X"
  expect_row 1 0 "aXb"
  send C-k d
  expect_row 0 0 "Save changes? (Y/N)"
  send y
  expect_terminal_restored
  [ "$(cat T.TXT)" = aXb ] || fail "the file holds $(cat T.TXT)"
}

case_a_hangup_keeps_the_changed_text() {
  make_program SQ.PGM
  cp SQ.PGM original.pgm
  start_app "$ZENTO" SQ.PGM
  expect_row 1 0 'LBL "SQ"'
  send_text "NEW "
  expect_row 1 0 'NEW LBL "SQ"'
  kill -TERM "$E2E_APP_PID"
  expect_terminal_restored
  [ "$E2E_APP_EXIT" = 1 ] || fail "exit status $E2E_APP_EXIT, not 1"
  cmp -s SQ.PGM original.pgm || fail "the file itself changed"
  head -c 12 SQ.PGM.HUP | grep -q '^NEW LBL "SQ"' || fail "SQ.PGM.HUP does not hold the changed text"
}

# The calculator's ZENTO finds zento.exe beside korvane (the build tree links
# it there) and opens the program file ALPHA names; korvane comes back after.
case_zento_from_the_calculator() {
  local korvane="$BUILD_DIR/korvane"
  require_program "$korvane" || return 0
  [ -x "$BUILD_DIR/zento.exe" ] || fail "no zento.exe beside korvane"
  make_program PGM/SQ.PGM
  start_app "$korvane" /X
  expect_row_matches 0 '^.{49}╔═{29}╗$'
  send F9
  send_text "PGM/SQ.PGM"
  send F9
  send_text "k"
  send F9
  send_text "ZENTO"
  send Enter
  expect_row 1 0 'LBL "SQ"'
  expect_row_matches 0 'Line 1 .*PGM/SQ.PGM'
  send C-q C-c
  send_text "RTN"
  send C-k d
  expect_row 0 0 "Save changes? (Y/N)"
  send y
  expect_row_matches 0 '^.{49}╔═{29}╗$'
  send Escape F1
  expect_terminal_restored
  { make_program expected.pgm; printf 'RTN' >>expected.pgm; }
  cmp -s PGM/SQ.PGM expected.pgm || fail "the program saved from ZENTO differs"
}

# Alt+letter in a stock xterm arrives as an 8-bit meta character unless the
# program asks for Esc then the letter: zento does while it runs (saving the
# user's setting first) and puts it back when it ends.
case_alt_sends_escape_while_zento_runs() {
  printf 'ab' >T.TXT
  # The program starts a second late, so the pane's output is caught from its first byte.
  start_app sh -c 'sleep 1; exec "$0" T.TXT' "$ZENTO"
  tm pipe-pane -O -t "$E2E_SESSION" "cat >>'$E2E_CASE_DIR/out.log'"
  expect_row 1 0 "ab"
  send M-u  # Undo with nothing to undo: the tone, no change
  send_text "X"
  send M-u
  expect_row 1 0 "ab"
  send M-x
  expect_terminal_restored
  tm pipe-pane -t "$E2E_SESSION"
  local modes
  modes=$(LC_ALL=C grep -ao $'\e\\[?1036[hrs]' out.log | tr -d '\033' | tr '\n' ' ')
  [ "$modes" = "[?1036s [?1036h [?1036r " ] || fail "the Alt mode was not set and put back: '$modes'"
}

# Ctrl+L is Find next in the built-in table; once keyinstall moves Find next
# to F10, Ctrl+L repaints the whole terminal over a message written into it.
case_ctrl_l_repaints_where_the_table_leaves_it_free() {
  require_program "$KEYINSTALL" || return 0
  cp "$ZENTO" ./zento.exe
  "$KEYINSTALL" zento.exe --keys 'N{End}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Enter}C{F10}{Enter}{Escape}W' >/dev/null ||
    fail "keyinstall failed"
  ./zento.exe --help | grep -q '^  Repaint the terminal      <CtrlL>$' || fail "Ctrl+L is not free in the copy"
  printf 'first line\n' >T.TXT
  start_app ./zento.exe T.TXT
  expect_row 1 0 "first line"
  printf '\r\nMESSAGE FROM OUTSIDE\r\n' >"$(pane_flag pane_tty)"
  wait_for_text "MESSAGE FROM OUTSIDE"
  send C-l
  expect_screen_lacks "MESSAGE FROM OUTSIDE"
  expect_row 1 0 "first line"
  send F1
  expect_row 1 2 "Character left"
  send Escape
  expect_row 1 0 "first line"
  send M-x
  expect_terminal_restored
}
