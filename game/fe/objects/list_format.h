// How a list box lays an item out in columns. A format such as "w100{%s} w60 ar{%s}" describes each column by letters
// (width, x, y, alignment, colour, font) and ends it with a pattern; each "%s" or "%o" takes the item's next field.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/fe/core/names.h"

// What a column leaves open carries over from the one before.
struct ListColumn {
    std::optional<float> width;
    std::optional<float> x;
    std::optional<float> y;
    std::optional<FeAlign> align;
    std::optional<int32_t> colour;
    std::optional<int32_t> font;
    std::string pattern;
    bool holdsObject = false;  // its text is the id of an object that is placed there
};

struct ListCell {
    std::string text;
    std::optional<int32_t> colour;  // for this and the later columns
};

std::vector<ListColumn> parseListFormat(std::string_view format);

// A cell for each column. Missing fields are empty.
std::vector<ListCell> expandListItem(std::span<const ListColumn> columns, std::string_view fields);
