#!/usr/bin/env bash
# Checks that each DLL of a Windows build exports exactly the names of its .def file:
# undecorated (no _Name@N), none missing, none extra. Libraries made only for tests (their .def
# files lie in a tests/ folder) are not part of the build's products and are not checked.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
status=0
checked=0
while IFS= read -r def; do
  dll=$(awk 'toupper($1)=="LIBRARY"{gsub(/"/,"",$2); print $2}' "$root/$def")
  [ -n "$dll" ] || continue
  # Variants (build/variants/) keep the real file names but export other sets on purpose.
  file=$(find "$build" -path "$build/variants" -prune -o -name "$dll" -type f -print | head -n 1)
  if [ -z "$file" ]; then echo "missing: $dll (from $def)"; status=1; continue; fi
  expected=$(awk 'f && NF {print $1} toupper($1)=="EXPORTS"{f=1}' "$root/$def" | sort)
  actual=$(objdump -p "$file" | awk '/\[Ordinal\/Name Pointer\] Table/{f=1;next} f&&/^\t\[/{print $NF} f&&!/^\t\[/{f=0}' | sort)
  if [ "$expected" != "$actual" ]; then
    echo "exports of $dll differ from $def:"; diff <(echo "$expected") <(echo "$actual") || true
    status=1
  else
    echo "exports of $dll: $(echo "$expected" | wc -l) names, as in $def"
  fi
  checked=$((checked + 1))
done < <(cd "$root" && git ls-files --cached --others --exclude-standard '*.def' | grep -v '/tests/')
# A failed file listing would otherwise pass with nothing checked.
[ "$checked" -gt 0 ] || { echo "no .def file with a LIBRARY line found"; status=1; }
exit $status
