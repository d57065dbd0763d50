#!/usr/bin/env bash
# Fails on an #include "..." that crosses the allowed arrows between the
# source folders (cmake/layers.txt), and on a line of that table that uses a
# library listed above it (the table reads downwards, as the arrows point). A folder is platform/<area>,
# mainwindow/run or a top-level folder; a file may always include from its
# own folder. Tests and benchmarks are white-box and not checked.
set -euo pipefail
cd "$(dirname "$0")/.."

# The one table of arrows, which the build also makes its libraries from.
ALLOWED=$(grep -v '^#' cmake/layers.txt)

# Read before the check, so that a failing listing (no git, not a checkout)
# ends the script before anything is judged.
includes=$(git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -- '*.h' '*.cpp' ':!tests' ':!bench')
awk -v allowed="$ALLOWED" '
    # The deepest folder of the table that holds `path`, else its top folder.
    function folder(path,    best, f) {
      best = ""
      for (f in known)
        if (index(path, f "/") == 1 && length(f) > length(best)) best = f
      if (best != "") return best
      if (path ~ /\//) { split(path, p, "/"); return p[1] }
      return "."
    }
    BEGIN {
      n = split(allowed, rows, "\n")
      for (i = 1; i <= n; i++) {
        if (split(rows[i], f, " ") == 0) continue
        from = f[1]; sub(/:$/, "", from); known[from] = 1; row[from] = i
        for (j = 2; j in f; j++) may[from, f[j]] = 1
      }
      for (pair in may) {
        split(pair, ends, SUBSEP)
        if (!(ends[2] in row)) { printf "cmake/layers.txt: %s uses %s, which has no line\n", ends[1], ends[2]; bad++ }
        else if (row[ends[2]] <= row[ends[1]]) { printf "cmake/layers.txt: %s uses %s, listed above it\n", ends[1], ends[2]; bad++ }
      }
    }
    {
      file = $0; sub(/:.*/, "", file)
      target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
      if (target !~ /\//) next  # a file-relative include
      from = folder(file); to = folder(target)
      if (from == to || (from, to) in may) next
      printf "%s: includes %s (%s may not use %s)\n", file, target, from, to
      bad++
    }
    END {
      if (bad) { printf "check_includes: %d include(s) or table line(s) break the allowed arrows\n", bad > "/dev/stderr"; exit 1 }
      print "check_includes: every include follows the allowed arrows"
    }' <<<"$includes"
