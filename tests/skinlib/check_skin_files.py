#!/usr/bin/env python3
"""Runs the skin generator again and checks that it writes the build's skin
files byte for byte: the files are a pure function of the generator.

Usage: check_skin_files.py GENERATOR BUILT_DIR SCRATCH_DIR
"""
import filecmp
import subprocess
import sys
from pathlib import Path

generator, built, scratch = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
subprocess.run([sys.executable, "-B", generator, str(scratch)], check=True)
names = [f"skin{i:02d}.she" for i in range(1, 34)]
different = [n for n in names if not filecmp.cmp(built / n, scratch / n, shallow=False)]
if different:
    sys.exit("generated again differently: " + ", ".join(different))
print("33 skin files reproduced")
