// Small conversions of bytes and texts that every kind needs, above all to the encoding of the game's files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "tools/mkdata/core/error.h"

namespace mkdata {

inline Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Sources are UTF-8 and the game's texts are Latin-1. A character that Latin-1 lacks is an error at `where`.
std::string toLatin1(std::string_view utf8, const Location& where);
std::string toUtf8(std::string_view latin1);

std::string lowerCase(std::string_view ascii);

// Pads a number with zeros, as in the shape name "0215" or the file name "pk007".
std::string zeroPadded(int number, size_t digits);

// The same on every machine and in every build type.
uint64_t hashOf(std::string_view bytes);

}  // namespace mkdata
