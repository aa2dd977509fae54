#!/usr/bin/env python3
"""Writes the hei face the Wine prefix uses for 黑体 (SimHei): WenQuanYi Zen
Hei Mono (CJK 1 em, ASCII 0.5 em, as SimHei) with SimHei's vertical metrics,
a line of 1 em with the baseline 0.86 em down, under a name of its own so
that no copy of the original face on the host can be taken for it.
Usage: make-hei-font.py WQY_ZENHEI_TTC OUT_TTF"""
import sys

from fontTools.ttLib import TTCollection

FAMILY = "Quillora Hei"


def main(source, target):
    mono = next(f for f in TTCollection(source).fonts if f["name"].getDebugName(1) == "WenQuanYi Zen Hei Mono")
    em = mono["head"].unitsPerEm
    ascent, descent = round(em * 0.86), em - round(em * 0.86)
    os2, hhea = mono["OS/2"], mono["hhea"]
    os2.usWinAscent, os2.usWinDescent = ascent, descent
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    hhea.ascent, hhea.descent, hhea.lineGap = ascent, -descent, 0
    names = mono["name"]
    for record in list(names.names):
        if record.nameID in (1, 2, 3, 4, 6, 16, 17):
            names.removeNames(nameID=record.nameID)
    for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
        for name_id, value in ((1, FAMILY), (2, "Regular"), (3, FAMILY), (4, FAMILY), (6, FAMILY.replace(" ", ""))):
            names.setName(value, name_id, platform, encoding, language)
    mono.save(target)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
