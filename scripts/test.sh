#!/usr/bin/env bash
# Installs what the build needs, builds every test and runs them all; then builds the fuzz
# targets with clang and gives each a short bounded run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
scripts/build.sh release
ctest --test-dir build/release --output-on-failure -j "$jobs" --timeout 600
if ls tests/fuzz/*/CMakeLists.txt >/dev/null 2>&1; then
  scripts/build.sh fuzz fuzzers
  ctest --test-dir build/fuzz --output-on-failure -j "$jobs" -L fuzz
fi
