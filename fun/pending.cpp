// Placeholders until the name tests and messenger tools land; removed with them.
#include "fun/stroke_table.h"
#include "shell/windows.h"

// Minimal definitions of the stroke table and four windows. Loading reports 0 and leaves the table
// text alone, a lookup answers 0 for every piece, and each window function returns a static form
// with a caption and no controls.
Text StrokeTableText;
int InitStrokeTableModule() { return 0; }
void FreeStrokeTable() { StrokeTableText.clear(); }
int LookUpStrokeCount(const Text&) { return 0; }

const Form& RelationshipTestWindow() {
  static const Form form{"RelationshipTestWindow", "测姻缘", 50, 50, 400, 300, {}};
  return form;
}
const Form& CharacterScoreWindow() {
  static const Form form{"CharacterScoreWindow", "人品查看器", 50, 50, 400, 300, {}};
  return form;
}
const Form& QqChatWindow() {
  static const Form form{"QqChatWindow", "强制聊天", 50, 50, 400, 300, {}};
  return form;
}
const Form& QqOnlineChatWindow() {
  static const Form form{"QqOnlineChatWindow", "查看在线和强制聊天", 50, 50, 400, 300, {}};
  return form;
}
