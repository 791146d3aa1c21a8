#!/usr/bin/env bash
# The CAL file page of the guide names the receiver models that Details lists, in their order.
#     ModelsListedTest.sh <ReceiverModels.cpp> <calfile.html>
set -euo pipefail
program=$(grep -o '"[A-Z][A-Z0-9-]*"' "$1" | tr -d '"')
guide=$(sed -n '/<code>QV-/,/<\/code>/p' "$2" | grep -o 'QV-[A-Z0-9]*' || true)
[ -n "$program" ] || { echo "no model names in $1"; exit 1; }
if [ "$program" != "$guide" ]; then
  echo "the guide's models differ from the program's:"
  diff <(echo "$program") <(echo "$guide") || true
  exit 1
fi
echo "the guide names the $(echo "$program" | wc -l) models of the program"
