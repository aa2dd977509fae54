// Shows the program's own windows at the steps the help pages explain, saves
// a picture of each as PNG and decides the cut of each help picture from it,
// for scripts/capture-help-pictures.sh to make the help pictures with. Run
// under Wine through the test driver: nothing leaves the machine, and the
// status service answers from a table here.
//
// A cut is its picture box's size, taken at 1 : 1, placed round what the
// help page points at, as near its centre as it can lie without any edge
// crossing a text of the window (a caption, a label, a typed text, a line
// drawn on a canvas) or a control it shows; each red frame closes round the
// whole of what it marks, inside the cut, and paints over no text. A cut or
// a frame that cannot be had so fails.
// The cuts go to cuts.tsv: name, window picture, WxH+X+Y, and the red bands
// of the frames as left,top,right,bottom (inclusive) in the cut's pixels.
// Usage: help_capture.exe OUTPUT_FOLDER (a Windows path)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fun/messenger_links.h"
#include "fun/stroke_table.h"
#include "platform/system_record.h"
#include "platform/testing.h"
#include "platform/win32/win32_testing.h"
#include "platform/win32/windows_api.h"
#include "services/assets.h"
#include "shell/shell_windows.h"
#include "solvers/solvers_windows.h"
#include "tools/tools_windows.h"
#include "fun/fun_windows.h"

namespace {

std::string g_folder;
int g_failures = 0;
std::FILE* g_cuts = nullptr;

void Expect(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "help_capture: %s\n", what.c_str());
  ++g_failures;
}

// A rectangle of the window's picture (its caption included), right and
// bottom exclusive.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  Box Outset(int by) const { return {left - by, top - by, right + by, bottom + by}; }
  Box Join(const Box& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
  }
  Box Meet(const Box& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  }
  bool Holds(const Box& o) const {
    return o.left >= left && o.top >= top && o.right <= right && o.bottom <= bottom;
  }
  // An edge of this box runs through `o`.
  bool Crosses(const Box& o) const { return !Meet(o).Empty() && !Holds(o); }
};

HWND WindowHandle(Window window) { return reinterpret_cast<HWND>(GetWindowHandle(window)); }

Box InPicture(Window window, HWND h) {
  RECT outer{}, r{};
  ::GetWindowRect(WindowHandle(window), &outer);
  ::GetWindowRect(h, &r);
  return {r.left - outer.left, r.top - outer.top, r.right - outer.left, r.bottom - outer.top};
}

Box ControlBox(Window window, const char* control) {
  HWND h = reinterpret_cast<HWND>(NativeControlHandle(window, control));
  return h && ::IsWindowVisible(h) ? InPicture(window, h) : Box{};
}

Box ClientBox(Window window, HWND h) {
  RECT client{};
  ::GetClientRect(h, &client);
  POINT origin{0, 0};
  ::ClientToScreen(h, &origin);
  RECT outer{};
  ::GetWindowRect(WindowHandle(window), &outer);
  const int x = origin.x - outer.left, y = origin.y - outer.top;
  return {x, y, x + client.right, y + client.bottom};
}

