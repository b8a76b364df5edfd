// The sides' small flags: a side without a flag of its own gets the template painted in three of its kit colours, in
// the order that the kit's colours call for.
#include <gtest/gtest.h>

#include <array>

#include "game/data/match_setup.h"
#include "game/data/team_info.h"
#include "game/present/ground/team_flags.h"
#include "lib/cmn/gfx/shape.h"
#include "tests/game/present/ground/ground_fixture.h"

namespace {

// The kit colour table, entry by entry.
constexpr std::array<uint32_t, 24> kKitColours = {
    0xFFE65986, 0xFFB8212E, 0xFF83062E, 0xFFE4B059, 0xFFE66728, 0xFFD95E05, 0xFFECEC40, 0xFFEDD425,
    0xFFDF9F0C, 0xFF6CC473, 0xFF2FA418, 0xFF156F31, 0xFF79AED5, 0xFF3D71C2, 0xFF293C9A, 0xFF25246E,
    0xFF9A49C6, 0xFF7D248A, 0xFF4F1D7B, 0xFFFFFFFF, 0xFFC6C6C6, 0xFF3F5050, 0xFF000000, 0xFFC2C3B3};

TEST(KitColourTable, KitColoursAreTheTwentyFourOfTheTable) {
    for (size_t index = 0; index < kKitColours.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(kitcolours[index], kKitColours[index]);
    }
}

class FlagTemplates : public GroundTest {
protected:
    // The first three entries of the side's flag's colour table, as kit colour indices.
    std::array<uint32_t, 3> paintedColours(int side) {
        const ShapeRecord* flag = R3DTFLAG_get(side);
        EXPECT_NE(flag, nullptr);
        std::array<uint32_t, 3> colours{};
        if (!flag) return colours;
        const ShapeRecord* table = getshapeclut(flag);
        EXPECT_NE(table, nullptr);
        if (!table) return colours;
        for (int entry = 0; entry < 3; ++entry) {
            const uint8_t* rgb = table->pixels() + 3 * entry;
            colours[entry] = 0xFF000000 | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
        }
        return colours;
    }
};

// The colour bytes x and y are the shirt's first two colours and z the shorts' first.
constexpr struct {
    const char* name;
    uint8_t x, y, z;
    std::array<int, 3> painted;
} kTemplateCases[] = {
    {"shirt and shorts alike: x, y, x", 3, 7, 3, {3, 7, 3}},
    {"all three alike: one colour", 10, 10, 10, {10, 10, 10}},
    {"shorts as the shirt's second: z, x, y", 1, 13, 13, {13, 1, 13}},
    {"all three different: x, z, y", 1, 13, 19, {1, 19, 13}},
    {"shirt's two alike, shorts apart: x, z, y", 4, 4, 20, {4, 20, 4}},
    {"the table's last colours", 23, 22, 21, {23, 21, 22}},
};

TEST_F(FlagTemplates, TemplateIsPaintedInTheSidesKitColours) {
    startDisplay(CardType::Software);
    for (const auto& c : kTemplateCases) {
        SCOPED_TRACE(c.name);
        for (const int side : {0, 1}) {
            MatchSide& setup = matchsettings.sides[side];
            setup.national = false;
            setup.team.homeKit.shirtColours[0] = c.x;
            setup.team.homeKit.shirtColours[1] = c.y;
            setup.team.homeKit.shortsColours[0] = c.z;
        }
        loadFiles(Conditions::Night);
        loadGround();
        for (const int side : {0, 1}) {
            SCOPED_TRACE(side);
            const std::array<uint32_t, 3> expected = {kKitColours[c.painted[0]], kKitColours[c.painted[1]],
                                                      kKitColours[c.painted[2]]};
            EXPECT_EQ(paintedColours(side), expected);
        }
        EXPECT_NE(R3DTFLAG_get(0), R3DTFLAG_get(1)) << "each side has a template of its own";
        freeGround();
    }
}

}  // namespace
