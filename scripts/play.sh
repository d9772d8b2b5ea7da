#!/usr/bin/env bash
# Installs what is missing, builds the game and its stand-in DATA, and starts it. Arguments go to tembrow.
set -euo pipefail
cd "$(dirname "$0")/.."
# With no display the game would start on SDL's offscreen driver and wait on a window no one can see.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  cat >&2 <<'TEXT'
play.sh: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set).
Run it from a desktop session, or under a virtual X server:
  xvfb-run -a -s '-screen 0 1280x960x24' ./scripts/play.sh
To run without a window on purpose, choose SDL's driver yourself, e.g.
  SDL_VIDEODRIVER=offscreen ./scripts/play.sh --fast --input script.txt --screenshot 60=shot.png
TEXT
  exit 1
fi
./scripts/setup.sh
./scripts/build.sh build
exec ./build/tembrow "$@"
