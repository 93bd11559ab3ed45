# Installs the Debian packages MODAVU needs to build and test, or says how to.
# Sourced by run-demo.sh, test.sh and fuzz.sh.
# clang builds the program too, and with libclang-rt-dev (its sanitizer and libFuzzer runtimes)
# the fuzz targets. desktop-file-utils, mandoc and xdg-utils let the installation's tests check the
# desktop entry, the manual page and the MIME type instead of skipping those checks;
# libfile-mimeinfo-perl gives xdg-open, where no desktop environment runs, a file's type, and
# libglib2.0-bin the gio launcher, both for the desktop entry's test. xvfb, xdotool, libx11-dev and
# libxtst-dev let bench/window_idle.sh run the window on an X server of its own and time a
# pointer motion to the picture's change.
modavu_packages="cmake g++ make pkg-config libsdl2-dev libpng-dev unifont liblhasa-dev \
libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev \
desktop-file-utils mandoc xdg-utils libfile-mimeinfo-perl libglib2.0-bin \
xvfb xdotool libx11-dev libxtst-dev"

# What the window benchmarks (bench/window_idle.sh, bench/window_close.sh) run on: an X server of
# their own, a window manager to close the window as a desktop does, the tools that drive them,
# and a sound server with a null sink for the runs with an audio device. Not installed by
# modavu_install_deps: apt-get install -y --no-install-recommends $modavu_bench_packages
modavu_bench_packages="xvfb xdotool openbox wmctrl pulseaudio"

modavu_install_deps() {
  local missing=""
  for p in $modavu_packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
  else
    echo "MODAVU needs these Debian packages. Run:"
    echo "  sudo apt-get install -y$missing"
    exit 1
  fi
}
