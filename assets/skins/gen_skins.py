#!/usr/bin/env python3
"""Writes the 33 skin files of our skin library, skin01.she .. skin33.she.

Each skin is one row below: a window colour, an accent colour, whether its
windows and buttons get a vertical gradient, and its button corner radius.
The other colours of the palette follow from those two by fixed rules, with
text always black or white enough to read (contrast ratio 4.5 at least).
The output is the same bytes on every run. The layout of a file is the one
skinlib/skin_format.h describes.
"""
import struct
import sys
import zlib
from pathlib import Path

# name, window background, accent, gradient, corner radius
SKINS = [
    ("湖蓝", 0xD6E8F5, 0x2B7BB9, True, 3),
    ("樱粉", 0xF8E1E7, 0xC2185B, False, 6),
    ("薄荷", 0xDDF3E8, 0x2E8B57, True, 4),
    ("杏黄", 0xFBEBC9, 0xC77A00, False, 2),
    ("薰衣草", 0xE7E0F3, 0x6A4C9C, True, 5),
    ("夜空", 0x1F2A3C, 0x4FA3E0, True, 3),
    ("墨绿", 0x1E3329, 0x5BBF8A, False, 0),
    ("酒红", 0x3A1C24, 0xE0607E, True, 4),
    ("石墨", 0x2B2B2B, 0xF0A030, False, 2),
    ("珊瑚", 0xFBE0D4, 0xD9542C, True, 8),
    ("天青", 0xD3EEF0, 0x17808F, False, 3),
    ("柠檬", 0xF7F3C0, 0x8A7A00, True, 0),
    ("银灰", 0xE2E4E8, 0x56606E, False, 2),
    ("咖啡", 0x3B2A20, 0xD09050, True, 3),
    ("深海", 0x0F2F40, 0x36B0C8, False, 6),
    ("紫罗兰", 0x2D2140, 0xB07CE8, True, 5),
    ("橄榄", 0xE4E9CC, 0x5F6E1E, False, 1),
    ("丁香", 0xF3E3F5, 0x9C3FA8, False, 10),
    ("冰川", 0xEAF6FC, 0x2F8FD0, True, 2),
    ("森林", 0x17301C, 0x8FCB5A, True, 2),
    ("砖红", 0x5A2A22, 0xF0A080, False, 0),
    ("象牙", 0xF8F4E6, 0x9A7B40, True, 4),
    ("钢蓝", 0x2A3A4C, 0x8EB8E8, False, 3),
    ("素雅", 0xEEF2F6, 0x4A78A8, True, 3),
    ("琥珀", 0xF6DDA8, 0xA35C00, True, 2),
    ("青瓷", 0xCFE3D6, 0x3B7D5E, False, 6),
    ("玫瑰", 0x4A1F33, 0xF07AAE, True, 8),
    ("月白", 0xF2F5FA, 0x7A8AA8, False, 0),
    ("黄昏", 0x3D2B4A, 0xF09850, True, 4),
    ("海盐", 0xDCE6EE, 0x3A6E9A, False, 12),
    ("抹茶", 0xC9DDB0, 0x4F6F20, True, 3),
    ("午夜", 0x101018, 0x7C8CFF, False, 2),
    ("暖阳", 0xFFEFD8, 0xE08A1E, True, 5),
]

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def rgb(value):
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def luminance(c):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in c)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def readable_on(background, tint):
    """Near-black or near-white text tinted toward `tint`, readable on `background`."""
    dark = luminance(background) > 0.25
    base = (24, 24, 28) if dark else (240, 240, 244)
    for t in (0.18, 0.1, 0.0):
        text = mix(base, tint, t)
        if contrast(text, background) >= 4.5:
            return text
    return BLACK if dark else WHITE


def palette(window, accent):
    dark = luminance(window) < 0.2
    if dark:
        face = mix(mix(window, WHITE, 0.14), accent, 0.18)
        light = mix(face, WHITE, 0.28)
        shadow = mix(window, BLACK, 0.45)
        edit = mix(window, BLACK, 0.35)
    else:
        face = mix(mix(window, WHITE, 0.3), accent, 0.12)
        light = mix(face, WHITE, 0.7)
        shadow = mix(face, BLACK, 0.4)
        edit = mix(window, WHITE, 0.85)
    return {
        "window": window,
        "text": readable_on(window, accent),
        "face": face,
        "light": light,
        "shadow": shadow,
        "button_text": readable_on(face, accent),
        "edit": edit,
        "edit_text": readable_on(edit, accent),
        "selection": accent,
        "accent": accent,
    }


def gradient(p):
    window, face = p["window"], p["face"]
    dark = luminance(window) < 0.2
    return [mix(window, WHITE, 0.1 if dark else 0.45), mix(window, BLACK, 0.12 if dark else 0.05),
            mix(face, WHITE, 0.2 if dark else 0.5), mix(face, BLACK, 0.15 if dark else 0.08)]


def colorref(c):
    r, g, b = c
    return r | (g << 8) | (b << 16)


def section(tag, body):
    return tag + struct.pack("<I", len(body)) + body


def colours(values):
    return b"".join(struct.pack("<I", colorref(c)) for c in values)


def skin_file(name, window, accent, with_gradient, radius):
    p = palette(rgb(window), rgb(accent))
    order = ["window", "text", "face", "light", "shadow", "button_text", "edit", "edit_text", "selection", "accent"]
    sections = [section(b"NAME", name.encode("utf-8")), section(b"PALT", colours(p[k] for k in order))]
    if with_gradient:
        sections.append(section(b"GRAD", colours(gradient(p))))
    sections.append(section(b"SHAP", bytes([radius, 1, 0, 0])))
    body = b"".join(sections)
    header = b".SHE" + struct.pack("<HHII", 1, len(sections), 16 + len(body), zlib.crc32(body))
    return header + body


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    assert len(SKINS) == 33
    for number, row in enumerate(SKINS, start=1):
        (out / f"skin{number:02d}.she").write_bytes(skin_file(*row))


if __name__ == "__main__":
    main()
