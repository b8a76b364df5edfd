// Where the game's files are. Data is looked for in the start folder and then in the folder that the setting
// "CD Drive" names; user files are written to the start folder. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/shell/files/language.h"
#include "lib/win/file/file_ops.h"

// Checks the installation: a settings file that cannot be read, or that lacks a known "Language" or "CD Drive", ends
// the program with a message that names the file and the setting. Without the file the game runs from its own folder.
void PATH_init();
void PATH_exit();
bool PATH_isready();
Language PATH_language();

// Why a data file may not be found: no settings file, or a "CD Drive" that names no folder. Empty when neither.
std::string PATH_installationnote();

std::string PATH_find(std::string_view name);
bool PATH_openfile(std::string_view name, FileOpenMode mode, FilePriority priority, FileHandle& handle);

// Nothing in a read-only copy of the game, which cannot save.
std::optional<std::string> PATH_forwriting(std::string_view name);

// While an archive is added, whole files are loaded by their names as given, so that they can come from inside it.
// Gives 0 on failure.
FileBigId PATH_addbig(std::string_view name);
void PATH_removebig(FileBigId archive);
bool PATH_inarchivemode();
