// A player's colour ramps from his kit and his looks, and the names of the kit files: worked by hand from the rules.
// Bank ramps 23..26 are the skin tones, 27 on the hair colours; the lips follow the skin nine ramps on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/data/player_info.h"
#include "game/present/players/kit_textures.h"
#include "game/present/players/kits/figure_art.h"
#include "game/present/players/kits/kit_choice.h"

namespace {

// Turns a kit record and a player's looks into colour ramps, and a kit number into a file name,
// and compares each with a table of expected values. These tests need no display and no loaded
// match. The kit made here gives every slot its own ramp, so two slots that change places show up
// as a failure, and it keeps below 23, where the skin tones begin. Each test passes its rows
// through one function, and only the accent test alters the kit first.
KitRecord plainKit() {
    KitRecord kit;
    kit.shirtColours = {3, 4, 5};
    kit.shortsColours = {6, 7};
    kit.socksColours = {8, 9};
    kit.numberColours = {21, 15};
    return kit;
}

// The looks are indices from 0, while skin, hair and lips are the bank ramps expected from them.
struct LooksCase {
    const char* name;
    PlayerAppearance looks;
    int32_t skin;
    int32_t hair;
    int32_t lips;
};
// Skin 3 gives ramp 23 + 3 = 26 and lips 26 + 9 = 35; hair colour 2 gives 27 + 2 = 29. Styles 12
// and 13 ignore the hair colour: skin 1 with colour 3 gives hair 24, not 30. The lips still follow
// the skin there.
constexpr LooksCase kLooksCases[] = {
    {"the lightest skin and the first hair colour", {.skin = 0, .hairColour = 0, .hairStyle = 1}, 23, 27, 32},
    {"the darkest skin", {.skin = 3, .hairColour = 2, .hairStyle = 11}, 26, 29, 35},
    {"a shaven head takes the skin for its hair", {.skin = 1, .hairColour = 3, .hairStyle = 12}, 24, 24, 33},
    {"a bald head too", {.skin = 2, .hairColour = 3, .hairStyle = 13}, 25, 25, 34},
    {"the style before them has hair", {.skin = 2, .hairColour = 3, .hairStyle = 11}, 25, 30, 34},
};

TEST(FigureLooksRules, SkinHairAndLipsComeFromThePlayer) {
    for (const auto& c : kLooksCases) {
        SCOPED_TRACE(c.name);
        const FigureRamps ramps = rampsOfFigure(plainKit(), c.looks);
        EXPECT_EQ(ramps[RampSkin], c.skin);
        EXPECT_EQ(ramps[RampHair], c.hair);
        EXPECT_EQ(ramps[RampLips], c.lips);
        // The gloves are the same ramp in every row, whatever the player's looks.
        EXPECT_EQ(ramps[RampGloves], 36);
        EXPECT_EQ(ramps[RampShirt1], 3);
        EXPECT_EQ(ramps[RampShirt2], 4);
        EXPECT_EQ(ramps[RampShirt3], 5);
        EXPECT_EQ(ramps[RampShorts1], 6);
        EXPECT_EQ(ramps[RampShorts2], 7);
        EXPECT_EQ(ramps[RampSocks1], 8);
        EXPECT_EQ(ramps[RampSocks2], 9);
        EXPECT_EQ(ramps[RampNumber], 21);
        EXPECT_EQ(ramps[RampNumberOutline], 15);
    }
}

// The accent is 37 under numbers of ramp 22, else 38.
struct AccentCase {
    const char* name;
    int32_t number;
    int32_t accent;
};
// The neighbours 21 and 23 show that 22 alone is singled out, rather than a range that begins or
// ends there.
constexpr AccentCase kAccentCases[] = {
    {"numbers of ramp 21", 21, 38},
    {"numbers of ramp 22", 22, 37},
    {"numbers of ramp 23", 23, 38},
};

TEST(FigureLooksRules, AccentFollowsTheNumberColour) {
    for (const auto& c : kAccentCases) {
        SCOPED_TRACE(c.name);
        KitRecord kit = plainKit();
        // Only the first number colour varies, as the accent depends on it; the outline stays at
        // 15.
        kit.numberColours = {c.number, 15};
        EXPECT_EQ(rampsOfFigure(kit, {.skin = 0, .hairColour = 0, .hairStyle = 1})[RampAccent], c.accent);
    }
}

struct KitFileCase {
    const char* name;
    int32_t number;
    KitFileType type;
    const char* file;
};
// The name carries the number plus one, padded with zeros to three digits for outfield kits and to
// two for goalkeepers and referees. The padding is a least width and cuts nothing off: 999 gives
// pk1000 and 99 gives gk100.
constexpr KitFileCase kKitFileCases[] = {
    {"the first outfield kit", 0, KitFileType::Outfield, "pk001.fsh"},
    {"an outfield kit past ten", 41, KitFileType::Outfield, "pk042.fsh"},
    {"an outfield kit past three digits", 999, KitFileType::Outfield, "pk1000.fsh"},
    {"the first goalkeeper kit", 0, KitFileType::Keeper, "gk01.fsh"},
    {"the tenth goalkeeper kit", 9, KitFileType::Keeper, "gk10.fsh"},
    {"a goalkeeper kit past two digits", 99, KitFileType::Keeper, "gk100.fsh"},
    {"a referee's kit", 2, KitFileType::Referee, "rk03.fsh"},
};

TEST(FigureLooksRules, KitFilesAreNamedByNumberFromOne) {
    for (const auto& c : kKitFileCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(R3DPLYR_kitfilename(c.number, c.type), c.file);
    }
}

}  // namespace
