#!/usr/bin/env bash
# levelbench's demonstration on the simulated receiver, for a machine without an X display: a
# virtual display (Xvfb) and a throwaway Wine prefix are started for it and stopped afterwards.
# The demonstration opens the demonstration device, makes a new table, adds 7.1 MHz, stores three
# generator levels against the live readings the editor highlights, interpolates the levels
# between and around them with the editor's Interpolate, saves the table, and shows
# the saved table correcting the live reading. It writes a picture of the program after each
# step and the CAL file into the output folder.
#
#     scripts/demo.sh <x86_64 build folder> <output folder>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ne 2 ]; then
  echo "usage: scripts/demo.sh <x86_64 build folder> <output folder>" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
demo="$build/app/tests/e2e/levelbench_demo.exe"
if [ ! -f "$demo" ] || [ ! -f "$build/bin/levelbench.exe" ]; then
  echo "levelbench and its demonstration are not built in $build." >&2
  exit 1
fi
mkdir -p "$2"
out=$(cd "$2" && pwd)
rm -f "$out"/*.bmp "$out"/demonstration.cal

LB_WINE_DIR=$(mktemp -d "${TMPDIR:-/tmp}/levelbench-demo.XXXXXX")
source "$root/scripts/wine-env.sh"
lb_wine_start
trap 'lb_wine_stop; rm -rf "$LB_WINE_DIR"' EXIT
# No window manager runs on the virtual display: Wine would wait two seconds for one at every
# window that hides (each closed dialog), with the program still on the screen meanwhile.
"$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
echo "levelbench runs on a virtual display ($DISPLAY) for the demonstration."
# Wine names the root of the file system drive Z:.
"$WINE" "$demo" "Z:${out//\//\\}"

echo
echo "The pictures (BMP) and the saved table are in $out:"
ls -1 "$out"
echo
echo "To watch levelbench itself, run scripts/run.sh where an X display is available: a desktop"
echo "session, or a remote shell with X forwarding (ssh -X) from one."
if command -v x11vnc >/dev/null 2>&1; then
  echo "With x11vnc, on this machine: Xvfb :5 -screen 0 1280x1024x24 & then"
  echo "DISPLAY=:5 scripts/run.sh & and x11vnc -display :5, and connect a VNC viewer to it."
fi
