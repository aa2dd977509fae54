#!/usr/bin/env python3
"""Draws the help pictures that show no window of ours, as JPEG files.

The expression of the linear-system help, the two status badges and the
caret of the messenger help, and the messenger's own chat window (another
program's, so not captured) are drawn here with ImageMagick and the
WenQuanYi Micro Hei font. The pictures of the program's own windows are
captured from them by scripts/capture-help-pictures.sh. Output is
deterministic (no metadata is written).

Usage: gen_help_pictures.py OUTPUT_DIR
"""
import os
import subprocess
import sys

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

# name: (width, height, title, [(x, y, size, colour, text)], [(x, y, w, h)] boxes,
#        [(x, y, w, h)] red markers)
PICTURES = {
    # The expression whose signs the linear-system help explains.
    "formula": (150, 30, None, [(6, 22, 18, "black", "-b±√(b^2-4ac)")], [], []),
    # The status badges and the caret of the messenger help; a badge is
    # narrow enough for a run of 16 blanks in any face the pages meet.
    "online_badge": (46, 20, None, [(19, 15, 12, "white", "在线")], [], []),
    "offline_badge": (46, 20, None, [(19, 15, 12, "#404040", "离线")], [], []),
    # One 12-pixel line high, so it covers no line above or below.
    "caret": (8, 12, None, [], [], []),
    # The messenger's chat window that a chat link opens.
    "qqchat_result": (110, 80, "聊天窗口", [(10, 52, 13, "black", "您好！")], [(6, 36, 96, 30)], []),
}


def draw(name, spec, out_dir):
    width, height, title, texts, boxes, markers = spec
    args = ["convert", "-size", f"{width}x{height}"]
    if name == "online_badge":
        args += ["xc:#3C8CE0", "-fill", "#FFD23C", "-draw", "circle 9,10 9,4"]
    elif name == "offline_badge":
        args += ["xc:#C8C8C8", "-fill", "#8C8C8C", "-draw", "circle 9,10 9,4"]
    elif name == "caret":
        args += ["xc:white", "-fill", "black", "-draw", "rectangle 3,0 4,11"]
    else:
        args += ["xc:#F0F0F0"]
    if title is not None:
        args += ["-fill", "#2D5FA8", "-draw", f"rectangle 0,0 {width - 1},20",
                 "-font", FONT, "-pointsize", "12", "-fill", "white", "-draw", f"text 6,15 '{title}'",
                 "-fill", "none", "-stroke", "#808080", "-draw", f"rectangle 0,0 {width - 1},{height - 1}",
                 "-stroke", "none"]
    for x, y, w, h in boxes:
        args += ["-fill", "white", "-stroke", "#7A7A7A", "-draw", f"rectangle {x},{y} {x + w},{y + h}",
                 "-stroke", "none"]
    for x, y, size, colour, text in texts:
        args += ["-font", FONT, "-pointsize", str(size), "-fill", colour, "-draw", f"text {x},{y} '{text}'"]
    for x, y, w, h in markers:
        args += ["-fill", "none", "-stroke", "#E02020", "-strokewidth", "2",
                 "-draw", f"rectangle {x},{y} {x + w},{y + h}", "-stroke", "none", "-strokewidth", "1"]
    args += ["-strip", "-quality", "90", os.path.join(out_dir, name + ".jpg")]
    subprocess.run(args, check=True)


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name, spec in PICTURES.items():
        draw(name, spec, out_dir)


if __name__ == "__main__":
    main()
