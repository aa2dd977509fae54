#!/usr/bin/env python3
"""Writes the faces the Wine prefix draws 宋体 (SimSun) and 黑体 (SimHei) with,
each under a name of its own, so that no copy of its source on the host can be
taken for it. Both have the Windows face's widths (CJK 1 em, ASCII 0.5 em) and
its line of 1 em.

- Quillora Song: AR PL SungtiL GB, which has SimSun's metrics and mainland
  punctuation, with the hand-drawn bitmaps of AR PL UMing CN for its
  ideographs at 11 to 16 px, where SungtiL's hinted outlines lose strokes.
- Quillora Hei: WenQuanYi Zen Hei Mono with SimHei's vertical metrics, the
  baseline 0.86 em below the top of a 1-em line.

Usage: make-fonts.py SUNGTIL_TTF UMING_TTC ZENHEI_TTC OUT_DIR"""
import copy
import os
import sys

from fontTools.ttLib import TTCollection, TTFont, newTable
from fontTools.ttLib.tables.E_B_D_T_ import ebdt_bitmap_format_7
from fontTools.ttLib.tables.E_B_L_C_ import Strike, eblc_index_sub_table_1


def face(collection, family):
    return next(f for f in TTCollection(collection).fonts if f["name"].getDebugName(1) == family)


def rename(font, family):
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 2, 3, 4, 6, 16, 17):
            names.removeNames(nameID=record.nameID)
    for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
        for name_id, value in ((1, family), (2, "Regular"), (3, family), (4, family), (6, family.replace(" ", ""))):
            names.setName(value, name_id, platform, encoding, language)
    return font


def is_ideograph(code):
    return 0x3400 <= code <= 0x9FFF or 0xF900 <= code <= 0xFAFF


def song(sungtil_path, uming_path):
    """SungtiL with one bitmap strike per size of UMing's, holding UMing's
    bitmap of every ideograph the two share, with its own metrics."""
    song = TTFont(sungtil_path)
    uming = face(uming_path, "AR PL UMing CN")
    song_map, uming_map = song.getBestCmap(), uming.getBestCmap()
    shared = sorted(c for c in song_map if is_ideograph(c) and c in uming_map)
    locator, data = newTable("EBLC"), newTable("EBDT")
    locator.version = data.version = 2.0
    locator.strikes, data.strikeData = [], []
    for strike, bitmaps in zip(uming["EBLC"].strikes, uming["EBDT"].strikeData):
        # Metrics live in the index of constant-metric ranges, in the glyph otherwise.
        shared_metrics = {n: s.metrics for s in strike.indexSubTables if s.indexFormat in (2, 5) for n in s.names}
        glyphs = {}
        for code in shared:
            source = bitmaps.get(uming_map[code])
            if source is None:
                continue
            glyph = ebdt_bitmap_format_7(b"", song)
            del glyph.data
            glyph.metrics = copy.deepcopy(shared_metrics.get(uming_map[code]) or source.metrics)
            glyph.imageData = source.imageData
            glyphs[song_map[code]] = glyph
        index = eblc_index_sub_table_1(b"", song)
        del index.data, index.ttFont
        index.indexFormat, index.imageFormat = 1, 7
        index.names = sorted(glyphs, key=song.getGlyphID)
        merged = Strike()
        merged.bitmapSizeTable = copy.deepcopy(strike.bitmapSizeTable)
        merged.indexSubTables = [index]
        locator.strikes.append(merged)
        data.strikeData.append(glyphs)
    song["EBLC"], song["EBDT"] = locator, data
    return rename(song, "Quillora Song")


def hei(zenhei_path):
    font = face(zenhei_path, "WenQuanYi Zen Hei Mono")
    em = font["head"].unitsPerEm
    ascent = round(em * 0.86)
    descent = em - ascent
    os2, hhea = font["OS/2"], font["hhea"]
    os2.usWinAscent, os2.usWinDescent = ascent, descent
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    hhea.ascent, hhea.descent, hhea.lineGap = ascent, -descent, 0
    return rename(font, "Quillora Hei")


def main(sungtil, uming, zenhei, out_dir):
    song(sungtil, uming).save(os.path.join(out_dir, "quillora-song.ttf"))
    hei(zenhei).save(os.path.join(out_dir, "quillora-hei.ttf"))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
