#!/usr/bin/env python3
"""Draws the pictures of the help pages as JPEG files.

Each picture is a small drawing of one of the program's windows at the step
that a help page explains: a title bar, the controls of that step and a red
marker where the pupil types or clicks. They are drawn here, with
ImageMagick and the WenQuanYi Micro Hei font, so the help pages carry no
pictures from elsewhere. Output is deterministic (no metadata is written).

Usage: gen_help_pictures.py OUTPUT_DIR
"""
import os
import subprocess
import sys

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

# name: (width, height, title, [(x, y, size, colour, text)], [(x, y, w, h)] boxes,
#        [(x, y, w, h)] red markers)
WINDOW = "window"
PICTURES = {
    # The expression whose signs the linear-system help explains.
    "formula": (150, 30, None, [(6, 22, 18, "black", "-b±√(b^2-4ac)")], [], []),
    # The status badges and the caret of the messenger help.
    # Narrow enough for a run of 16 blanks in any face the pages meet.
    "online_badge": (46, 20, None, [(19, 15, 12, "white", "在线")], [], []),
    "offline_badge": (46, 20, None, [(19, 15, 12, "#404040", "离线")], [], []),
    # One 12-pixel line high, so it covers no line above or below.
    "caret": (8, 12, None, [], [], []),
    "quadratic_step1": (170, 90, "Quillora", [(10, 52, 13, "black", "1  X²+  -2  X+  -2  =0")],
                        [], [(6, 34, 140, 26)]),
    "quadratic_step2": (170, 90, "Quillora", [(20, 48, 13, "black", "计算结果"), (92, 48, 12, "black", "1+√3"),
                                              (92, 72, 12, "black", "1-√3")],
                        [(86, 34, 70, 20), (86, 58, 70, 20)], [(12, 32, 66, 24)]),
    "linear_step1": (220, 110, "解二元一次方程组", [(20, 52, 14, "black", "1 x + 1 y = 3  ①"),
                                                    (20, 80, 14, "black", "2 x + -1 y = 0  ②")],
                     [], [(16, 36, 120, 52)]),
    "linear_step2": (220, 110, "解二元一次方程组", [(70, 60, 14, "black", "计算结果")],
                     [(60, 42, 90, 26)], [(56, 40, 98, 30)]),
    "linear_roots": (220, 110, "解二元一次方程组", [(20, 60, 14, "black", "解⑤：y=2"), (20, 84, 14, "black", "x=1")],
                     [], [(16, 44, 120, 48)]),
    "atomic_step1": (150, 80, "相对原子质量", [(10, 50, 13, "black", "铜")], [(6, 34, 60, 22)], [(4, 32, 64, 26)]),
    "atomic_step2": (150, 80, "相对原子质量", [(10, 50, 12, "black", "查看相对原子质量"), (10, 72, 13, "black", "63.5")],
                     [], [(6, 34, 110, 22)]),
    "relationship_step1": (230, 100, "测姻缘", [(10, 50, 13, "black", "你的名字：张三"), (10, 76, 13, "black", "他（她）的名字：李四")],
                           [], [(6, 34, 170, 50)]),
    "relationship_step2": (230, 100, "测姻缘", [(80, 60, 14, "black", "测试")], [(70, 42, 70, 26)], [(66, 40, 78, 30)]),
    "qqchat_step1": (170, 80, "强制聊天", [(10, 52, 13, "black", "10000")], [(6, 36, 100, 22)], [(4, 34, 104, 26)]),
    "qqchat_step2": (170, 80, "强制聊天", [(60, 54, 14, "black", "聊天")], [(50, 36, 60, 24)], [(46, 34, 68, 28)]),
    "qqchat_result": (170, 80, "聊天窗口", [(10, 52, 13, "black", "您好！")], [(6, 36, 150, 30)], []),
    "qqonline_online": (170, 80, "查看在线和强制聊天", [(10, 52, 13, "black", "10000"), (100, 52, 12, "#1060C0", "在线")],
                        [(6, 36, 80, 22)], [(96, 36, 60, 22)]),
    "qqonline_offline": (170, 80, "查看在线和强制聊天", [(10, 52, 13, "black", "10001"), (100, 52, 12, "#606060", "离线")],
                         [(6, 36, 80, 22)], [(96, 36, 60, 22)]),
    "score_step1": (150, 80, "人品查看器", [(10, 52, 13, "black", "王小明")], [(6, 36, 90, 22)], [(4, 34, 94, 26)]),
    "score_step2": (150, 80, "人品查看器", [(50, 54, 14, "black", "计算")], [(40, 36, 60, 24)], [(36, 34, 68, 28)]),
    "score_step3": (150, 80, "人品查看器", [(10, 54, 14, "black", "45.8分")], [], [(6, 36, 80, 26)]),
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
