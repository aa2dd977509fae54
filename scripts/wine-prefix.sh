#!/usr/bin/env bash
# Makes the Wine prefix of a build folder: Chinese locale, linked fonts, the
# program's font faces mapped to fonts of our choosing, a virtual desktop and
# no crash dialog. The prefix is made again whenever this script,
# wine-env.sh or make-fonts.py changes: the stamp holds their checksum.
set -euo pipefail
QUILL_BUILD="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/wine-env.sh"
stamp="$WINEPREFIX/.quillora-ready"

# The fonts the stand-ins for the Chinese Windows faces come from, Debian's
# packages (see install-deps.sh); QUILL_FONT_DIR and QUILL_BITMAP_FONT_DIR may
# point at other copies of the same files. make-fonts.py derives 宋体's and
# 黑体's faces from them.
font_dir="${QUILL_FONT_DIR:-/usr/share/fonts/truetype}"
font_files=(
  arphic-gbsn00lp/gbsn00lp.ttf # AR PL SungtiL GB: SimSun's metrics (CJK 1 em, ASCII 0.5 em, line 1 em)
  arphic/uming.ttc             # AR PL UMing: bitmaps for ideographs at 11, 13 to 16 px; outlines beyond GB2312
  wqy/wqy-zenhei.ttc           # WenQuanYi Zen Hei Mono: SimHei's widths
  wqy/wqy-microhei.ttc         # WenQuanYi Micro Hei: a light hei face with proportional Latin
)
# WenQuanYi Bitmap Song (xfonts-wqy): hand-drawn glyphs of every character
# at 12 px (wenquanyi_9pt.pcf), which 宋体 draws at 12 px, and at 13 to 16 px.
bitmap_song="${QUILL_BITMAP_FONT_DIR:-/usr/share/fonts/X11/misc}"
version="$(cat "$here/wine-prefix.sh" "$here/wine-env.sh" "$here/make-fonts.py" | sha256sum | cut -d' ' -f1) $font_dir $bitmap_song"

# Wine's own fonts (Tahoma, Marlett for the caption buttons) and ours, linked
# in on every run: Debian's Wine does not find its own, and Wine finds a face
# the program names only among the fonts it knows.
link_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  find "$fonts" -maxdepth 1 -type l -delete
  for f in /usr/share/wine/fonts/*; do
    [ -e "$f" ] && ln -sf "$f" "$fonts/"
  done
  for f in "${font_files[@]}"; do
    if [ ! -e "$font_dir/$f" ]; then
      echo "wine-prefix.sh: $font_dir/$f is missing (scripts/install-deps.sh installs it)" >&2
      exit 1
    fi
    ln -sf "$font_dir/$f" "$fonts/"
  done
}
if [ ! -e "$bitmap_song/wenquanyi_9pt.pcf" ]; then
  echo "wine-prefix.sh: $bitmap_song/wenquanyi_9pt.pcf is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
  link_fonts
  exit 0
fi

mkdir -p "$QUILL_LOCALES"
[ -d "$QUILL_LOCALES/zh_CN.UTF-8" ] || localedef -i zh_CN -f UTF-8 "$QUILL_LOCALES/zh_CN.UTF-8" 2>/dev/null || true

rm -rf "$WINEPREFIX"
LOCPATH="$QUILL_LOCALES" LANG=zh_CN.UTF-8 wineboot -i </dev/null >/dev/null 2>&1 || true
wineserver -w || true
link_fonts
# Debian's own Python has the font tools (install-deps.sh).
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" "$here/make-fonts.py" "$font_dir/arphic-gbsn00lp/gbsn00lp.ttf" "$font_dir/arphic/uming.ttc" \
  "$font_dir/wqy/wqy-zenhei.ttc" "$bitmap_song" "$WINEPREFIX/drive_c/windows/Fonts"

reg() { LOCPATH="$QUILL_LOCALES" LANG=zh_CN.UTF-8 wine reg add "$@" /f </dev/null >/dev/null 2>&1; }

# Every face the program or the system asks for is mapped by name, so that no
# other font the host has installed can take its place. Wine follows one
# substitution only, so each name maps straight to a real face.
subst='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
song="Quillora Song"
for face in "宋体" "新宋体" "SimSun" "NSimSun" "MS Shell Dlg"; do
  reg "$subst" /v "$face" /t REG_SZ /d "$song"
done
for face in "黑体" "SimHei"; do
  reg "$subst" /v "$face" /t REG_SZ /d "Quillora Hei"
done
for face in "华文细黑" "STXihei" "微软雅黑" "Microsoft YaHei"; do
  reg "$subst" /v "$face" /t REG_SZ /d "WenQuanYi Micro Hei"
done
reg "$subst" /v "MS Shell Dlg 2" /t REG_SZ /d "Tahoma"

# Characters a face lacks come from the linked faces, in order; Wine's last
# resort for all faces is the link of "Microsoft Sans Serif".
link='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
beyond_gb='uming.ttc,AR PL UMing CN\0wqy-microhei.ttc,WenQuanYi Micro Hei'
song_chain="quillora-song.ttf,$song\\0$beyond_gb"
for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI" "SimSun" "NSimSun" \
  "宋体" "新宋体"; do
  reg "$link" /v "$face" /t REG_MULTI_SZ /d "$song_chain"
done
reg "$link" /v "$song" /t REG_MULTI_SZ /d "$beyond_gb"
reg "$link" /v "Quillora Hei" /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei'
reg "$link" /v "WenQuanYi Micro Hei" /t REG_MULTI_SZ /d 'uming.ttc,AR PL UMing CN'

reg 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default
reg 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1024x768
reg 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0
wineserver -k || true
wineserver -w || true
echo "$version" >"$stamp"