std::vector<std::string> LinesOf(const Text& text) {
  std::vector<std::string> lines;
  std::string all(text.data(), text.size());
  for (size_t start = 0;;) {
    const size_t end = all.find("\r\n", start);
    lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

// Where the lines of a control's text lie, each as wide as its text in the
// control's font, placed as the control's kind lays its text out, and cut to
// what the control shows of it. A pixel of slack on every side.
std::vector<Box> TextLines(Window window, const ControlRow& c) {
  std::vector<Box> out;
  switch (c.kind) {
    // A picture button shows its picture: a control, no text.
    case ControlKind::Button: case ControlKind::Label:
    case ControlKind::TransparentLabel: case ControlKind::Edit: case ControlKind::GroupBox:
    case ControlKind::CheckBox: case ControlKind::RadioButton: case ControlKind::Hyperlink:
      break;
    default:
      return out;
  }
  HWND h = reinterpret_cast<HWND>(NativeControlHandle(window, c.name));
  if (!h || !::IsWindowVisible(h)) return out;
  const Box outer = InPicture(window, h), client = ClientBox(window, h);
  const Text text = ReadText(window, c.name);
  // A brace drawn as a tall text is a drawing round the boxes, no word.
  if (!text.empty() && std::string(text.data(), text.size()).find_first_not_of("{}") == std::string::npos) return out;
  const std::vector<std::string> lines = LinesOf(text);
  int y = 0;
  for (const std::string& line : lines) {
    const TextExtent e = MeasureControlText(window, c.name, line);
    const int height = e.lineHeight > 0 ? e.lineHeight : 12;
    if (line.find_first_not_of(' ') != std::string::npos) {
      Box b;
      switch (c.kind) {
        case ControlKind::Button:
          b = {(outer.left + outer.right - e.width) / 2, (outer.top + outer.bottom - height) / 2, 0, 0};
          break;
        case ControlKind::Edit:
          b = {client.left + 1, client.top + 1 + y, 0, 0};
          break;
        case ControlKind::GroupBox:
          b = {outer.left + 8, outer.top, 0, 0};
          break;
        default:
          // A label may centre or wrap its text anywhere in its box: all of it.
          b = client;
      }
      if (b.right <= b.left) {
        b.right = b.left + e.width;
        b.bottom = b.top + height;
      }
      // A line too long for a label wraps: it takes the label's width and more lines.
      if (c.kind != ControlKind::Edit && c.kind != ControlKind::Button && e.width > client.right - client.left) {
        const int wraps = (e.width + (client.right - client.left) - 1) / std::max(1, client.right - client.left);
        b.left = client.left;
        b.right = client.right;
        b.bottom = b.top + wraps * height;
        y += (wraps - 1) * height;
      }
      b = b.Meet(c.kind == ControlKind::GroupBox ? outer : client);
      // An edit box's text lies inside its border, which is none of its ink.
      if (!b.Empty()) out.push_back(c.kind == ControlKind::Edit ? b : b.Outset(1));
    }
    y += height;
  }
  return out;
}

// The lines drawn on a canvas: its runs of rows with ink, each as wide as
// its ink.
std::vector<Box> CanvasLines(Window window, const char* canvas) {
  std::vector<Box> out;
  HWND h = reinterpret_cast<HWND>(NativeControlHandle(window, canvas));
  if (!h || !::IsWindowVisible(h)) return out;
  const Box client = ClientBox(window, h);
  const int width = client.right - client.left, height = client.bottom - client.top;
  const long long paper = CanvasPixel(window, canvas, 0, 0);
  Box run;
  for (int y = 0; y <= height; ++y) {
    Box row;
    for (int x = 0; y < height && x < width; ++x)
      if (CanvasPixel(window, canvas, x, y) != paper) row = row.Join({x, y, x + 1, y + 1});
    if (!row.Empty()) {
      run = run.Join(row);
    } else if (!run.Empty()) {
      out.push_back({client.left + run.left, client.top + run.top, client.left + run.right, client.top + run.bottom});
      run = {};
    }
  }
  return out;
}

// Every text of the window: its controls' texts, its canvases' lines, and
// its caption and menu bar as one band above the client area.
// The window as it is drawn, to find where the ink of its texts lies.
struct Pixels {
  int width = 0, height = 0;
  std::vector<COLORREF> at;
  COLORREF Get(int x, int y) const { return at[static_cast<size_t>(y) * width + x]; }
};

Pixels Grab(Window window) {
  Pixels p;
  HWND h = WindowHandle(window);
  RECT outer{};
  ::GetWindowRect(h, &outer);
  p.width = outer.right - outer.left;
  p.height = outer.bottom - outer.top;
  HDC dc = ::GetWindowDC(h);
  HDC memory = ::CreateCompatibleDC(dc);
  HBITMAP bitmap = ::CreateCompatibleBitmap(dc, p.width, p.height);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, p.width, p.height, dc, 0, 0, SRCCOPY);
  p.at.resize(static_cast<size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.at[static_cast<size_t>(y) * p.width + x] = ::GetPixel(memory, x, y);
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(h, dc);
  return p;
}

// The part of `b` that has ink: what differs from the colour most of it has
// (a text's ink is a small part of its line), leaving out the pixels of the
// controls in `others` (a neighbour's border inside a label's box is none of
// the label's ink). Empty where nothing is drawn.
Box Ink(const Pixels& p, Box b, const std::vector<Box>& others = {}) {
  b = b.Meet({0, 0, p.width, p.height});
  if (b.Empty()) return {};
  const auto theirs = [&](int x, int y) {
    return std::any_of(others.begin(), others.end(), [&](const Box& o) { return o.Holds({x, y, x + 1, y + 1}); });
  };
  std::vector<std::pair<COLORREF, int>> counts;
  for (int y = b.top; y < b.bottom; ++y)
    for (int x = b.left; x < b.right; ++x) {
      if (theirs(x, y)) continue;
      const COLORREF c = p.Get(x, y);
      auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == c; });
      if (it == counts.end()) counts.emplace_back(c, 1); else ++it->second;
    }
  if (counts.empty()) return {};
  const COLORREF ground =
      std::max_element(counts.begin(), counts.end(), [](auto a, auto b) { return a.second < b.second; })->first;
  Box ink;
  for (int y = b.top; y < b.bottom; ++y)
    for (int x = b.left; x < b.right; ++x)
      if (p.Get(x, y) != ground && !theirs(x, y)) ink = ink.Join({x, y, x + 1, y + 1});
  return ink;
}

