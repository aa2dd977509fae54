// Loading the stroke table and looking a character up in it. The lookup is a
// plain byte search over the whole text rather than a walk over the entries:
// it is what the relationship test has always done, and the order of the
// entries never changes its answer for a character of the table.
#include "fun/stroke_table.h"

#include "fun/fun_assets.h"
#include "services/number.h"

Text StrokeTableText;

namespace {
void StrokeTableModuleOnInit() {}
}  // namespace

int InitStrokeTableModule() {
  StrokeTableText = BytesToText(StrokeTable());
  StrokeTableModuleOnInit();
  return 0;
}

void FreeStrokeTable() {
  if (!StrokeTableText.empty()) Text().swap(StrokeTableText);
}

int LookUpStrokeCount(const Text& piece) {
  const Text head = TextLeft(piece, 2);
  // ASCII letters, digits and blanks have no strokes; nor has an empty piece.
  if ((CharCode(head) & 0xFF) < 127) return 0;
  const int at = FindText(StrokeTableText, head);
  if (at < 0) return 0;
  const int comma = FindText(StrokeTableText, ",", at);
  // The bytes after the matched pair up to the comma. When the pair was a
  // character's last byte and the first digit of its count, that is the rest
  // of the digits: the lookup has always read it so.
  return TruncateToInteger(TextToNumber(TextMiddle(StrokeTableText, at + 2, comma - at - 2)));
}
