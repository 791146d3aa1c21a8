#!/usr/bin/env bash
# scripts/run.sh's way without an X display: scripts/demo.sh with DISPLAY unset. Checks that it
# says where its results are, that a picture of every step is there, and that the saved CAL file
# is a usable table: the levels the demonstration typed, at the raw readings it reports, and every
# other level interpolated as the editor's Interpolate fills them (below the lowest typed level
# and above the highest the nearest typed level, between two of them levels in between them, so
# the table rises with the raw reading and no level is left 0.0).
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
  07-generator--65 08-typed--65 09-generator--42-5 10-typed--42-5 11-interpolated 12-stored \
  13-saved 14-corrected-at--65-dBm; do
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

# "raw N: L dBm" as the demonstration reports each stored level.
declare -A typed=()
while read -r raw level; do typed[$raw]=$level; done < <(
  sed -n 's/^ *raw *\([0-9]*\): \(-[0-9.]*\) dBm\r*$/\1 \2/p' "$log")
[ "${#typed[@]}" -eq 3 ] || fail "the demonstration reports ${#typed[@]} stored levels, not 3"
declare -A tenths=([-85]=-850 [-65]=-650 [-42.5]=-425)
mapfile -t raws < <(printf '%s\n' "${!typed[@]}" | sort -n)
lowest=${raws[0]} highest=${raws[2]}
for raw in "${raws[@]}"; do
  [ "${tokens[raw + 2]}" = "${tenths[${typed[$raw]}]}" ] ||
    fail "level of raw $raw is ${tokens[raw + 2]}, typed ${typed[$raw]}"
done
for raw in $(seq 0 255); do
  level=${tokens[raw + 2]}
  [ "$level" -ne 0 ] || fail "level of raw $raw is left 0.0"
  [ "$raw" -ge "$lowest" ] || [ "$level" -eq "${tokens[lowest + 2]}" ] ||
    fail "level of raw $raw below the lowest typed one (raw $lowest) is $level"
  [ "$raw" -le "$highest" ] || [ "$level" -eq "${tokens[highest + 2]}" ] ||
    fail "level of raw $raw above the highest typed one (raw $highest) is $level"
  [ "$raw" -eq 0 ] || [ "$level" -ge "${tokens[raw + 1]}" ] ||
    fail "level of raw $raw ($level) is below that of raw $((raw - 1)) (${tokens[raw + 1]})"
done
# Between two typed levels the levels rise step by step, not in one jump at either end.
for pair in "$lowest ${raws[1]}" "${raws[1]} $highest"; do
  read -r from to <<<"$pair"
  [ $((to - from)) -lt 2 ] && continue
  middle=$(((from + to) / 2))
  [ "${tokens[middle + 2]}" -gt "${tokens[from + 2]}" ] &&
    [ "${tokens[middle + 2]}" -lt "${tokens[to + 2]}" ] ||
    fail "level of raw $middle (${tokens[middle + 2]}) is not between raw $from's and raw $to's"
done
echo "demonstration: ${#typed[@]} levels typed and the others interpolated in $cal, pictures in $out"
