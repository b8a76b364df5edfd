// The figures' models: the names of the hair meshes and head variants, which bone each pose slot drives, the
// referee's stouter build, and which hair and hand parts each level of detail draws.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "game/present/players/figure_models.h"
#include "game/present/players/kits/figure_art.h"

namespace {

// Whole arrays are compared, so a name that moves to another place fails just as a misspelt one
// does.
TEST(FigureBuild, HairMeshesAndHeadVariantsKeepTheirPartNames) {
    EXPECT_EQ(kHairMeshNames, (std::array<std::string_view, 4>{"shaved", "long", "hair", "dread"}));
    EXPECT_EQ(kHeadVariantSuffixes, (std::array<std::string_view, 4>{"", "b", "n", "w"}));
}

// The slot number is the only link between a pose and its bone, so the order is checked as
// strictly as the names.
TEST(FigureBuild, PoseSlotsDriveTheirBones) {
    constexpr std::array<std::string_view, 16> kSlots = {
        "TorsoChn_2", "UpperTorso", "Neck",     "Head",    "LUpperArm", "LLowArm",  "",        "RUpperArm",
        "RLowArm",    "",           "LThigh_1", "LLowLeg", "LFoot",     "RThigh_1", "RLowLeg", "RFoot"};
    // The sizes must agree before the loop starts, since it indexes both arrays by the length of
    // the expected one. A fatal check ends the test here and keeps a shorter table from being read
    // past its end.
    ASSERT_EQ(kFigureBoneNames.size(), kSlots.size());
    for (size_t slot = 0; slot < kSlots.size(); ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(kFigureBoneNames[slot], kSlots[slot]);
    }
}

// Each row of a bone's rotation is multiplied by that bone's factor; the translation stays.
constexpr std::array<std::array<float, 3>, 15> kRefereeBuild = {{{1, 1, 1},
                                                                 {1, 1.24f, 1.15f},
                                                                 {1, 1, 0.95f},
                                                                 {1, 1, 1.1f},
                                                                 {0.97f, 1, 1.02f},
                                                                 {1, 1, 1},
                                                                 {1, 0.9f, 1.1f},
                                                                 {1, 1, 1},
                                                                 {1, 0.9f, 1.1f},
                                                                 {1, 1, 1.1f},
                                                                 {1.1f, 1, 1.05f},
                                                                 {1.05f, 1, 1.1f},
                                                                 {1, 1, 1.1f},
                                                                 {1.1f, 1, 1.05f},
                                                                 {1.05f, 1, 1.1f}}};

// Gives each bone the same known matrix, scales them all once, then compares the result with the
// table above, element by element.
TEST(FigureBuild, RefereeIsBuiltStouter) {
    FigureBones bones{};
    for (Matrix34& bone : bones) {
        // Nine different values show whether rows or columns were scaled. For bone 1, row 1 has
        // the factor 1.24, so 4, 5, 6 must become 4.96, 6.2, 7.44; scaling the column would change
        // 2, 5, 8 instead.
        bone.m = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        bone.t = {10, 20, 30};
    }
    R3DPLYR_refscale(bones);
    for (size_t bone = 0; bone < kRefereeBuild.size(); ++bone) {
        SCOPED_TRACE(bone);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Rebuilds the starting value from its place: row 2, column 1 gives 2 * 3 + 1 + 1
                // = 8.
                const float before = static_cast<float>(row * 3 + column + 1);
                EXPECT_FLOAT_EQ(bones[bone].m[row * 3 + column], before * kRefereeBuild[bone][row])
                    << "row " << row << ", column " << column;
            }
        }
        EXPECT_EQ(bones[bone].t, (Vec3f{10, 20, 30}));
    }
    // Starts where the table ends, at index 15. These values must not have been multiplied at all,
    // so they are compared exactly.
    for (size_t bone = kRefereeBuild.size(); bone < bones.size(); ++bone) {
        SCOPED_TRACE(bone);
        EXPECT_EQ(bones[bone].m, (Mat3f{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "a bone past the fifteenth is left as it is";
    }
}

}  // namespace
