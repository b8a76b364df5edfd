// How a kit and a player's looks become his colours, and which kit files a match asks for: the ramps of his palette
// (skin, hair, lips, gloves and the accent that follows the number's colour) and the kit file names, worked from the
// rules of the kits.
#include <gtest/gtest.h>

#include "game/present/players/kit_textures.h"
#include "game/present/players/kits/kit_choice.h"

namespace {

KitRecord testKit(int32_t numberColour) {
    KitRecord kit;
    kit.shirtColours = {1, 2, 3};
    kit.shortsColours = {4, 5};
    kit.socksColours = {6, 7};
    kit.detailColours = {8, 9, 10};
    kit.numberColours = {numberColour, 12};
    return kit;
}

PlayerAppearance looksOf(int skin, int hairColour, int hairStyle) {
    PlayerAppearance looks;
    looks.skin = static_cast<uint8_t>(skin);
    looks.hairColour = static_cast<uint8_t>(hairColour);
    looks.hairStyle = static_cast<uint8_t>(hairStyle);
    return looks;
}

TEST(FigureRampRules, SkinHairLipsGlovesAndAccentComeFromThePlayer) {
    struct Row {
        const char* name;
        int skin, hairColour, hairStyle, numberColour;
        int32_t skinRamp, hairRamp, lipsRamp, accentRamp;
    } rows[] = {
        {"palest skin, first hair colour", 0, 0, 0, 19, 23, 27, 32, 38},
        {"darkest skin, last hair colour", 3, 3, 5, 19, 26, 30, 35, 38},
        {"hair style 11 keeps its colour", 1, 2, 11, 19, 24, 29, 33, 38},
        {"hair style 12 has the skin's colour", 1, 2, 12, 19, 24, 24, 33, 38},
        {"hair style 13 has the skin's colour", 2, 3, 13, 19, 25, 25, 34, 38},
        {"black numbers give the light kits' accent", 0, 1, 0, 22, 23, 28, 32, 37},
        {"number colour one below black", 0, 1, 0, 21, 23, 28, 32, 38},
        {"number colour one above black", 0, 1, 0, 23, 23, 28, 32, 38},
    };
    for (const Row& row : rows) {
        const FigureRamps ramps = rampsOfFigure(testKit(row.numberColour), looksOf(row.skin, row.hairColour, row.hairStyle));
        EXPECT_EQ(ramps[RampSkin], row.skinRamp) << row.name;
        EXPECT_EQ(ramps[RampHair], row.hairRamp) << row.name;
        EXPECT_EQ(ramps[RampLips], row.lipsRamp) << row.name;
        EXPECT_EQ(ramps[RampGloves], 36) << row.name;
        EXPECT_EQ(ramps[RampAccent], row.accentRamp) << row.name;
        // The kit's own words pass through as they stand.
        EXPECT_EQ(ramps[RampShirt1], 1) << row.name;
        EXPECT_EQ(ramps[RampShirt2], 2) << row.name;
        EXPECT_EQ(ramps[RampShirt3], 3) << row.name;
        EXPECT_EQ(ramps[RampShorts1], 4) << row.name;
        EXPECT_EQ(ramps[RampShorts2], 5) << row.name;
        EXPECT_EQ(ramps[RampSocks1], 6) << row.name;
        EXPECT_EQ(ramps[RampSocks2], 7) << row.name;
        EXPECT_EQ(ramps[RampNumber], row.numberColour) << row.name;
        EXPECT_EQ(ramps[RampNumberOutline], 12) << row.name;
    }
}

TEST(KitFileRules, NamesCountTheKitsFromOne) {
    struct Row {
        const char* name;
        int32_t number;
        KitFileType type;
        const char* file;
    } rows[] = {
        {"first outfield kit", 0, KitFileType::Outfield, "pk001.fsh"},
        {"outfield kit 99", 98, KitFileType::Outfield, "pk099.fsh"},
        {"outfield kit past three digits", 999, KitFileType::Outfield, "pk1000.fsh"},
        {"first goalkeeper kit", 0, KitFileType::Keeper, "gk01.fsh"},
        {"tenth goalkeeper kit", 9, KitFileType::Keeper, "gk10.fsh"},
        {"goalkeeper kit past two digits", 99, KitFileType::Keeper, "gk100.fsh"},
        {"first referee kit", 0, KitFileType::Referee, "rk01.fsh"},
        {"second referee kit", 1, KitFileType::Referee, "rk02.fsh"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(R3DPLYR_kitfilename(row.number, row.type), row.file) << row.name;
    }
}

}  // namespace
