#!/usr/bin/env python3
"""Draws the lunar clock tool's two pictures and writes its two essays.

Usage: gen_lunarclock_assets.py FONT SOURCE_DIR OUT_DIR
FONT is the WenQuanYi Micro Hei collection (fonts-wqy-microhei). Writes
  OUT_DIR/card_backdrop.gif  229 x 260, the board of a tear-off calendar:
                             a red board with two binding rings and 日历 at
                             the top, a shadow where the card lies
                             (19, 27)-(202, 240), a gold border and a row of
                             cloud scrolls at the foot
  OUT_DIR/clock_face.gif     170 x 170, a clock face centred on (84, 84):
                             a steel rim, minute and hour ticks, the numerals
                             1 to 12, no hands (the program draws them)
  OUT_DIR/lunar_essay.txt    the essays in code page 936, each paragraph of
  OUT_DIR/solar_essay.txt    SOURCE_DIR's one-line-a-paragraph UTF-8 texts
                             led by four blanks and closed by "\\r\\n\\r\\n",
                             except the solar essay's second paragraph,
                             which is closed by a single "\\r\\n"

Shapes are drawn four times over size and scaled down; text is drawn at the
final size. Nothing depends on the time or on chance, so every run gives the
same bytes.
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

SCALE = 4
BOARD_RED = (168, 30, 34)
BOARD_DARK = (112, 16, 20)
GOLD = (226, 182, 86)
CARD_GREY = (236, 236, 236)


def vertical_gradient(size, top, bottom):
    w, h = size
    img = Image.new("RGB", size)
    draw = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(h - 1, 1)
        draw.line([(0, y), (w, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return img


def smooth(size, paint):
    """An RGBA layer that `paint` draws on at four times the size."""
    w, h = size
    big = Image.new("RGBA", (w * SCALE, h * SCALE), (0, 0, 0, 0))
    paint(ImageDraw.Draw(big), SCALE)
    return big.resize(size, Image.LANCZOS)


def to_gif(img, path, colors=96):
    img.convert("RGB").quantize(colors=colors, method=Image.MEDIANCUT, dither=Image.NONE).save(path, "GIF")


def card_backdrop(font_path, path):
    size = (229, 260)
    w, h = size
    img = Image.new("RGB", size, (255, 255, 255))
    board = vertical_gradient(size, BOARD_RED, BOARD_DARK)

    def board_shape(d, s):
        d.rounded_rectangle([0, 0, w * s - 1, h * s - 1], radius=10 * s, fill=(255, 255, 255, 255))

    img.paste(board, mask=smooth(size, board_shape).split()[3])

    def ornaments(d, s):
        # Gold border inside the edge.
        d.rounded_rectangle([4 * s, 4 * s, (w - 5) * s, (h - 5) * s], radius=8 * s, outline=GOLD + (255,),
                            width=max(1, s))
        # The card's shadow, down and to the right of where it lies.
        d.rectangle([22 * s, 30 * s, 205 * s, 243 * s], fill=(60, 8, 10, 150))
        # Two binding rings over the top edge of the card.
        for cx in (62, 167):
            d.ellipse([(cx - 7) * s, 8 * s, (cx + 7) * s, 22 * s], fill=(50, 50, 56, 255))
            d.ellipse([(cx - 4) * s, 11 * s, (cx + 4) * s, 19 * s], fill=BOARD_DARK + (255,))
            d.rounded_rectangle([(cx - 2) * s, 14 * s, (cx + 2) * s, 31 * s], radius=2 * s, fill=(190, 190, 198, 255))
        # Cloud scrolls along the foot.
        for i in range(7):
            x = 24 + i * 30
            d.arc([x * s, 244 * s, (x + 12) * s, 256 * s], 180, 360, fill=GOLD + (255,), width=max(1, s))
            d.arc([(x + 8) * s, 246 * s, (x + 18) * s, 256 * s], 200, 20, fill=GOLD + (255,), width=max(1, s))

    img.paste(smooth(size, ornaments), mask=smooth(size, ornaments).split()[3])
    draw = ImageDraw.Draw(img)
    font = ImageFont.truetype(font_path, 16)
    draw.text((w // 2, 15), "日 历", font=font, fill=GOLD, anchor="mm")
    # Where the card lies, its own grey, so no red shows at its edges.
    draw.rectangle([19, 27, 201, 239], fill=CARD_GREY)
    to_gif(img, path)


def clock_face(font_path, path):
    size = (170, 170)
    cx = cy = 84
    img = Image.new("RGB", size, (255, 255, 255))

    def face(d, s):
        def circle(r, **kw):
            d.ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], **kw)

        circle(83, fill=(70, 94, 122, 255))
        circle(78, fill=(250, 248, 240, 255))
        circle(76, outline=(180, 186, 196, 255), width=s)
        for tick in range(60):
            a = math.radians(tick * 6)
            inner = 66 if tick % 5 == 0 else 71
            width = 3 if tick % 5 == 0 else 1
            x1, y1 = cx + inner * math.sin(a), cy - inner * math.cos(a)
            x2, y2 = cx + 75 * math.sin(a), cy - 75 * math.cos(a)
            d.line([x1 * s, y1 * s, x2 * s, y2 * s], fill=(40, 44, 52, 255), width=width * s)

    layer = smooth(size, face)
    img.paste(layer, mask=layer.split()[3])
    draw = ImageDraw.Draw(img)
    font = ImageFont.truetype(font_path, 14)
    for n in range(1, 13):
        a = math.radians(n * 30)
        draw.text((cx + 56 * math.sin(a), cy - 56 * math.cos(a)), str(n), font=font, fill=(30, 34, 40), anchor="mm")
    small = ImageFont.truetype(font_path, 10)
    draw.text((cx, cy + 28), "农历时钟", font=small, fill=(150, 150, 150), anchor="mm")
    to_gif(img, path)


def essay(source, path, single_break_after=()):
    with open(source, encoding="utf-8") as f:
        paragraphs = [line.strip() for line in f if line.strip()]
    out = []
    for i, p in enumerate(paragraphs, 1):
        out.append("    " + p + ("\r\n" if i in single_break_after else "\r\n\r\n"))
    with open(path, "wb") as f:
        f.write("".join(out).encode("gbk"))


def main():
    font_path, source_dir, out_dir = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    card_backdrop(font_path, os.path.join(out_dir, "card_backdrop.gif"))
    clock_face(font_path, os.path.join(out_dir, "clock_face.gif"))
    essay(os.path.join(source_dir, "lunar_essay.txt"), os.path.join(out_dir, "lunar_essay.txt"))
    essay(os.path.join(source_dir, "solar_essay.txt"), os.path.join(out_dir, "solar_essay.txt"), (2,))


if __name__ == "__main__":
    main()
