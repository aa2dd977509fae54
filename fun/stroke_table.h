// The stroke table: every common character with its number of strokes.
#pragma once

#include "services/text.h"

// The table as the program reads it, loaded at start-up, freed at exit.
extern Text StrokeTableText;
int InitStrokeTableModule();
void FreeStrokeTable();
// The stroke count of a piece of a name by its first two bytes; 0 when the
// piece starts with an ASCII byte or the table lacks it.
int LookUpStrokeCount(const Text& piece);
