#!/usr/bin/env bash
# Checks of the real executable's window and screenshot: window_checks.sh CHECK EXECUTABLE WORK_DIR
#   screenshot  --headless --frames 300 --screenshot writes a 540 x 960 PNG
#   no-display  without a display and without --headless: one line on stderr, a non-zero exit
#   xvfb        windowed under xvfb-run for a few seconds, then SIGTERM: frames shown, exit code 0
#   first-click under xvfb-run, the pointer rests on the settings button before the window opens
#               under it; one click there, with no motion, opens the settings (seen in the picture)
set -uo pipefail
check=$1 exe=$2 work=$3
rm -rf "$work" && mkdir -p "$work"

# The display libraries SDL loads (and unloads at close) keep allocations the leak checker cannot
# name; our own code's leaks are checked by the unit tests and the headless runs.
windowed_asan="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The pixel at X Y of an 8-bit RGBA PNG (as the game writes them), as "R G B".
png_pixel() {
  python3 - "$@" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
x, y = int(sys.argv[2]), int(sys.argv[3])
pos, idat = 8, b""
while pos < len(data):
    size, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + size]
    if kind == b"IHDR": width = struct.unpack(">I", body[:4])[0]
    if kind == b"IDAT": idat += body
    pos += 12 + size
raw, stride, prev = zlib.decompress(idat), width * 4, bytearray(width * 4)
for row in range(y + 1):
    kind, line = raw[row * (stride + 1)], bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 4] if i >= 4 else 0
        b, c = prev[i], prev[i - 4] if i >= 4 else 0
        if kind == 1: line[i] = (line[i] + a) & 255
        elif kind == 2: line[i] = (line[i] + b) & 255
        elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    prev = line
print(*prev[x * 4:x * 4 + 3])
PY
}

png_size() {  # width and height from the PNG header
  od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}

case "$check" in
  screenshot)
    # No display is needed: the picture is drawn in software.
    env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --headless --frames 300 --screenshot "$work/out.png" --data-dir "$work/data" ||
      { echo "exit $?"; exit 1; }
    [ "$(head -c 8 "$work/out.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "not a PNG"; exit 1; }
    size=$(png_size "$work/out.png")
    [ "$size" = "540 960" ] || { echo "size $size"; exit 1; }
    echo "screenshot $size"
    ;;
  no-display)
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS="$windowed_asan" "$exe" --frames 10 --data-dir "$work/data" 2>"$work/err" >/dev/null
    code=$?
    [ "$code" -ne 0 ] || { echo "exit 0 without a display"; exit 1; }
    grep -q "No display" "$work/err" || { echo "no message:"; cat "$work/err"; exit 1; }
    [ "$(grep -c "No display" "$work/err")" -eq 1 ] || { cat "$work/err"; exit 1; }
    echo "refused with exit $code"
    ;;
  xvfb)
    if ! command -v xvfb-run >/dev/null; then
      echo "skipped: xvfb-run is not installed (Debian package xvfb)"
      exit 77
    fi
    # The game runs windowed on the virtual display: once its window is open (at most ten seconds)
    # it runs two more seconds of frames, then it is asked to close.
    ASAN_OPTIONS="$windowed_asan" xvfb-run -a -s "-screen 0 800x1000x24" bash -c '
      "$0" --data-dir "$1/data" 2>"$1/err" & pid=$!
      for _ in $(seq 100); do grep -q "window is open" "$1/err" && break; sleep 0.1; done
      sleep 2
      kill -TERM $pid
      wait $pid
      echo $? >"$1/code"' "$exe" "$work"
    code=$(cat "$work/code" 2>/dev/null || echo missing)
    grep -q "window is open" "$work/err" || { echo "no window was opened"; cat "$work/err"; exit 1; }
    [ "$code" = "0" ] || { echo "exit $code"; cat "$work/err"; exit 1; }
    # Frames must have been shown; how many a second depends on the machine's load, so it is only reported.
    shown=$(sed -n 's/.*The window showed \([0-9]*\) frames, \([0-9]*\) a second.*/\1 \2/p' "$work/err")
    frames=${shown%% *}
    [ -n "$frames" ] && [ "$frames" -gt 0 ] || { echo "no frames were shown"; cat "$work/err"; exit 1; }
    echo "closed with exit 0 after $frames frames, ${shown##* } a second"
    ;;
  first-click)
    for tool in xvfb-run xdotool python3; do
      command -v $tool >/dev/null || { echo "skipped: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
    done
    # The window opens centred on the 800 x 1000 screen, at (130, 20); the settings button's
    # centre is at (38, 36) in it. The pointer is put there first, so it never enters the window.
    # -noreset: the server would otherwise start afresh, pointer centred, when xdotool disconnects.
    ASAN_OPTIONS="$windowed_asan" xvfb-run -a -s "-screen 0 800x1000x24 -noreset" bash -c '
      xdotool mousemove 168 56
      "$0" --data-dir "$1/data" --screenshot "$1/shot.png" 2>"$1/err" & pid=$!
      # The click lands once the level and its HUD are up, however loaded the machine is.
      for _ in $(seq 300); do grep -q "LM OSL Level1: End" "$1/err" && break; sleep 0.1; done
      sleep 1
      xdotool search --sync --name "Arcade idle" getwindowgeometry >"$1/geometry" 2>&1
      xdotool getmouselocation >>"$1/geometry" 2>&1
      xdotool click 1
      sleep 2
      kill -TERM $pid
      wait $pid
      echo $? >"$1/code"' "$exe" "$work"
    code=$(cat "$work/code" 2>/dev/null || echo missing)
    [ "$code" = "0" ] || { echo "exit $code"; cat "$work/err"; exit 1; }
    grep -q "Position: 130,20" "$work/geometry" || { echo "the window is not where the click was aimed:"; cat "$work/geometry"; exit 1; }
    # Inside the settings box, clear of its texts: the panel's colour (41, 46, 66) once it is open.
    read -r r g b < <(png_pixel "$work/shot.png" 60 640)
    if [ $((r < 60 && g < 65 && b < 85 && b > r)) -ne 1 ]; then
      echo "the first click did not open the settings: pixel ($r, $g, $b)"; cat "$work/geometry"; exit 1
    fi
    echo "the first click opened the settings"
    ;;
  *) echo "unknown check $check"; exit 2 ;;
esac
