// Who takes the corners, free kicks and penalties when the sheet names nobody, chosen from the places of the players
// on the pitch and their two kicking skills. The plain 4-4-2 puts entries 0 to 10 in places 0, 2, 3, 5, 6, 7, 8, 10,
// 11, 13 and 15.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/match/control/sheet.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int kHome = 0;
constexpr uint16_t kNone = 255;

class KickTakerChoice : public MatchTest {
protected:
    // Every outfield player's accuracy differs: 10 + his entry, with power 10, so that no two scores tie; the
    // goalkeeper kicks hardest of all, entry 9 has the most power and entry 4 the best product of the two.
    void giveSkills() {
        for (int entry = 0; entry < kPlayersPerTeam; ++entry) {
            PlayerAttributes& skills = matchteams[kHome].attributes().players[entry];
            skills.skill15 = 10 + entry;
            skills.skill16 = 10;
        }
        setSkills(0, 50, 50);  // power x 100 + accuracy 5050, accuracy x power 2500: both held at 0 for a keeper
        setSkills(9, 1, 20);   // 2001 and 20
        setSkills(4, 99, 19);  // 1999 and 1881
    }
    static void setSkills(int entry, int accuracy, int power) {
        PlayerAttributes& skills = matchteams[kHome].attributes().players[entry];
        skills.skill15 = accuracy;
        skills.skill16 = power;
    }
    static std::array<uint16_t, kSheetTakerCount>& takers() { return matchteams[kHome].teamsheet.takers; }
};

// Scores by entry: power x 100 + accuracy 1011 + n for entry n (2001 for 9, 1999 for 4, 0 for the keeper);
// accuracy x power 110 + 10n (20 for 9, 1881 for 4, 0 for the keeper).
TEST_F(KickTakerChoice, FillsEveryEmptyRoleByItsOwnRule) {
    const struct {
        const char* name;
        std::vector<std::pair<int, uint16_t>> named;  // roles named beforehand
        std::vector<int> injured;
        std::array<uint16_t, kSheetTakerCount> takers;
    } kCases[] = {
        // Corners: first place of 16, 11 ... that is used (11, entry 8); and of 12, 7 ... (7, entry 5).
        {"nobody named", {}, {}, {8, 5, 9, 9, 4, 10, 8, 7, 6}},
        {"an injured player is passed over", {}, {8, 9}, {7, 5, 4, 4, 4, 10, 7, 6, 5}},
        {"a further taker named stays and is not chosen again", {{4, 10}}, {}, {8, 5, 9, 9, 10, 4, 8, 7, 6}},
        {"a further taker who is not on the pitch is replaced", {{4, 12}}, {}, {8, 5, 9, 9, 4, 10, 8, 7, 6}},
        {"a corner taker on the bench is replaced", {{0, 13}, {1, 14}}, {}, {8, 5, 9, 9, 4, 10, 8, 7, 6}},
        {"a penalty taker named stays", {{3, 2}}, {}, {8, 5, 9, 2, 4, 10, 8, 7, 6}},
        {"a corner taker named on the pitch stays", {{0, 1}}, {}, {1, 5, 9, 9, 4, 10, 8, 7, 6}},
        {"the other corner taker named on the pitch stays", {{1, 1}}, {}, {8, 1, 9, 9, 4, 10, 8, 7, 6}},
        {"a free-kick taker named stays", {{2, 2}}, {}, {8, 5, 2, 9, 4, 10, 8, 7, 6}},
        {"a free-kick and a penalty taker on the bench are replaced",
         {{2, 13}, {3, 14}},
         {},
         {8, 5, 9, 9, 4, 10, 8, 7, 6}},
        {"further takers on the bench are replaced",
         {{5, 11}, {6, 12}, {7, 13}, {8, 15}},
         {},
         {8, 5, 9, 9, 4, 10, 8, 7, 6}},
        {"the last further taker named stays and the others move up", {{8, 4}}, {}, {8, 5, 9, 9, 10, 8, 7, 6, 4}},
        {"a further taker named in the middle stays", {{6, 5}}, {}, {8, 5, 9, 9, 4, 10, 5, 8, 7}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loadMatch();
        giveSkills();
        takers().fill(kNone);
        for (const auto& [role, entry] : c.named) takers()[role] = entry;
        for (int entry : c.injured) matchteams[kHome].attributes().players[entry].attrflags.set(AttrFlag::Injured);
        SHEET_checkroles(kHome);
        EXPECT_EQ(takers(), c.takers);
        exitmatchengine();
    }
}

TEST_F(KickTakerChoice, ClearsTheRolesOfOnePlayerAndChoosesAgain) {
    loadMatch();
    giveSkills();
    takers().fill(kNone);
    SHEET_checkroles(kHome);
    ASSERT_EQ(takers()[2], 9);
    SHEET_clearrole(kHome, 9);
    // He is still the best free-kick taker, so he is chosen again; the roles that did not name him stay.
    EXPECT_EQ(takers(), (std::array<uint16_t, kSheetTakerCount>{8, 5, 9, 9, 4, 10, 8, 7, 6}));
}

}  // namespace
