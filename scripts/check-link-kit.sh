#!/usr/bin/env bash
# Checks what a release zip gives programmers for linking with levelcore.dll: levelcore.def names
# the nine functions of levelcore/levelcore.def, and a small C program using the header links with
# MinGW against the zip's import library and imports exactly the names that levelcore.dll exports.
# With --run (64-bit zips, in the Wine environment of scripts/wine-env.sh) the program also runs
# beside the zip's levelcore.dll.
#     scripts/check-link-kit.sh [--run] <zip>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
run=false
[ "${1:-}" = --run ] && { run=true; shift; }
zip=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
dir=$(dirname "$(find "$work" -name levelcore.dll | head -n 1)")
fail() { echo "$(basename "$zip"): $*"; exit 1; }
for f in levelcore.dll levelcore.h levelcore.def liblevelcore.dll.a; do
  [ -f "$dir/$f" ] || fail "no $f"
done

# The names of a .def file's exports, without their argument sizes (Name@N).
names() { tr -d '\r' <"$1" | awk 'f && NF {sub(/@[0-9]+$/, "", $1); print $1} toupper($1)=="EXPORTS"{f=1}' | sort; }
expected=$(names "$root/levelcore/levelcore.def")
shipped=$(names "$dir/levelcore.def")
[ "$shipped" = "$expected" ] || fail "levelcore.def names $(echo $shipped), not $(echo $expected)"
grep -q '^LIBRARY levelcore.dll' "$dir/levelcore.def" || fail "levelcore.def names no LIBRARY levelcore.dll"

case $(objdump -f "$dir/levelcore.dll" | awk '/file format/{print $NF}') in
  pei-i386) gcc=i686-w64-mingw32-gcc ;;
  pei-x86-64) gcc=x86_64-w64-mingw32-gcc ;;
  *) fail "levelcore.dll is of no known architecture" ;;
esac
# No stdcall fix-up: a name without its argument size must not link.
"$gcc" -std=c11 -Wall -Werror -I"$dir" "$root/release/tests/LinkProbe.c" -o "$dir/probe.exe" \
  -L"$dir" -llevelcore -Wl,--disable-stdcall-fixup 2>"$work/link.log" ||
  fail "the probe did not link with liblevelcore.dll.a: $(cat "$work/link.log")"
imports=$(objdump -p "$dir/probe.exe" |
  awk '/DLL Name:/{f = tolower($3)=="levelcore.dll"; next} f && /^\t[ 0-9a-f]+\t/ {print $NF} f && /^$/{f=0}' |
  sort)
exports=$(objdump -p "$dir/levelcore.dll" |
  awk '/\[Ordinal\/Name Pointer\] Table/{f=1;next} f&&/^\t\[/{print $NF} f&&!/^\t\[/{f=0}' | sort)
[ "$imports" = "$expected" ] || fail "the probe imports $(echo $imports) from levelcore.dll"
[ "$imports" = "$exports" ] || fail "the probe imports $(echo $imports), the DLL exports $(echo $exports)"
if $run; then
  "$root/scripts/wine-run" "$dir/probe.exe" || fail "the probe ended with $? beside levelcore.dll"
fi
echo "link kit of $(basename "$zip"): levelcore.def and liblevelcore.dll.a link the nine functions"