// The other controls drawn where `c` is, except those that hold it (its
// group box) and the texts laid over one another (a link inside a line):
// their pixels are not its ink.
std::vector<Box> OthersOver(Window window, const ControlRow& c) {
  const Box own = ControlBox(window, c.name);
  std::vector<Box> others;
  for (const ControlRow& o : window.controls) {
    const Box b = ControlBox(window, o.name);
    const bool text = o.kind == ControlKind::Label || o.kind == ControlKind::TransparentLabel ||
                      o.kind == ControlKind::Hyperlink;
    if (&o != &c && !text && !b.Empty() && !b.Holds(own) && !b.Meet(own.Outset(1)).Empty()) others.push_back(b);
  }
  return others;
}

struct WindowText {
  Box box;
  std::string owner;  // the control, or "caption"
};
std::vector<WindowText> WindowTexts(Window window, const Pixels& pixels) {
  std::vector<WindowText> out;
  for (const ControlRow& c : window.controls) {
    if (c.kind == ControlKind::Canvas) {
      for (const Box& b : CanvasLines(window, c.name)) out.push_back({b, c.name});
      continue;
    }
    const std::vector<Box> others = OthersOver(window, c);
    for (const Box& b : TextLines(window, c))
      if (const Box ink = Ink(pixels, b, others); !ink.Empty()) out.push_back({ink, c.name});
  }
  // Every control that shows a text has some ink found: one that had none
  // (a kind of control left out above, a text drawn where it was not looked
  // for) would let cuts and frames run through it unseen.
  // (Typed texts, and signs standing on a canvas, which may paint over
  // them, are left out of this: their ink is not always found where it is.)
  RECT whole{};
  ::GetWindowRect(WindowHandle(window), &whole);
  const Box picture{0, 0, whole.right - whole.left, whole.bottom - whole.top};
  for (const ControlRow& c : window.controls) {
    const bool onCanvas = std::any_of(window.controls.begin(), window.controls.end(), [&](const ControlRow& o) {
      return o.kind == ControlKind::Canvas && std::string(o.name) == c.parent;
    });
    const ControlKind shown[] = {ControlKind::Button,   ControlKind::Label,      ControlKind::TransparentLabel,
                                 ControlKind::GroupBox, ControlKind::CheckBox,   ControlKind::RadioButton,
                                 ControlKind::Hyperlink};
    const Text text = ReadText(window, c.name);
    const std::string letters(text.data(), text.size());
    if (std::find(std::begin(shown), std::end(shown), c.kind) == std::end(shown) || onCanvas ||
        ControlBox(window, c.name).Empty() || !picture.Holds(ControlBox(window, c.name)) ||
        letters.find_first_not_of(" {}\r\n") == std::string::npos)
      continue;
    Expect(std::any_of(out.begin(), out.end(), [&](const WindowText& t) { return t.owner == c.name; }),
           std::string(window.name) + ": no ink found for the text of " + c.name);
  }
  // The title, on the caption bar above the client area (and the menu bar).
  RECT outer{};
  ::GetWindowRect(WindowHandle(window), &outer);
  const Box bar{0, 0, outer.right - outer.left, ClientBox(window, WindowHandle(window)).top};
  if (const Box ink = Ink(pixels, bar.Outset(-3)); !ink.Empty()) out.push_back({ink, "caption"});
  return out;
}

