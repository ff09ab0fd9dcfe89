# End-to-end cases of the paper: the print-out beside the face on a wide
# terminal, live while a program runs, shown and hidden as the terminal is
# resized, and full screen with Alt+P.

KORVANE="$BUILD_DIR/korvane"
require_program "$KORVANE" || return 0

FACE_TOP_LEFT='^.{49}╔═{29}╗'
TITLE="│ Paper  LPT1 paper"

# start_on_paper COLS ROWS: korvane with LPT1 the paper alone, printing on (SF 21).
start_on_paper() {
  start_app --size "$1" "$2" env KORVANE_LPT1=paper "$KORVANE" /X
  expect_row_matches 0 "$FACE_TOP_LEFT"
  send F10
  send_text "r21"
  expect_row 23 59 "LPT1"
}

# xeq NAME: XEQ by name.
xeq() {
  send_text "k"
  send F9
  send_text "$1"
  send Enter
}

screen_is() { [ "$(capture)" = "$1" ]; }

quit_korvane() {
  send Escape F1
  expect_terminal_restored
  [ "$E2E_APP_EXIT" = 0 ] || fail "exit status $E2E_APP_EXIT"
}

# PRX, PRA, PRSTK and a program under TRACE at 140 x 30: the lines as
# printed, newest at the bottom, right of the face that stays where it was.
case_print_out_beside_the_face_at_140x30() {
  printf 'LTRC\r\nN1.5\r\nTSTO 03\r\nSEND\r\n' >PGM/TRC.PGM
  start_on_paper 140 30
  expect_row 0 80 "$TITLE"
  send F9
  send_text "HI"
  send F9
  send_text "7"
  xeq PRX
  expect_row 29 80 "│Stack X=7.0"
  xeq PRA
  expect_row 29 80 "│HI"
  xeq PRSTK
  expect_row 23 80 "│Stack T=0.0"
  expect_row 26 80 "│Stack X=7.0"
  expect_row 27 80 "│ Last X=0.0"
  expect_row 28 80 "│Alpha Register=HI"
  xeq TRACE
  xeq TRC
  # The trace columns are 26 wide; the last line is the result after the run.
  expect_row 28 80 "$(printf '│%26s%-26s%s' '' '4 END' '1.5')"
  expect_row 27 80 "$(printf '│%26s%-26s%s' '' '3 STO 03' '1.5')"
  expect_row 24 80 "$(printf '│%26s%s' '' 'XEQ TRC')"
  expect_row 29 80 "$(printf '│%52s%s' '' '1.5')"
  expect_row_matches 0 "$FACE_TOP_LEFT"
  expect_row 1 51 "1.5"
  quit_korvane
}

# At 80 x 25 nothing is beside the face; Alt+P (and Esc then P) shows the
# print-out over it, and Esc gives the calculator back as it was.
case_alt_p_at_80x25() {
  start_on_paper 80 25
  send F9
  send_text "HELLO"
  send F9
  xeq PRA
  send_text "42"
  expect_row 1 51 "42"
  screen_lacks "Paper" || fail "the paper is shown at 80 columns"
  local before
  before=$(capture)
  send M-p
  expect_row 0 0 " Paper  LPT1 paper"
  expect_row 1 0 "HELLO"
  expect_row 24 0 " Up Down PgUp PgDn Home End"
  send Escape
  wait_until screen_is "$before" || fail "the screen is not as it was"
  send Escape p
  expect_row 1 0 "HELLO"
  send M-p
  wait_until screen_is "$before" || fail "the screen is not as it was after Alt+P"
  send Enter  # the number keyed before is still there to finish
  expect_row 1 51 "42"
  quit_korvane
}

# The paper shows and hides at once as the terminal is resized, also while a
# program prints as fast as it can; a 300-column terminal shows long lines whole.
case_resize_while_the_paper_scrolls() {
  printf 'LFAST\r\nAXXXXXXXXXXXXXXXXXXXXXXXX\r\nMA\r\nSPRA\r\nGA\r\nSEND\r\n' >PGM/FAST.PGM
  start_on_paper 140 30
  xeq FAST
  expect_row 29 80 "│XXXXXXXXXXXXXXXXXXXXXXXX"
  resize 90 30
  wait_until screen_lacks "Paper" || fail "the paper stays at 90 columns"
  resize 300 40
  expect_row 0 80 "$TITLE"
  expect_row 39 80 "│XXXXXXXXXXXXXXXXXXXXXXXX"
  resize 104 30
  expect_row 29 80 "│XXXXXXXXXXXXXXXXXXXXXX►"
  resize 140 30
  send C-c
  expect_row 29 80 "│XXXXXXXXXXXXXXXXXXXXXXXX"
  expect_row_matches 0 "$FACE_TOP_LEFT"
  send_text "5"
  expect_row 1 51 "5"
  quit_korvane
}
