#!/usr/bin/env bash
# Checks that the programs and DLLs of a release zip import only Windows system libraries:
# levelcore and the maker's libraries are loaded at run time by name, never linked.
set -euo pipefail
zip=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
system='^(kernel32|user32|gdi32|advapi32|comdlg32|comctl32|shell32|ole32|oleaut32|version|msvcrt|msimg32|winmm|shlwapi|imm32|ntdll)\.dll$'
status=0
checked=0
while IFS= read -r file; do
  while IFS= read -r dll; do
    if ! [[ ${dll,,} =~ $system ]]; then
      echo "$(basename "$file") imports $dll, which is not a system library"
      status=1
    fi
  done < <(objdump -p "$file" | awk '/DLL Name:/{print $3}')
  checked=$((checked + 1))
done < <(find "$work" -type f \( -iname '*.exe' -o -iname '*.dll' \))
[ "$checked" -gt 0 ] || { echo "no program or DLL in $zip"; status=1; }
[ $status -eq 0 ] && echo "imports of $(basename "$zip"): system libraries only ($checked files)"
exit $status
