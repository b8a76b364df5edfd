// The team and player editors' model as the user meets it: which stadium sits on which row of the list, which skill
// each attribute row edits, how the points allowance caps the rows, the hidden name that lifts the cap, and the names
// cut to ten characters when a team or player is loaded.
#include <gtest/gtest.h>

#include <string>

#include "game/data/database/players.h"
#include "game/data/database/teams.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/editor/editor_model.h"
#include "game/screens/team/team_list.h"
#include "tests/game/screens/editor/editor_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// ---------------------------------------------------------------------------------------------------------------------
// The stadium list: code c is shown on row order[c].

struct StadiumCase {
    int code;
    int row;
};

// The 19 rows are a permutation of 0 to 18, so the mapping can be undone. Code 17 is the only one
// that sits on its own row, so mixing up code and row shows in the other entries.
constexpr StadiumCase kStadiumRows[] = {
    {0, 8},  {1, 11},  {2, 18},  {3, 12}, {4, 10}, {5, 0},  {6, 14}, {7, 2},   {8, 9},  {9, 16},
    {10, 7}, {11, 15}, {12, 13}, {13, 4}, {14, 3}, {15, 6}, {16, 5}, {17, 17}, {18, 1},
};

// Both directions are checked from the same table: code 0 must give row 8, and row 8 must give
// back code 0.
TEST(EditorStadiums, EachStadiumCodeHasItsOwnRowAndEachRowItsCode) {
    for (const StadiumCase& c : kStadiumRows) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(EDITOR_stadiumrow(c.code), c.row);
        EXPECT_EQ(EDITOR_stadiumcode(c.row), c.code);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// The attribute rows: "TXT1".."TX10" edit the skills at record bytes 33, 31, 32, 21, 34, 28, 25, 22, 27, 26, where
// the skills begin at byte 21.

constexpr PlayerSkill kRowSkills[kAttributeRows] = {
    PlayerSkill::Speed,    PlayerSkill::ShotPower,  PlayerSkill::ShotAccuracy, PlayerSkill::Acceleration,
    PlayerSkill::Tackling, PlayerSkill::Heading,    PlayerSkill::BallControl,  PlayerSkill::Agility,
    PlayerSkill::Stamina,  PlayerSkill::Creativity,
};

TEST(EditorAttributes, EachRowEditsItsOwnSkill) {
    for (int row = 0; row < kAttributeRows; ++row) {
        // The trace shows the number in the control's id, which is one more than the row index.
        SCOPED_TRACE(row + 1);
        EXPECT_EQ(EDITOR_attributeskill(row), kRowSkills[row]);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// The player editor over the game's own database.

std::string attributeRow(int row) {
    // `row` counts from 0. The ids are four characters long, so row 8 is "TXT9" but row 9 has to
    // be "TX10".
    return row < 9 ? "TXT" + std::to_string(row + 1) : std::string("TX10");
}

// Runs the editor model on one open screen. The model's state is reached through EDITOR_state()
// and outlives a single test, so a test calls openEditor first and the destructor gives the team
// list back. After that a test loads a player or team, changes the record or a control, and reads
// the result from the state and the widgets.
struct PlayerEditor : FrontEndTest {
    FEScreen* screen = nullptr;

    void openEditor(EditorKind kind) {
        // The reset comes before the kind is set, as it would wipe it, and it keeps flags such as
        // `unlimited` from leaking in from an earlier test.
        EDITOR_state() = {};
        EDITOR_state().kind = kind;
        screen = &open(kind == EditorKind::Player ? playerEditorLayout() : teamEditorLayout());
        EDITOR_createteamlist(*screen);
        // A failed ASSERT here leaves only this helper; the calling test still goes on to its next
        // line.
        ASSERT_NE(EDITOR_state().teams, nullptr);
    }
    // Runs even when a test stops early at an ASSERT, and before the base fixture's own
    // destructor. The check covers a test that never got as far as creating the list.
    ~PlayerEditor() override {
        if (EDITOR_state().teams) EDITOR_freeteamlist();
    }

    // Every skill that costs points at `value`, and the allowance set to the sum plus `spare`.
    void setSkills(uint8_t value, int spare) {
        // A reference into the shared state, so the record changes at once. The points and the cap
        // are not worked out here: callers follow with EDITOR_showpoints.
        KddbPlayerInfo& player = EDITOR_state().playerRecord;
        int sum = 0;
        for (int skill = 0; skill < kPlayerSkillCount; ++skill) {
            player.skills.values[static_cast<size_t>(skill)] = value;
            // Aggression gets the value too but stays out of the sum. With value 6 the sum is 16 *
            // 6 = 96.
            if (static_cast<PlayerSkill>(skill) != PlayerSkill::Aggression) sum += value;
        }
        // `rating` holds the allowance. A negative `spare` means overspent: value 6 with spare -1
        // gives 95. The sum must be at least as large as the overspend, or the cast to unsigned
        // would wrap.
        player.rating = static_cast<uint16_t>(sum + spare);
    }
    std::string pointsShown() const { return std::string(FeWidget(*screen, "PNT2").text()); }
    int rowItems(int row) const { return FeList(*screen, attributeRow(row)).count(); }
};

TEST_F(PlayerEditor, APlayersNameIsCutToTenCharactersWhenLoaded) {
    openEditor(EditorKind::Player);
    EDITOR_loadplayer(*screen);
    const PlayerId id = EDITOR_state().player;
    ASSERT_NE(id, kNoPlayerId);
    // This is a copy, so the longer name reaches the editor only by being written back and loaded
    // again.
    std::optional<KddbPlayerInfo> player = KDDB_getplayer(id);
    ASSERT_TRUE(player);
    player->name.assign("Bartholomew Q");
    ASSERT_TRUE(KDDB_putplayer(*player, id));
    EDITOR_refreshteam(*screen);
    EDITOR_loadplayer(*screen);
    EXPECT_EQ(FeEditField(*screen, "PLNM").text(), "Bartholome");
    EXPECT_EQ(EDITOR_state().playerRecord.name.view(), "Bartholomew Q") << "the record keeps the whole name";
}

TEST_F(PlayerEditor, ATeamsNameIsCutToTenCharactersWhenLoaded) {
    openEditor(EditorKind::Team);
    EDITOR_loadteam(*screen);
    const TeamId id = EDITOR_state().team;
    ASSERT_NE(id, kNoTeamId);
    std::optional<KddbTeamInfo> team = KDDB_getteaminfo(id);
    ASSERT_TRUE(team);
    team->fullName.assign("Nightingale Rovers");
    ASSERT_TRUE(KDDB_putteaminfo(*team, id));
    EDITOR_loadteam(*screen);
    EXPECT_EQ(FeEditField(*screen, "TMNM").text(), "Nightingal");
}

// Remaining points are the allowance less the sixteen skills that cost points; Aggression costs none.
TEST_F(PlayerEditor, TheRemainingPointsLeaveAggressionOut) {
    openEditor(EditorKind::Player);
    EDITOR_loadplayer(*screen);
    setSkills(5, 7);
    // The allowance is 16 * 5 + 7 = 87 and 80 points are spent, which leaves 7. If Aggression
    // counted, its 15 would bring the result to -8.
    EDITOR_state().playerRecord.skills[PlayerSkill::Aggression] = 15;
    EDITOR_showpoints(*screen);
    EXPECT_EQ(EDITOR_state().remainingPoints, 7);
    EXPECT_EQ(pointsShown(), "7");
}

struct CapCase {
    const char* name;
    int spare;  // allowance less the sum
    bool unlimited;
    bool capped;
};

// With every skill at 6 the allowances come to 97, 96, 96 and 95. A row is capped when nothing is
// left and `unlimited` is off.
constexpr CapCase kCapCases[] = {
    {"a point to spare: no cap", 1, false, false},
    {"every point spent: capped", 0, false, true},
    {"every point spent under the hidden name: no cap", 0, true, false},
    // Capped over the allowance as well as at it: a player over his allowance (raised under the hidden name) could
    // otherwise be raised on without it. He can still be lowered.
    {"a point overspent: capped as well", -1, false, true},
};

TEST_F(PlayerEditor, TheRowsAreCappedOnlyWhenEveryPointIsSpent) {
    openEditor(EditorKind::Player);
    EDITOR_loadplayer(*screen);
    for (const CapCase& c : kCapCases) {
        SCOPED_TRACE(c.name);
        setSkills(6, c.spare);
        // Set before EDITOR_showpoints, which decides the cap from it, and set in every pass so
        // that no case inherits the flag from the one before.
        EDITOR_state().unlimited = c.unlimited;
        EDITOR_showpoints(*screen);
        EXPECT_EQ(EDITOR_state().capped, c.capped);
        EXPECT_EQ(EDITOR_state().remainingPoints, c.spare);
        EXPECT_EQ(pointsShown(), std::to_string(c.spare));
        for (int row = 0; row < kAttributeRows; ++row) {
            // A list holds one item per value from 0 up. Capped at 6 it offers 0 to 6, which is
            // seven items, so the current value stays selectable and nothing above it does;
            // uncapped it offers 0 to 15.
            EXPECT_EQ(rowItems(row), c.capped ? 6 + 1 : 16) << attributeRow(row);  // uncapped: all 16 values
        }
    }
}

// The list cursor stands for the skill's value, and EDITOR_stepplayerfield takes the new value
// from it. Lowering one skill from 6 to 5 brings the sum from 96 to 95 against an allowance of 96,
// so one point comes free and the cap goes without another call to EDITOR_showpoints.
TEST_F(PlayerEditor, ACappedRowCanBeLoweredButNotRaised) {
    openEditor(EditorKind::Player);
    EDITOR_loadplayer(*screen);
    setSkills(6, 0);
    EDITOR_showpoints(*screen);
    ASSERT_TRUE(EDITOR_state().capped);
    const FeList first(*screen, attributeRow(0));
    first.setCursor(6);
    EDITOR_stepplayerfield(*screen, PlayerField::FirstAttribute);
    EXPECT_EQ(EDITOR_state().playerRecord.skills[kRowSkills[0]], 6) << "the same value is not stored";
    first.setCursor(5);
    EDITOR_stepplayerfield(*screen, PlayerField::FirstAttribute);
    EXPECT_EQ(EDITOR_state().playerRecord.skills[kRowSkills[0]], 5) << "lowered";
    EXPECT_EQ(EDITOR_state().remainingPoints, 1);
    EXPECT_FALSE(EDITOR_state().capped) << "a point to spare again";
}

// Raising the last row from 6 to 9 costs three points, exactly the three to spare, so the cap
// comes on as part of the same step.
TEST_F(PlayerEditor, AnUncappedRowTakesAHigherValue) {
    openEditor(EditorKind::Player);
    EDITOR_loadplayer(*screen);
    setSkills(6, 3);
    EDITOR_showpoints(*screen);
    const FeList last(*screen, attributeRow(kAttributeRows - 1));
    last.setCursor(9);
    EDITOR_stepplayerfield(*screen, PlayerField::LastAttribute);
    EXPECT_EQ(EDITOR_state().playerRecord.skills[kRowSkills[kAttributeRows - 1]], 9);
    EXPECT_EQ(EDITOR_state().remainingPoints, 0);
    EXPECT_TRUE(EDITOR_state().capped) << "the last spare points spent";
}

struct HiddenNameCase {
    const char* typed;
    bool unlimited;
};

// The name matches in all capitals or all small letters. Mixed case, one letter too few and one
// too many are each taken as ordinary names.
constexpr HiddenNameCase kHiddenNames[] = {
    {"MOLTRIX", true}, {"moltrix", true}, {"Moltrix", false}, {"MOLTRI", false}, {"MOLTRIXX", false},
};

TEST_F(PlayerEditor, OnlyTheHiddenNameInCapitalsOrSmallLettersLiftsTheCap) {
    openEditor(EditorKind::Player);
    EDITOR_loadplayer(*screen);
    for (const HiddenNameCase& c : kHiddenNames) {
        SCOPED_TRACE(c.typed);
        // Cleared in every pass, since an earlier match leaves it on and would make the later
        // ordinary names seem to lift the cap.
        EDITOR_state().unlimited = false;
        // With no points to spare the cap depends on `unlimited` alone, which is why `capped` can
        // be expected to be its opposite below.
        setSkills(6, 0);
        EDITOR_showpoints(*screen);
        FeEditField(*screen, "PLNM").setText(c.typed);
        // 0 means the name was accepted, whether or not it is the hidden one; an empty name gives
        // 1.
        EXPECT_EQ(EDITOR_acceptname(*screen, "PLNM"), 0);
        EXPECT_EQ(EDITOR_state().unlimited, c.unlimited);
        EXPECT_EQ(EDITOR_state().capped, !c.unlimited) << "the points shown again";
        EXPECT_EQ(EDITOR_state().playerRecord.name.view(), c.typed) << "the name taken";
    }
}

TEST_F(PlayerEditor, AnEmptyNameIsRefusedAndTheNameKept) {
    openEditor(EditorKind::Player);
    EDITOR_loadplayer(*screen);
    const std::string before(EDITOR_state().playerRecord.name.view());
    FeEditField(*screen, "PLNM").setText("");
    EXPECT_EQ(EDITOR_acceptname(*screen, "PLNM"), 1);
    EXPECT_EQ(EDITOR_state().playerRecord.name.view(), before);
}

TEST_F(PlayerEditor, TheTeamEditorTakesATypedNameAsTheTeamsLongName) {
    openEditor(EditorKind::Team);
    EDITOR_loadteam(*screen);
    FeEditField(*screen, "TMNM").setText("MOLTRIX");
    EXPECT_EQ(EDITOR_acceptname(*screen, "TMNM"), 0);
    EXPECT_EQ(EDITOR_state().teamRecord.fullName.view(), "MOLTRIX");
    EXPECT_FALSE(EDITOR_state().unlimited) << "the hidden name is the player editor's";
}

// Loading a team leaves the third colour of shorts and socks at 0.
TEST_F(PlayerEditor, ShortsAndSocksHaveNoThirdColour) {
    openEditor(EditorKind::Team);
    EDITOR_loadteam(*screen);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        // The indexes are side, kit part and colour, so index 2 is the third colour.
        EXPECT_EQ(EDITOR_state().colours[side][static_cast<int>(KitPart::Shorts)][2], 0);
        EXPECT_EQ(EDITOR_state().colours[side][static_cast<int>(KitPart::Socks)][2], 0);
    }
}

// Dropping every custom team forgets this visit's changes but leaves the list to be saved.
TEST_F(PlayerEditor, DroppingAllCustomTeamsMarksTheListUnsaved) {
    openEditor(EditorKind::Team);
    EDITOR_loadteam(*screen);
    // Both flags are set to the opposite of what is expected, so the result can only come from
    // EDITOR_revertall.
    EDITOR_state().changedThisVisit = true;
    EDITOR_state().teamsUnsaved = false;
    EDITOR_revertall();
    EXPECT_FALSE(EDITOR_state().changedThisVisit);
    EXPECT_TRUE(EDITOR_state().teamsUnsaved);
    EXPECT_FALSE(EDITOR_state().playersUnsaved) << "the other list is left alone";
}

// The mirror of the team case: the kind given to openEditor decides which of the two lists is
// marked unsaved.
TEST_F(PlayerEditor, DroppingAllCustomPlayersMarksThatListUnsaved) {
    openEditor(EditorKind::Player);
    EDITOR_loadplayer(*screen);
    EDITOR_state().changedThisVisit = true;
    EDITOR_revertall();
    EXPECT_FALSE(EDITOR_state().changedThisVisit);
    EXPECT_TRUE(EDITOR_state().playersUnsaved);
    EXPECT_FALSE(EDITOR_state().teamsUnsaved);
}

}  // namespace
