#!/usr/bin/env bash
# Build tsyT and start it on its machine (TESSALY_MACHINE, else the default
# one). Only what building and running needs is installed; the set-up's and
# the build's messages go to standard error, so standard output is the
# program's own (a headless run's transcript).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh run >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_TESTS=OFF >/dev/null
cmake --build build --target tsyT >&2
exec build/app/tsyT "$@"
