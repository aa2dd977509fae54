#!/usr/bin/env bash
# Regenerates the help pictures that show the program's own windows:
#
#     scripts/capture-help-pictures.sh [BUILD_DIR]      (default: build/win32)
#
# It builds help_capture.exe (tests/shell/help_capture.cpp) in that Windows
# build, runs it in a Wine session of the build (its prefix, so the fonts the
# prefix maps), which shows each window at the step its help page explains,
# saves a picture of it and decides the part each help page shows, then cuts
# those parts, at 1 : 1 and the size of their picture boxes, with their red
# frames, as JPEG into assets/help/. Commit the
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

# help_capture.exe decides each cut (cuts.tsv: name, window picture, cut as
# WxH+X+Y, red frames as left,top,right,bottom in the cut's pixels): the cut
# is the picture box's size, taken at 1 : 1, and crosses no text.
while IFS=$'\t' read -r name shot cut frames; do
  args=("$shots/$shot.png" -crop "$cut" +repage)
  for f in $frames; do
    IFS=, read -r x0 y0 x1 y1 <<<"$f"
    args+=(-fill none -stroke "#E02020" -strokewidth 2 -draw "rectangle $x0,$y0 $x1,$y1")
  done
  convert "${args[@]}" -strip -quality 95 "$assets/$name.jpg"
  echo "assets/help/$name.jpg: $cut of $shot.png"
done < <(tr -d "\r" <"$shots/cuts.tsv")
