#!/usr/bin/env python3
"""Writes the faces the Wine prefix draws 宋体 (SimSun) and 黑体 (SimHei) with,
each under a name of its own, so that no copy of its source on the host can be
taken for it. Both have the Windows face's widths (CJK 1 em, ASCII 0.5 em) and
its line of 1 em.

- Quillora Song: AR PL SungtiL GB, which has SimSun's widths and mainland
  punctuation, grown to every character of code page 936 (outlines of the AR
  PL UMing faces, else of WenQuanYi Zen Hei), with SimSun's baseline (ascent
  0.859 em, descent 0.141 em: 10 + 2 px at 12 px), and drawn from bitmaps
  where its outlines draw badly:
  * at 12 px, every character from WenQuanYi Bitmap Song's hand-drawn 12-px
    glyphs (xfonts-wqy), each in SimSun's cell: 12 x 12 for a double-byte
    character, 6 x 12 for ASCII; the few that do not fit or do not read are
    drawn here (DRAWINGS);
  * at 11 and 13 to 16 px, the ideographs from AR PL UMing CN's hand-drawn
    bitmaps, and from 13 px on the signs and punctuation from WenQuanYi
    Bitmap Song's glyphs of the size; ASCII keeps the outline, which draws
    it well at those sizes, as it does everything from 17 px on; its
    full-width colon and semicolon are moved up to the middle of the line.
- Quillora Hei: WenQuanYi Zen Hei Mono with SimHei's vertical metrics, the
  baseline 0.86 em below the top of a 1-em line.

Usage: make-fonts.py SUNGTIL_TTF UMING_TTC ZENHEI_TTC WQY_PCF_DIR OUT_DIR"""
import copy
import glob
import os
import struct
import sys

from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTCollection, TTFont, newTable
from fontTools.ttLib.tables.BitmapGlyphMetrics import BigGlyphMetrics
from fontTools.ttLib.tables.E_B_D_T_ import ebdt_bitmap_format_7
from fontTools.ttLib.tables.E_B_L_C_ import Strike, eblc_index_sub_table_1

# SimSun's line, in its 1000 units: the baseline 859 below the top.
SIMSUN_ASCENT, SIMSUN_DESCENT = 0.859, 0.141

# The 12-px cell: the baseline lies 10 px below its top.
CELL_ASCENT = 10

