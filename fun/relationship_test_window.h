// The relationship test: two names, their stroke totals, one verdict.
#pragma once

#include <array>

#include "services/text.h"

// Built-in settings: the program's own placeholders, naming no real person.
extern const char* const AuthorMessengerNumber;
extern const char* const AuthorName;
extern const char* const AuthorPageAddress;

// The verdict for each absolute difference of the two totals, 0 to 25.
extern const std::array<const char*, 26> RelationshipVerdicts;

// The strokes of a name of one, two or three characters (2, 4 or 6 bytes);
// any other length totals 0.
int NameStrokeTotal(const Text& name);
