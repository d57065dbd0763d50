#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it
# (.clang-format). Run `scripts/check_format.sh --fix` to format in place.
set -euo pipefail
cd "$(dirname "$0")/.."

# The tracked C++ files. Listing none (no git, not a checkout) is a
# failure, never a pass over nothing.
listing=$(git ls-files '*.h' '*.cpp')
if [[ -z $listing ]]; then
  echo "check_format: git lists no C++ files here" >&2
  exit 1
fi
mapfile -t files <<<"$listing"
if [[ ${1:-} == --fix ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
  grep -E '^[^ ].*: (error|warning):' "$report" | sed -E 's/:[0-9]+:[0-9]+: .*//' | sort -u | head -40 >&2 || true
  echo "check_format: these files differ from clang-format's layout; run scripts/check_format.sh --fix" >&2
  exit 1
fi
echo "check_format: every C++ file is as clang-format lays it out"
