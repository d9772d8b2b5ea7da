#!/usr/bin/env bash
# play.sh on a machine with no display: it must say how to run the game and exit 1 before building anything,
# and it must not refuse when SDL's video driver is chosen explicitly (checked up to the point where it would
# start installing, by a setup.sh stand-in that records it was reached).
set -u
play="$1"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$play" 2>&1)
rc=$?
if [ "$rc" -ne 1 ]; then echo "expected exit 1 without a display, got $rc: $out"; exit 1; fi
case "$out" in
  *"no display"*xvfb-run*) ;;
  *) echo "the message does not say how to run it: $out"; exit 1 ;;
esac
# With a display named, the script goes on to setup.sh: run a copy whose setup.sh stands in and stops.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/scripts"
cp "$play" "$scratch/scripts/play.sh"
printf '#!/bin/sh\necho reached-setup\nexit 3\n' >"$scratch/scripts/setup.sh"
chmod +x "$scratch/scripts/setup.sh"
for env in "DISPLAY=:99" "WAYLAND_DISPLAY=wayland-0" "SDL_VIDEODRIVER=offscreen"; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$env" "$scratch/scripts/play.sh" 2>&1)
  rc=$?
  if [ "$rc" -ne 3 ] || [ "$out" != "reached-setup" ]; then echo "with $env: exit $rc, $out"; exit 1; fi
done
echo ok
