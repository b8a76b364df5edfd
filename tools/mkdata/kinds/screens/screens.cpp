/*
 * Builds the front end's output for both folders, pictures first and layouts after them, and then
 * checks the result. Each entry of the art array belongs to the folder at the same index in
 * kScreenFolders: the drawing steps fill it, and the layouts and the checks only read it.
 */
#include "tools/mkdata/kinds/screens/screens.h"

#include "game/fe/core/symbols.h"
#include "lib/cmn/core/text_format.h"
#include "tools/mkdata/kinds/ground/ground_art.h"
#include "tools/mkdata/picture/shapes.h"

namespace mkdata {

namespace {

// The teams' flags: "0000", whose first three colours the game paints in a club's, and one for each national team,
// named by its id.
void addFlags(Build& build, std::span<ScreenArt> art) {
    const Shapes flags = makeTeamFlags(build.sources);
    const Bytes file = shapeFile(flags);
    for (size_t folder = 0; folder < kScreenFolders.size(); ++folder) {
        build.output.write(concat(kScreenFolders[folder], "/global/flags.fsh"), file);
        for (const Shape& flag : flags) {
            art[folder].shared[flag.name] = {.file = "flags.fsh", .width = flag.width, .height = flag.height};
        }
    }
}

}  // namespace

void buildScreens(Build& build) {
    const ScreenMaterials materials{Look(build.sources), StringTable(build.sources), makeFonts(build.sources)};
    std::vector<LaidScreen> screens;
    std::array<ScreenArt, kScreenFolders.size()> art;
    for (size_t folder = 0; folder < kScreenFolders.size(); ++folder) {
        const std::string_view name = kScreenFolders[folder];
        build.output.write(concat(name, "/", kFeSymbolFile), writeFeSymbolFile());
        art[folder] = buildScreenArt(build, name);
    }
    // Flags and badges go in only after the loop, because the result of buildScreenArt replaces
    // the folder's whole entry and shared pictures added earlier would be lost.
    addFlags(build, art);
    addClubBadges(build, art[0]);
    for (size_t folder = 0; folder < kScreenFolders.size(); ++folder) {
        const std::string_view name = kScreenFolders[folder];
        std::vector<LaidScreen> laid = buildLayouts(build, materials, name, art[folder]);
        std::ranges::move(laid, std::back_inserter(screens));
    }
    // This waits for the screens of both folders, since a needs file may name a screen in either.
    checkNeeds(build, materials, screens, art[0], art[1]);
}

}  // namespace mkdata
