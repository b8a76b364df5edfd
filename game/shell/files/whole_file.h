// Loads and saves the game's files in one piece, by their names below the start folder ("data\\be\\rparms.dat").
// A file may end in a check trailer, which is verified and left off. Main thread only, between PATH_init and PATH_exit.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lib/cmn/core/memory.h"

struct WholeFileOptions {
    bool fatal = false;   // a failure ends the program with a message that names the file
    bool unpack = false;  // packed data is restored
};

// The file in a new block, named by its path, to be given to `purgememadr`. Empty, with null data, when the file is
// missing, empty or damaged. With `unpack`, a file that is not packed comes as it is.
std::span<uint8_t> loadwholefile(std::string_view name, MemType type, WholeFileOptions options = {});

// The part of `destination` that the file filled. It also fails when the file does not fit or, with `unpack`, is not
// packed.
std::span<uint8_t> loadwholefile(std::string_view name, std::span<uint8_t> destination, MemType type,
                                 WholeFileOptions options = {});

// Why a file could not be loaded or saved. The words for the user are the caller's.
enum class FileFault : uint8_t {
    None,
    Missing,
    Folder,      // a folder has the file's name
    Unreadable,  // it is there, but the system refuses to open or read it
    Empty,
    Damaged,  // it reads, but its contents fail their check or their loader
    DiskFull,
    Unwritable,  // the folder or the file may not be written, or this copy of the game cannot save
};

// What keeps the file of this name from loading, looked for where `loadwholefile` looks: None when it would load.
FileFault loadfault(std::string_view name);

// True when all was written. A failure leaves an earlier file of that name as it was.
bool savewholefile(std::string_view name, std::span<const uint8_t> data);
// The same, telling why it failed. With `checked` the data is followed by the check trailer that `loadwholefile`
// verifies, so that damage to a file that has no other check of its own is found.
FileFault writewholefile(std::string_view name, std::span<const uint8_t> data, bool checked = false);

// Renames a user's file that the game cannot use, so that the next save does not replace it: to the name followed by
// ".bad", or when that is taken by an earlier one, ".bad2", ".bad3" and so on up to ".bad99". Gives the name that it
// now has, or nothing when it could not be moved.
std::optional<std::string> setfileaside(std::string_view name);

// Ends the program over an essential file that is missing or that its loader finds damaged.
void reportloadfailure(std::string_view name);
