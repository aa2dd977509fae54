// The stroke table: every common character with its number of strokes.
#pragma once

#include "platform/text.h"

extern Text StrokeTableText;
int InitStrokeTableModule();
void FreeStrokeTable();
int LookUpStrokeCount(const Text& piece);
