# Sourced by the scripts that run Windows programs: a throwaway Wine prefix, one Xvfb and one
# wineserver for the run, all stopped on exit (also on failure). The prefix is a copy of a
# template set up once for the run, which scripts/wine-isolated copies too for a program that
# needs an environment of its own.
# Needs: $LB_WINE_DIR, a scratch folder for this run.
export WINE=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=-all
# No crash debugger: a crashing test program must end, not wait in winedbg.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winedbg.exe=d"
export WINEPREFIX="$LB_WINE_DIR/prefix"

lb_wine_stop() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  [ -n "${LB_XVFB_PID:-}" ] && kill "$LB_XVFB_PID" >/dev/null 2>&1 || true
  wait >/dev/null 2>&1 || true
}

# A virtual display of its own: -displayfd lets Xvfb pick a free one, so parallel runs never
# collide.
lb_wine_display() {
  local fifo="$LB_WINE_DIR/display"
  rm -f "$fifo"; mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  LB_XVFB_PID=$!
  export DISPLAY=":$(head -n 1 "$fifo")"
  rm -f "$fifo"
}

# The run's template ($LB_WINE_TEMPLATE): a prefix set up once with the settings of every run
# (metric-compatible faces for the fonts the forms name), its server ended so that its registry
# is on disk to be copied, and the desktop keeper built beside it.
lb_wine_template() {
  export LB_WINE_TEMPLATE="$LB_WINE_DIR/template"
  rm -rf "$LB_WINE_TEMPLATE"; mkdir -p "$LB_WINE_TEMPLATE/prefix"
  # The first program makes Wine set up the new prefix; "wineboot --init" would set it up a
  # second time over the first, leaving two service managers running.
  local -x WINEPREFIX="$LB_WINE_TEMPLATE/prefix" # for this function's programs only
  local key='HKCU\Software\Wine\Fonts\Replacements'
  "$WINE" reg add "$key" /v Arial /d "Liberation Sans" /f >/dev/null 2>&1
  "$WINE" reg add "$key" /v "Courier New" /d "Liberation Mono" /f >/dev/null 2>&1
  "$WINE" reg add "$key" /v "MS Sans Serif" /d "Liberation Sans" /f >/dev/null 2>&1
  "$WINESERVER" -w
  x86_64-w64-mingw32-gcc-posix -O2 -Wall -o "$LB_WINE_TEMPLATE/desktop-keeper.exe" \
    "$(dirname "${BASH_SOURCE[0]}")/desktop-keeper.c"
}

# $WINEPREFIX as a copy of the template, with its own server and its desktop held open (see
# desktop-keeper.c). Wine does not write the programs and libraries of system32 after the set-up,
# so the copy links them rather than copying 600 MB.
lb_wine_prefix() {
  local template="$LB_WINE_TEMPLATE/prefix" system32=drive_c/windows/system32
  rm -rf "$WINEPREFIX"; mkdir -p "$WINEPREFIX"
  tar -C "$template" --exclude="./$system32" -cf - . | tar -C "$WINEPREFIX" -xf -
  cp -al "$template/$system32" "$WINEPREFIX/$system32"
  # The keeper's start starts the prefix's server, which it keeps running until it is stopped.
  local ready="$LB_WINE_DIR/keeper-ready"
  rm -f "$ready"; mkfifo "$ready"
  "$WINE" "$LB_WINE_TEMPLATE/desktop-keeper.exe" >"$ready" 2>/dev/null &
  [ "$(head -n 1 "$ready" | tr -d '\r')" = ready ] || { echo "the Wine desktop did not start" >&2; return 1; }
  rm -f "$ready"
}

lb_wine_start() {
  # Set first, so that a failure at any later step still stops what was started.
  trap lb_wine_stop EXIT
  # Also the environments of scripts/wine-isolated that a killed run left behind.
  rm -rf "$LB_WINE_DIR"/isolated.*; mkdir -p "$LB_WINE_DIR"
  lb_wine_display
  lb_wine_template
  lb_wine_prefix
}