# Glyphs of the 12-px strike drawn here: the ASCII glyphs that the bitmap
# face draws wider than SimSun's 6-px cell, "0" narrower than "O" so that the
# two differ, "-" and "_" shortened and lengthened so that runs of them read
# as what they are, an "∞" with both its loops closed and a "×" of the size
# of the other signs. Each is its cell's rows of pixels, "#" ink, from the
# row given on (the baseline lies under row 9).
DRAWINGS = {
    "#": (2, ".#.#.. .#.#.. #####. .#.#.. .#.#.. #####. .#.#.. .#.#.."),
    "+": (3, "...... ..#... ..#... #####. ..#... ..#..."),
    "4": (2, "...#.. ..##.. .#.#.. .#.#.. #..#.. #####. ...#.. ...#.."),
    "0": (2, ".##... #..#.. #..#.. #..#.. #..#.. #..#.. #..#.. .##..."),
    "@": (2, ".###.. #...#. #.###. #.#.#. #.#.#. #.##.. #..... .####."),
    "A": (2, "..#... ..#... .#.#.. .#.#.. #...#. #####. #...#. #...#."),
    "B": (2, "####.. #...#. #...#. ####.. #...#. #...#. #...#. ####.."),
    "C": (2, ".###.. #...#. #..... #..... #..... #..... #...#. .###.."),
    "D": (2, "###... #..#.. #...#. #...#. #...#. #...#. #..#.. ###..."),
    "G": (2, ".###.. #...#. #..... #..... #.###. #...#. #...#. .####."),
    "H": (2, "#...#. #...#. #...#. #####. #...#. #...#. #...#. #...#."),
    "M": (2, "#...#. ##.##. ##.##. #.#.#. #.#.#. #.#.#. #...#. #...#."),
    "N": (2, "#...#. ##..#. ##..#. #.#.#. #.#.#. #..##. #..##. #...#."),
    "O": (2, ".###.. #...#. #...#. #...#. #...#. #...#. #...#. .###.."),
    "Q": (2, ".###.. #...#. #...#. #...#. #...#. #.#.#. #..#.. .##.#."),
    "R": (2, "####.. #...#. #...#. ####.. #.#... #..#.. #...#. #...#."),
    "T": (2, "#####. ..#... ..#... ..#... ..#... ..#... ..#... ..#..."),
    "U": (2, "#...#. #...#. #...#. #...#. #...#. #...#. #...#. .###.."),
    "V": (2, "#...#. #...#. #...#. .#.#.. .#.#.. .#.#.. ..#... ..#..."),
    "W": (2, "#...#. #...#. #.#.#. #.#.#. #.#.#. #.#.#. .#.#.. .#.#.."),
    "X": (2, "#...#. #...#. .#.#.. ..#... ..#... .#.#.. #...#. #...#."),
    "Y": (2, "#...#. #...#. .#.#.. .#.#.. ..#... ..#... ..#... ..#..."),
    "Z": (2, "#####. ....#. ...#.. ..#... ..#... .#.... #..... #####."),
    "m": (4, "####.. #.#.#. #.#.#. #.#.#. #.#.#. #.#.#."),
    "w": (4, "#...#. #...#. #.#.#. #.#.#. #.#.#. .#.#.."),
    "~": (5, ".#.... #.#.#. ...#.."),
    "-": (6, ".####."),
    "_": (11, "######"),
    "∞": (4, "..##...##... .#..#.#..#.. .#...#...#.. .#..#.#..#.. ..##...##..."),
    "×": (3, "..#.....#... ...#...#.... ....#.#..... .....#...... ....#.#..... ...#...#.... ..#.....#..."),
}


# The full-width colon and semicolon stand at the left of their cell, as in
# SimSun, where the bitmap face centres them.
LEFT_MARKS = (0xFF1A, 0xFF1B)


