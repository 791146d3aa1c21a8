#!/usr/bin/env bash
# Builds the x86_64 Windows targets and starts levelbench under Wine on the simulated receiver
# (the radio API and demodulator stand-ins), on the current X display. Without a display it runs
# the demonstration of scripts/demo.sh instead, writing its pictures and CAL file to
# $LB_DEMO_DIR (build/demo by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LB_BUILD_DIR:-$root/build}/mingw-x86_64

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" -DLEVELBENCH_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

exe="$build/bin/levelbench.exe"
if [ ! -x "$exe" ]; then
  echo "levelbench itself is not built yet; the libraries and stand-ins above are." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  echo "No X display (DISPLAY is not set): running levelbench's demonstration instead."
  exec "$root/scripts/demo.sh" "$build" "${LB_DEMO_DIR:-$root/build/demo}"
fi
export WINEPREFIX=${WINEPREFIX:-$root/build/run-prefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
# The plug-in's folder as Windows names it (Wine maps the root of the file system to drive Z:).
bin_windows="Z:${build//\//\\}\\bin"
export ZPX_PLUGIN_PATH="$bin_windows"
cd "$build/bin" && exec /usr/lib/wine/wine64 levelbench.exe
