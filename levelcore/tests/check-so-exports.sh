#!/usr/bin/env bash
# Compares the defined dynamic symbols of a shared object with the EXPORTS of a .def file.
set -euo pipefail
so=$1; def=$2
expected=$(awk 'f && NF {print $1} toupper($1)=="EXPORTS"{f=1}' "$def" | sort)
actual=$(nm -D --defined-only "$so" | awk '{print $3}' | sort)
[ "$expected" = "$actual" ] || { diff <(echo "$expected") <(echo "$actual"); exit 1; }