class Pcf:
    """The glyphs of an X11 PCF bitmap font: {code: (left, advance, ascent,
    rows)}, each row a list of 0 and 1 from the glyph's left bearing on."""

    METRICS, BITMAPS, ENCODINGS = 4, 8, 32

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        if self.data[:4] != b"\x01fcp":
            raise ValueError(f"{path} is not a PCF font")
        (count,) = struct.unpack_from("<i", self.data, 4)
        self.tables = {}
        for i in range(count):
            kind, _, _, offset = struct.unpack_from("<iiii", self.data, 8 + 16 * i)
            self.tables[kind] = offset

    def _table(self, kind):
        offset = self.tables[kind]
        (fmt,) = struct.unpack_from("<i", self.data, offset)
        return fmt, ">" if fmt & 4 else "<", offset + 4

    def _metrics(self):
        fmt, order, at = self._table(self.METRICS)
        if fmt & 0x100:  # compressed: five bytes, each biased by 0x80
            (n,) = struct.unpack_from(order + "H", self.data, at)
            return [tuple(b - 0x80 for b in self.data[at + 2 + 5 * i:at + 7 + 5 * i]) for i in range(n)]
        (n,) = struct.unpack_from(order + "i", self.data, at)
        return [struct.unpack_from(order + "5h", self.data, at + 4 + 12 * i) for i in range(n)]

    def _encoding(self):
        _, order, at = self._table(self.ENCODINGS)
        low2, high2, low1, high1, _ = struct.unpack_from(order + "5h", self.data, at)
        span = high2 - low2 + 1
        index = struct.unpack_from(order + "%dH" % (span * (high1 - low1 + 1)), self.data, at + 10)
        return {(low1 + i // span) * 256 + low2 + i % span: g for i, g in enumerate(index) if g != 0xFFFF}

    def glyphs(self):
        metrics = self._metrics()
        fmt, order, at = self._table(self.BITMAPS)
        (n,) = struct.unpack_from(order + "i", self.data, at)
        offsets = struct.unpack_from(order + "%di" % n, self.data, at + 4)
        bits = at + 4 + 4 * n + 16
        pad, msb_bit = 1 << (fmt & 3), bool(fmt & 8)
        unit, msb_byte = 1 << ((fmt >> 4) & 3), bool(fmt & 4)
        out = {}
        for code, g in self._encoding().items():
            left, right, advance, ascent, descent = metrics[g]
            width = right - left
            stride = ((width + 7) // 8 + pad - 1) // pad * pad
            rows = []
            for y in range(ascent + descent):
                start = bits + offsets[g] + y * stride
                row = bytearray(self.data[start:start + stride])
                if unit > 1 and msb_byte != msb_bit:
                    for k in range(0, len(row), unit):
                        row[k:k + unit] = row[k:k + unit][::-1]
                rows.append([(row[x // 8] >> (7 - x % 8 if msb_bit else x % 8)) & 1 for x in range(width)])
            out[code] = (left, advance, ascent, rows)
        return out


def code_page_936():
    """Every character code page 936 has: ASCII and the double-byte set."""
    codes = set(range(0x20, 0x7F))
    for lead in range(0x81, 0xFF):
        for trail in range(0x40, 0xFF):
            try:
                codes.add(ord(bytes((lead, trail)).decode("gbk")))
            except UnicodeDecodeError:
                pass
    return codes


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


def add_outlines(song, sources, codes):
    """Gives `song` a glyph for each of `codes` it lacks, a full-width outline
    from the first of `sources` that has it, unhinted (the source's hints
    belong to its own programs)."""
    song_map = song.getBestCmap()
    em = song["head"].unitsPerEm
    glyf, hmtx, vmtx = song["glyf"], song["hmtx"], song["vmtx"]
    order = list(song.getGlyphOrder())
    unicode_tables = [t for t in song["cmap"].tables if t.isUnicode()]
    glyph_sets = {}
    for code in sorted(codes - set(song_map)):
        source = next((s for s in sources if code in s.getBestCmap()), None)
        if source is None:
            continue
        glyph_set = glyph_sets.setdefault(id(source), source.getGlyphSet())
        outline = DecomposingRecordingPen(glyph_set)
        glyph_set[source.getBestCmap()[code]].draw(outline)
        pen = TTGlyphPen(None)
        scale = em / source["head"].unitsPerEm
        outline.replay(TransformPen(pen, (scale, 0, 0, scale, 0, 0)))
        glyph = pen.glyph()
        name = "uni%04X" % code
        order.append(name)
        glyf.glyphs[name] = glyph
        glyph.recalcBounds(glyf)
        left = getattr(glyph, "xMin", 0)
        top = getattr(glyph, "yMax", 0)
        hmtx.metrics[name] = (em, left)
        vmtx.metrics[name] = (em, max(0, round(em * SIMSUN_ASCENT) - top))
        for table in unicode_tables:
            table.cmap[code] = name
    song.setGlyphOrder(order)
    glyf.glyphOrder = order


def centre_colons(song):
    """Moves the full-width colon and semicolon, which SungtiL draws below
    the middle of the line, up to straddle it as SimSun's do, so that the
    outline sizes show their upper dot where a reader looks for it."""
    glyf, cmap = song["glyf"], song.getBestCmap()
    colon = glyf[cmap[0xFF1A]]
    colon.recalcBounds(glyf)
    middle = (song["OS/2"].usWinAscent - song["OS/2"].usWinDescent) / 2
    lift = round(middle - (colon.yMin + colon.yMax) / 2)
    for code in (0xFF1A, 0xFF1B):
        glyph = glyf[cmap[code]]
        glyph.coordinates.translate((0, lift))
        glyph.recalcBounds(glyf)


def set_line(song):
    """SimSun's baseline, so that a 12-px line is 10 px above it and 2 below."""
    em = song["head"].unitsPerEm
    ascent = round(em * SIMSUN_ASCENT)
    descent = em - ascent
    os2, hhea = song["OS/2"], song["hhea"]
    os2.usWinAscent, os2.usWinDescent = ascent, descent
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    hhea.ascent, hhea.descent, hhea.lineGap = ascent, -descent, 0


def pack_rows(rows, width):
    """Rows of 0 and 1 as one bit-aligned run, the first pixel the high bit."""
    bits = [b for row in rows for b in row[:width]]
    bits += [0] * (-len(bits) % 8)
    return bytes(sum(bit << (7 - i) for i, bit in enumerate(bits[k:k + 8])) for k in range(0, len(bits), 8))


def bitmap_glyph(song, rows, left, top, advance):
    """A bit-aligned glyph with its own metrics: `rows` of pixels whose top
    left lies `left` px right of the pen and `top` px above the baseline."""
    glyph = ebdt_bitmap_format_7(b"", song)
    del glyph.data
    m = BigGlyphMetrics()
    m.height, m.width = len(rows), len(rows[0]) if rows else 0
    m.horiBearingX, m.horiBearingY, m.horiAdvance = left, top, advance
    m.vertBearingX, m.vertBearingY, m.vertAdvance = -(m.width // 2), 0, len(rows)
    glyph.metrics = m
    glyph.imageData = pack_rows(rows, m.width)
    return glyph


def trimmed(rows):
    """`rows` without blank rows and columns round the ink, and where the
    ink starts: (rows, first column, first row); None for no ink."""
    ink_rows = [y for y, row in enumerate(rows) if any(row)]
    if not ink_rows:
        return None
    ink_cols = [x for x in range(len(rows[0])) if any(row[x] for row in rows)]
    x0, x1, y0, y1 = ink_cols[0], ink_cols[-1] + 1, ink_rows[0], ink_rows[-1] + 1
    return [row[x0:x1] for row in rows[y0:y1]], x0, y0


def strike(glyphs, ppem, ascent, descent, song):
    """An EBLC strike of `glyphs` ({glyph name: glyph}) at `ppem` px."""
    index = eblc_index_sub_table_1(b"", song)
    del index.data, index.ttFont
    index.indexFormat, index.imageFormat = 1, 7
    index.names = sorted(glyphs, key=song.getGlyphID)
    made = Strike()
    made.bitmapSizeTable = table = copy.deepcopy(STRIKE_TEMPLATE)
    table.ppemX = table.ppemY = ppem
    for line in (table.hori, table.vert):
        line.ascender, line.descender = ascent, -descent
        line.widthMax = max(g.metrics.width for g in glyphs.values())
    made.indexSubTables = [index]
    return made


STRIKE_TEMPLATE = None


def wqy_strike(song, wqy, ppem, ascent, symbols_only):
    """A strike of the bitmap face's glyphs at `ppem` px, each centred across
    the advance the outline has: every character, with DRAWINGS where its
    own glyph does not fit or does not read, or (`symbols_only`) only the
    characters that are neither ASCII nor ideographs."""
    cmap, hmtx = song.getBestCmap(), song["hmtx"]
    em = song["head"].unitsPerEm
    descent = ppem - ascent
    glyphs = {}
    for code, name in cmap.items():
        if symbols_only and (code < 0x80 or is_ideograph(code)):
            continue
        advance = round(hmtx[name][0] * ppem / em)
        if not symbols_only and chr(code) in DRAWINGS:
            first, drawing = DRAWINGS[chr(code)]
            cell = [[0] * advance for _ in range(ppem)]
            for y, row in enumerate(drawing.split()):
                cell[first + y] = [int(c == "#") for c in row]
            ink = trimmed(cell)
            if ink:
                rows, x0, y0 = ink
                glyphs[name] = bitmap_glyph(song, rows, x0, ascent - y0, advance)
            continue
        if code not in wqy or code == 0x20:
            continue
        left, width, top, rows = wqy[code]
        ink = trimmed(rows) if rows and rows[0] else None
        if not ink or width > advance:
            continue  # no ink, or too wide for SimSun's cell: the outline draws it
        rows, x0, y0 = ink
        # Into the line: quotes and box lines rise a pixel above it.
        top = min(top - y0, ascent)
        rows = rows[:top + descent]
        x = left + x0 + (advance - width) // 2
        if code in LEFT_MARKS:  # where the outline has them, at the left of the cell
            x = round(song["glyf"][name].xMin * ppem / em)
        glyphs[name] = bitmap_glyph(song, rows, x, top, advance)
    return glyphs


def uming_strikes(song, uming_faces):
    """UMing's bitmap strikes, each holding its bitmap of every ideograph of
    `song`, with its own metrics, moved down where it would rise above the
    size's ascent."""
    song_map = song.getBestCmap()
    em = song["OS/2"].usWinAscent + song["OS/2"].usWinDescent
    primary = uming_faces[0]
    shared = sorted(c for c in song_map if is_ideograph(c))
    out = []
    for source_strike, bitmaps in zip(primary["EBLC"].strikes, primary["EBDT"].strikeData):
        ppem = source_strike.bitmapSizeTable.ppemY
        ascent = round(song["OS/2"].usWinAscent * ppem / em)
        descent = ppem - ascent
        # Metrics live in the index of constant-metric ranges, in the glyph otherwise.
        shared_metrics = {n: s.metrics for s in source_strike.indexSubTables if s.indexFormat in (2, 5)
                          for n in s.names}
        glyphs = {}
        for code in shared:
            source_name = next((f.getBestCmap()[code] for f in uming_faces if code in f.getBestCmap()), None)
            source = bitmaps.get(source_name) if source_name else None
            if source is None:
                continue
            glyph = ebdt_bitmap_format_7(b"", song)
            del glyph.data
            glyph.metrics = m = BigGlyphMetrics()
            small = shared_metrics.get(source_name) or source.metrics
            for field in ("height", "width", "horiBearingX", "horiBearingY", "horiAdvance"):
                setattr(m, field, getattr(small, field))
            if hasattr(small, "vertAdvance"):
                m.vertBearingX, m.vertBearingY, m.vertAdvance = small.vertBearingX, small.vertBearingY, small.vertAdvance
            else:
                m.vertBearingX, m.vertBearingY, m.vertAdvance = -(m.width // 2), 0, m.height
            m.horiBearingY = min(m.horiBearingY, ascent)
            glyph.imageData = source.imageData
            glyphs[song_map[code]] = glyph
        out.append((ppem, ascent, descent, glyphs))
    return out


def song(sungtil_path, uming_path, zenhei_path, wqy_dir):
    global STRIKE_TEMPLATE
    font = TTFont(sungtil_path)
    uming_faces = [f for f in TTCollection(uming_path).fonts]
    uming_faces.sort(key=lambda f: f["name"].getDebugName(1) != "AR PL UMing CN")
    zenhei = face(zenhei_path, "WenQuanYi Zen Hei")
    add_outlines(font, uming_faces + [zenhei], code_page_936())
    set_line(font)
    centre_colons(font)
    STRIKE_TEMPLATE = uming_faces[0]["EBLC"].strikes[0].bitmapSizeTable
    locator, data = newTable("EBLC"), newTable("EBDT")
    locator.version = data.version = 2.0
    locator.strikes, data.strikeData = [], []
    strikes = {ppem: (ascent, glyphs) for ppem, ascent, _, glyphs in uming_strikes(font, uming_faces)}
    for path in sorted(glob.glob(os.path.join(wqy_dir, "wenquanyi_*.pcf"))):
        wqy = Pcf(path).glyphs()
        ppem = wqy[0x4E2D][1]  # the advance of an ideograph is the face's size
        if ppem == 12:
            strikes[12] = (CELL_ASCENT, wqy_strike(font, wqy, 12, CELL_ASCENT, False))
        elif ppem in strikes:
            ascent, glyphs = strikes[ppem]
            glyphs.update(wqy_strike(font, wqy, ppem, ascent, True))
    for ppem, (ascent, glyphs) in sorted(strikes.items()):
        locator.strikes.append(strike(glyphs, ppem, ascent, ppem - ascent, font))
        data.strikeData.append(glyphs)
    font["EBLC"], font["EBDT"] = locator, data
    return rename(font, "Quillora Song")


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


def main(sungtil, uming, zenhei, wqy_dir, out_dir):
    song(sungtil, uming, zenhei, wqy_dir).save(os.path.join(out_dir, "quillora-song.ttf"))
    hei(zenhei).save(os.path.join(out_dir, "quillora-hei.ttf"))


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
