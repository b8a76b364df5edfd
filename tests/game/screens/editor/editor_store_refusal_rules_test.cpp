// Storing an edit into a full custom list is refused with the list's own message, and the edit is then dropped; a list
// with room, or a team or player that already has a custom record, stores. The aggression slider edits its own skill.
#include <gtest/gtest.h>

#include <string>

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/record_list.h"
#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/string_numbers.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/editor/editor_model.h"
#include "game/screens/editor/editor_screens.h"
#include "tests/game/screens/editor/editor_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::string squeezed(std::string_view text) {
    std::string out(text);
    std::erase_if(out, [](char c) { return c == ' ' || c == '\n'; });
    return out;
}

struct EditorStoreRefusal : FrontEndTest {
    void SetUp() override {
        addScreen("teamedit", teamEditorLayout());
        addScreen("plyredit", playerEditorLayout());
        addScreen("matchsel", layoutBackdrop());
        TEAMEDIT_register();
        PLYREDIT_register();
    }
    static FEScreen& editor() { return FE_screenat(0); }
    void go(const char* name) {
        FE_gotoscreen(name);
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), name);
    }
    // Leaves that many places of the list free, with records of ids that no edit here touches.
    static void leaveFree(KddbListId id, int places, uint16_t own) {
        KddbList& list = KDDB_list(id);
        for (uint16_t other = 0xF000; KDDB_listspace(list) > places && other < 0xFFF0; ++other) {
            if (other != own) KDDB_listinsert(list, other);
        }
        ASSERT_EQ(KDDB_listspace(list), places);
    }
    static std::string boxText() {
        std::string shown;
        for (FEObject* object : FE_screenat(FE_screencount() - 1).objects)
            shown += std::string(FeWidget(object).text());
        return squeezed(shown);
    }
    void closeTheBox() {
        const FEObject* button = FEOBJ_find(FE_screenat(FE_screencount() - 1), "BTN1");
        ASSERT_NE(button, nullptr);
        click(static_cast<int>((button->bounds().x0 + button->bounds().x1) / 2),
              static_cast<int>((button->bounds().y0 + button->bounds().y1) / 2));
        frames(2);
    }
};

struct StoreCase {
    const char* name;
    int freePlaces;
    bool ownHasRecord;
    bool stored;
};
const StoreCase kStoreCases[] = {
    {"one free place", 1, false, true},
    {"a full list", 0, false, false},
    {"a full list that holds the edit's own record", 0, true, true},
};

// A renamed team: stored where the list allows; else the box of string 2590 and, once answered, the edit dropped.
TEST_F(EditorStoreRefusal, ATeamIsStoredOnlyWhereTheCustomTeamsAllow) {
    for (const StoreCase& c : kStoreCases) {
        SCOPED_TRACE(c.name);
        KDDB_listclear(KDDB_list(KddbListId::CustomTeams));
        go("teamedit");
        const TeamId team = EDITOR_state().team;
        ASSERT_NE(team, kNoTeamId);
        const std::string before(KDDB_getteaminfo(team)->fullName.view());
        if (c.ownHasRecord) {
            ASSERT_TRUE(EDITOR_storeteam(editor())) << "its own record, stored while there was room";
        }
        leaveFree(KddbListId::CustomTeams, c.freePlaces, team);
        EDITOR_state().teamRecord.fullName.assign("Renamed Rovers");
        EXPECT_EQ(EDITOR_storeteam(editor()), c.stored);
        frames(2);
        EXPECT_EQ(FE_hasoverlay(), !c.stored);
        if (!c.stored) {
            EXPECT_EQ(boxText().find(squeezed(KDLG_text(LangString::CustomTeamsFull))) != std::string::npos, true)
                << boxText();
            EXPECT_EQ(std::string(KDDB_getteaminfo(team)->fullName.view()), before) << "nothing was stored";
            closeTheBox();
            EXPECT_EQ(std::string(EDITOR_state().teamRecord.fullName.view()), before) << "the edit is dropped";
            EXPECT_EQ(FE_currentscreenname(), "teamedit");
        } else {
            EXPECT_EQ(std::string(KDDB_getteaminfo(team)->fullName.view()), "Renamed Rovers");
        }
        go("matchsel");
    }
}

// A renamed player likewise, with string 2588.
TEST_F(EditorStoreRefusal, APlayerIsStoredOnlyWhereTheCustomPlayersAllow) {
    for (const StoreCase& c : kStoreCases) {
        SCOPED_TRACE(c.name);
        KDDB_listclear(KDDB_list(KddbListId::CustomPlayers));
        go("plyredit");
        const PlayerId player = EDITOR_state().player;
        ASSERT_NE(player, kNoPlayerId);
        const std::string before(KDDB_getplayer(player)->name.view());
        if (c.ownHasRecord) {
            ASSERT_TRUE(EDITOR_storeplayer(editor())) << "its own record, stored while there was room";
        }
        leaveFree(KddbListId::CustomPlayers, c.freePlaces, player);
        EDITOR_state().playerRecord.name.assign("Newname");
        EXPECT_EQ(EDITOR_storeplayer(editor()), c.stored);
        frames(2);
        EXPECT_EQ(FE_hasoverlay(), !c.stored);
        if (!c.stored) {
            EXPECT_NE(boxText().find(squeezed(KDLG_text(LangString::CustomPlayersFull))), std::string::npos)
                << boxText();
            EXPECT_EQ(std::string(KDDB_getplayer(player)->name.view()), before) << "nothing was stored";
            closeTheBox();
            EXPECT_EQ(std::string(EDITOR_state().playerRecord.name.view()), before) << "the edit is dropped";
        } else {
            EXPECT_EQ(std::string(KDDB_getplayer(player)->name.view()), "Newname");
        }
        go("matchsel");
    }
}

// The slider sets the aggression and nothing else, and costs no points.
TEST_F(EditorStoreRefusal, TheSliderSetsTheAggression) {
    KDDB_listclear(KDDB_list(KddbListId::CustomPlayers));
    go("plyredit");
    const PlayerId player = EDITOR_state().player;
    const KddbPlayerInfo before = EDITOR_state().playerRecord;
    const int32_t points = EDITOR_state().remainingPoints;
    for (const int32_t value : {0, 15, 7}) {
        SCOPED_TRACE(value);
        FeSlider(editor(), "SLID").setValue(value);
        EDITOR_stepplayerfield(editor(), PlayerField::Aggression);
        frames();
        KddbPlayerInfo expected = before;
        expected.skills[PlayerSkill::Aggression] = static_cast<uint8_t>(value);
        EXPECT_EQ(EDITOR_state().playerRecord.skills, expected.skills);
        EXPECT_EQ(KDDB_getplayer(player)->skills[PlayerSkill::Aggression], value) << "stored";
        EXPECT_EQ(EDITOR_state().remainingPoints, points);
    }
}

}  // namespace
