#!/usr/bin/env bash
# Every writer of the system under a file-size limit (as a quota sets one):
# a write past it fails like any failed write, with the program's message and
# the old file whole, instead of the process ending on SIGXFSZ (status 153).
# Usage: file_size_limit.sh BUILD_DIR
set -u
BUILD=$(cd "$1" && pwd)
LIMIT=1500
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# limited NAME EXPECTED_STATUS MESSAGE COMMAND...: runs COMMAND under the
# limit; its exit status and a line of its output are checked.
limited() {
  local name=$1 expected=$2 message=$3
  shift 3
  prlimit --fsize=$LIMIT "$@" >out.txt 2>err.txt
  local status=$?
  [ "$status" = "$expected" ] || fail "$name: exit status $status, not $expected"
  grep -qF -- "$message" out.txt err.txt || fail "$name: no '$message' in: $(cat out.txt err.txt | tr -s ' \n' ' ')"
}

keep() { cp "$1" "$1.before"; }
kept() { cmp -s "$1" "$1.before" || fail "$1 changed"; }

# korvane: the session of --continuous is larger than the limit; the old one stays.
mkdir PGM CNV MEM
"$BUILD/korvane" --dir . --continuous --keys '' >/dev/null || fail "korvane: no first session"
keep MEM/SESSION.MRG
limited korvane 0 "the session could not be saved" "$BUILD/korvane" --dir . --continuous --keys '100{F9}PSIZE{Enter}'
kept MEM/SESSION.MRG

# tallygrid: the report is larger than the limit; the old report stays.
printf 'LBL "A"\r\n' >A.PGM
for i in $(seq 300); do printf 'STO %02d\r\n' $((i % 100)) >>A.PGM; done
echo precious >REP.TXT
keep REP.TXT
limited tallygrid 1 "Cannot Write: REP.TXT" "$BUILD/tools/tallygrid/tallygrid" A.PGM REP.TXT
kept REP.TXT

# lineforge: the program file on standard output passes the limit.
for i in $(seq 300); do echo "STO 01"; done >LIST.TXT
limited lineforge 1 "cannot write the program file: File too large" "$BUILD/tools/lineforge/lineforge" LIST.TXT

# keyinstall: the installation area lies past the limit.
cp "$BUILD/tools/zento/zento.exe" EDITOR.EXE
keep EDITOR.EXE
limited keyinstall 1 "Error writing to keyboard installation area" \
  "$BUILD/tools/keyinstall/keyinstall" --keys 'N{Enter}{F2}{Enter}{Esc}W' EDITOR.EXE
kept EDITOR.EXE

# zento: the saved text passes the limit; the old text stays.
echo old >TEXT.TXT
keep TEXT.TXT
limited zento 0 "Cannot write TEXT.TXT: File too large" "$BUILD/tools/zento/zento" --screen \
  --keys "$(for i in $(seq 200); do printf 'abcdefghij{Enter}'; done){M-x}y" TEXT.TXT
kept TEXT.TXT

[ "$failures" = 0 ] && echo "all writers held under the limit"
exit $((failures > 0))
