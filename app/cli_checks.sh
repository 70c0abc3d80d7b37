#!/usr/bin/env bash
# Checks of the executable's command line and its first start: cli_checks.sh CHECK EXECUTABLE WORK_DIR
#   help         --help lists every option, one line each, on stdout: exit 0
#   bad-options  each bad value names its option and the reason on stderr: exit 2
#   clean-start  300 headless frames on an empty data folder log no error, no warning of ours, no bare line
set -uo pipefail
check=$1 exe=$2 work=$3
rm -rf "$work" && mkdir -p "$work"

case "$check" in
  help)
    "$exe" --help >"$work/out" 2>"$work/err"
    code=$?
    [ "$code" -eq 0 ] || { echo "exit $code"; cat "$work/err"; exit 1; }
    for option in --headless "--frames N" "--data-dir DIR" "--screenshot FILE" --profile "(no option)"; do
      [ "$(grep -c -- "^  $option " "$work/out")" -eq 1 ] || { echo "no line for $option:"; cat "$work/out"; exit 1; }
    done
    echo "help lists every option"
    ;;
  bad-options)
    # Each case: the arguments, then the text its message must hold.
    while IFS='|' read -r args expected; do
      # shellcheck disable=SC2086
      "$exe" --data-dir "$work/data" $args >/dev/null 2>"$work/err"
      code=$?
      [ "$code" -eq 2 ] || { echo "'$args': exit $code"; cat "$work/err"; exit 1; }
      grep -q -- "$expected" "$work/err" || { echo "'$args' does not say '$expected':"; cat "$work/err"; exit 1; }
    done <<'CASES'
--frames ten|--frames: 'ten' is not a whole number
--frames -3|--frames: '-3' is not a whole number
--frames 99999999999999999999999|--frames: '99999999999999999999999' is not
--frames 12x|--frames: '12x' is not
--headless --frames|--frames: needs a value
--speed 2|--speed: unknown option
CASES
    echo "bad values refused with exit 2"
    ;;
  clean-start)
    env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --headless --frames 300 --data-dir "$work/data" >/dev/null 2>"$work/err"
    code=$?
    [ "$code" -eq 0 ] || { echo "exit $code"; cat "$work/err"; exit 1; }
    if grep '^\[error\]' "$work/err"; then echo "a first start logged the errors above"; exit 1; fi
    # Warnings whose words and level the back-end SDK keeps; any other warning is one too many.
    if grep '^\[warning\]' "$work/err" | grep -vF \
        -e 'App id or app secret is not filled, make sure you enter keys to Vestrel settings.' \
        -e 'App Tracking Transparency is only supported for iOS platform.' \
        -e '`ClientId` is being used for `VestrelId`' \
        -e "session cannot be ended because it's is not started yet!"; then
      echo "a first start logged the warnings above"; exit 1
    fi
    if grep -vE '^\[(info|warning|error)\] ' "$work/err"; then echo "lines above have no level"; exit 1; fi
    echo "$(wc -l <"$work/err") lines, no error, every one with its level"
    ;;
  *) echo "unknown check $check"; exit 2 ;;
esac
