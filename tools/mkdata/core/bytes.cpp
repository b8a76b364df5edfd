/*
 * Converts texts between UTF-8 and Latin-1 one character at a time, and holds the small text and
 * hash helpers beside that. Bytes are widened through uint8_t before any arithmetic, because a
 * plain char may be negative from 0x80 up.
 */
#include "tools/mkdata/core/bytes.h"

namespace mkdata {
namespace {

constexpr uint8_t kFirstNonAscii = 0x80;
constexpr uint8_t kContinuationMark = 0x80;
constexpr uint8_t kContinuationBits = 0x3F;
constexpr uint8_t kTwoByteMark = 0xC0;

bool isContinuation(char byte) {
    return (static_cast<uint8_t>(byte) & ~kContinuationBits) == kContinuationMark;
}

}  // namespace

std::string toLatin1(std::string_view utf8, const Location& where) {
    std::string latin1;
    for (size_t at = 0; at < utf8.size();) {
        // Counts the lead byte with all continuation bytes after it, so the error below can quote
        // the whole character. A stray or cut-off byte from 0x80 up ends with length 1 and fails
        // too.
        size_t length = 1;
        while (at + length < utf8.size() && isContinuation(utf8[at + length])) ++length;
        const auto lead = static_cast<uint8_t>(utf8[at]);
        if (length == 1 && lead < kFirstNonAscii) {
            latin1 += utf8[at];
        } else if (length == 2 && (lead == 0xC2 || lead == 0xC3)) {
            // For "é", bytes C3 A9, 0xC3 << 6 is 0x30C0; adding the low bits 0x29 gives 0x30E9,
            // and the cast keeps 0xE9.
            latin1 += static_cast<char>(lead << 6 | (utf8[at + 1] & kContinuationBits));
        } else {
            fail(where, "the game's fonts have no '", utf8.substr(at, length), "'; use Latin-1 characters only");
        }
        at += length;
    }
    return latin1;
}

std::string toUtf8(std::string_view latin1) {
    std::string utf8;
    for (const char character : latin1) {
        const auto code = static_cast<uint8_t>(character);
        if (code < kFirstNonAscii) {
            utf8 += character;
        } else {
            // The way back: 0xE9 >> 6 is 3, which gives C3, and the low six bits 0x29 give A9.
            utf8 += static_cast<char>(kTwoByteMark | code >> 6);
            utf8 += static_cast<char>(kContinuationMark | (code & kContinuationBits));
        }
    }
    return utf8;
}

std::string lowerCase(std::string_view ascii) {
    std::string lower(ascii);
    for (char& character : lower) {
        if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
    }
    return lower;
}

std::string zeroPadded(int number, size_t digits) {
    std::string text = std::to_string(number);
    // A number that already has enough digits stays whole: 1234 padded to 3 is still "1234".
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return text;
}

// FNV-1a.
uint64_t hashOf(std::string_view bytes) {
    uint64_t hash = 0xCBF29CE484222325;
    for (const char byte : bytes) hash = (hash ^ static_cast<uint8_t>(byte)) * 0x100000001B3;
    return hash;
}

}  // namespace mkdata
