// The typefaces of the game's look, and where Debian installs them.
#pragma once

#include <array>
#include <string_view>

namespace mkdata {

// The order is a contract: a value is the index of its name in kTypefaceNames and of its path in
// typefaceFile, and drawWords casts a name's position straight to this type. A new face goes at
// the same place in all three lists.
enum class Typeface { Heading, HeadingItalic, Text, TextMedium, TextBold, TextBoldItalic };

// As sources name them.
inline constexpr std::array<std::string_view, 6> kTypefaceNames = {"heading",     "heading-italic", "text",
                                                                   "text-medium", "text-bold",      "text-bold-italic"};

constexpr const char* typefaceFile(Typeface face) {
    constexpr std::array kFiles = {
        "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf",
        "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-BoldItalic.ttf",
        "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
        "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf",
        "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
        "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-BoldItalic.ttf",
    };
    // The paths are string literals, so the pointer stays valid for the whole run.
    return kFiles[static_cast<size_t>(face)];
}

}  // namespace mkdata
