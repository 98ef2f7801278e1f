#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the repository differs from what .clang-format makes of it.
# One clang-format run checks every file (a run per file costs a minute of CPU in process starts).
set -euo pipefail
cd "$(dirname "$0")/.."
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror 2>"$report" || status=$?
bad=$(sed -n 's/^\(.*\.\(cpp\|h\)\):[0-9]*:[0-9]*: \(warning\|error\): code should be clang-formatted.*/\1/p' "$report" \
  | sort -u)
if [[ -n $bad ]]; then
  printf 'Not formatted (run: clang-format -i FILE):\n'
  printf '%s\n' "$bad" | sed 's/^/  /'
  exit 1
fi
if ((status)); then
  # clang-format itself failed (missing, or a file it cannot read): say why.
  cat "$report"
  exit "$status"
fi
