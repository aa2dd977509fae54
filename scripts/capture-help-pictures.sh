#!/usr/bin/env bash
# Regenerates the help pictures that show the program's own windows:
#
#     scripts/capture-help-pictures.sh [BUILD_DIR]      (default: build/win32)
#
# It builds help_capture.exe (tests/shell/help_capture.cpp) in that Windows
# build, runs it in a Wine session of the build (its prefix, so the fonts the
# prefix maps), which shows each window at the step its help page explains and
# saves a picture of it, then cuts from each picture the part the help page
# shows, at the size of its picture box, as JPEG into assets/help/. Commit the
# JPEGs with the change that made them; the build embeds the committed files.
# Rerun it whenever a window's look changes (fonts, skins, layout).
# The pictures that show no window of ours are drawn by gen_help_pictures.py.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="$(cd "${1:-$root/build/win32}" && pwd)"
assets="$root/assets/help"

if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "capture-help-pictures.sh: $build is not a configured Windows build" >&2
  exit 2
fi
cmake --build "$build" --target help_capture -j3
exe="$build/tests/shell/help_capture.exe"

# The whole windows' pictures stay in the build folder, to look at.
shots="$build/help-capture"
rm -rf "$shots"
mkdir -p "$shots"
"$here/wine-session.sh" "$build" bash -c 'wine "$1" "$(winepath -w "$2")" </dev/null' capture "$exe" "$shots"

# name  window-picture  cut  box  [frames]
#   cut: the part of the window's picture (caption included) the page shows,
#        as width x height + left + top; it has its picture box's proportions
#   box: the picture box's size, which the cut is scaled to
#   frames: red frames around what the pupil types into or presses, as
#        left,top,right,bottom in the cut's pixels
while read -r name shot cut box frames; do
  if [ -z "$name" ] || [ "${name:0:1}" = "#" ]; then continue; fi
  args=("$shots/$shot.png" -crop "$cut" +repage)
  for f in $frames; do
    IFS=, read -r x0 y0 x1 y1 <<<"$f"
    args+=(-fill none -stroke "#E02020" -strokewidth 2 -draw "rectangle $x0,$y0 $x1,$y1")
  done
  convert "${args[@]}" -filter Lanczos -resize "$box!" -strip -quality 92 "$assets/$name.jpg"
  echo "assets/help/$name.jpg: $box from $shot.png ($cut)"
done <<'TABLE'
quadratic_step1     quadratic-typed     290x100+40+120   290x100  96,14,286,50
quadratic_step2     quadratic-solved    284x140+88+172   220x108  10,104,109,135
linear_step1        linear-typed        220x110+8+22     220x110  58,6,206,86
linear_step2        linear-solved       220x110+8+112    220x110  86,6,170,36
linear_roots        linear-solved       220x110+8+240    220x110  0,22,92,60
linear_steps        linear-solved       230x160+8+146    230x160
atomic_step1        atomic-typed        180x60+40+50     150x60   88,18,172,42
atomic_step2        atomic-solved       200x80+25+106    150x60   88,50,196,79
relationship_step1  relationship-typed  250x109+15+70    230x100  114,6,246,80
relationship_step2  relationship-solved 264x115+95+75    230x100  170,80,232,114
qqchat_step1        qqchat-typed        204x96+6+20      170x80   70,24,204,60
qqchat_step2        qqchat-typed        204x96+170+20    170x80   94,22,180,60
qqonline_online     qqonline-online     272x128+55+100   170x80   216,54,268,82
qqonline_offline    qqonline-offline    272x128+55+100   170x80   216,54,268,82
score_step1         score-typed         300x160+32+30    150x80   18,38,276,98
score_step2         score-typed         180x96+90+140    150x80   24,6,156,46
score_step3         score-solved        180x96+35+160    150x80
TABLE
