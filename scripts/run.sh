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

if [ -z "${DISPLAY:-}" ]; then
  echo "No X display (DISPLAY is not set): running levelbench's demonstration instead."
  exec "$root/scripts/demo.sh" "$build" "${LB_DEMO_DIR:-$root/build/demo}"
fi
prefix=${WINEPREFIX:-$root/build/run-prefix}
# Wine's programs as the tests name them ($WINE); the prefix is this program's own, kept between
# runs, on the caller's display, with Wine's crash debugger.
LB_WINE_DIR="$build/wine-run" source "$root/scripts/wine-env.sh"
export WINEPREFIX=$prefix WINEDLLOVERRIDES="mscoree=;mshtml="
# The plug-in's folder as Windows names it (Wine maps the root of the file system to drive Z:).
bin_windows="Z:${build//\//\\}\\bin"
export ZPX_PLUGIN_PATH="$bin_windows"
cd "$build/bin" && exec "$WINE" levelbench.exe
