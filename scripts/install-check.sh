#!/usr/bin/env bash
# Checks an installation of MODAVU into a temporary prefix, one step per call (the CTest tests
# Install.*): install-check.sh STEP BUILD_DIR SOURCE_DIR. A step whose tool is not installed
# exits 77, which CTest shows as skipped.
set -euo pipefail
step=$1
build=$(cd "$2" && pwd)
source=$(cd "$3" && pwd)
work=$build/install-check
# A dot in the prefix's folder name must not move the option file beside the program.
prefix=$work/modavu-0.1
skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || skip "$1 is not installed"; }

case $step in
install)
  rm -rf "$work"
  cmake --install "$build" --prefix "$prefix" >/dev/null
  for f in bin/modavu share/man/man1/modavu.1 share/applications/modavu.desktop \
           share/mime/packages/modavu.xml share/icons/hicolor/48x48/apps/modavu.png; do
    [ -f "$prefix/$f" ] || fail "$f was not installed"
  done
  [ -x "$prefix/bin/modavu" ] || fail "bin/modavu is not executable"
  ;;

run)
  # A copy of the demo set outside the source tree, opened by a relative path from another folder.
  rm -rf "$work/sets" "$work/elsewhere" "$work/home"
  mkdir -p "$work/sets" "$work/elsewhere" "$work/home"
  cp -r "$source/samples/demo" "$work/sets/demo"
  cd "$work/elsewhere"
  run() { env -u XDG_CONFIG_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" "$prefix/bin/modavu" "$@"; }
  [ "$(run --version)" = "MODAVU $(sed -n 's/^project(modavu VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")" ] ||
    fail "--version: $(run --version)"
  out=$(run --headless --screenshot shot.png ../sets/demo/DEMO.CNF) || fail "the demo run ended with $?"
  grep -q "Used Cells  : 14" <<<"$out" || fail "no statistics after the demo run: $out"
  [ "$(head -c 8 shot.png | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "shot.png is no PNG"
  # The option file beside the program, then the user's own: "/?" prints the usage text and reading
  # goes on; /c keeps the monitor on the PC-98's picture, which the program says.
  echo "/?" >"$prefix/bin/modavu.cfg"
  mkdir -p "$work/home/.config/modavu"
  echo "/c ; from the user's file" >"$work/home/.config/modavu/modavu.cfg"
  out=$(run --headless ../sets/demo/DEMO.CNF) || fail "the run with option files ended with $?"
  rm "$prefix/bin/modavu.cfg"
  grep -q "Usage: MODAVU" <<<"$out" || fail "the option file beside the program was not read: $out"
  grep -q "Now Playing" <<<"$out" || fail "the user's option file was not read: $out"
  ;;

desktop)
  command -v desktop-file-validate >/dev/null || need gio
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/modavu.desktop" || fail "desktop-file-validate"
  else
    echo "skipped: desktop-file-validate is not installed"
  fi
  grep -q "^MimeType=application/x-lha;application/x-lzh-compressed;text/x-modavu-cnf;$" \
    "$prefix/share/applications/modavu.desktop" || fail "the desktop entry's MimeType line"
  # Every launcher parses the entry's command line: xdg-open's own parser (its generic one, used
  # where no desktop environment runs) and gio, on a file in a folder whose name holds a blank and
  # quotes. A stub modavu first on PATH writes down its folder and its arguments, one a line.
  launch=$work/launch
  folder="$launch/it's \"my\" sets"
  rm -rf "$launch"
  mkdir -p "$folder" "$launch/stub" "$launch/data/applications" "$launch/config"
  : >"$folder/SET.LZH"
  cp "$prefix/share/applications/modavu.desktop" "$launch/data/applications/"
  printf '[Default Applications]\napplication/x-lha=modavu.desktop\n' >"$launch/config/mimeapps.list"
  printf '#!/bin/sh\n{ pwd; printf "%%s\\n" "$@"; } >"%s/seen"\n' "$launch" >"$launch/stub/modavu"
  chmod +x "$launch/stub/modavu"
  launcher() {
    env -u DESKTOP_SESSION -u GNOME_DESKTOP_SESSION_ID -u KDE_FULL_SESSION -u WAYLAND_DISPLAY \
      DISPLAY=:0 XDG_CURRENT_DESKTOP=X-Generic PATH="$launch/stub:$PATH" XDG_CONFIG_HOME="$launch/config" \
      XDG_CONFIG_DIRS="$launch/config" XDG_DATA_HOME="$launch/data" XDG_DATA_DIRS="$launch/data:/usr/share" "$@"
  }
  seen() {
    for _ in $(seq 100); do [ -s "$launch/seen" ] && break; sleep 0.1; done
    cat "$launch/seen" 2>/dev/null
  }
  if command -v xdg-open >/dev/null && command -v mimetype >/dev/null; then
    (cd "$folder" && launcher xdg-open SET.LZH) || fail "xdg-open SET.LZH ended with $?"
    [ "$(seen)" = "$(printf '%s\n' "$folder" --open SET.LZH)" ] || fail "xdg-open ran: $(seen)"
  else
    echo "skipped: xdg-open or mimetype is not installed"
  fi
  if command -v gio >/dev/null; then
    rm -f "$launch/seen"
    (cd "$launch" && launcher gio launch "$launch/data/applications/modavu.desktop" "$folder/SET.LZH") ||
      fail "gio launch ended with $?"
    [ "$(seen)" = "$(printf '%s\n' "$launch" --open "$folder/SET.LZH")" ] || fail "gio launch ran: $(seen)"
  fi
  # A double-click: the launcher runs the entry's command line on the file, which runs modavu
  # in the file's folder. Without a display modavu runs headless and leaves its screenshot in its
  # current folder, so the screenshot shows where it ran.
  command -v gio >/dev/null || { echo "skipped: gio is not installed"; exit 0; }
  rm -rf "$work/click"
  mkdir -p "$work/click/my sets"
  cp -r "$source/samples/demo" "$work/click/my sets/demo"
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$prefix/bin:$PATH" \
     gio launch "$prefix/share/applications/modavu.desktop" "$work/click/my sets/demo/DEMO.CNF")
  for _ in $(seq 100); do
    [ -s "$work/click/my sets/demo/modavu-screenshot.png" ] && break
    sleep 0.2
  done
  [ -s "$work/click/my sets/demo/modavu-screenshot.png" ] || fail "the desktop entry did not run modavu in the file's folder"
  ;;

mime)
  need update-mime-database
  command -v xdg-mime >/dev/null || need gio
  data=$work/mime-data
  rm -rf "$data"
  mkdir -p "$data/mime/packages" "$work/files"
  cp "$prefix/share/mime/packages/modavu.xml" "$data/mime/packages/"
  update-mime-database "$data/mime" 2>&1 | grep -i -E "error|warn|invalid|unknown" && fail "update-mime-database"
  [ -f "$data/mime/text/x-modavu-cnf.xml" ] || fail "update-mime-database made no text/x-modavu-cnf"
  cp "$source/samples/demo/DEMO.CNF" "$work/files/DEMO.CNF"
  printf '[client]\nport = 3306\nsocket = /run/mysqld/mysqld.sock\n\n[mysqld]\nuser = mysql\n' >"$work/files/my.cnf"
  # xdg-mime asks gio on a GNOME desktop, which reads the shared MIME database as file managers do.
  filetype() {
    if command -v xdg-mime >/dev/null; then
      XDG_CURRENT_DESKTOP=GNOME XDG_DATA_DIRS="$data:/usr/share" XDG_DATA_HOME="$data/none" xdg-mime query filetype "$1"
    else
      XDG_DATA_DIRS="$data:/usr/share" XDG_DATA_HOME="$data/none" gio info -a standard::content-type "$1" |
        sed -n 's/^ *standard::content-type: //p'
    fi
  }
  [ "$(filetype "$work/files/DEMO.CNF")" = text/x-modavu-cnf ] || fail "DEMO.CNF is $(filetype "$work/files/DEMO.CNF")"
  [ "$(filetype "$work/files/my.cnf")" = text/plain ] || fail "my.cnf is $(filetype "$work/files/my.cnf")"
  # The real sets beside the project, when they are there: their names and cases vary.
  sets=$source/../shared/kiss-sets
  if [ -d "$sets" ]; then
    while IFS= read -r -d '' cnf; do
      [ "$(filetype "$cnf")" = text/x-modavu-cnf ] || fail "$cnf is $(filetype "$cnf")"
    done < <(find "$sets" -iname "*.cnf" -print0)
  fi
  ;;

