#!/usr/bin/env python3
"""Draws the small pictures of the program's windows.

Usage: gen_pictures.py FONT OUT_DIR
FONT is the WenQuanYi Micro Hei collection (fonts-wqy-microhei). Writes
  OUT_DIR/fun/contact_badge.gif            138 x 29, our round mascot waving
                                           beside 有事儿您Q我!!
  OUT_DIR/fun/status_not_enabled.gif       74 x 22, a grey badge: the mascot
                                           greyed and crossed out, 未启用
  OUT_DIR/solvers/solve_button_normal.bmp  91 x 26, 24-bit, the solve button
  OUT_DIR/solvers/solve_button_pressed.bmp the same button held down

Shapes are drawn four times over size and scaled down, so their edges are
smooth; text is drawn at the final size, where the font's hinting keeps it
sharp. The GIFs leave the outside of their rounded badges transparent, and
that transparent colour is the grey of a button face, for a reader that
ignores transparency. No file carries a time, so every run gives the same
bytes.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

SCALE = 4
BUTTON_FACE = (240, 240, 240)


def vertical_gradient(size, top, bottom):
    w, h = size
    img = Image.new("RGB", size)
    draw = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(h - 1, 1)
        draw.line([(0, y), (w, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return img


def rounded_mask(size, radius, inset=0):
    """Coverage of a rounded rectangle, drawn large and scaled down."""
    w, h = size
    big = Image.new("L", (w * SCALE, h * SCALE), 0)
    ImageDraw.Draw(big).rounded_rectangle(
        [inset * SCALE, inset * SCALE, (w - inset) * SCALE - 1, (h - inset) * SCALE - 1],
        radius=radius * SCALE, fill=255)
    return big.resize(size, Image.BOX)


def badge(size, radius, top, bottom, border):
    """A rounded badge with a one-pixel border on the button-face grey, and
    the mask of what lies inside it."""
    outer = rounded_mask(size, radius)
    inner = rounded_mask(size, radius - 1, inset=1)
    img = Image.new("RGB", size, BUTTON_FACE)
    img.paste(Image.new("RGB", size, border), mask=outer)
    img.paste(vertical_gradient(size, top, bottom), mask=inner)
    return img, outer


def mascot(diameter, body, belly, cheek, greyed=False):
    """Our mascot: a round little fellow with an antenna, big eyes, rosy
    cheeks, a smile and one hand up. An RGBA picture diameter wide."""
    s = SCALE
    d = diameter * s
    img = Image.new("RGBA", (d, d), (0, 0, 0, 0))
    g = ImageDraw.Draw(img)
    ink = (70, 70, 70, 255) if greyed else (30, 40, 80, 255)
    # antenna with its bobble
    g.line([(d * 0.50, d * 0.22), (d * 0.58, d * 0.06)], fill=ink, width=max(s, d // 28))
    g.ellipse([d * 0.53, d * 0.00, d * 0.67, d * 0.14], fill=cheek)
    # body and face
    g.ellipse([d * 0.10, d * 0.16, d * 0.90, d * 0.96], fill=body, outline=ink, width=max(s, d // 24))
    g.ellipse([d * 0.22, d * 0.36, d * 0.78, d * 0.90], fill=belly)
    # eyes with a glint each
    for ex in (0.38, 0.62):
        g.ellipse([d * (ex - 0.07), d * 0.44, d * (ex + 0.07), d * 0.60], fill=ink)
        g.ellipse([d * (ex - 0.02), d * 0.46, d * (ex + 0.03), d * 0.51], fill=(255, 255, 255, 255))
    # cheeks and smile
    for cx in (0.29, 0.71):
        g.ellipse([d * (cx - 0.06), d * 0.62, d * (cx + 0.06), d * 0.70], fill=cheek)
    g.arc([d * 0.40, d * 0.58, d * 0.60, d * 0.76], start=20, end=160, fill=ink, width=max(s, d // 28))
    # the waving hand
    g.ellipse([d * 0.80, d * 0.30, d * 0.98, d * 0.48], fill=body, outline=ink, width=max(s, d // 30))
    return img.resize((diameter, diameter), Image.BOX)


def to_gif(img, inside, path):
    """Writes img as a GIF with its own palette; pixels that inside leaves
    uncovered become the transparent colour."""
    colours = 63
    pal_img = img.quantize(colors=colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    palette = pal_img.getpalette()[: colours * 3]
    palette += [0, 0, 0] * (colours - len(palette) // 3)
    palette += list(BUTTON_FACE)
    clear = colours
    index = pal_img.load()
    cover = inside.load()
    w, h = img.size
    for y in range(h):
        for x in range(w):
            if cover[x, y] == 0:
                index[x, y] = clear
    pal_img.putpalette(palette)
    pal_img.save(path, format="GIF", transparency=clear, optimize=False)


def contact_badge(font_path, path):
    size = (138, 29)
    img, inside = badge(size, 9, (255, 255, 255), (214, 232, 255), (74, 130, 205))
    figure = mascot(25, (64, 150, 235, 255), (235, 246, 255, 255), (255, 140, 150, 255))
    img.paste(figure, (4, 2), figure)
    font = ImageFont.truetype(font_path, 15, index=0)
    ImageDraw.Draw(img).text((33, 14), "有事儿您Q我!!", font=font, fill=(200, 60, 20), anchor="lm")
    to_gif(img, inside, path)


def status_not_enabled(font_path, path):
    size = (74, 22)
    img, inside = badge(size, 6, (236, 236, 236), (206, 206, 206), (150, 150, 150))
    figure = mascot(19, (170, 170, 170, 255), (225, 225, 225, 255), (190, 190, 190, 255), greyed=True)
    img.paste(figure, (3, 2), figure)
    # the cross over the lower right of the figure
    s = SCALE
    cross = Image.new("RGBA", (10 * s, 10 * s), (0, 0, 0, 0))
    c = ImageDraw.Draw(cross)
    # a white edge first, so the red strokes stand out from the grey figure
    for inset, colour, width in ((1, (255, 255, 255, 255), 4), (1.5, (190, 50, 50, 255), 2)):
        lo, hi = inset * s, (10 - inset) * s
        c.line([(lo, lo), (hi, hi)], fill=colour, width=width * s)
        c.line([(hi, lo), (lo, hi)], fill=colour, width=width * s)
    cross = cross.resize((10, 10), Image.BOX)
    img.paste(cross, (13, 11), cross)
    font = ImageFont.truetype(font_path, 13, index=0)
    ImageDraw.Draw(img).text((26, 11), "未启用", font=font, fill=(105, 105, 105), anchor="lm")
    to_gif(img, inside, path)


def solve_button(font_path, path, pressed):
    """A blue, rounded button with an equals sign in a disc and 计算结果;
    held down it is darker, lit from below, and its face sinks one pixel."""
    size = (91, 26)
    if pressed:
        img, _ = badge(size, 5, (28, 86, 170), (66, 136, 225), (20, 55, 120))
    else:
        img, _ = badge(size, 5, (120, 185, 255), (34, 110, 215), (25, 70, 150))
        gloss = Image.new("RGB", (size[0] - 4, size[1] // 2 - 1), (255, 255, 255))
        shine = rounded_mask((size[0] - 4, size[1] // 2 - 1), 4)
        shine = shine.point(lambda v: v * 70 // 255)
        img.paste(gloss, (2, 2), shine)
    shift = 1 if pressed else 0
    s = SCALE
    disc = Image.new("RGBA", (18 * s, 18 * s), (0, 0, 0, 0))
    g = ImageDraw.Draw(disc)
    g.ellipse([0, 0, 18 * s - 1, 18 * s - 1], fill=(255, 255, 255, 235))
    blue = (25, 80, 170, 255)
    g.rounded_rectangle([4 * s, 5.5 * s, 14 * s, 7.5 * s], radius=s, fill=blue)
    g.rounded_rectangle([4 * s, 10.5 * s, 14 * s, 12.5 * s], radius=s, fill=blue)
    disc = disc.resize((18, 18), Image.BOX)
    img.paste(disc, (7 + shift, 4 + shift), disc)
    font = ImageFont.truetype(font_path, 13, index=0)
    draw = ImageDraw.Draw(img)
    text = "计算结果"
    x, y = 31 + shift, 13 + shift
    draw.text((x + 1, y + 1), text, font=font, fill=(15, 45, 100), anchor="lm")
    draw.text((x, y), text, font=font, fill=(255, 255, 255), anchor="lm")
    img.save(path, format="BMP")


def main():
    font_path, out = sys.argv[1], sys.argv[2]
    for sub in ("fun", "solvers"):
        os.makedirs(os.path.join(out, sub), exist_ok=True)
    contact_badge(font_path, os.path.join(out, "fun", "contact_badge.gif"))
    status_not_enabled(font_path, os.path.join(out, "fun", "status_not_enabled.gif"))
    solve_button(font_path, os.path.join(out, "solvers", "solve_button_normal.bmp"), pressed=False)
    solve_button(font_path, os.path.join(out, "solvers", "solve_button_pressed.bmp"), pressed=True)


if __name__ == "__main__":
    main()
