# End-to-end cases of the calculator's tones through a real sound server: a
# private PulseAudio server (its own runtime directory, a null sink, started
# by the case and killed after it) plays what korvane sends, parec records the
# sink's monitor, and tone_report finds the tones in the recording.

KORVANE="$BUILD_DIR/korvane"
TONE_REPORT="$BUILD_DIR/tests/tone_report"
require_program "$KORVANE" || return 0
require_program "$TONE_REPORT" || return 0
if ! command -v pulseaudio >/dev/null 2>&1 || ! command -v parec >/dev/null 2>&1; then
  echo "SKIPPED $E2E_FILE: pulseaudio and parec (packages pulseaudio, pulseaudio-utils) are not installed"
  return 0
fi

FACE_TOP='^.{49}╔═{29}╗$'
BEEP_TONES="525 394 788 629"

# start_sound_server: a server of the case's own, and parec recording its
# sink into recording.raw. Both are ended when the case ends, however it ends.
start_sound_server() {
  SOUND_DIR="$E2E_CASE_DIR/sound"
  mkdir -m 700 -p "$SOUND_DIR"
  export XDG_RUNTIME_DIR="$SOUND_DIR" HOME="$SOUND_DIR" PULSE_SERVER="unix:$SOUND_DIR/native"
  trap stop_sound_server EXIT
  # As root too: -n loads no configuration, so nothing but these two modules.
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    --log-target=file:"$SOUND_DIR/server.log" \
    -L "module-null-sink sink_name=korvane_test rate=44100 channels=1 format=s16le" \
    -L "module-native-protocol-unix socket=$SOUND_DIR/native auth-anonymous=1" &
  SOUND_SERVER_PID=$!
  wait_until pactl info >/dev/null 2>&1 || fail "the sound server did not start: $(cat "$SOUND_DIR/server.log")"
  parec --device=korvane_test.monitor --rate=44100 --channels=1 --format=s16le --raw --latency-msec=20 \
    >"$E2E_CASE_DIR/recording.raw" &
  RECORDER_PID=$!
}

stop_sound_server() {
  [ -n "${RECORDER_PID:-}" ] && kill "$RECORDER_PID" 2>/dev/null
  [ -n "${SOUND_SERVER_PID:-}" ] && kill "$SOUND_SERVER_PID" 2>/dev/null && wait "$SOUND_SERVER_PID" 2>/dev/null
  RECORDER_PID= SOUND_SERVER_PID=
}

# recording_has TONES: the recording holds these frequencies one after the
# other, each within 1 %.
recording_has() {
  "$TONE_REPORT" "$E2E_CASE_DIR/recording.raw" | awk -v want="$1" '
    BEGIN { n = split(want, f, " ") }
    { heard[++count] = $1 }
    END {
      for (i = 1; i + n - 1 <= count; i++) {
        ok = 1
        for (j = 1; j <= n; j++) if (heard[i + j - 1] < f[j] * 0.99 || heard[i + j - 1] > f[j] * 1.01) ok = 0
        if (ok) exit 0
      }
      exit 1
    }'
}

start_korvane_with_sound() {
  start_app env KORVANE_SOUND=server PULSE_SERVER="$PULSE_SERVER" "$KORVANE" /X
  expect_row_matches 0 "$FACE_TOP"
}

case_beep_through_the_sound_server() {
  start_sound_server
  start_korvane_with_sound
  send F10
  send_text 4  # BEEP
  wait_until recording_has "$BEEP_TONES" ||
    fail "BEEP's tones are not in the recording: $("$TONE_REPORT" "$E2E_CASE_DIR/recording.raw" | tr '\n' ' ')"
  # Library messages would have drawn over the face.
  expect_row_matches 0 "$FACE_TOP"
  send M-F1
  expect_terminal_restored
  [ "$E2E_APP_EXIT" = 0 ] || fail "exit status $E2E_APP_EXIT"
}

case_a_server_that_goes_away_leaves_the_bell() {
  start_sound_server
  start_korvane_with_sound
  # Three BEEPs, four seconds of tones; the server goes away after the first.
  send F10
  send_text 4
  send F10
  send_text 4
  send F10
  send_text 4
  wait_until recording_has "$BEEP_TONES" || fail "BEEP's tones are not in the recording"
  stop_sound_server
  # The rest of the tune rings the bell: no hang, and the keys still work.
  send_text 12
  expect_row 1 51 "12"
  expect_row_matches 0 "$FACE_TOP"
  send M-F1
  expect_terminal_restored
  [ "$E2E_APP_EXIT" = 0 ] || fail "exit status $E2E_APP_EXIT"
}
