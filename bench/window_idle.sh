#!/usr/bin/env bash
# What the SDL window costs the host: CPU over 10 s with the set on the screen and nothing
# happening, the time from a pointer motion to the picture's change (on its own Xvfb, with
# bench/motion_to_picture.c), then CPU over a scripted drag (press, 1000 moves 10 ms apart,
# release), with the threads and the largest resident size of the process. Runs on an X display: the one in DISPLAY, else an
# Xvfb of its own. With neither Xvfb nor xdotool it measures the idle case alone, on SDL's
# off-screen video driver.
#
#   bench/window_idle.sh [--modavu PATH] [--at X,Y] [--scale N] [--seconds S] SET.CNF
#
# --at: the point of the picture (in the picture's pixels) where the drag starts, on an object of
# the set; without it the pointer stays where the viewer puts it, the middle of the screen.
set -euo pipefail
cd "$(dirname "$0")/.."

modavu=build/dev/modavu
motion_tool_source=$(pwd)/bench/motion_to_picture.c
at=""
scale=2
seconds=10
while [ $# -gt 1 ]; do
  case $1 in
    --modavu) modavu=$2; shift 2 ;;
    --at) at=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) echo "window_idle.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: bench/window_idle.sh [--modavu PATH] [--at X,Y] [--scale N] [--seconds S] SET.CNF" >&2; exit 2; }
set_file=$(realpath "$1")
[ -x "$modavu" ] || { echo "window_idle.sh: no $modavu (build it first)" >&2; exit 2; }
modavu=$(realpath "$modavu")

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# CPU nanoseconds so far of a process's threads, to the nanosecond (the first field of each
# thread's schedstat); the threads are long-lived, so none that ended is missed.
cpu_ticks() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%.0f", s }'; }
now() { date +%s.%N; }
# CPU of process $1 between two readings, as a percentage of one core over the wall time.
percent() { awk -v a="$2" -v b="$3" -v t0="$4" -v t1="$5" \
  'BEGIN { printf "%.3f", 100 * (b - a) / 1e9 / (t1 - t0) }'; }

drive=true
if [ -z "${DISPLAY:-}" ]; then
  if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    pids+=("$xvfb")
    export DISPLAY=$display
    for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  else
    export SDL_VIDEODRIVER=offscreen
    drive=false
    echo "no X display, Xvfb or xdotool: SDL's off-screen driver, idle only"
  fi
elif ! command -v xdotool >/dev/null; then
  drive=false
fi
xvfb=${xvfb:-}

cd "$(dirname "$set_file")"
"$modavu" --scale "$scale" "$(basename "$set_file")" >/dev/null 2>&1 &
app=$!
pids+=("$app")

if $drive; then
  window=""
  # Up to half a minute: a large set on a busy machine takes its time to load.
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --classname '^modavu$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "window_idle.sh: the window did not appear" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # A click in the window grabs the mouse (the window swallows that click).
  xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
  sleep 0.5
  if [ -n "$at" ]; then
    # The pointer is relative while grabbed: into the top left corner, then to the point.
    xdotool mousemove_relative -- -4000 -4000
    sleep 0.2
    xdotool mousemove_relative -- $((${at%,*} * scale)) $((${at#*,} * scale))
  fi
fi
# The set is loaded and shown; the viewer settles.
sleep 2

t0=$(now); c0=$(cpu_ticks "$app"); x0=${xvfb:+$(cpu_ticks "$xvfb")}
sleep "$seconds"
t1=$(now); c1=$(cpu_ticks "$app"); x1=${xvfb:+$(cpu_ticks "$xvfb")}
echo "idle:  $(percent "$app" "$c0" "$c1" "$t0" "$t1") % of a core over $(awk -v a="$t0" -v b="$t1" 'BEGIN{printf "%.1f", b-a}') s" \
  "${xvfb:+(Xvfb $(percent "$xvfb" "$x0" "$x1" "$t0" "$t1") %)}"

if $drive && [ -n "$xvfb" ] && command -v cc >/dev/null; then
  # Pointer motion to the picture's change, with XTest for the motion and XGetImage to see it,
  # against the floor of the same requests with nothing to wait for.
  tool=$(mktemp -d)/motion_to_picture
  if cc -O2 -o "$tool" "$motion_tool_source" -lXtst -lX11 2>/dev/null; then
    "$tool" "$window" 200 $((2 * scale)) || true
  else
    echo "motion to picture: not measured (no libx11-dev or libxtst-dev to build bench/motion_to_picture.c)"
  fi
  rm -rf "$(dirname "$tool")"
fi

if $drive; then
  # 1000 moves 10 ms apart, back and forth 2 picture pixels at a time, so the object stays put.
  moves=()
  for i in $(seq 0 999); do
    if [ $((i / 50 % 2)) -eq 0 ]; then d=$((2 * scale)); else d=$((-2 * scale)); fi
    moves+=(mousemove_relative -- "$d" "$d" sleep 0.01)
  done
  t0=$(now); c0=$(cpu_ticks "$app"); x0=${xvfb:+$(cpu_ticks "$xvfb")}
  xdotool mousedown 1 "${moves[@]}" mouseup 1
  t1=$(now); c1=$(cpu_ticks "$app"); x1=${xvfb:+$(cpu_ticks "$xvfb")}
  echo "drag:  $(percent "$app" "$c0" "$c1" "$t0" "$t1") % of a core over $(awk -v a="$t0" -v b="$t1" 'BEGIN{printf "%.1f", b-a}') s" \
    "${xvfb:+(Xvfb $(percent "$xvfb" "$x0" "$x1" "$t0" "$t1") %)}"
fi
echo "threads: $(awk '/^Threads/ { print $2 }' "/proc/$app/status")," \
  "max RSS: $(awk '/^VmHWM/ { printf "%.1f MiB", $2 / 1024 }' "/proc/$app/status")"
