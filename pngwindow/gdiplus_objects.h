// Three owners of one GDI+ handle each: a font, a font family and a string
// format. Each releases its handle when another replaces it, when it is
// deleted and when it is destroyed; none is ever copied.
#pragma once

#include <optional>

#include "services/text.h"
#include "pngwindow/gdiplus_api.h"

class FontFamilyObject {
 public:
  FontFamilyObject() = default;
  ~FontFamilyObject() { Delete(); }
  FontFamilyObject(const FontFamilyObject&) = delete;
  FontFamilyObject& operator=(const FontFamilyObject&) = delete;

  void Delete();
  // One of the installed fonts; returns GDI+'s status.
  int CreateFromName(const Text& name);
  Gdiplus::GpFontFamily* GetHandle() const { return family_; }
  // The given family must not be the one already held.
  void SetHandle(Gdiplus::GpFontFamily* family);

 private:
  Gdiplus::GpFontFamily* family_ = nullptr;
};

class FontObject {
 public:
  FontObject() = default;
  ~FontObject() { Delete(); }
  FontObject(const FontObject&) = delete;
  FontObject& operator=(const FontObject&) = delete;

  void Delete();
  int Create(const Text& familyName, float emSize, int style, int unit);
  int CreateFromDc(HDC dc);
  // The window's own GDI font (WM_GETFONT) as a GDI+ font; null when it has none.
  Gdiplus::GpFont* CreateFromWindow(HWND window);
  // A GDI font as a GDI+ font in pixels; null for a null handle, and then the
  // font held before stays.
  Gdiplus::GpFont* CreateFromHandle(HFONT font);
  Gdiplus::GpFont* GetHandle() const { return font_; }
  // The given font must not be the one already held.
  void SetHandle(Gdiplus::GpFont* font);
  int GetStyle(int& style) const;
  int GetSize(float& size) const;
  int GetUnit(int& unit) const;
  int GetHeight(Gdiplus::GpGraphics* graphics, float& height) const;

 private:
  Gdiplus::GpFont* font_ = nullptr;
};

class StringFormatObject {
 public:
  StringFormatObject() = default;
  ~StringFormatObject() { Delete(); }
  StringFormatObject(const StringFormatObject&) = delete;
  StringFormatObject& operator=(const StringFormatObject&) = delete;

  void Delete();
  void Create(int flags = 0, int language = 0);
  void SetAlign(int alignment);
  void SetLineAlign(int alignment);
  void SetAligns(int alignment, int lineAlignment);
  // The given format must not be the one already held.
  void SetHandle(Gdiplus::GpStringFormat* format);
  Gdiplus::GpStringFormat* GetHandle() const { return format_; }

 private:
  Gdiplus::GpStringFormat* format_ = nullptr;
};

// The GDI+ style of a GDI font: 1 bold (weights 600 and 700 only), 2 italic,
// 4 underline, 8 strike-out, a flag byte counting only when it is 1.
int FontStyleOf(const LOGFONTA& font);
