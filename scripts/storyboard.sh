#!/usr/bin/env bash
# Storyboard: renders every page of the given story scripts as the game shows them and lays each story's
# pages out on one contact sheet, numbered, for reading the stories with their pictures at a glance.
#
#   scripts/storyboard.sh [SCRIPT...]      (names such as Story01 or StoryA15, or data/story/*.txt paths;
#                                          default: every story script)
#
# Each story runs in the real story scene on the desktop back end (SDL's offscreen driver, --fast with an
# input script): confirm once a page has faded in and settled shows its whole text, a screenshot is taken,
# confirm again turns the page. Night and winter stories start at a night or a snowy day so their
# backgrounds show the variant the story meets in play. Sheets go to $STORYBOARD_OUT (default
# build/storyboard/<script>.png); the page shots stay in $STORYBOARD_OUT/pages/<script>/.
# Needs a built tree: $BUILD (default build) with tembrow, the generated DATA and tembrow_datakit.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"
OUT="${STORYBOARD_OUT:-$BUILD/storyboard}"
GAME="$BUILD/tembrow"
KIT="$BUILD/tools/datakit/tembrow_datakit"
STORIES="$ROOT/data/story"
for f in "$GAME" "$KIT" "$BUILD/DATA/Story/Story00.sna"; do
  [ -e "$f" ] || { echo "storyboard: $f is missing; build first" >&2; exit 1; }
done

# The story number the story scene plays for a script (the scene's file table read backwards).
story_number() {
  local n="$1" k
  case "$n" in
    Story9) echo 99 ;;
    Story[0-9][0-9]) echo $((10#${n#Story})) ;;
    StoryS[0-9][0-9]) echo $((50 + 10#${n#StoryS})) ;;
    StoryA99) echo 199 ;;
    StoryB99) echo 198 ;;
    StoryA[0-9][0-9])
      k=$((10#${n#StoryA}))
      if [ "$k" -eq 1 ]; then echo 100
      elif [ "$k" -le 4 ]; then echo $((103 + k))
      elif [ "$k" -le 8 ]; then echo $((96 + k))
      else echo $((99 + k)); fi ;;
    StoryB[0-9][0-9]) echo $((150 + 10#${n#StoryB})) ;;
    StoryC[0-9][0-9]) echo $((180 + 10#${n#StoryC})) ;;
    *) echo "" ;;
  esac
}

# Day and part of the day a story plays at, where its backgrounds have night or winter pictures.
story_moment() {
  case "$1" in
    StoryB13|StoryB14) echo "3 2" ;;
    StoryB*|StoryS08) echo "30 2" ;;
    StoryS09) echo "40 2" ;;
    StoryS11) echo "50 2" ;;
    Story25) echo "66 0" ;;
    Story26|StoryS19) echo "74 0" ;;
    Story27|Story28|Story29) echo "79 0" ;;
    StoryS14) echo "65 0" ;;
    StoryS15) echo "70 0" ;;
    StoryS16) echo "72 0" ;;
    StoryS21) echo "75 0" ;;
    *) echo "10 0" ;;
  esac
}

# One line per page of a script source: its page mode and its number of text lines.
pages_of() {
  awk '{ for (i = 1; i <= NF; ++i) {
           t = $i
           if (t == "next" || t == "end") { print mode, lines; n = 0; lines = 0; if (t == "end") exit; continue }
           if (n == 2) mode = substr(t, 3, 1)
           if (n >= 3) lines++
           n++ } }' "$1"
}

names=()
if [ $# -eq 0 ]; then
  for f in "$STORIES"/Story*.txt; do names+=("$(basename "$f" .txt)"); done
else
  for a in "$@"; do names+=("$(basename "$a" .txt)"); done
fi

mkdir -p "$OUT"
failed=0
for name in "${names[@]}"; do
  src="$STORIES/$name.txt"
  number="$(story_number "$name")"
  if [ ! -f "$src" ] || [ -z "$number" ]; then
    echo "storyboard: $name is not a story script" >&2
    failed=1
    continue
  fi
  work="$OUT/pages/$name"
  rm -rf "$work"
  mkdir -p "$work/xdg" "$work/game/DATA/SAVE"
  # A game folder of its own: the generated DATA linked in, an empty SAVE, so the run never touches the
  # build's settings file (the story scene marks music and pictures as seen).
  for d in "$BUILD"/DATA/*; do
    [ "$(basename "$d")" = SAVE ] || ln -s "$d" "$work/game/DATA/"
  done
  read -r day part <<<"$(story_moment "$name")"
  printf '[state411]\r\n=%d\r\n[state412]\r\n=%d\r\n' "$day" "$part" >"$work/state.ini"
  # The schedule: a page that fades in gets 60 frames for it, then 40 to settle (slides, balloons); the
  # first confirm shows the whole text, the shot follows 8 frames later, the second confirm turns the page;
  # a fading-out page takes 55 frames more.
  frame=2
  page=0
  shots=()
  : >"$work/input.txt"
  while read -r mode lines; do
    [ "$mode" = "1" ] && frame=$((frame + 60))
    frame=$((frame + 40))
    if [ "$lines" -gt 0 ]; then
      echo "$frame press Z" >>"$work/input.txt"
      frame=$((frame + 8))
    fi
    shots+=(--screenshot "$frame=$work/page$(printf %02d "$page").png")
    frame=$((frame + 4))
    echo "$frame press Z" >>"$work/input.txt"
    frame=$((frame + 2))
    [ "$mode" = "2" ] && frame=$((frame + 55))
    page=$((page + 1))
  done < <(pages_of "$src")
  echo "$((frame + 2)) quit" >>"$work/input.txt"
  if ! XDG_CONFIG_HOME="$work/xdg" XDG_DATA_HOME="$work/xdg" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      "$GAME" --fast --game-dir "$work/game" --state "$work/state.ini" --scene "8,$number" --input "$work/input.txt" \
      --frames "$((frame + 10))" "${shots[@]}" >"$work/run.log" 2>&1; then
    echo "storyboard: $name did not run (see $work/run.log)" >&2
    failed=1
    continue
  fi
  "$KIT" --board "$OUT/$name.png" "$name" "$work"/page*.png
  echo "storyboard: $OUT/$name.png ($page pages)"
done
exit "$failed"
