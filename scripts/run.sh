#!/usr/bin/env bash
# Starts Quillora under Wine on the current display; with no display, on a
# virtual one, saving a screenshot of the main window.
set -euo pipefail
QUILL_BUILD="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
exe="$QUILL_BUILD/Quillora.exe"
if [ -n "${DISPLAY:-}" ]; then
  "$here/wine-prefix.sh" "$QUILL_BUILD"
  . "$here/wine-env.sh"
  # On a real display the start page may open in the desktop's browser.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  LOCPATH="$QUILL_LOCALES" LANG=zh_CN.UTF-8 exec wine "$exe"
fi
shot="$QUILL_BUILD/screenshots/run-main-window.png"
mkdir -p "$(dirname "$shot")"
"$here/wine-session.sh" "$QUILL_BUILD" "$here/run-headless.sh" "$exe" "$shot"
echo "No display: Quillora ran on a virtual display; screenshot saved to $shot"