// What a help picture shows: "编辑框1" a control whole, "编辑框1:text" the
// text of a control, "画板1#2-4" lines 2 to 4 (from 0) drawn on a canvas.
Box ItemBox(Window window, const Pixels& pixels, const std::string& item) {
  if (const size_t hash = item.find('#'); hash != std::string::npos) {
    const std::string canvas = item.substr(0, hash);
    const auto lines = CanvasLines(window, canvas.c_str());
    const int first = std::atoi(item.c_str() + hash + 1);
    const int last = std::atoi(item.c_str() + item.find('-', hash) + 1);
    Box b;
    for (int i = first; i <= last && i < static_cast<int>(lines.size()); ++i) b = b.Join(lines[static_cast<size_t>(i)]);
    Expect(last < static_cast<int>(lines.size()), item + ": the canvas has fewer lines");
    return b;
  }
  if (const size_t colon = item.find(":text"); colon != std::string::npos) {
    const std::string name = item.substr(0, colon);
    for (const ControlRow& c : window.controls)
      if (name == c.name) {
        Box b;
        for (const Box& line : TextLines(window, c)) b = b.Join(Ink(pixels, line, OthersOver(window, c)));
        return b;
      }
    return {};
  }
  return ControlBox(window, item.c_str());
}

struct HelpPicture {
  const char* name;
  int width, height;                          // its picture box's size
  std::vector<const char*> shows;             // what it shows whole
  std::vector<std::vector<const char*>> frames;  // each red frame round what it marks
};

// A red frame is four bands of red, one per side, filled pixel for pixel.
// Each side lies as the first of these allows without painting over a text:
// 2 px wide one pixel out of what it marks, then touching it, then 1 px wide
// (a text one row away), then on the outermost pixels of what it marks
// itself (a control standing right on a text), so that the frame stays
// closed round the whole of it and every text stays whole.
struct SidePlace {
  int gap, width;  // pixels between what it marks and the band (negative: inside), the band's width
};
constexpr SidePlace kSidePlaces[] = {{1, 2}, {0, 2}, {1, 1}, {0, 1}, {-2, 2}, {-1, 1}};
constexpr int kSidePlaceCount = static_cast<int>(sizeof kSidePlaces / sizeof kSidePlaces[0]);

// The bands of a frame round `marks`, sides left, top, right, bottom placed
// at kSidePlaces[place[side]].
std::vector<Box> FrameBands(const Box& marks, const int (&place)[4]) {
  const SidePlace l = kSidePlaces[place[0]], t = kSidePlaces[place[1]], r = kSidePlaces[place[2]],
                  b = kSidePlaces[place[3]];
  const int outerLeft = marks.left - l.gap - l.width, outerRight = marks.right + r.gap + r.width;
  const int outerTop = marks.top - t.gap - t.width, outerBottom = marks.bottom + b.gap + b.width;
  return {{outerLeft, outerTop, outerLeft + l.width, outerBottom},
          {outerLeft, outerTop, outerRight, outerTop + t.width},
          {outerRight - r.width, outerTop, outerRight, outerBottom},
          {outerLeft, outerBottom - b.width, outerRight, outerBottom}};
}

