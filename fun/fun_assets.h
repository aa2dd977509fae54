// The embedded files of the name games and messenger tools.
#pragma once

#include "services/text.h"

// Entries "一1," end to end: a character, its strokes in ASCII digits, a comma.
const Bytes& StrokeTable();
// 138 x 29 GIF: our mascot beside 有事儿您Q我!!
const Bytes& ContactBadgePicture();
// 74 x 22 GIF: the mascot greyed and crossed out, 未启用.
const Bytes& StatusNotEnabledPicture();
