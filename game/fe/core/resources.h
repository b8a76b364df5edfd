// The front end's memory pools, folders and files. Each open screen has a resource set: its objects register the files
// they need, the set loads them in one pass, and owns them until the screen is gone. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/gfx/shape.h"

constexpr int32_t kFePermanentBytes = 102400;
constexpr int32_t kFeMenuPoolBytes = 0x280000;
constexpr int32_t kFePausePoolBytes = 0x300000;

// The temporary pool lasts for one run of the menus, or one match. Without a pool, main memory serves.
enum class FePool { Temporary, Permanent };
enum class FeFolder { Art, Common, Save };

// Each path ends in a backslash. The save folder is created.
void FERES_init(int32_t permanentBytes, std::string_view commonPath, std::string_view artPath,
                std::string_view savePath);
void FERES_shutdown();
void FERES_inittemp(int32_t bytes);
void FERES_freetemp();
void FERES_setartpath(std::string_view path);
std::string_view FERES_savepath();

MemType FERES_memtype(FePool pool = FePool::Temporary);
void* FERES_alloc(std::string_view name, int64_t size, FePool pool = FePool::Temporary);
void FERES_free(const void* block);

// Null restores the library's loader.
using FeLoader = std::span<uint8_t> (*)(std::string_view path, MemType type);
void FERES_setloadhooks(FeLoader plain, FeLoader packed);

// A block to be given to FERES_free; empty, with null data, when the file is missing.
enum class FePacking { Plain, MayBePacked };
std::span<uint8_t> FERES_load(FeFolder folder, std::string_view name, FePacking packing = FePacking::Plain,
                              FePool pool = FePool::Temporary);
// A copy of a plain file; empty when it is missing.
std::string FERES_loadtext(FeFolder folder, std::string_view name);
ShapeFile* FERES_loadshapes(std::string_view path, FePool pool = FePool::Temporary);

// In the save folder.
bool FERES_save(std::string_view name, ByteSpan data);
bool FERES_saveexists(std::string_view name);

struct FeLoadCounters {
    int64_t bytes = 0;
    int32_t files = 0;
};
FeLoadCounters FERES_counters();

using FeFileHandle = int32_t;
constexpr FeFileHandle kNoFeFile = -1;

// All but the last act on the newest set.
void FERES_openset(std::string_view name);
FeFileHandle FERES_registerfile(std::string_view path);
// Seeks each file in the set's archive, then in the set's folder, then in the global one.
void FERES_loadset();
// Its data stays until FERES_freeclosedsets, because a screen may close inside its own event.
void FERES_closeset();
void FERES_freeclosedsets();

// The set keeps the data, so any number of objects may take it. Empty, or null, when it is missing or damaged.
std::span<uint8_t> FERES_takeloaded(FeFileHandle handle);
ShapeFile* FERES_takeshapes(FeFileHandle handle);

// The first starts the menu music, and the second fades it out.
void FERES_setcallbacks(void (*first)(), void (*second)());
void FERES_callhook1();
void FERES_callhook2();
