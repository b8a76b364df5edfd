#include "tools/mkdata/kinds/screens/screens.h"

#include "game/fe/core/symbols.h"
#include "lib/cmn/core/text_format.h"

namespace mkdata {

void buildScreens(Build& build) {
    const ScreenMaterials materials{Look(build.sources), StringTable(build.sources), makeFonts(build.sources)};
    std::vector<LaidScreen> screens;
    std::array<ScreenArt, kScreenFolders.size()> art;
    for (size_t folder = 0; folder < kScreenFolders.size(); ++folder) {
        const std::string_view name = kScreenFolders[folder];
        build.output.write(concat(name, "/", kFeSymbolFile), writeFeSymbolFile());
        art[folder] = buildScreenArt(build, name);
        std::vector<LaidScreen> laid = buildLayouts(build, materials, name, art[folder]);
        std::ranges::move(laid, std::back_inserter(screens));
    }
    checkNeeds(build, screens, art[0], art[1]);
}

}  // namespace mkdata
