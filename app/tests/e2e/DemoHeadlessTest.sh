#!/usr/bin/env bash
# scripts/run.sh's way without an X display: scripts/demo.sh with DISPLAY unset. Checks that it
# says where its results are, that a picture of every step is there, and that the saved CAL file
# holds exactly the levels the demonstration typed, at the raw readings it reports.
#     DemoHeadlessTest.sh <source folder> <x86_64 build folder> <output folder>
set -euo pipefail
root=$1 build=$2 out=$3
rm -rf "$out"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
fail() { echo "FAIL: $*"; echo "--- demo output:"; cat "$log"; exit 1; }

env -u DISPLAY bash "$root/scripts/demo.sh" "$build" "$out" >"$log" 2>&1 ||
  fail "scripts/demo.sh ended with $?"
grep -qF "are in $out:" "$log" || fail "the output does not name the folder $out"

for step in 01-opened 02-new 03-added 04-editor 05-generator--85 06-typed--85 \
  07-generator--65 08-typed--65 09-generator--42-5 10-typed--42-5 11-stored 12-saved \
  13-corrected-at--65-dBm; do
  picture="$out/$step.bmp"
  [ -f "$picture" ] || fail "no picture $picture"
  [ "$(head -c 2 "$picture")" = BM ] || fail "$picture is no bitmap"
  [ "$(stat -c %s "$picture")" -gt 100000 ] || fail "$picture is too small for a picture of the program"
done

cal="$out/demonstration.cal"
[ -f "$cal" ] || fail "no CAL file $cal"
[ "$(sed -n 1p "$cal")" = $'{QV-K727 receiver}\r' ] || fail "first line: $(sed -n 1p "$cal")"
[ "$(sed -n 2p "$cal")" = $'[DEFAULT]\r' ] || fail "second line: $(sed -n 2p "$cal")"
[ "$(wc -l <"$cal")" -eq 3 ] || fail "not one point line"
read -r -a tokens < <(sed -n 3p "$cal" | tr -d '\r')
[ "${tokens[0]}" = .7100000 ] && [ "${tokens[1]}" = 0 ] || fail "point: ${tokens[*]:0:2}"
[ "${#tokens[@]}" -eq 258 ] || fail "${#tokens[@]} tokens, not a frequency, 0 and 256 levels"

# "raw N: L dBm" as the demonstration reports each stored level; every other level is 0.
declare -A typed=()
while read -r raw level; do typed[$raw]=$level; done < <(
  sed -n 's/^ *raw *\([0-9]*\): \(-[0-9.]*\) dBm\r*$/\1 \2/p' "$log")
[ "${#typed[@]}" -eq 3 ] || fail "the demonstration reports ${#typed[@]} stored levels, not 3"
declare -A tenths=([-85]=-850 [-65]=-650 [-42.5]=-425)
for raw in $(seq 0 255); do
  expected=0
  [ -n "${typed[$raw]:-}" ] && expected=${tenths[${typed[$raw]}]}
  [ "${tokens[raw + 2]}" = "$expected" ] ||
    fail "level of raw $raw is ${tokens[raw + 2]}, expected $expected"
done
echo "demonstration: ${#typed[@]} levels stored in $cal, pictures in $out"
