#!/usr/bin/env bash
# Runs a command inside a Wine session of a build folder: a private Xvfb
# display, a running wineserver warmed up outside any captured pipe, and
# everything ended afterwards so that nothing is left hanging.
# Usage: wine-session.sh BUILD_DIR COMMAND...
set -uo pipefail
QUILL_BUILD="$(cd "$1" && pwd)"; shift
export QUILL_BUILD
here="$(cd "$(dirname "$0")" && pwd)"
# One session per build folder at a time: sessions share its prefix and
# wineserver, and the end of one (wineserver -k) would kill the other's tests.
# A lock left by a stray process gives way after 20 minutes.
exec 9>"$QUILL_BUILD/.wine-session.lock"
flock -w 1200 9 || echo "wine-session.sh: going on without the session lock" >&2
"$here/wine-prefix.sh" "$QUILL_BUILD"
. "$here/wine-env.sh"
export LOCPATH="$QUILL_LOCALES" LANG=zh_CN.UTF-8

# Xvfb picks a free display itself and writes its number, so sessions of
# several build folders started at once never race for the same display.
display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$display_file" ] && break; sleep 0.1; done
display=":$(head -n1 "$display_file" | tr -d '[:space:]')"
rm -f "$display_file"
export DISPLAY="$display"
for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  kill "$xvfb_pid" >/dev/null 2>&1 || true
  wait "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

wineserver -p >/dev/null 2>&1 || true
wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || true
"$@"
