#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the source is not formatted as .clang-format says (Debian 12's
# clang-format-14; `clang-format-14 -i <files>` formats them). In a git checkout the tracked files are checked.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z -- '*.cpp' '*.h'
else
  find src tests fuzz bench tools -type f \( -name '*.cpp' -o -name '*.h' \) -print0
fi | xargs -0 clang-format-14 --dry-run -Werror
