/*
 * Turns the game's module and entry names into calls on the dynamic linker. loadModule builds its
 * path on programFolder, which prefers the folder kept by setProgramFolder and otherwise follows
 * the link to the running executable. So that folder has to be set before the first module is
 * loaded.
 */
#include "platform/module.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/text.h"

namespace platform {
namespace {

// Set before any thread starts, and never freed, because modules are still loaded while the process exits.
const std::string* namedFolder = nullptr;

std::string libraryName(std::string_view name) {
    constexpr std::string_view kGameSuffix = ".dll";
    // The suffix matches in either case and the rest keeps its own: "Glyda.DLL" becomes
    // "Glyda.so".
    if (lowerCase(name).ends_with(kGameSuffix)) name.remove_suffix(kGameSuffix.size());
    return name.ends_with(".so") ? std::string(name) : std::string(name) + ".so";
}

}  // namespace

std::string programFolder() {
    if (namedFolder) return *namedFolder;
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

void setProgramFolder(std::string_view folder) {
    delete namedFolder;
    namedFolder = new std::string(std::filesystem::absolute(folder));
}

Module* loadModule(std::string_view name) {
    const std::string path = name.starts_with('/') ? libraryName(name) : programFolder() + "/" + libraryName(name);
    // RTLD_NOW makes a module with an unresolved function fail here and not at its first call.
    return static_cast<Module*>(dlopen(resolvePath(path).c_str(), RTLD_NOW | RTLD_LOCAL));
}

void freeModule(Module* module) {
    if (module) dlclose(module);
}

std::string folderOfModuleAt(const void* address) {
    Dl_info info{};
    return dladdr(address, &info) ? std::filesystem::path(info.dli_fname).parent_path() : "";
}

void* findEntry(Module* module, std::string_view name) {
    // Only a name with '@' loses a leading underscore; "_start" is looked up as it stands.
    if (const size_t decoration = name.find('@'); decoration != std::string_view::npos) {
        name = name.substr(0, decoration);
        if (name.starts_with('_')) name.remove_prefix(1);
    }
    return module ? dlsym(module, std::string(name).c_str()) : nullptr;
}

}  // namespace platform
