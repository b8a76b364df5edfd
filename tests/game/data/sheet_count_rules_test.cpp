// Counting the stored team sheets of clubs and of national teams apart.
#include "game/data/database/team_sheets.h"
#include "tests/game/data/football_data_test.h"

namespace {

using SheetCounts = FootballData;

TEST_F(SheetCounts, CountsClubAndNationalSheetsApart) {
    const struct {
        const char* name;
        std::vector<TeamId> stored;
        int clubs;
        int nationals;
    } kCases[] = {
        {"no sheet stored", {}, 0, 0},
        {"one club", {kKingsmere}, 1, 0},
        {"one national team", {kAlbriaNationalTeam}, 0, 1},
        {"two clubs and a national team", {kKingsmere, kAlbriaNationalTeam, kHarrowgate}, 2, 1},
        {"a club stored twice has one sheet", {kHarrowgate, kHarrowgate}, 1, 0},
        {"a national team stored twice has one sheet", {kAlbriaNationalTeam, kAlbriaNationalTeam}, 0, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Empties the lists, so that no case counts a sheet that an earlier one stored.
        KDDB_resetlists();
        for (TeamId id : c.stored) {
            // The sheet goes back unchanged, since the act of storing is what counts. Storing a
            // second one for the same team replaces the first: Harrowgate twice gives one club
            // sheet, not two.
            KddbTeamSheet sheet = KDDB_getteamsheet(id).value();
            ASSERT_TRUE(KDDB_putteamsheet(sheet, id));
        }
        EXPECT_EQ(KDDB_countclubsheets(), c.clubs);
        EXPECT_EQ(KDDB_countnationalsheets(), c.nationals);
    }
}

}  // namespace
