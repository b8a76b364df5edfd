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

// True when all was written. A failure leaves an earlier file of that name as it was.
bool savewholefile(std::string_view name, std::span<const uint8_t> data);

// Renames a user's file that the game cannot use, so that the next save does not replace it. Gives the name that it now
// has, or nothing when it could not be moved.
std::optional<std::string> setfileaside(std::string_view name);

// Ends the program over an essential file that is missing or that its loader finds damaged.
void reportloadfailure(std::string_view name);
