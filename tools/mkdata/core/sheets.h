// What a kind's `void drawSomethingSheets(Sheets&)` is given. Contact sheets show the built files, read back through
// the game's own loaders, so that a person can judge them. Shape files and fonts get theirs without any such function.
#pragma once

#include <string>
#include <string_view>

#include "tools/mkdata/core/bytes.h"
#include "tools/mkdata/core/sources.h"

namespace mkdata {

struct Sheets {
    Sources sources;  // for labels and colours
    std::string kind;
    std::string dataFolder;
    std::string sheetsFolder;

    // A built file, by its path inside the data folder.
    Bytes read(std::string_view path) const;
    // Saves a sheet, as in save("kicks", canvas.png()), as SHEETS/KIND/kicks.png.
    void save(std::string_view name, const Bytes& png) const;
};

}  // namespace mkdata
