/*
 * Loads the named colours of look.toml and resolves names or hex codes to colours.
 */
#include "tools/mkdata/picture/look.h"

namespace mkdata {

Look::Look(Sources& sources) {
    const Node file = sources.toml("look.toml");
    file.allowOnly({"colours"});
    // An entry is resolved against those stored so far, so it may name one that was read before
    // it.
    for (const Node& entry : file["colours"].items()) colours_[entry.key()] = colour(entry);
}

Colour Look::colour(std::string_view name, const Location& where) const {
    if (const auto named = colours_.find(name); named != colours_.end()) return named->second;
    if (const std::optional<Colour> parsed = parseColour(name)) return *parsed;
    fail(where, '"', name, "\" is neither a colour of look.toml nor of the form #rrggbb");
}

}  // namespace mkdata