// The frame round `marks` that paints over no text. Empty, with the text in
// the way in `blocker`, when some side finds no place.
std::vector<Box> Frame(const Box& marks, const std::vector<WindowText>& texts, std::string& blocker) {
  int place[4] = {0, 0, 0, 0};
  // A side that comes in shortens the others, so the sides are placed again
  // until none moves; each only ever moves in.
  for (bool moved = true; moved;) {
    moved = false;
    // Top and bottom first: they hold the corners, where a text just past
    // the end of a side is met.
    for (const int side : {1, 3, 0, 2}) {
      for (;;) {
        const Box band = FrameBands(marks, place)[static_cast<size_t>(side)];
        const auto painted = std::find_if(texts.begin(), texts.end(),
                                          [&](const WindowText& t) { return !band.Meet(t.box).Empty(); });
        if (painted == texts.end()) break;
        if (++place[side] == kSidePlaceCount) {
          const Box& t = painted->box;
          blocker = painted->owner + " (" + std::to_string(t.left) + "," + std::to_string(t.top) + "-" +
                    std::to_string(t.right) + "," + std::to_string(t.bottom) + ")";
          return {};
        }
        moved = true;
      }
    }
  }
  return FrameBands(marks, place);
}

// The cut as written, checked on its own, pixel by pixel: each text has all
// of its ink inside the cut or none; what the picture shows lies inside; each
// frame is four bands inside the cut that close round what it marks (every
// pixel just outside it is red on each side) and paint over no text.
void VerifyCut(const std::string& name, const Box& cut, const std::vector<WindowText>& texts,
               const std::vector<Box>& shown, const std::vector<Box>& bands, const std::vector<Box>& marked) {
  const auto inside = [&](int x, int y) { return x >= cut.left && x < cut.right && y >= cut.top && y < cut.bottom; };
  const auto red = [&](int x, int y) {
    return std::any_of(bands.begin(), bands.end(), [&](const Box& b) {
      return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
    });
  };
  for (const WindowText& t : texts) {
    int in = 0, painted = 0;
    for (int y = t.box.top; y < t.box.bottom; ++y)
      for (int x = t.box.left; x < t.box.right; ++x) {
        in += inside(x, y);
        painted += red(x, y);
      }
    const int all = (t.box.right - t.box.left) * (t.box.bottom - t.box.top);
    Expect(in == 0 || in == all, name + ": the cut runs through a text of " + t.owner);
    Expect(painted == 0, name + ": a frame paints over a text of " + t.owner);
  }
  for (const Box& b : shown)
    Expect(inside(b.left, b.top) && inside(b.right - 1, b.bottom - 1), name + ": the cut leaves out what it shows");
  Expect(bands.size() == 4 * marked.size(), name + ": a frame has not four sides");
  for (const Box& b : bands)
    Expect(inside(b.left, b.top) && inside(b.right - 1, b.bottom - 1), name + ": a frame runs out of the cut");
  for (const Box& m : marked) {
    // Walking out from what it marks, each way, from every pixel of its edge,
    // meets red within a few pixels: the frame has no gap.
    bool closed = true;
    const auto meets = [&](int x, int y, int dx, int dy) {
      for (int step = -2; step <= 3; ++step)
        if (red(x + dx * step, y + dy * step)) return true;
      return false;
    };
    for (int x = m.left; x < m.right; ++x) closed = closed && meets(x, m.top - 1, 0, -1) && meets(x, m.bottom, 0, 1);
    for (int y = m.top; y < m.bottom; ++y) closed = closed && meets(m.left - 1, y, -1, 0) && meets(m.right, y, 1, 0);
    Expect(closed, name + ": a frame is open");
  }
}

