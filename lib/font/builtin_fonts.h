// The two 8 x 8 fonts inside the program, for text that is needed before any file is loaded. Both have the codes
// 32..142 and a line height of 10.
#pragma once

#include "lib/font/bitmap_font.h"

FontBlock builtinTextFont();    // 1 bit a pixel, for `setfont`
FontBlock builtinSystemFont();  // 4 bits a pixel, for `FONT_create`
