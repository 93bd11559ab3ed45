#!/usr/bin/env bash
# How long the process takes to end once the window manager asks the window to close, beside the
# time it takes after ESC, on the audio the host may have: no audio device (no sound server, and
# SDL's own driver order), SDL's dummy device, and, with pulseaudio installed, a sound server of
# the bench's own with a null sink, which plays in real time as a sound card does. Runs on an Xvfb
# of its own under openbox; the close request is wmctrl's, which openbox turns into the
# WM_DELETE_WINDOW message a user's click on the window's close button sends.
#
#   bench/window_close.sh [--modavu PATH] [--rounds N] SET.CNF
#
# The set should show without messages held in the window (the first ESC would dismiss them); a
# run that has not ended 10 s after its request stops the bench. Each line gives the median and the slowest of N rounds, in milliseconds from the request (the
# wmctrl or xdotool command started) to the process's end, and the close time as a ratio to the
# ESC time on SDL's dummy device, the floor of this run.
set -euo pipefail
cd "$(dirname "$0")/.."

modavu=build/dev/modavu
rounds=5
while [ $# -gt 1 ]; do
  case $1 in
    --modavu) modavu=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    *) echo "window_close.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: bench/window_close.sh [--modavu PATH] [--rounds N] SET.CNF" >&2; exit 2; }
set_file=$(realpath "$1")
[ -x "$modavu" ] || { echo "window_close.sh: no $modavu (build it first)" >&2; exit 2; }
modavu=$(realpath "$modavu")
for tool in Xvfb xdotool wmctrl openbox; do
  command -v "$tool" >/dev/null || { echo "window_close.sh: needs $tool (scripts/deps.sh lists the bench's packages)" >&2; exit 2; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
# The recent sets go to the bench's own folder, not the user's.
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state

now_ms() { date +%s%3N; }

# One run: starts modavu on the set with the environment given (NAME=VALUE words), ends it by
# $1 (close or esc) once the window shows, prints the milliseconds to its end; says on stderr
# when the run had no audio device.
one_run() {
  local how=$1
  shift
  (cd "$(dirname "$set_file")" && exec env "$@" "$modavu" "$(basename "$set_file")" >/dev/null 2>"$work/stderr") &
  local app=$!
  local window=""
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --classname '^modavu$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "window_close.sh: the window did not appear" >&2
    kill "$app"
    touch "$work/stuck"
    return
  fi
  # The set is loaded and shown; the viewer settles.
  sleep 2
  local t0
  if [ "$how" = esc ]; then
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    sleep 0.3
    t0=$(now_ms)
    xdotool key Escape
  else
    t0=$(now_ms)
    wmctrl -i -c "$window"
  fi
  (sleep 10 && kill "$app" 2>/dev/null && touch "$work/stuck") &
  local watchdog=$!
  wait "$app" || true
  local t1
  t1=$(now_ms)
  kill "$watchdog" 2>/dev/null || true
  if [ -e "$work/stuck" ]; then
    echo "window_close.sh: modavu did not end within 10 s of the $how request" >&2
    return
  fi
  echo $((t1 - t0))
}

# Median and largest of the numbers on stdin.
summary() { sort -n | awk '{ v[NR] = $1 } END { printf "%d %d\n", v[int((NR + 1) / 2)], v[NR] }'; }

# Prints "median max" of $rounds runs ended by $1, with the environment that follows.
measure() {
  local how=$1
  shift
  for _ in $(seq "$rounds"); do one_run "$how" "$@"; done | summary
}

# What the runs of a setting said about the audio device, for its line.
device_said() {
  if grep -q "no audio device" "$work/stderr"; then echo "no device"; else echo "a device"; fi
}

read -r floor _ < <(measure esc SDL_AUDIODRIVER=dummy)
[ -e "$work/stuck" ] && exit 1
report() {
  local name=$1
  shift
  local close_med close_max esc_med esc_max
  read -r close_med close_max < <(measure close "$@")
  [ -e "$work/stuck" ] && exit 1
  local said
  said=$(device_said)
  read -r esc_med esc_max < <(measure esc "$@")
  [ -e "$work/stuck" ] && exit 1
  printf "%-42s close %4d ms (max %4d), ESC %4d ms (max %4d), close/floor %s\n" "$name ($said):" \
    "$close_med" "$close_max" "$esc_med" "$esc_max" "$(awk -v a="$close_med" -v b="$floor" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }')"
}

echo "floor: ESC on SDL's dummy device, median $floor ms"
report "no sound server" PULSE_SERVER="unix:$work/none"
report "SDL's dummy device" SDL_AUDIODRIVER=dummy
if command -v pulseaudio >/dev/null; then
  pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no --system=no \
    --load="module-null-sink" --load="module-native-protocol-unix socket=$work/pulse" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -S "$work/pulse" ] && break; sleep 0.1; done
  report "sound server with a null sink" PULSE_SERVER="unix:$work/pulse" SDL_AUDIODRIVER=pulseaudio
else
  echo "no pulseaudio: no run with a sound server"
fi