void Cut(Window window, const char* shot, const HelpPicture& p) {
  const std::string name = p.name;
  RECT outer{};
  ::GetWindowRect(WindowHandle(window), &outer);
  const int pictureWidth = outer.right - outer.left, pictureHeight = outer.bottom - outer.top;
  const Pixels pixels = Grab(window);
  const std::vector<WindowText> texts = WindowTexts(window, pixels);
  Box wanted;
  std::vector<Box> shown, marked, frames;  // frames: four red bands round each of `marked`
  for (const char* item : p.shows) {
    const Box b = ItemBox(window, pixels, item);
    Expect(!b.Empty(), name + ": " + item + " is not shown");
    shown.push_back(b);
    wanted = wanted.Join(b);
  }
  for (const auto& frame : p.frames) {
    Box b;
    for (const char* item : frame) {
      const Box part = ItemBox(window, pixels, item);
      Expect(!part.Empty(), name + ": " + item + " is not shown");
      b = b.Join(part);
    }
    marked.push_back(b);
    std::string blocker;
    const std::vector<Box> bands = Frame(b, texts, blocker);
    Expect(!bands.empty(), name + ": every closed frame round what it marks paints over " + blocker);
    for (const Box& band : bands) {
      frames.push_back(band);
      wanted = wanted.Join(band.Outset(1));
    }
  }
  if (wanted.right - wanted.left > p.width || wanted.bottom - wanted.top > p.height) {
    Expect(false, name + ": what it shows (" + std::to_string(wanted.right - wanted.left) + " x " +
                      std::to_string(wanted.bottom - wanted.top) + ") does not fit its " + std::to_string(p.width) +
                      " x " + std::to_string(p.height) + " box");
    return;
  }
  // Every place that keeps what it shows inside the picture, nearest the centred one first.
  const int x0 = std::max(0, wanted.right - p.width), x1 = std::min(wanted.left, pictureWidth - p.width);
  const int y0 = std::max(0, wanted.bottom - p.height), y1 = std::min(wanted.top, pictureHeight - p.height);
  const int cx = (wanted.left + wanted.right - p.width) / 2, cy = (wanted.top + wanted.bottom - p.height) / 2;
  std::vector<std::pair<int, int>> places;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) places.emplace_back(x, y);
  std::stable_sort(places.begin(), places.end(), [&](auto a, auto b) {
    return std::abs(a.first - cx) + std::abs(a.second - cy) < std::abs(b.first - cx) + std::abs(b.second - cy);
  });
  for (const auto& [x, y] : places) {
    const Box cut{x, y, x + p.width, y + p.height};
    if (std::any_of(texts.begin(), texts.end(), [&](const WindowText& t) { return cut.Crosses(t.box); })) continue;
    const int left = cut.left, top = cut.top;
    std::string line = name + "\t" + shot + "\t" + std::to_string(cut.right - cut.left) + "x" +
                       std::to_string(cut.bottom - cut.top) + "+" + std::to_string(left) + "+" + std::to_string(top) +
                       "\t";
    for (const Box& f : frames)
      line += std::to_string(f.left - left) + "," + std::to_string(f.top - top) + "," +
              std::to_string(f.right - 1 - left) + "," + std::to_string(f.bottom - 1 - top) + " ";
    VerifyCut(name, {left, top, left + p.width, top + p.height}, texts, shown, frames, marked);
    std::fprintf(g_cuts, "%s\n", line.c_str());
    return;
  }
  std::string crossed;
  if (!places.empty()) {
    const Box centred{places[0].first, places[0].second, places[0].first + p.width, places[0].second + p.height};
    for (const WindowText& t : texts)
      if (centred.Crosses(t.box))
        crossed += " " + t.owner + " (" + std::to_string(t.box.left) + "," + std::to_string(t.box.top) + "-" +
                   std::to_string(t.box.right) + "," + std::to_string(t.box.bottom) + ")";
  }
  Expect(false, name + ": every cut of its box round what it shows crosses a text; centred, it crosses" + crossed);
}

