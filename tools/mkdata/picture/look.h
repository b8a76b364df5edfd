// The named colours of assets/look.toml, which every picture uses so that the game has one look.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "tools/mkdata/core/sources.h"
#include "tools/mkdata/picture/colour.h"

namespace mkdata {

class Look {
public:
    explicit Look(Sources& sources);

    // A colour's name, "#rrggbb" or "#rrggbbaa".
    Colour colour(std::string_view name, const Location& where = {}) const;
    Colour colour(const Node& name) const { return colour(name.text(), name.where()); }

    const std::map<std::string, Colour, std::less<>>& colours() const { return colours_; }

private:
    std::map<std::string, Colour, std::less<>> colours_;
};

}  // namespace mkdata
