// The help pages as a pupil sees them, on either back end: the badges and the
// caret lie on the blanks their texts leave for them and cover no word, and
// every line of the pages' texts lies inside its label. Character places come
// from the runtime's own measurement of each label's font (on win32 the real
// face Wine draws with), so the checks hold whatever the face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/ui_core.h"
#include "shell/shell_windows.h"

namespace {

struct Box {
  int left, top, right, bottom;
  bool Overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// One character of a label's text where the label's font puts it.
struct Cell {
  Box box;
  bool blank;
  int line;
};

const Form* OpenForm(UiDriver& driver, const char* name) {
  const Form* found = nullptr;
  driver.Run([&] {
    for (auto& w : runtime::Instances())
      if (w->open && Text(w->form->name) == name) found = w->form;
  });
  return found;
}

Box BoxOf(UiDriver& driver, Window window, const std::string& control) {
  const int left = driver.Read(window, control, LeftProperty).Integer();
  const int top = driver.Read(window, control, TopProperty).Integer();
  return {left, top, left + driver.Read(window, control, WidthProperty).Integer(),
          top + driver.Read(window, control, HeightProperty).Integer()};
}

TextExtent Measure(UiDriver& driver, Window window, const std::string& control, const Text& text) {
  TextExtent extent;
  driver.Run([&] { extent = MeasureControlText(window, control, text); });
  return extent;
}

// The label's characters where its font puts them, each from the width of the
// text before it on its line to the width including it. Lines break at "\r\n"
// and, in a label high enough for two lines, before a character that would
// pass the label's right side (blanks count too, as they do when Wine wraps a
// label); a label of one line's height keeps its line whole, its end cut off,
// as the decorative rules are.
std::vector<Cell> CellsOf(UiDriver& driver, Window window, const std::string& label) {
  const Text text = driver.ReadText(window, label);
  const Box place = BoxOf(driver, window, label);
  const bool wraps = place.bottom - place.top >= 2 * Measure(driver, window, label, "").lineHeight;
  std::vector<Cell> cells;
  int line = 0;
  size_t lineStart = 0;
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, "\r\n") == 0) {
      ++line;
      i += 2;
      lineStart = i;
      continue;
    }
    const size_t length = static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size() ? 2 : 1;
    TextExtent before = Measure(driver, window, label, text.substr(lineStart, i - lineStart));
    TextExtent after = Measure(driver, window, label, text.substr(lineStart, i + length - lineStart));
    if (wraps && after.width > place.right - place.left && i > lineStart) {
      ++line;
      lineStart = i;
      before = Measure(driver, window, label, "");
      after = Measure(driver, window, label, text.substr(i, length));
    }
    const int top = place.top + line * after.lineHeight;
    cells.push_back({{place.left + before.width, top, place.left + after.width, top + after.lineHeight},
                     length == 1 && text[i] == ' ',
                     line});
    i += length;
  }
  return cells;
}

std::vector<std::string> ControlsOf(UiDriver& driver, Window window,
                                    std::initializer_list<ControlKind> kinds) {
  std::vector<std::string> names;
  driver.Run([&] {
    for (auto& c : runtime::FindInstance(window)->controls)
      for (ControlKind k : kinds)
        if (c->kind == k && std::string(c->row->parent).empty()) names.push_back(c->name);
  });
  return names;
}

std::string Utf8(const std::string& text) {
  return TextToUtf8(text);
}

void SavePicture(Window window, const char* name) {
#ifdef SCREENSHOT_DIR
  EXPECT_TRUE(SaveWindowPicture(window, std::string(SCREENSHOT_DIR) + "/" + name + ".png")) << name;
#else
  (void)window;
  (void)name;
#endif
}

