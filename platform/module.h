// Modules loaded at run time. The game names them as "glaven\\glyda.dll" and their entries as "_GLAVEN_is@0"; here
// that becomes glaven/glyda.so in the program's folder and GLAVEN_is. Any thread may call these.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct Module;

// Where the modules are: the folder of the running program, unless a tool or a test has named another.
std::string programFolder();
void setProgramFolder(std::string_view folder);

// Null when it cannot be loaded. A relative name counts from the program's folder, never from a search path.
Module* loadModule(std::string_view name);
void freeModule(Module* module);

// The folder of the module in whose code or data the address lies; a module finds its companions with it.
std::string folderOfModuleAt(const void* address);

// Null when the module has no such entry.
void* findEntry(Module* module, std::string_view name);

}  // namespace platform
