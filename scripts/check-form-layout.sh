#!/usr/bin/env bash
# Checks that form resources (.dfm) keep the text form layout: one object header, property or
# "end" a line, indented by two blanks for each enclosing object (a text value continued with "+"
# goes on, two blanks further in, on the next line). A C/C++ formatter run over a
# form resource joins and re-indents its lines; the form reader still accepts that text, so this
# check is what notices it. Usage: check-form-layout.sh FILE...
set -euo pipefail
status=0
for file in "$@"; do
  awk -v file="$file" '
    function fail(why) { printf "%s:%d: %s: %s\n", file, NR, why, $0; bad = 1 }
    {
      match($0, /^ */); indent = RLENGTH; text = substr($0, indent + 1)
      if (continued) {
        continued = text ~ / \+$/
        first = substr(text, 1, 1)
        if (indent != 2 * depth + 2 || first != "\047" && first != "#") fail("badly continued text")
        next
      }
      if (text == "end") depth--
      if (depth < 0) { fail("end without object"); depth = 0 }
      if (indent != 2 * depth) fail("indented " indent ", expected " 2 * depth)
      if (text ~ /^(object|inherited) [A-Za-z_][A-Za-z0-9_]*: [A-Za-z_][A-Za-z0-9_]*$/) depth++
      else if (text != "end" && text !~ /^[A-Za-z_][A-Za-z0-9_.]* = [^ ].*$/)
        fail("neither an object header, a property nor end")
      else continued = text ~ / \+$/
    }
    END {
      if (depth != 0) { printf "%s: %d object(s) not ended\n", file, depth; bad = 1 }
      exit bad
    }' "$file" || status=1
done
exit $status