class HelpPages : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = MakeUiDriver();
    driver->Start([] { OpenWindow(HelpHubWindow(), Modeless); });
    driver->Click(HelpHubWindow(), "按钮5");
    howTo = OpenForm(*driver, "QqOnlineHowToWindow");
    ASSERT_NE(howTo, nullptr);
    driver->Click(*howTo, "按钮1");
    pictures = OpenForm(*driver, "QqOnlineHowToPictureWindow");
    ASSERT_NE(pictures, nullptr);
    driver->AdvanceClock(300);
  }
  void TearDown() override { driver->Stop(); }

  std::unique_ptr<UiDriver> driver;
  const Form* howTo = nullptr;
  const Form* pictures = nullptr;
};

// Where each badge and the caret belong: on a blank of this line of this label
// (within a run of blanks), or just after the line's last character.
struct Anchor {
  const char* picture;
  const char* label;
  int line;
  bool afterText;
};

void ExpectOnItsBlanks(UiDriver& driver, Window window, const Anchor& a) {
  const Box picture = BoxOf(driver, window, a.picture);
  const int x = (picture.left + picture.right) / 2, y = (picture.top + picture.bottom) / 2;
  const std::vector<Cell> cells = CellsOf(driver, window, a.label);
  int lastRight = BoxOf(driver, window, a.label).left;
  bool onBlank = false, onLine = false;
  for (const Cell& c : cells) {
    if (c.line != a.line) continue;
    onLine = y >= c.box.top && y < c.box.bottom;
    lastRight = c.box.right;
    if (c.blank && x >= c.box.left && x < c.box.right) onBlank = true;
  }
  const std::string where = std::string(window.name) + " " + Utf8(a.picture);
  EXPECT_TRUE(onLine) << where << " centre y " << y;
  if (a.afterText) {
    EXPECT_GE(picture.left, lastRight) << where;
  } else {
    EXPECT_TRUE(onBlank) << where << " centre x " << x;
  }
}

// No picture of the page covers another, or a character of any label that is not a blank.
void ExpectNoWordCovered(UiDriver& driver, Window window) {
  const auto labels = ControlsOf(driver, window, {ControlKind::Label, ControlKind::TransparentLabel});
  const auto pictureBoxes = ControlsOf(driver, window, {ControlKind::PictureBox});
  for (const std::string& p : pictureBoxes) {
    const Box picture = BoxOf(driver, window, p);
    for (const std::string& q : pictureBoxes) {
      if (q == p) continue;
      EXPECT_FALSE(picture.Overlaps(BoxOf(driver, window, q))) << Utf8(p) << " on " << Utf8(q);
    }
    for (const std::string& l : labels) {
      for (const Cell& c : CellsOf(driver, window, l)) {
        if (c.blank) continue;
        EXPECT_FALSE(picture.Overlaps(c.box)) << window.name << ": " << Utf8(p) << " covers a character of "
                                              << Utf8(l) << " on line " << c.line;
      }
    }
  }
}

TEST_F(HelpPages, BadgesAndCaretLieOnTheBlanksOfTheirTexts) {
  const Anchor howToAnchors[] = {
      {"图片框1", "标签2", 4, false},     {"图片框2", "标签2", 4, false},
      {"图片框3", "透明标签2", 3, false}, {"图片框4", "透明标签2", 7, true},
      {"图片框5", "透明标签3", 0, false},
  };
  const Anchor pictureAnchors[] = {
      {"图片框4", "标签5", 0, false}, {"图片框5", "标签5", 0, true},   {"图片框6", "标签7", 0, false},
      {"图片框7", "标签7", 0, false}, {"图片框9", "标签10", 0, false},
  };
  for (const Anchor& a : howToAnchors) ExpectOnItsBlanks(*driver, *howTo, a);
  for (const Anchor& a : pictureAnchors) ExpectOnItsBlanks(*driver, *pictures, a);
  ExpectNoWordCovered(*driver, *howTo);
  ExpectNoWordCovered(*driver, *pictures);
  SavePicture(*howTo, "help-qqonline-howto");
  SavePicture(*pictures, "help-qqonline-pictures");
}

