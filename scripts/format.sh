#!/usr/bin/env bash
# Formats the repository's C and C++ sources with clang-format (.clang-format at the root), and
# nothing else: form resources (.dfm), resource scripts and build files are never given to it.
# Usage: format.sh [--check] [PATH...]   (--check reports files that would change, changes none)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
if [ "${1:-}" = --check ]; then
  mode=(--dry-run --Werror)
  shift
fi
mapfile -t files < <(git ls-files -- "${@:-.}" | grep -E '\.(c|cc|cpp|h|hpp)$' || true)
[ ${#files[@]} -eq 0 ] && exit 0
clang-format "${mode[@]}" "${files[@]}"
