#!/usr/bin/env bash
# Runs every benchmark of a build folder and prints its figures; they are
# also kept in BUILD/bench-results.txt.
set -uo pipefail
dir="$(cd "$1" && pwd)"
out="$dir/bench-results.txt"
: > "$out"
found=0
# Native benchmarks run as they are; Windows ones (inside a Wine session) under Wine.
for b in "$dir"/bench/*_bench "$dir"/bench/*_bench.exe; do
  [ -f "$b" ] || continue
  found=1
  echo "== $(basename "$b")" | tee -a "$out"
  case "$b" in
    *.exe) wine "$b" 2>&1 | tr -d '\r' | tee -a "$out" ;;
    *) "$b" 2>&1 | tee -a "$out" ;;
  esac
done
[ $found -eq 1 ] || echo "no benchmarks built yet" | tee -a "$out"
echo "figures saved in $out"
