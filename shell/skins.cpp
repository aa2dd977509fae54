// Skins. The skin library is a file next to the program, written from the
// program's own copy whenever it is missing, and loaded by its full path.
#include "shell/skins.h"

#include <cstdio>

#include "services/assets.h"
#include "platform/system.h"
#include "shell/shell_windows.h"

namespace {

constexpr int kSkinCount = 33;
constexpr int kHiddenAttribute = 2;

Text SkinLibraryPath() { return JoinTexts({RunDirectory(), "\\SkinH_EL.dll"}); }

template <int K>
void SkinPickerWindow_SkinButton_OnClicked() {
  ApplySkin(K);
}

template <int... K>
std::vector<ControlRow> SkinButtons(std::integer_sequence<int, K...>) {
  // Button K sits in rows of six; its caption and name carry its number.
  static const Text names[] = {(Text("按钮") + NumberToText(K + 1))...};
  static const Text captions[] = {(Text("皮肤") + NumberToText(K + 1))...};
  static constexpr Handler handlers[] = {&SkinPickerWindow_SkinButton_OnClicked<K + 1>...};
  std::vector<ControlRow> buttons;
  for (int i = 0; i < static_cast<int>(sizeof...(K)); ++i) {
    buttons.push_back({ControlKind::Button, names[i].c_str(), "", 8 + 48 * (i % 6), 16 + 24 * (i / 6), 48, 24,
                       captions[i].c_str(), handlers[i]});
  }
  return buttons;
}

}  // namespace

void EnsureSkinLibraryFile() {
  const Text path = SkinLibraryPath();
  if (FileExists(path)) return;  // whatever it holds, it is used unchanged
  WriteBytesToFile(path, AssetBytes("SkinH_EL.dll"));
  SetFileAttributes(path, kHiddenAttribute);
}

void ApplySkin(int skinNumber) {
  EnsureSkinLibraryFile();
  Bytes data;
  if (skinNumber >= 1 && skinNumber <= kSkinCount) {
    char name[32];
    std::snprintf(name, sizeof name, "skins/skin%02d.she", skinNumber);
    data = AssetBytes(name);
  }
  AttachSkinLibrary(SkinLibraryPath(), data);
}

const Form& SkinPickerWindow() {
  static const Form form{"SkinPickerWindow", "皮肤更换", 50, 50, 330, 209,
                         SkinButtons(std::make_integer_sequence<int, 32>{})};
  return form;
}
