#!/usr/bin/env bash
# scripts/run on a fresh machine: the first build says what it does and shows
# its progress instead of a blank terminal; a later run starts quietly. A stub
# cmake stands in for the real one (it "builds" a korvane that says it ran).
# Usage: run_script.sh SOURCE_DIR
set -u
SOURCE=$(cd "$1" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

mkdir "$dir/bin"
cat >"$dir/bin/cmake" <<'STUB'
#!/bin/sh
if [ "$1" = --build ]; then
  echo "[ 50%] Building CXX object calc/CMakeFiles/app.cpp.o"
  printf '#!/bin/sh\necho "korvane ran with $*"\n' >"$2/korvane"
  chmod +x "$2/korvane"
else
  mkdir -p "$4"
  echo "-- Configuring done"
fi
STUB
chmod +x "$dir/bin/cmake"
export PATH="$dir/bin:$PATH" KORVANE_BUILD_DIR="$dir/build"

first=$("$SOURCE/scripts/run" /X 2>&1)
grep -q "^Building korvane in $dir/build" <<<"$first" || fail "the first run does not say it builds: $first"
grep -qF "[ 50%] Building CXX object" <<<"$first" || fail "the first run shows no progress: $first"
grep -qx "korvane ran with /X" <<<"$first" || fail "the first run did not start korvane: $first"

later=$("$SOURCE/scripts/run" /X 2>&1)
[ "$later" = "korvane ran with /X" ] || fail "a later run is not quiet: $later"

[ "$failures" = 0 ] && echo "scripts/run shows its first build"
exit $((failures > 0))
