#!/usr/bin/env bash
# Builds both Windows configurations and makes the release zips:
# build/mingw-i686/levelbench-<version>-win32.zip and build/mingw-x86_64/levelbench-<version>-win64.zip.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LB_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
for arch in i686 x86_64; do
  dir=$build/mingw-$arch
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" -DLEVELBENCH_BENCH=OFF >/dev/null
  cmake --build "$dir" -j "$(nproc)" --target release
  for zip in "$dir"/levelbench-*.zip; do
    "$root/scripts/check-imports.sh" "$zip"
    "$root/scripts/check-link-kit.sh" "$zip"
    echo "made $zip"
  done
done
