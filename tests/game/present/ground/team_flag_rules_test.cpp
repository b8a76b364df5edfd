// Team flags and team names from their rules: a side without its own flag shows its own template; a side with its own
// flag shows the flag named by its team id; a name is the long one when it fits, else the middle one, else the short
// one.
#include <gtest/gtest.h>

#include <string>

#include "game/present/ground/team_flags.h"
#include "game/present/replay/snapshot.h"
#include "game/shell/files/match_data.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/font/builtin_fonts.h"
#include "lib/font/text.h"
#include "tests/game/present/ground/ground_fixture.h"

namespace {

void dress(int side, uint8_t x, uint8_t y, uint8_t z, bool ownFlag = false, TeamId id = 1) {
    MatchSide& entry = matchsettings.sides[side];
    entry.national = ownFlag;
    entry.team.id = id;
    entry.team.homeKit.shirtColours[0] = x;
    entry.team.homeKit.shirtColours[1] = y;
    entry.team.homeKit.shortsColours[0] = z;
}

class TeamFlagRules : public GroundTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Software);
        loadFiles(Conditions::Night);
        dress(0, 19, 22, 19);
        dress(1, 1, 2, 3);
        loadGround();
    }
};

TEST_F(TeamFlagRules, EachSideHasItsOwnTemplate) {
    ShapeFile* flags = MDATA_getparts(MatchRow::TeamFlags);
    ASSERT_NE(flags, nullptr);
    dress(0, 19, 22, 19);
    dress(1, 1, 2, 3);
    R3DTFLAG_load();
    EXPECT_EQ(R3DTFLAG_get(0), findshape(flags, "0000"));
    EXPECT_EQ(R3DTFLAG_get(1), findshape(flags, "0001"));
    EXPECT_EQ(R3DTFLAG_get(7), R3DTFLAG_get(1)) << "any side but 0 is the second";
    EXPECT_EQ(R3DTFLAG_get(-1), R3DTFLAG_get(1)) << "any side but 0 is the second";
}

// The flags point into the flag file: freed first, neither outlives it.
TEST_F(TeamFlagRules, FreedFlagsAreGone) {
    R3DTFLAG_load();
    ASSERT_NE(R3DTFLAG_get(0), nullptr);
    ASSERT_NE(R3DTFLAG_get(1), nullptr);
    R3DTFLAG_free();
    EXPECT_EQ(R3DTFLAG_get(0), nullptr);
    EXPECT_EQ(R3DTFLAG_get(1), nullptr);
}

TEST_F(TeamFlagRules, OwnFlagIsNamedByTheTeamId) {
    ShapeFile* flags = MDATA_getparts(MatchRow::TeamFlags);
    ASSERT_NE(flags, nullptr);
    // Team 1 with its own flag shows the shape named "0001" on side 0, where the template would be "0000".
    dress(0, 5, 5, 5, true, 1);
    dress(1, 5, 5, 5, false);
    R3DTFLAG_load();
    EXPECT_EQ(R3DTFLAG_get(0), findshape(flags, "0001")) << "own flag of team 1 on side 0";
    dress(0, 5, 5, 5, true, 2047);
    R3DTFLAG_load();
    EXPECT_EQ(R3DTFLAG_get(0), findshape(flags, "2047")) << "a team without a flag shape has none";
}

TEST_F(TeamFlagRules, NameIsTheLongestThatFits) {
    ASSERT_TRUE(setfont(builtinTextFont()));
    SnapshotSide& side = matchsnapshot.sides[1];
    side.team.fullName.assign("Northern Wanderers");
    side.team.middleName.assign("Wanderers");
    side.team.shortName.assign("NWA");
    const int full = textwidth("Northern Wanderers");
    const int middle = textwidth("Wanderers");
    ASSERT_GT(full, middle + 1);
    ASSERT_GT(middle, 1);
    struct Row {
        const char* name;
        int width;
        const char* shown;
    } rows[] = {
        {"no width given", -1, "Northern Wanderers"},
        {"the long name just fits", full, "Northern Wanderers"},
        {"a pixel short of the long name", full - 1, "Wanderers"},
        {"the middle name just fits", middle, "Wanderers"},
        {"a pixel short of the middle name", middle - 1, "NWA"},
        {"no room at all", 0, "NWA"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(std::string(R3DTEAM_name(1, row.width)), row.shown) << row.name;
    }
}

}  // namespace
