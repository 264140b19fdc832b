#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it. Without a display it plays the demo
# headless: one whole match with the derby driver in every car, then the results.
# Extra arguments go to the game: scripts/run.sh --seed 7
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release ironhowl content
args=("$@")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " ${args[*]} " != *" --headless "* ]]; then
  echo "run: no display found, so the game plays its demo match headless" >&2
  args=(--headless --demo "${args[@]}")
fi
exec build/release/bin/ironhowl "${args[@]}"