void Save(UiDriver& driver, Window window, const char* shot, const std::vector<HelpPicture>& pictures = {}) {
  // Lets the controls finish painting before the picture is taken.
  driver.AdvanceClock(300);
  const std::string path = g_folder + "\\" + shot + ".png";
  Expect(SaveWindowPicture(window, path), "could not save " + path);
  driver.Run([&] {
    for (const HelpPicture& p : pictures) Cut(window, shot, p);
  });
}

std::unique_ptr<UiDriver> Open(Window window) {
  auto driver = MakeUiDriver();
  driver->Start([] {});
  driver->Run([&] { OpenWindow(window, Modeless); });
  return driver;
}

void Quadratic() {
  Window w = MainWindow();
  auto driver = Open(w);
  driver->Type(w, "a值编辑框", "1");
  driver->Type(w, "b值编辑框", "-2");
  driver->Type(w, "c值编辑框", "-2");
  Save(*driver, w, "quadratic-typed",
       {{"quadratic_step1", 290, 100, {"a值编辑框", "标签2", "标签5", "b值编辑框", "标签3", "c值编辑框", "标签4"},
         {{"a值编辑框", "标签2:text", "标签5:text", "b值编辑框", "标签3:text", "c值编辑框"}}}});
  driver->Click(w, "计算图形按钮");
  Expect(driver->ReadText(w, "X1编辑框") == "1+√3", "the quadratic solver gave no root");
  Save(*driver, w, "quadratic-solved", {{"quadratic_step2", 220, 108, {"计算图形按钮"}, {{"计算图形按钮"}}}});
  driver->Stop();
}

void LinearSystem() {
  Window w = LinearSystemWindow();
  auto driver = Open(w);
  // x + y = 3 and 2x - y = 0.
  const char* boxes[][2] = {{"编辑框1", "1"}, {"编辑框3", "1"},  {"编辑框6", "3"},
                            {"编辑框2", "2"}, {"编辑框4", "-1"}, {"编辑框5", "0"}};
  for (const auto& [box, text] : boxes) driver->Type(w, box, text);
  // The frame goes round the two equations, their signs with their boxes:
  // the signs stand higher than the boxes.
  const std::vector<const char*> equations = {
      "编辑框1",         "编辑框2",         "编辑框3",         "编辑框4",         "编辑框5",         "编辑框6",
      "透明标签2:text", "透明标签3:text", "透明标签4:text", "透明标签5:text", "透明标签6:text", "透明标签7:text",
      "透明标签8:text", "透明标签9:text"};
  Save(*driver, w, "linear-typed", {{"linear_step1", 220, 110, equations, {equations}}});
  driver->Click(w, "按钮1");
  // The canvas's lines: the steps 0 to 5, then the roots, "解⑤：y=2" and "x=1".
  Save(*driver, w, "linear-solved",
       {{"linear_step2", 220, 110, {"按钮1"}, {{"按钮1"}}},
        {"linear_roots", 220, 110, {"画板1#6-7"}, {{"画板1#6-7"}}},
        {"linear_steps", 230, 160, {"画板1#0-7"}, {}}});
  driver->Stop();
}

void AtomicMass() {
  Window w = AtomicMassWindow();
  auto driver = Open(w);
  driver->Type(w, "编辑框1", "铜");
  // The box whole beside its caption; the note on the right stays out.
  Save(*driver, w, "atomic-typed", {{"atomic_step1", 170, 60, {"标签1:text", "编辑框1"}, {{"编辑框1"}}}});
  driver->Click(w, "按钮1");
  Expect(!driver->ReadText(w, "编辑框4").empty(), "the atomic-mass lookup gave no mass");
  Save(*driver, w, "atomic-solved", {{"atomic_step2", 150, 60, {"按钮1"}, {{"按钮1"}}}});
  driver->Stop();
}

