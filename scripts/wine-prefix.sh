#!/usr/bin/env bash
# Makes the Wine prefix of a build folder once: Chinese locale, linked fonts,
# font links for CJK, a virtual desktop and no crash dialog.
set -euo pipefail
QUILL_BUILD="$(cd "$1" && pwd)"
. "$(dirname "$0")/wine-env.sh"
stamp="$WINEPREFIX/.quillora-ready"
# Wine's own fonts (Tahoma, Marlett for the caption buttons), linked in on
# every run since Debian's Wine does not find them by itself.
link_fonts() {
  rm -f "$WINEPREFIX/drive_c/windows/Fonts/*"
  for f in /usr/share/wine/fonts/*; do
    [ -e "$f" ] && ln -sf "$f" "$WINEPREFIX/drive_c/windows/Fonts/"
  done
}
if [ -f "$stamp" ]; then
  link_fonts
  exit 0
fi

mkdir -p "$QUILL_LOCALES"
[ -d "$QUILL_LOCALES/zh_CN.UTF-8" ] || localedef -i zh_CN -f UTF-8 "$QUILL_LOCALES/zh_CN.UTF-8" 2>/dev/null || true

rm -rf "$WINEPREFIX"
LOCPATH="$QUILL_LOCALES" LANG=zh_CN.UTF-8 wineboot -i </dev/null >/dev/null 2>&1 || true
wineserver -w || true
link_fonts

reg() { LOCPATH="$QUILL_LOCALES" LANG=zh_CN.UTF-8 wine reg add "$@" /f </dev/null >/dev/null 2>&1; }
link='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI" "SimSun" "NSimSun"; do
  reg "$link" /v "$face" /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei"
done
subst='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
for face in "宋体" "新宋体" "华文细黑" "黑体" "微软雅黑" "SimSun" "NSimSun"; do
  reg "$subst" /v "$face" /t REG_SZ /d "WenQuanYi Micro Hei"
done
reg 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default
reg 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1024x768
reg 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0
wineserver -k || true
wineserver -w || true
touch "$stamp"
