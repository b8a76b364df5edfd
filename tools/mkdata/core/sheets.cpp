/*
 * Gives the drawing code its two ways to the disk: built files in and PNG sheets out.
 */
#include "tools/mkdata/core/sheets.h"

#include "tools/mkdata/core/files.h"

namespace mkdata {

Bytes Sheets::read(std::string_view path) const {
    // Lower-cased to match the names under which Output stores its files.
    const std::string fullPath = concat(dataFolder, '/', lowerCase(path));
    const std::optional<std::string> contents = readFile(fullPath);
    if (!contents) fail({fullPath}, "the file has not been built");
    return bytesOf(*contents);
}

void Sheets::save(std::string_view name, const Bytes& png) const {
    writeFile(concat(sheetsFolder, '/', kind, '/', name, ".png"), asText(png));
}

}  // namespace mkdata