man)
  page=$prefix/share/man/man1/modavu.1
  checked=0
  if command -v mandoc >/dev/null; then
    lint=$(mandoc -T lint -W style "$page" 2>&1) || fail "mandoc: $lint"
    [ -z "$lint" ] || fail "mandoc: $lint"
    checked=1
  fi
  if command -v groff >/dev/null && groff -man -z /dev/null 2>/dev/null; then
    warnings=$(groff -wall -man -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff: $warnings"
    checked=1
  fi
  [ $checked = 1 ] || skip "neither mandoc nor groff is installed"
  ;;

deb)
  need dpkg-deb
  need dpkg-shlibdeps
  rm -rf "$work/deb"
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null
  deb=$(ls "$work/deb"/modavu_*.deb)
  depends=$(dpkg-deb -f "$deb" Depends)
  names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
  grep -q -- "-dev$" <<<"$names" && fail "Depends names a development package: $depends"
  grep -qxF unifont <<<"$names" || fail "Depends lacks unifont: $depends"
  # Every library the program is linked with comes from a package the Debian package depends on.
  for lib in $(objdump -p "$prefix/bin/modavu" | awk '$1 == "NEEDED" { print $2 }'); do
    owners=$(dpkg -S "*/$lib" 2>/dev/null | cut -d: -f1 | sort -u)
    [ -n "$owners" ] || fail "no package holds $lib"
    grep -qxF -f <(echo "$owners") <<<"$names" || fail "Depends lacks $(echo $owners) (for $lib): $depends"
  done
  contents=$(dpkg-deb -c "$deb")
  for f in ./usr/bin/modavu ./usr/share/man/man1/modavu.1 ./usr/share/applications/modavu.desktop \
           ./usr/share/mime/packages/modavu.xml ./usr/share/icons/hicolor/48x48/apps/modavu.png; do
    grep -q " $f$" <<<"$contents" || fail "the package lacks $f"
  done
  dpkg-deb -x "$deb" "$work/deb/root"
  [ "$("$work/deb/root/usr/bin/modavu" --version)" = "$("$prefix/bin/modavu" --version)" ] ||
    fail "the packaged modavu does not run"
  ;;

clean)
  rm -rf "$work"
  ;;

*)
  fail "unknown step $step"
  ;;
esac
