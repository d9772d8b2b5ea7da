#!/usr/bin/env bash
# Installs what is missing, builds the game and its stand-in DATA, and starts it. Arguments go to tembrow.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh build
exec ./build/tembrow "$@"
