# Sourced by the scripts that run Windows programs: a throwaway Wine prefix, one Xvfb and one
# persistent wineserver for the run, all stopped on exit (also on failure).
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

lb_wine_start() {
  # Set first, so that a failure at any later step still stops what was started.
  trap lb_wine_stop EXIT
  rm -rf "$WINEPREFIX"; mkdir -p "$LB_WINE_DIR"
  # -displayfd lets Xvfb pick a free display, so parallel runs never collide.
  local fifo="$LB_WINE_DIR/display"
  rm -f "$fifo"; mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  LB_XVFB_PID=$!
  export DISPLAY=":$(head -n 1 "$fifo")"
  rm -f "$fifo"
  # The persistent server first: started after the prefix's set-up it may find the set-up's own
  # server still running and fail.
  mkdir -p "$WINEPREFIX"
  "$WINESERVER" -p
  # Any program makes Wine set up the new prefix first; "wineboot --init" would set it up a
  # second time over the first, leaving two service managers running.
  "$WINE" cmd /c exit >/dev/null 2>&1
  # The desktop stays up for the whole run (see desktop-keeper.c).
  local keeper="$LB_WINE_DIR/desktop-keeper.exe"
  x86_64-w64-mingw32-gcc-posix -O2 -Wall -o "$keeper" "$(dirname "${BASH_SOURCE[0]}")/desktop-keeper.c"
  local ready="$LB_WINE_DIR/keeper-ready"
  rm -f "$ready"; mkfifo "$ready"
  "$WINE" "$keeper" >"$ready" 2>/dev/null &
  [ "$(head -n 1 "$ready" | tr -d '\r')" = ready ] || { echo "the Wine desktop did not start" >&2; return 1; }
  rm -f "$ready"
  # Metric-compatible faces for the fonts the forms name.
  local key='HKCU\Software\Wine\Fonts\Replacements'
  "$WINE" reg add "$key" /v Arial /d "Liberation Sans" /f >/dev/null 2>&1
  "$WINE" reg add "$key" /v "Courier New" /d "Liberation Mono" /f >/dev/null 2>&1
  "$WINE" reg add "$key" /v "MS Sans Serif" /d "Liberation Sans" /f >/dev/null 2>&1
}
