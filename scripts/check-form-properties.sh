#!/usr/bin/env bash
# Checks properties of the program's form resources against a table of the values they must
# have. Each table line: the form resource's file name, the component (the form's own name for
# the form), the property and its value as the resource writes it; "#" starts a comment.
# Usage: check-form-properties.sh TABLE FORM_FOLDER
set -euo pipefail
table=$1 folder=$2
status=0
checked=0
while read -r file component property value; do
  [ -n "$file" ] && [[ $file != \#* ]] || continue
  [ -f "$folder/$file" ] || { echo "$file: no such form resource"; status=1; continue; }
  # The value of the property of the component, from the lines that belong to its own object.
  actual=$(awk -v want="$component" -v prop="$property" '
    /^ *(object|inherited) / { sub(/:.*/, ""); n = split($0, w, " "); stack[++depth] = w[n]; next }
    /^ *end$/ { depth--; next }
    depth > 0 && stack[depth] == want {
      line = $0; sub(/^ */, "", line)
      if (index(line, prop " = ") == 1) { print substr(line, length(prop) + 4); exit }
    }' "$folder/$file")
  if [ "$actual" != "$value" ]; then
    echo "$file: $component.$property is ${actual:-not set}, expected $value"
    status=1
  fi
  checked=$((checked + 1))
done <"$table"
[ "$checked" -gt 0 ] || { echo "no property checked from $table"; status=1; }
[ $status -eq 0 ] && echo "form resources: $checked properties as expected"
exit $status
