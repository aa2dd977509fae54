#!/usr/bin/env bash
# Inside a Wine session: start the program, wait for the main window, take a
# picture of the screen and end the program.
set -uo pipefail
exe="$1"; shot="$2"
wine "$exe" </dev/null >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 150); do
  xdotool search --onlyvisible --name "Quillora" >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 1
xwd -root -silent | convert xwd:- "$shot"
kill "$pid" 2>/dev/null || true