void Relationship() {
  Window w = RelationshipTestWindow();
  auto driver = Open(w);
  // The stroke table is loaded at start-up, before any window opens.
  driver->Run([] { InitStrokeTableModule(); });
  driver->Type(w, "编辑框1", "张三");
  driver->Type(w, "编辑框2", "李四");
  Save(*driver, w, "relationship-typed",
       {{"relationship_step1", 230, 100, {"编辑框1", "编辑框2"}, {{"编辑框1", "编辑框2"}}}});
  driver->Click(w, "按钮1");
  // The verdict comes in a message box; the strokes stay beside the names.
  Expect(driver->PendingMessageBox().has_value(), "the relationship test showed no verdict");
  driver->AnswerMessageBox(OkButtonResult);
  // The button stands on the introduction, one row above its first line, so
  // a frame closed round the button takes in the introduction's top: the
  // picture holds the whole introduction, and above it the second name's row
  // and the badge beside the button. The first name's row would make it
  // taller than the page has room for under the first picture.
  Save(*driver, w, "relationship-solved",
       {{"relationship_step2", 322, 104, {"标签2:text", "编辑框2", "标签4:text", "按钮2", "标签5:text"}, {{"按钮1"}}}});
  driver->Stop();
  FreeStrokeTable();
}

void QqChat() {
  Window w = QqChatWindow();
  auto driver = Open(w);
  driver->Type(w, "编辑框1", "10000");
  // The chat page shows the number box whole beside its caption. The status
  // page's first row holds this picture and the two status pictures side by
  // side with no room to spare, so its picture shows the caption and the
  // number typed.
  Save(*driver, w, "qqchat-typed",
       {{"qqchat_step1", 250, 80, {"透明标签1:text", "编辑框1"}, {{"编辑框1"}}},
        {"qqonline_step1", 170, 80, {"透明标签1:text", "编辑框1:text"}, {{"编辑框1:text"}}},
        {"qqchat_step2", 170, 80, {"按钮1"}, {{"按钮1"}}}});
  driver->Stop();
}

void QqOnline() {
  Window w = QqOnlineChatWindow();
  auto driver = Open(w);
  // The status service's answers: our own badges, as the help pages show them.
  driver->Run([] {
    SystemRecord& system = RecordedSystem();
    system.downloadResponses[StatusPictureAddress("10000")] = AssetBytes("help/online_badge.jpg");
    system.downloadResponses[StatusPictureAddress("10001")] = AssetBytes("help/offline_badge.jpg");
  });
  driver->Type(w, "编辑框1", "10000");
  Save(*driver, w, "qqonline-online", {{"qqonline_online", 170, 80, {"图片框1"}, {{"图片框1"}}}});
  driver->Type(w, "编辑框1", "10001");
  Save(*driver, w, "qqonline-offline", {{"qqonline_offline", 170, 80, {"图片框1"}, {{"图片框1"}}}});
  driver->Stop();
}

void CharacterScore() {
  Window w = CharacterScoreWindow();
  auto driver = Open(w);
  // A two-character name: with the box's caption it fits the page's 150 px.
  driver->Type(w, "编辑框1", "王明");
  Save(*driver, w, "score-typed",
       {{"score_step1", 150, 80, {"分组框1:text", "编辑框1:text"}, {{"编辑框1:text"}}},
        {"score_step2", 150, 80, {"按钮1"}, {{"按钮1"}}}});
  driver->Click(w, "按钮1");
  Expect(!driver->ReadText(w, "标签2").empty(), "the character score gave no score");
  Save(*driver, w, "score-solved", {{"score_step3", 150, 80, {"标签1", "标签2:text"}, {}}});
  driver->Stop();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: help_capture OUTPUT_FOLDER\n");
    return 2;
  }
  g_folder = argv[1];
  g_cuts = std::fopen((g_folder + "\\cuts.tsv").c_str(), "wb");
  if (!g_cuts) {
    std::fprintf(stderr, "help_capture: cannot write %s\\cuts.tsv\n", argv[1]);
    return 1;
  }
  Quadratic();
  LinearSystem();
  AtomicMass();
  Relationship();
  QqChat();
  QqOnline();
  CharacterScore();
  std::fclose(g_cuts);
  return g_failures == 0 ? 0 : 1;
}
