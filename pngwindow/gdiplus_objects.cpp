#include "pngwindow/gdiplus_objects.h"

#include "pngwindow/startup.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

void FontFamilyObject::Delete() {
  if (!family_) return;
  GdipDeleteFontFamily(family_);
  family_ = nullptr;
}

int FontFamilyObject::CreateFromName(const Text& name) {
  const Bytes wide = AnsiToWide(name);
  GpFontFamily* family = nullptr;
  const GpStatus status =
      GdipCreateFontFamilyFromName(reinterpret_cast<const WCHAR*>(wide.data()), nullptr, &family);
  SetHandle(status == Ok ? family : nullptr);
  return status;
}

void FontFamilyObject::SetHandle(GpFontFamily* family) {
  if (family == family_) return;  // holding it already: releasing it would leave a dead handle
  Delete();
  family_ = family;
}

void FontObject::Delete() {
  if (!font_) return;
  GdipDeleteFont(font_);
  font_ = nullptr;
}

int FontObject::Create(const Text& familyName, float emSize, int style, int unit) {
  FontFamilyObject family;
  family.CreateFromName(familyName);
  GpFont* font = nullptr;
  const GpStatus status = GdipCreateFont(family.GetHandle(), emSize, style, static_cast<Unit>(unit), &font);
  SetHandle(status == Ok ? font : nullptr);
  return status;
}

int FontObject::CreateFromDc(HDC dc) {
  GpFont* font = nullptr;
  const GpStatus status = GdipCreateFontFromDC(dc, &font);
  SetHandle(status == Ok ? font : nullptr);
  return status;
}

GpFont* FontObject::CreateFromWindow(HWND window) {
  return CreateFromHandle(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
}

int FontStyleOf(const LOGFONTA& font) {
  int style = 0;
  if (font.lfWeight == 600 || font.lfWeight == 700) style |= FontStyleBold;
  if (font.lfItalic == 1) style |= FontStyleItalic;
  if (font.lfUnderline == 1) style |= FontStyleUnderline;
  if (font.lfStrikeOut == 1) style |= FontStyleStrikeout;
  return style;
}

namespace {

// The face name as a Text. It is read in UTF-16 and turned into code page
// 936, the code page AnsiToWide reads back: GetObjectA would give it in the
// system's ANSI code page, which on Windows of another language is not 936.
Text FaceNameOf(HFONT handle) {
  LOGFONTW wide{};
  GetObjectW(handle, sizeof wide, &wide);
  wide.lfFaceName[LF_FACESIZE - 1] = L'\0';
  char name[LF_FACESIZE * 2 + 1] = {};
  WideCharToMultiByte(TextCodePage, 0, wide.lfFaceName, -1, name, sizeof name - 1, nullptr, nullptr);
  return BytesToText(Bytes(name, name + sizeof name));
}

}  // namespace

// A positive lfHeight (a cell height to GDI) is taken as the em size too.
GpFont* FontObject::CreateFromHandle(HFONT handle) {
  if (!handle) return nullptr;
  static_assert(sizeof(LOGFONTA) == 60);
  LOGFONTA logFont{};
  GetObjectA(handle, sizeof logFont, &logFont);
  FontFamilyObject family;
  family.CreateFromName(FaceNameOf(handle));
  const double height = logFont.lfHeight;
  const REAL emSize = static_cast<REAL>(height < 0 ? -height : height);
  GpFont* font = nullptr;
  if (GdipCreateFont(family.GetHandle(), emSize, FontStyleOf(logFont), UnitPixel, &font) != Ok)
    font = nullptr;
  SetHandle(font);
  return font_;
}

void FontObject::SetHandle(GpFont* font) {
  if (font == font_) return;  // holding it already: releasing it would leave a dead handle
  Delete();
  font_ = font;
}

int FontObject::GetStyle(int& style) const {
  INT value = 0;
  const GpStatus status = GdipGetFontStyle(font_, &value);
  style = value;
  return status;
}

int FontObject::GetSize(float& size) const {
  return GdipGetFontSize(font_, &size);
}

int FontObject::GetUnit(int& unit) const {
  Unit value = UnitWorld;
  const GpStatus status = GdipGetFontUnit(font_, &value);
  unit = value;
  return status;
}

int FontObject::GetHeight(GpGraphics* graphics, float& height) const {
  return GdipGetFontHeight(font_, graphics, &height);
}

void StringFormatObject::Delete() {
  if (!format_) return;
  GdipDeleteStringFormat(format_);
  format_ = nullptr;
}

void StringFormatObject::Create(int flags, int language) {
  GpStringFormat* format = nullptr;
  if (GdipCreateStringFormat(flags, static_cast<LANGID>(language), &format) != Ok) format = nullptr;
  SetHandle(format);
}

void StringFormatObject::SetAlign(int alignment) {
  GdipSetStringFormatAlign(format_, static_cast<StringAlignment>(alignment));
}

void StringFormatObject::SetLineAlign(int alignment) {
  GdipSetStringFormatLineAlign(format_, static_cast<StringAlignment>(alignment));
}

void StringFormatObject::SetAligns(int alignment, int lineAlignment) {
  SetAlign(alignment);
  SetLineAlign(lineAlignment);
}

void StringFormatObject::SetHandle(GpStringFormat* format) {
  if (format == format_) return;  // holding it already: releasing it would leave a dead handle
  Delete();
  format_ = format;
}