// Each label's lines, as its line breaks and its width give them, lie inside the label.
void ExpectEveryLineInside(UiDriver& driver, Window window) {
  for (const std::string& l :
       ControlsOf(driver, window, {ControlKind::Label, ControlKind::TransparentLabel})) {
    const Box place = BoxOf(driver, window, l);
    for (const Cell& c : CellsOf(driver, window, l))
      EXPECT_LE(c.box.bottom, place.bottom) << window.name << " " << Utf8(l) << " line " << c.line;
  }
}

TEST_F(HelpPages, EveryLineOfTheMessengerPagesLiesInsideItsLabel) {
  ExpectEveryLineInside(*driver, *howTo);
  ExpectEveryLineInside(*driver, *pictures);
}

// Width and height from a JPEG's frame header; 0 × 0 when there is none.
std::pair<int, int> JpegSize(const Bytes& b) {
  for (size_t i = 2; i + 9 < b.size();) {
    if (b[i] != 0xFF) return {0, 0};
    const int marker = b[i + 1];
    const size_t length = (b[i + 2] << 8) | b[i + 3];
    if (marker >= 0xC0 && marker <= 0xC3) return {(b[i + 7] << 8) | b[i + 8], (b[i + 5] << 8) | b[i + 6]};
    i += 2 + length;
  }
  return {0, 0};
}

// Every page from the hub: each picture the size of its box, so the page shows
// it pixel for pixel, no picture over a word, every line inside its label; on
// win32 a picture of every page.
TEST(HelpPictures, EveryPageShowsItsPicturesAndTextsWhole) {
  auto driver = MakeUiDriver();
  driver->Start([] { OpenWindow(HelpHubWindow(), Modeless); });
  driver->AdvanceClock(300);
  SavePicture(HelpHubWindow(), "help-hub");
  ExpectEveryLineInside(*driver, HelpHubWindow());
  const struct {
    const char* button;
    const char* howTo;
    const char* pictures;
  } pages[] = {
      {"按钮3", "QuadraticHowToWindow", "QuadraticHowToPictureWindow"},
      {"按钮2", "LinearSystemHowToWindow", "LinearSystemHowToPictureWindow"},
      {"按钮4", "RelationshipHowToWindow", "RelationshipHowToPictureWindow"},
      {"按钮6", "QqChatHowToWindow", "QqChatHowToPictureWindow"},
      {"按钮5", "QqOnlineHowToWindow", "QqOnlineHowToPictureWindow"},
      {"按钮1", "AtomicMassHowToWindow", "AtomicMassHowToPictureWindow"},
      {"按钮8", "CharacterScoreHowToWindow", "CharacterScoreHowToPictureWindow"},
  };
  int checked = 0;
  for (const auto& page : pages) {
    driver->Click(HelpHubWindow(), page.button);
    const Form* howTo = OpenForm(*driver, page.howTo);
    ASSERT_NE(howTo, nullptr) << page.howTo;
    driver->Click(*howTo, "按钮1");
    const Form* pictures = OpenForm(*driver, page.pictures);
    ASSERT_NE(pictures, nullptr) << page.pictures;
    driver->AdvanceClock(300);
    for (const Form* window : {howTo, pictures}) {
      SavePicture(*window, (std::string("help-") + window->name).c_str());
      ExpectNoWordCovered(*driver, *window);
      ExpectEveryLineInside(*driver, *window);
      for (const std::string& p : ControlsOf(*driver, *window, {ControlKind::PictureBox})) {
        const Box box = BoxOf(*driver, *window, p);
        const auto [width, height] = JpegSize(driver->Read(*window, p, PictureProperty).AsBytes());
        EXPECT_EQ(width, box.right - box.left) << window->name << " " << Utf8(p);
        EXPECT_EQ(height, box.bottom - box.top) << window->name << " " << Utf8(p);
        ++checked;
      }
    }
    driver->CloseWindow(*pictures);
    driver->CloseWindow(*howTo);
  }
  // Every page was reached: a page that opened no pictures would pass unseen.
  EXPECT_EQ(checked, 32);
  driver->Stop();
}

}  // namespace
