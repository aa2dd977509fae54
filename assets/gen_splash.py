#!/usr/bin/env python3
"""Draws the 32 frames of the opening animation as PNG files.

Usage: gen_splash.py OUT_DIR
Writes OUT_DIR/frame01.png .. frame32.png: 1035 x 907, 8-bit RGBA, not
interlaced, a blue and violet burst of light that flares up from a small
spark, spreads into a ring of rays and fades away, on a fully transparent
background.

Deterministic: every random value comes from a generator with a fixed seed,
and the files carry no time or text chunks, so a run gives the same bytes as
the last one. The size of each file comes from the detail of the rays and the
frayed ring; the 32 frames make about 7.8 MB together.
"""
import os
import struct
import sys
import zlib
from concurrent.futures import ProcessPoolExecutor

import numpy as np

WIDTH, HEIGHT = 1035, 907
FRAMES = 32
CX, CY = (WIDTH - 1) / 2.0, (HEIGHT - 1) / 2.0
# The burst is a little wider than tall, like the window it is stretched on.
ASPECT = 1.14
# Nothing is drawn at or beyond this (elliptic) radius, so the frame edges
# stay fully transparent whatever the noise does.
LIMIT = 440.0
FEATHER = 60.0

BLUE = np.array([0.20, 0.47, 1.00], dtype=np.float32)
VIOLET = np.array([0.62, 0.30, 1.00], dtype=np.float32)
WHITE = np.array([0.92, 0.95, 1.00], dtype=np.float32)


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


# The burst is drawn in polar form, angle by radius, and then looked up for
# every pixel: all its shapes are functions of those two, and the polar
# raster is far cheaper to fill with noise than the picture itself.
ANGLES = 4096
RADII = 880  # half-pixel steps out to LIMIT
ANGLE_AT = (np.arange(ANGLES, dtype=np.float32) + 0.5) / ANGLES
RADIUS_AT = (np.arange(RADII, dtype=np.float32) + 0.5) * (LIMIT / RADII)


def pixel_geometry():
    """Each pixel's elliptic radius and its place in the polar raster, whose
    last row (all zero) stands for everything beyond LIMIT."""
    y, x = np.mgrid[0:HEIGHT, 0:WIDTH].astype(np.float32)
    dx, dy = (x - CX) / ASPECT, y - CY
    r = np.sqrt(dx * dx + dy * dy)
    turn = np.arctan2(dy, dx) / np.float32(2 * np.pi) + np.float32(0.5)
    a = np.minimum((turn * ANGLES).astype(np.int32), ANGLES - 1)
    k = np.minimum((r * (RADII / LIMIT)).astype(np.int32), RADII)
    return r, k * ANGLES + a


def lattice(coords, cells):
    """Lower and upper lattice points of each coordinate and the smoothed
    weight of the upper one, wrapping round after cells points."""
    f = np.floor(coords)
    t = coords - f
    i0 = f.astype(np.int64) % cells
    return i0, (i0 + 1) % cells, t * t * (3.0 - 2.0 * t)


def polar_noise(rng, turn, radial, cells_u, cells_v, octaves):
    """Fractal value noise in 0..1 over the polar raster: turn (one value per
    angle column) and radial (one per radius row) are in lattice cells of the
    first octave; the noise wraps round the circle."""
    total = np.zeros((radial.size, turn.size), dtype=np.float32)
    weight, norm = 1.0, 0.0
    for _ in range(octaves):
        grid = rng.random((cells_v, cells_u), dtype=np.float32)
        u0, u1, tu = lattice(turn, cells_u)
        v0, v1, tv = lattice(radial, cells_v)
        along = grid[:, u0] + (grid[:, u1] - grid[:, u0]) * tu
        total += weight * (along[v0] + (along[v1] - along[v0]) * tv[:, None])
        norm += weight
        turn, radial = turn * 2.0, radial * 2.0
        cells_u, cells_v = cells_u * 2, cells_v * 2
        weight *= 0.5
    return total / np.float32(norm)


def burst(p, radius, bright):
    """Brightness and violet share of the burst over the polar raster."""
    shape_rng = np.random.default_rng(7)  # the same rays in every frame
    rn = RADIUS_AT / np.float32(radius)
    turn = ANGLE_AT + np.float32(0.04 * p)  # the rays turn slowly as it opens

    # Rays: noise mostly along the angle, stretched along the radius.
    rays = polar_noise(shape_rng, turn * 64.0, rn * 1.5, 64, 8, 4)
    rays = np.clip((rays - 0.35) * 2.2, 0.0, 1.0) ** 2
    # Near the middle the rays crowd closer than the pixels; blend them into
    # an even glow there rather than let them break up into speckle.
    detail = smoothstep(20.0, 160.0, RADIUS_AT)[:, None]
    rays = rays * detail + np.float32(0.15) * (1.0 - detail)
    ray_glow = rays * (np.exp(-rn * 1.6) * smoothstep(1.15, 0.55, rn))[:, None]

    # The ring at the front, frayed by finer noise drifting outwards.
    fray = polar_noise(shape_rng, ANGLE_AT * 128.0, rn * 6.0 - 3.0 * p, 128, 16, 4)
    width = 0.10 + 0.10 * p
    ring = np.exp(-(((rn - 1.0) / width) ** 2))[:, None] * (0.45 + 0.9 * fray)

    core_size = 0.20 + 0.15 * (1.0 - p)
    core = np.exp(-((rn / core_size) ** 2)) * (1.3 - 0.9 * p)
    halo = np.exp(-rn * 3.0) * 0.22
    window = np.clip((LIMIT - RADIUS_AT) / FEATHER, 0.0, 1.0)
    glow = ray_glow * 1.1 + ring * 0.9 + ((core + halo) * window)[:, None]
    glow *= np.float32(bright) * window[:, None]

    hue = polar_noise(shape_rng, ANGLE_AT * 6.0 + 0.3 * p, rn * 0.8, 6, 2, 2)
    hue = smoothstep(0.3, 0.7, hue)
    zero_row = np.zeros((1, ANGLES), dtype=np.float32)
    return np.vstack([glow, zero_row]), np.vstack([hue, zero_row])


