#!/usr/bin/env bash
# Key scripts under an address-space limit (ulimit -v): a script of a million
# keys fits in 64 MB, and a run that runs out of memory says so and exits 1,
# never aborting. A sanitizer build reserves more address space than any such
# limit allows: there the test is skipped (exit status 77).
# Usage: address_space_limit.sh BUILD_DIR
set -u
BUILD=$(cd "$1" && pwd)
LIMIT=$((64 << 20))
if ldd "$BUILD/korvane" | grep -q 'libasan\|libtsan'; then
  echo "skipped: a sanitizer build"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
mkdir PGM CNV MEM
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A million keys after Alt+F1: parsed whole, then the calculator leaves at once.
{ printf '{M-F1}'; head -c $((1 << 20)) /dev/zero | tr '\0' '1'; } >million.keys
prlimit --as=$LIMIT "$BUILD/korvane" --dir . --keys-file million.keys >out.txt 2>err.txt
status=$?
[ "$status" = 0 ] || fail "korvane, a million keys: exit status $status: $(head -c 300 err.txt)"

# Sixteen million keys cannot fit: a clear message and exit status 1.
head -c $((16 << 20)) /dev/zero | tr '\0' '1' >sixteen.keys
cp "$BUILD/tools/zento/zento.exe" EDITOR.EXE
for run in "korvane --dir ." "tools/keyinstall/keyinstall EDITOR.EXE"; do
  program=${run%% *} arguments=${run#* }
  name=${program##*/}
  prlimit --as=$LIMIT "$BUILD/$program" --keys-file sixteen.keys $arguments >out.txt 2>err.txt
  status=$?
  [ "$status" = 1 ] || fail "$name, sixteen million keys: exit status $status, not 1"
  grep -qx "$name: out of memory" err.txt || fail "$name: no 'out of memory' in: $(head -c 300 err.txt)"
done

[ "$failures" = 0 ] && echo "key scripts held under the limit"
exit $((failures > 0))
