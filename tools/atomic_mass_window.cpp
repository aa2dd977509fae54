// The relative-atomic-mass lookup: a name or symbol typed by the pupil is
// looked up, byte for byte, in a fixed table of 29 elements.
#include <array>

#include "tools/tools_windows.h"

namespace {

struct Element {
  const char* name;    // one Chinese character
  const char* symbol;  // as the textbook page writes it: aluminium is "AL"
  const char* mass;    // shown exactly as written here
};

// The elements of page 62 of the new textbook, then lead and tin.
constexpr std::array<Element, 29> AtomicMassTable{{
    {"氢", "H", "1"},    {"氦", "He", "4"},   {"碳", "C", "12"},   {"氮", "N", "14"},    {"氧", "O", "16"},
    {"氟", "F", "19"},   {"氖", "Ne", "20"},  {"钠", "Na", "23"},  {"镁", "Mg", "24"},   {"铝", "AL", "27"},
    {"硅", "Si", "28"},  {"磷", "P", "31"},   {"硫", "S", "32"},   {"氯", "Cl", "35.5"}, {"氩", "Ar", "40"},
    {"钾", "K", "39"},   {"钙", "Ca", "40"},  {"锰", "Mn", "55"},  {"铁", "Fe", "56"},   {"铜", "Cu", "63.5"},
    {"锌", "Zn", "65"},  {"银", "Ag", "108"}, {"钡", "Ba", "137"}, {"铂", "Pt", "195"},  {"金", "Au", "197"},
    {"汞", "Hg", "201"}, {"碘", "I", "127"},  {"铅", "Pb", "207"}, {"锡", "Sn", "118"},
}};

constexpr const char* kMassBox = "编辑框4";

// Writes the mass of the first row whose column equals `typed`; nothing when none does.
void LookUpColumn(const Text& typed, const char* Element::*column) {
  for (const Element& e : AtomicMassTable) {
    if (CompareTexts(typed, e.*column) == 0) {
      WriteText(AtomicMassWindow(), kMassBox, e.mass);
      return;
    }
  }
}

void AtomicMassWindow_OnCreated() {}
void AtomicMassWindow_MassEdit_OnChanged() {}

// Names first, then symbols; no name equals a symbol, so at most one write.
void AtomicMassWindow_LookupButton_OnClicked() {
  const Text typed = ReadText(AtomicMassWindow(), "编辑框1");
  LookUpColumn(typed, &Element::name);
  LookUpColumn(typed, &Element::symbol);
}

}  // namespace

// clang-format off
const Form& AtomicMassWindow() {
  static const Form form{
      "AtomicMassWindow", "相对原子质量", 50, 50, 380, 250,
      {
          {ControlKind::Label, "标签1", "", 48, 40, 64, 32, "元素名称："},
          {ControlKind::Edit, "编辑框1", "", 128, 48, 80, 20},
          {ControlKind::Label, "标签2", "", 24, 88, 88, 24, "相对原子质量："},
          {ControlKind::Edit, "编辑框4", "", 128, 88, 80, 24, "", &AtomicMassWindow_MassEdit_OnChanged},
          {ControlKind::Button, "按钮1", "", 112, 136, 104, 32, "查看相对原子质量",
           &AtomicMassWindow_LookupButton_OnClicked},
          {ControlKind::TransparentLabel, "透明标签1", "", 248, 24, 112, 176,
           "现在只支持新教材62页的元素的相对原子质量和铅、锡的相对原子质量"},
      },
      &AtomicMassWindow_OnCreated};
  return form;
}
// clang-format on
