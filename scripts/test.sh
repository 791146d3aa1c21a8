#!/usr/bin/env bash
# Builds every configuration and runs every test: native, native under ASan/UBSan with a
# bounded fuzz run, levelcore's unit tests under ThreadSanitizer, the x86_64 Windows build under
# Wine, and the i686 release build (compiled, exports checked). Exits non-zero on the first
# failure; leaves no process behind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LB_BUILD_DIR:-$root/build}
jobs=$(nproc)
fuzz_seconds=${LB_FUZZ_SECONDS:-30}

"$root/scripts/setup.sh"

step() { printf '\n==== %s\n' "$*"; }
configure_only() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S "$root" -B "$build/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}
configure() { # dir, extra cmake args...
  configure_only "$@"
  cmake --build "$build/$1" -j "$jobs"
}

step "native build and tests"
configure native
ctest --test-dir "$build/native" --output-on-failure -j "$jobs"

step "native tests under AddressSanitizer and UndefinedBehaviorSanitizer, fuzzing"
configure sanitize -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLEVELBENCH_SANITIZE=ON -DLEVELBENCH_FUZZ=ON -DLEVELBENCH_BENCH=OFF
ctest --test-dir "$build/sanitize" --output-on-failure -j "$jobs"
"$root/scripts/fuzz.sh" "$build/sanitize" "$fuzz_seconds"

step "levelcore unit tests under ThreadSanitizer (GetCS from many threads at once)"
configure_only tsan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLEVELBENCH_TSAN=ON -DLEVELBENCH_BENCH=OFF
cmake --build "$build/tsan" -j "$jobs" --target levelcore_tests
ctest --test-dir "$build/tsan" --output-on-failure -R '^levelcore_tests$'

step "benchmarks (smoke run)"
for b in "$build"/native/bench/*; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.01 >/dev/null
done

step "i686 release build, export, import and link-kit checks"
configure mingw-i686 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DLEVELBENCH_BENCH=OFF
"$root/scripts/check-exports.sh" "$build/mingw-i686"
for zip in "$build"/mingw-i686/levelbench-*-win32.zip; do
  "$root/scripts/check-imports.sh" "$zip"
  "$root/scripts/check-link-kit.sh" "$zip"
done

step "x86_64 Windows build and tests under Wine"
configure mingw-x86_64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" -DLEVELBENCH_BENCH=OFF
# levelbench finds the demodulator plug-in through this variable (the stand-in beside it).
export ZPX_PLUGIN_PATH="$build/mingw-x86_64/bin"
LB_WINE_DIR="$build/wine"
source "$root/scripts/wine-env.sh"
lb_wine_start
ctest --test-dir "$build/mingw-x86_64" --output-on-failure -j "$jobs"

step "levelbench benchmarks under Wine (smoke run)"
bench="$build/mingw-x86_64/app/tests/e2e/levelbench_e2e_bench.exe"
"$root/scripts/wine-run" "$bench" --smoke

step "all tests passed"
