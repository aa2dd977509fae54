#!/usr/bin/env bash
# The cross-compiling emulator: runs one Windows program under Wine with the
# session's prefix. ctest calls it from inside wine-session.sh.
if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: run this inside scripts/wine-session.sh" >&2
  exit 2
fi
exec wine "$@"
