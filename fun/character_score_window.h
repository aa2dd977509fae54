// The character score: a number from the bytes of a name.
#pragma once

#include "services/text.h"

// The score of a name whose blanks are already removed; name is not empty.
double CharacterScore(std::string_view name);
