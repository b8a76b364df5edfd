// Loading the PowerVR module's library, which lies in the same folder as the module.
#include <cstdlib>

#include "drivers/common/host_link.h"
#include "drivers/pvr/module.h"

namespace {

constexpr int32_t kScore = 100;

// Null in every field unless the library and all its functions are there.
platform::PvrLibrary openLibrary() {
    platform::PvrLibrary library{.module = platform::loadModule(platform::folderOfModuleAt(&pvr) + "/sgl.dll")};
    bool complete = true;
#define SGL_BIND(Result, name, parameters)                                                               \
    library.name = reinterpret_cast<decltype(library.name)>(platform::findEntry(library.module, #name)); \
    complete &= library.name != nullptr;
    SGL_FUNCTIONS(SGL_BIND)
#undef SGL_BIND
    if (complete) return library;
    platform::freeModule(library.module);
    return {};
}

}  // namespace

bool loadPvrLibrary() {
    if (pvr.sgl.module) return true;
    pvr.sgl = openLibrary();
    if (!pvr.sgl.module) return false;
    const platform::PvrVersions* versions = pvr.sgl.sgl_get_win_versions();
    if (versions && versions->library)
        pvr.libraryVersion = static_cast<uint32_t>(std::strtoul(versions->library, nullptr, 16));
    return true;
}

void freePvrLibrary() {
    platform::freeModule(pvr.sgl.module);
    pvr.sgl = {};
}

int32_t GLAVEN_is() {
    if (const std::optional<int32_t> score = environmentNumber("POWER_IS")) return *score;
    // The library comes with the game, so only its answer on texture memory tells whether this machine can draw.
    const platform::PvrLibrary library = openLibrary();
    const bool present = library.module && library.sgl_get_free_texture_mem() > 0;
    platform::freeModule(library.module);
    return present ? kScore : 0;
}
