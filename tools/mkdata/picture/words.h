// Words laid over a drawing in the game's own faces. An SVG's text would be set in whatever fonts the machine has, so
// the same sources would give other pictures elsewhere; the builder refuses it and draws the sources' words itself.
#pragma once

#include <string_view>

#include "tools/mkdata/picture/canvas.h"
#include "tools/mkdata/picture/look.h"

namespace mkdata {

// Stops the build when the SVG at `path` sets words of its own; `instead` says where the source gives them.
void refuseSvgText(Sources& sources, std::string_view path, const Location& where, std::string_view instead);

// Each line is a table of `text`, `at` (the start of its baseline, [x, y]), `face`, `size`, `colour` and an optional
// `align` (left, centre or right of `at`). In place of `text` and `colour`, `runs` holds pieces of one line, each with
// its own text and colour. `origin` is added to every `at`.
void drawWords(Canvas& canvas, const Node& lines, const Look& look, Point origin = {});

}  // namespace mkdata
