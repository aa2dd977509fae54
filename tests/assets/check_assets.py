#!/usr/bin/env python3
"""Checks the generated pictures by their pixels, and that the generators
give the same bytes again.

Usage: check_assets.py GENERATORS_DIR FONT UNIHAN SCRATCH_DIR NAME FILE [NAME FILE ...]
NAME FILE pairs are the embedded assets as the build lists them (the
splash frames, the stroke table and the small pictures among them). The
pictures are decoded with PIL, a decoder of its own, so a fault in our PNG
writer shows up here too. The generators run again into SCRATCH_DIR, and
every file must come out byte for byte as the build made it.
"""
import os
import subprocess
import sys

import numpy as np
from PIL import Image

failures = []

# What the three generators under test write; other assets are not theirs.
OURS = (["splash/frame%02d.png" % i for i in range(1, 33)] +
        ["fun/stroke_table.txt", "fun/contact_badge.gif", "fun/status_not_enabled.gif",
         "solvers/solve_button_normal.bmp", "solvers/solve_button_pressed.bmp"])


def check(ok, message):
    if not ok:
        failures.append(message)
    return ok


def check_splash(files):
    frames = [files["splash/frame%02d.png" % i] for i in range(1, 33)]
    total = 0
    coverage, light = [], []
    for i, path in enumerate(frames, 1):
        total += os.path.getsize(path)
        with Image.open(path) as img:
            img.load()
            check(img.mode == "RGBA" and img.size == (1035, 907), "frame %d is %s %s" % (i, img.mode, img.size))
            px = np.asarray(img.convert("RGBA"))
        alpha = px[..., 3]
        edges = np.concatenate([alpha[0], alpha[-1], alpha[:, 0], alpha[:, -1]])
        check(not edges.any(), "frame %d: the edges are not fully transparent" % i)
        soft = np.count_nonzero((alpha > 0) & (alpha < 255))
        check(soft > 1000, "frame %d: only %d pixels of soft alpha" % (i, soft))
        seen = px[alpha >= 4][:, :3].astype(float)
        if check(len(seen) > 0, "frame %d shows nothing" % i):
            r, g, b = seen.mean(axis=0)
            check(b > r and b > g, "frame %d is not blue or violet (mean %.0f %.0f %.0f)" % (i, r, g, b))
        coverage.append(np.count_nonzero(alpha))
        light.append(float(alpha.sum()))
    # The burst grows, flares up and fades away again.
    check(coverage[-1] > 10 * coverage[0], "the burst does not grow: %s" % coverage)
    peak = int(np.argmax(light))
    check(3 <= peak <= 28, "the light peaks at frame %d" % (peak + 1))
    check(light[-1] < light[peak] / 4 and light[0] < light[peak] / 4, "the light does not rise and fade")
    # Decoding all of it is the animation's pace: keep the total in bounds.
    check(3_000_000 < total < 15_000_000, "the frames are %d bytes together" % total)


def check_small_pictures(files):
    for name, size in (("fun/contact_badge.gif", (138, 29)), ("fun/status_not_enabled.gif", (74, 22))):
        with Image.open(files[name]) as img:
            check(img.format == "GIF" and img.size == size, "%s is %s %s" % (name, img.format, img.size))
            rgba = np.asarray(img.convert("RGBA"))
        check(rgba[0, 0, 3] == 0 and rgba[-1, -1, 3] == 0, "%s: the corners are not transparent" % name)
        middle = rgba[size[1] // 2, size[0] // 2]
        check(middle[3] == 255, "%s: the middle is not opaque" % name)
        colours = len({tuple(p) for p in rgba.reshape(-1, 4)})
        check(colours > 8, "%s has only %d colours" % (name, colours))
    status = np.asarray(Image.open(files["fun/status_not_enabled.gif"]).convert("RGB")).astype(int)
    saturation = (status.max(axis=2) - status.min(axis=2)) > 60
    # Grey but for the cross: few strongly coloured pixels.
    check(0 < np.count_nonzero(saturation) < 80, "the not-enabled badge is not grey with a cross")

    normal = np.asarray(Image.open(files["solvers/solve_button_normal.bmp"]).convert("RGB")).astype(int)
    pressed = np.asarray(Image.open(files["solvers/solve_button_pressed.bmp"]).convert("RGB")).astype(int)
    check(normal.shape == (26, 91, 3) and pressed.shape == (26, 91, 3), "the solve buttons are not 91 x 26")
    check(pressed.mean() < normal.mean(), "the pressed button is not darker than the normal one")


def check_reproducible(gen_dir, font, unihan, scratch, files):
    runs = [
        ["gen_splash.py", os.path.join(scratch, "splash")],
        ["gen_stroke_table.py", unihan, os.path.join(scratch, "fun", "stroke_table.txt")],
        ["gen_pictures.py", font, scratch],
    ]
    os.makedirs(os.path.join(scratch, "fun"), exist_ok=True)
    for script, *args in runs:
        subprocess.run([sys.executable, "-B", os.path.join(gen_dir, script)] + args, check=True,
                       stdout=subprocess.DEVNULL)
    for name in OURS:
        with open(files[name], "rb") as a, open(os.path.join(scratch, name), "rb") as b:
            check(a.read() == b.read(), "%s differs when generated again" % name)


def main():
    gen_dir, font, unihan, scratch = sys.argv[1:5]
    pairs = sys.argv[5:]
    files = dict(zip(pairs[0::2], pairs[1::2]))
    check_splash(files)
    check_small_pictures(files)
    check_reproducible(gen_dir, font, unihan, scratch, files)
    for f in failures:
        print("FAILED:", f)
    print("%d failures" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
