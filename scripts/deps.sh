# Sourced by the other scripts: makes sure the build's tools are present.
# As root it installs what is missing with apt-get; otherwise it prints the
# exact command and stops.
korvane_missing=()
command -v cmake >/dev/null 2>&1 || korvane_missing+=(cmake)
command -v g++ >/dev/null 2>&1 || korvane_missing+=(g++)
[ -e /usr/include/ncursesw/ncurses.h ] || [ -e /usr/include/ncursesw/curses.h ] || korvane_missing+=(libncurses-dev)
[ -e /usr/include/gtest/gtest.h ] || korvane_missing+=(libgtest-dev)
command -v tmux >/dev/null 2>&1 || korvane_missing+=(tmux)
command -v clang-format >/dev/null 2>&1 || korvane_missing+=(clang-format)
# The sound server's header (the library itself is loaded at run time), and
# the server and recorder of the sound tests.
[ -e /usr/include/pulse/simple.h ] || korvane_missing+=(libpulse-dev)
command -v pulseaudio >/dev/null 2>&1 || korvane_missing+=(pulseaudio)
command -v parec >/dev/null 2>&1 || korvane_missing+=(pulseaudio-utils)
for extra in "$@"; do
  case "$extra" in
    benchmark) [ -e /usr/include/benchmark/benchmark.h ] || korvane_missing+=(libbenchmark-dev) ;;
    # The peers the figures benchmark runs beside korvane.
    peers)
      command -v dc >/dev/null 2>&1 || korvane_missing+=(dc)
      command -v lua5.4 >/dev/null 2>&1 || korvane_missing+=(lua5.4) ;;
    clang) command -v clang++ >/dev/null 2>&1 || korvane_missing+=(clang libclang-rt-dev) ;;
    package)
      command -v dpkg-shlibdeps >/dev/null 2>&1 || korvane_missing+=(dpkg-dev)
      command -v lintian >/dev/null 2>&1 || korvane_missing+=(lintian) ;;
  esac
done
if [ ${#korvane_missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "Installing: ${korvane_missing[*]}" >&2
    DEBIAN_FRONTEND=noninteractive apt-get update -q >&2 &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${korvane_missing[@]}" >&2 || exit 1
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${korvane_missing[*]}" >&2
    exit 1
  fi
fi
unset korvane_missing
KORVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KORVANE_JOBS="${KORVANE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
