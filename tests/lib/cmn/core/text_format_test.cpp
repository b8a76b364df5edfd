#include "lib/cmn/core/text_format.h"

#include <gtest/gtest.h>

// Names typed into the settings file or given by a device match whatever the case of their letters A to Z; no other
// character is taken for another, not even those that differ from each other as a capital from its small letter.
TEST(EqualIgnoringCase, FoldsOnlyTheLettersAToZ) {
    constexpr struct {
        const char* name;
        const char* first;
        const char* second;
        bool equal;
    } kCases[] = {
        {"the same text", "Gravis GamePad Pro", "Gravis GamePad Pro", true},
        {"capitals against small letters", "PSX", "psx", true},
        {"mixed cases, both ends of the alphabet", "aZzA", "AzZa", true},
        {"another letter", "N64", "N65", false},
        {"one text longer", "Gravis Gamepad", "Gravis Gamepad Pro", false},
        {"brackets are not braces", "[d3d]", "{d3d}", false},
        {"an at sign is not a grave accent", "@", "`", false},
        {"both empty", "", "", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(equalignoringcase(c.first, c.second), c.equal);
        EXPECT_EQ(equalignoringcase(c.second, c.first), c.equal);
    }
}
