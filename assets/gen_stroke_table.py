#!/usr/bin/env python3
"""Writes the stroke table of the name games.

Usage: gen_stroke_table.py UNIHAN_FILE OUT_FILE
UNIHAN_FILE is Unihan_IRGSources.txt from Debian's unicode-data package
(plain, .bz2, or inside Unihan.zip); its kTotalStrokes field gives the counts.
Where that field holds two values, the first is the one for simplified
Chinese (mainland usage) and the second the one for traditional Chinese
(Taiwan usage); the table takes the first.

The table is code page 936 text, entries end to end with nothing between:
the character's two bytes, its count in ASCII digits (no leading zero), ",".
It covers the hanzi of GB2312 (lead bytes 0xB0..0xF7, trail bytes
0xA1..0xFE) less the 38 in LEFT_OUT, in GB2312 code order. No zero byte, no
line break. Counts lie in 1..30 and none is 27, 28 or 29; the generator fails
rather than write a table that breaks these rules.
"""
import bz2
import io
import sys
import zipfile

# Not in the table: 37 radical forms, which never stand alone as a character
# of a name, and 呒.
LEFT_OUT = ("丶匚刂冂亻勹亠冫冖讠卩阝廴凵艹廾扌彡犭夂饣忄丬氵宀辶彐屮纟攵灬礻肀钅疒衤虍"
            "呒")
ENTRIES = 6725


def unihan_lines(path):
    if path.endswith(".zip"):
        with zipfile.ZipFile(path) as z:
            return io.TextIOWrapper(z.open("Unihan_IRGSources.txt"), encoding="utf-8").readlines()
    opener = bz2.open if path.endswith(".bz2") else open
    with opener(path, "rt", encoding="utf-8") as f:
        return f.readlines()


def total_strokes(path):
    counts = {}
    for line in unihan_lines(path):
        if line.startswith("#") or not line.strip():
            continue
        code, field, value = line.rstrip("\n").split("\t")
        if field == "kTotalStrokes":
            counts[chr(int(code[2:], 16))] = int(value.split()[0])
    return counts


def gb2312_hanzi():
    """The hanzi of GB2312 with their two bytes, in code order."""
    for lead in range(0xB0, 0xF8):
        for trail in range(0xA1, 0xFF):
            pair = bytes([lead, trail])
            try:
                yield pair.decode("gb2312"), pair
            except UnicodeDecodeError:
                pass  # the five unused codes at the end of row 55


def main():
    unihan, out = sys.argv[1], sys.argv[2]
    assert len(LEFT_OUT) == 38 and len(set(LEFT_OUT)) == 38
    counts = total_strokes(unihan)
    table = bytearray()
    entries = 0
    for ch, pair in gb2312_hanzi():
        if ch in LEFT_OUT:
            continue
        n = counts.get(ch)
        if n is None or not 1 <= n <= 30 or 27 <= n <= 29:
            sys.exit("gen_stroke_table: %s (U+%04X) has count %s" % (ch, ord(ch), n))
        table += pair + str(n).encode("ascii") + b","
        entries += 1
    if entries != ENTRIES:
        sys.exit("gen_stroke_table: %d entries, not %d" % (entries, ENTRIES))
    with open(out, "wb") as f:
        f.write(table)


if __name__ == "__main__":
    main()
