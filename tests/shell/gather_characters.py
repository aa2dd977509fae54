#!/usr/bin/env python3
"""Gathers every character the program can show: the string literals of its
sources (forms, menus, steps, verdicts, messages, calendar names) and its text
assets (the essays), with every printable ASCII character, which a pupil can
type into any box; and the fonts its forms name ({"宋体", 16} or
{"新宋体", 13, 700}: face, pixels, weight). Writes them as C++ for the glyph
sheet.

Usage: gather_characters.py OUTPUT.inc SOURCE_OR_TEXT_FILE..."""
import re
import sys

# A literal's prefix, its opening quote, and a raw string's delimiter.
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|(?:u8|[LuU])?R"([^(\s]*)\((.*?)\)\1"|(?:u8|[LuU])?"((?:[^"\\\n]|\\.)*)"'
                   r"|'(?:[^'\\\n]|\\.)*'", re.S)
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "0": "\0", "\\": "\\", '"': '"', "'": "'", "?": "?", "a": "\a",
           "b": "\b", "f": "\f", "v": "\v"}


def unescape(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e == "x":  # a byte of code page 936: only ASCII stands alone
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            value = int(m.group(0), 16)
            if value < 0x80:
                out.append(chr(value))
            i += 2 + len(m.group(0))
        elif e in "uU":
            n = 4 if e == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + n], 16)))
            i += 2 + n
        else:
            out.append(ESCAPES.get(e, e))
            i += 2
    return "".join(out)


def literals(source):
    for m in TOKEN.finditer(source):
        if m.group(2) is not None:
            yield m.group(2)
        elif m.group(3) is not None:
            yield unescape(m.group(3))


# A form's font: a face the program names, its height in pixels and weight.
FONT = re.compile(r'\{\s*"([^"]*(?:宋|黑|体|Sim|YaHei)[^"]*)"\s*,\s*(\d+)\s*(?:,\s*(\d+)\s*)?\}')


def shown(text):
    """The characters of `text` that draw: no controls, no blanks."""
    return {c for c in text if c.isprintable() and not c.isspace()}


def main(output, files):
    chars = shown("".join(chr(c) for c in range(0x21, 0x7F)))
    fonts = set()
    for path in files:
        with open(path, encoding="utf-8") as f:
            content = f.read()
        if path.endswith((".cpp", ".h", ".inc")):
            for literal in literals(content):
                chars |= shown(literal)
            fonts |= {(face, int(size), int(weight or 0)) for face, size, weight in FONT.findall(content)
                      if int(size) > 0}
        else:
            chars |= shown(content)
    # Only what code page 936 can carry reaches a control.
    chars = sorted(c for c in chars if c.isascii() or len(c.encode("gbk", errors="ignore")) == 2)
    codes = ["0x%04X" % ord(c) for c in chars]
    body = ",\n".join(", ".join(codes[i:i + 12]) for i in range(0, len(codes), 12))
    with open(output, "w", encoding="ascii") as f:
        f.write("// Written by gather_characters.py: every character the program can show.\n")
        f.write("constexpr wchar_t kProgramCharacters[] = {\n%s};\n" % body)
        f.write("constexpr ProgramFont kProgramFonts[] = {\n")
        for face, size, weight in sorted(fonts):
            wide = "".join("\\x%04X" % ord(c) for c in face)
            f.write('    {L"%s", %d, %d},\n' % (wide, size, weight))
        f.write("};\n")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
