#!/usr/bin/env bash
# Runs every benchmark of a build folder and prints its figures; they are
# also kept in BUILD/bench-results.txt.
set -uo pipefail
dir="$(cd "$1" && pwd)"
out="$dir/bench-results.txt"
: > "$out"
found=0
for b in "$dir"/bench/*_bench; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")" | tee -a "$out"
  "$b" 2>&1 | tee -a "$out"
done
[ $found -eq 1 ] || echo "no benchmarks built yet" | tee -a "$out"
echo "figures saved in $out"
