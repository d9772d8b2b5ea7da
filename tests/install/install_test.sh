#!/bin/sh
# Installs the build into a fresh prefix, makes its DATA read-only and runs the installed game headless to
# the town map, which writes the autosave: settings and saves must land in the player's XDG data folder, and
# nothing under the prefix may change.
#   install_test.sh BUILD_DIR WORK_DIR
set -eu
build=$1
work=$2
fail() {
  echo "install test: $*" >&2
  exit 1
}

[ -d "$work" ] && chmod -R u+w "$work" && rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"
trap 'chmod -R u+w "$work" 2>/dev/null || true' EXIT

# What the prefix holds.
[ -x "$prefix/bin/tembrow" ] || fail "no bin/tembrow"
want=$(cd "$build/DATA" && find . -type f ! -path './SAVE/*' ! -name .datakit-stamp | sort)
have=$(cd "$prefix/share/tembrow/DATA" && find . -type f | sort)
[ -n "$have" ] || fail "no DATA installed"
[ "$want" = "$have" ] || fail "the installed DATA differs from the build's"
[ ! -e "$prefix/share/tembrow/DATA/SAVE" ] || fail "DATA/SAVE was installed"
[ ! -e "$prefix/share/tembrow/DATA/.datakit-stamp" ] || fail "the data kit's stamp was installed"
desktop=$prefix/share/applications/io.github.tembrow.Tembrow.desktop
metainfo=$prefix/share/metainfo/io.github.tembrow.Tembrow.metainfo.xml
[ -f "$desktop" ] || fail "no .desktop entry"
[ -f "$metainfo" ] || fail "no AppStream metainfo"
for s in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${s}x${s}/apps/tembrow.png
  [ -f "$icon" ] || fail "no ${s}x${s} icon"
  # PNG signature, then the IHDR width and height.
  size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$size" = "${s}x${s}" ] || fail "the ${s}x${s} icon is $size"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
fi

# The installed game, its DATA read-only, from a working directory of its own.
chmod -R a-w "$prefix"
touch "$work/before"
sleep 1
mkdir -p "$work/run"
printf '[state411]\r\n=2\r\n[state1196]\r\n=1\r\n' >"$work/run/state.ini"
(cd "$work/run" && XDG_DATA_HOME="$work/xdg" XDG_CONFIG_HOME="$work/config" HOME="$work/home" \
  "$prefix/bin/tembrow" --headless --state state.ini --scene 3,0x1 --frames 320 --trace trace.txt) \
  >"$work/run/out.txt" 2>&1 || { cat "$work/run/out.txt" >&2; fail "the installed game failed"; }

grep -q "^1 scene 3 0x00000001" "$work/run/trace.txt" || fail "the town map did not open"
grep -q " write DATA/SAVE/autosave.sav" "$work/run/trace.txt" || fail "no autosave was written"
saves=$work/xdg/tembrow/SAVE
[ -s "$saves/autosave.sav" ] || fail "no $saves/autosave.sav"
[ -s "$saves/Setting.sav" ] || fail "no $saves/Setting.sav"
[ ! -e "$work/run/DATA" ] || fail "the game wrote into its working directory"
[ -z "$(find "$prefix" -newer "$work/before")" ] || fail "the prefix changed: $(find "$prefix" -newer "$work/before")"
# Headless runs never touch the player's preferences.
[ ! -e "$work/config/tembrow" ] || fail "a headless run wrote preferences"
if grep -q "^[0-9]* message " "$work/run/trace.txt"; then
  grep "^[0-9]* message " "$work/run/trace.txt" >&2
  fail "the installed game showed a message"
fi
echo "install test: ok"