_geometry = None


def frame_pixels(index):
    """The RGBA bytes of frame index (0-based) as an H x W x 4 uint8 array."""
    global _geometry
    if _geometry is None:
        _geometry = pixel_geometry()
    r, place = _geometry
    p = index / (FRAMES - 1)
    rng = np.random.default_rng(20120501 + index)

    # The burst grows fast at first and slows down; it flares up over the
    # first fifth and fades over the last two thirds, almost to nothing.
    grow = 1.0 - (1.0 - p) ** 1.5
    radius = 30.0 + (LIMIT - 90.0) * grow
    bright = float(smoothstep(0.0, 0.22, p + 0.04) * (1.0 - 0.98 * smoothstep(0.35, 1.0, p)))
    glow, hue = burst(p, radius, bright)
    intensity = np.take(glow, place)
    hue = np.take(hue, place)

    # Sparks thrown out with the ring.
    for _ in range(int(40 + 160 * bright)):
        a = rng.random() * 2 * np.pi
        d = radius * (0.3 + 0.8 * rng.random())
        sx = int(CX + np.cos(a) * d * ASPECT)
        sy = int(CY + np.sin(a) * d)
        size = 1.0 + 2.5 * rng.random()
        k = int(size * 3) + 1
        x0, x1 = max(sx - k, 0), min(sx + k + 1, WIDTH)
        y0, y1 = max(sy - k, 0), min(sy + k + 1, HEIGHT)
        py, px = np.mgrid[y0:y1, x0:x1].astype(np.float32)
        spark = np.exp(-((px - sx) ** 2 + (py - sy) ** 2) / (size * size))
        intensity[y0:y1, x0:x1] += spark * np.float32((0.5 + rng.random()) * bright)
    intensity *= np.clip((LIMIT - r) / FEATHER, 0.0, 1.0)
    intensity = np.maximum(intensity, 0.0)

    # Colour: blue and violet in bands across the rays, whiter where bright.
    hue = hue[..., None]
    colour = BLUE * (1.0 - hue) + VIOLET * hue
    white = np.clip(intensity - 0.8, 0.0, 0.7)[..., None]
    colour = colour * (1.0 - white) + WHITE * white

    alpha = np.clip(intensity * 1.15, 0.0, 1.0)
    rgba = np.empty((HEIGHT, WIDTH, 4), dtype=np.uint8)
    a8 = np.clip(alpha * 255.0 + 0.5, 0, 255).astype(np.uint8)
    rgb = np.clip(colour * 255.0 + 0.5, 0, 255).astype(np.uint8)
    # Where the light is faint its colour counts for little once it is
    # weighted by alpha: keep only as many bits of it as can show. A step of
    # 2^k with alpha below 128 / 2^k moves the weighted colour by under half
    # a level, and the flat colour packs far smaller.
    step = np.ones_like(a8)
    for k in range(1, 7):
        step[a8 < (128 >> k)] = 1 << k
    step = step[..., None]
    rgba[..., :3] = rgb // step * step + step // 2
    rgba[..., 3] = a8
    rgba[rgba[..., 3] == 0] = 0
    return rgba


def paeth_filtered(rgba):
    """Every row filtered with the Paeth predictor, led by its filter byte."""
    raw = rgba.reshape(HEIGHT, WIDTH * 4).astype(np.int16)
    left = np.zeros_like(raw)
    left[:, 4:] = raw[:, :-4]
    up = np.zeros_like(raw)
    up[1:] = raw[:-1]
    up_left = np.zeros_like(raw)
    up_left[1:, 4:] = raw[:-1, :-4]
    pa = np.abs(up - up_left)
    pb = np.abs(left - up_left)
    pc = np.abs(left + up - 2 * up_left)
    pred = np.where((pa <= pb) & (pa <= pc), left, np.where(pb <= pc, up, up_left))
    out = np.empty((HEIGHT, WIDTH * 4 + 1), dtype=np.uint8)
    out[:, 0] = 4
    out[:, 1:] = ((raw - pred) & 0xFF).astype(np.uint8)
    return out.tobytes()


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_bytes(rgba):
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            png_chunk(b"IDAT", zlib.compress(paeth_filtered(rgba), 6)) + png_chunk(b"IEND", b""))


def write_frame(job):
    index, out_dir = job
    path = os.path.join(out_dir, "frame%02d.png" % (index + 1))
    data = png_bytes(frame_pixels(index))
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)
    return len(data)


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    jobs = [(i, out_dir) for i in range(FRAMES)]
    with ProcessPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        sizes = list(pool.map(write_frame, jobs))
    print("splash: %d frames, %d to %d bytes, %d together" % (FRAMES, min(sizes), max(sizes), sum(sizes)))


if __name__ == "__main__":
    main()
