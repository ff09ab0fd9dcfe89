# End-to-end cases of keyinstall in a terminal: a write without changes, a
# key typed in literal mode (F12), Esc then a digit as Alt+digit, Q, and a
# missing file, each checked on the screen and in the file's bytes.

KEYINSTALL="$BUILD_DIR/tools/keyinstall/keyinstall"
require_program "$KEYINSTALL" || return 0

TITLE_ROW='^═+ Installing: Binary Editor ═+$'

# make_fixture FILE [KEY]: filler, the marker across the first 65519-byte
# read, an area whose primary list gives New line ^M, Character left ^S (or
# the one-byte KEY, in printf notation) and Character right ^D.
make_fixture() {
  local key=${2:-'\x13'} i
  {
    head -c 65500 /dev/zero | tr '\0' 'x'
    printf '\x1f%s' "BINARY EDITOR INSTALLATION AREA"
    printf '\x2c\x01'
    for ((i = 0; i < 63; i++)); do printf '\x01\xff'; done
    head -c 174 /dev/zero
    head -c 32 /dev/zero | tr '\0' '\240'
    printf '\x01\x0d\x01'"$key"'\x01\x04'
    for ((i = 0; i < 60; i++)); do printf '\x01\xff'; done
    head -c 174 /dev/zero
    head -c 1000 /dev/zero | tr '\0' 'y'
  } >"$1"
}

start_keyinstall() {
  make_fixture ZENTO.EXE
  cp ZENTO.EXE original.exe
  start_app "$KEYINSTALL" ZENTO.EXE
  expect_row_matches 0 "$TITLE_ROW"
  expect_screen_contains "Perform fast entry of fully reconfigured keyboard?"
}

open_editor() {
  send N
  expect_row 3 0 "Character left"
}

finish() {
  expect_terminal_restored
  [ "$E2E_APP_EXIT" = "$1" ] || fail "exit status $E2E_APP_EXIT, not $1"
}

case_write_without_changes() {
  start_keyinstall
  open_editor
  expect_row 3 30 "<CtrlS>"
  send Escape
  expect_screen_contains "W to install keyboard, Q to quit:"
  send w
  finish 0
  cmp -s ZENTO.EXE original.exe || fail "the file changed"
}

case_f12_types_a_letter_literally() {
  start_keyinstall
  open_editor
  send Enter
  expect_row 0 69 "Command"
  send C
  expect_row 3 30 "        "
  send F12
  expect_row 0 69 "Literal"  # shown before the next key arrives
  send_text "k"
  expect_row 3 30 "k "
  send F12
  expect_row 0 69 "Command"
  send Enter
  expect_row 0 69 "═══════"
  send Escape  # alone: Esc then a letter would be Alt+letter
  expect_screen_contains "W to install keyboard, Q to quit:"
  send W
  finish 0
  make_fixture expected.exe k
  cmp -s ZENTO.EXE expected.exe || fail "the file does not hold the new key"
}

case_esc_digit_is_alt_digit_and_q_writes_nothing() {
  start_keyinstall
  open_editor
  send Right Enter
  send Escape 1
  expect_row 3 56 "<Alt1>"
  send Enter Escape
  expect_screen_contains "W to install keyboard, Q to quit:"
  send Q
  finish 0
  cmp -s ZENTO.EXE original.exe || fail "Q changed the file"
}

case_the_cursor_stays_on_its_field_when_the_list_scrolls() {
  start_keyinstall
  open_editor
  expect_cursor 3 30
  local i
  for ((i = 0; i < 24; i++)); do send Down; done
  expect_row 24 0 "Delete line"  # two lines past the first page
  expect_cursor 24 30
  send Right
  expect_cursor 24 56
  send Escape
  expect_screen_contains "W to install keyboard, Q to quit:"
  send Q
  finish 0
}

case_missing_file_is_fatal() {
  start_app "$KEYINSTALL" NONE.EXE
  finish 1
  expect_screen_contains "Executable file NONE.EXE not found"
}
