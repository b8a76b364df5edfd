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
    // Leaves that many places of the list free, with records of ids from `first` to `last` that no edit here touches.
    // The ids must fit the list's id field, or the records' order no longer matches their ids.
    static void leaveFree(KddbListId id, int places, uint16_t own, uint16_t first, uint16_t last) {
        KddbList& list = KDDB_list(id);
        for (uint32_t other = first; KDDB_listspace(list) > places && other <= last; ++other) {
            if (other != own) KDDB_listinsert(list, static_cast<uint16_t>(other));
        }
        ASSERT_EQ(KDDB_listspace(list), places);
        ASSERT_TRUE(KDDB_listisordered(list));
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

// What differs between the two editors: the screen, its custom list, its store, the name it renames and its message.
struct EditedKind {
    const char* screen;
    KddbListId list;
    uint16_t (*current)();
    bool (*store)(FEScreen&);
    std::string (*storedName)(uint16_t id);
    std::string (*editedName)();
    void (*rename)(const char* name);
    LangString refusal;
    uint16_t firstFiller;  // ids that fill the rest of the list
    uint16_t lastFiller;
};
const EditedKind kKinds[] = {
    {"teamedit", KddbListId::CustomTeams, [] { return uint16_t(EDITOR_state().team); }, EDITOR_storeteam,
     [](uint16_t id) { return std::string(KDDB_getteaminfo(id)->fullName.view()); },
     [] { return std::string(EDITOR_state().teamRecord.fullName.view()); },
     [](const char* name) { EDITOR_state().teamRecord.fullName.assign(name); }, LangString::CustomTeamsFull, 0x0600,
     0x07FF},  // a custom team's id field is 11 bits wide
    {"plyredit", KddbListId::CustomPlayers, [] { return uint16_t(EDITOR_state().player); }, EDITOR_storeplayer,
     [](uint16_t id) { return std::string(KDDB_getplayer(id)->name.view()); },
     [] { return std::string(EDITOR_state().playerRecord.name.view()); },
     [](const char* name) { EDITOR_state().playerRecord.name.assign(name); }, LangString::CustomPlayersFull, 0xF000,
     0xFFEF},
};

// A renamed team or player: stored where the list allows; else the list's own box (string 2590 for the teams, 2588
// for the players) and, once it is answered, the edit dropped.
TEST_F(EditorStoreRefusal, AnEditIsStoredOnlyWhereItsCustomListAllows) {
    for (const EditedKind& kind : kKinds) {
        for (const StoreCase& c : kStoreCases) {
            SCOPED_TRACE(std::string(kind.screen) + ": " + c.name);
            KDDB_listclear(KDDB_list(kind.list));
            go(kind.screen);
            const uint16_t id = kind.current();
            ASSERT_NE(id, 0) << "an edited team or player";
            const std::string before = kind.storedName(id);
            if (c.ownHasRecord) {
                ASSERT_TRUE(kind.store(editor())) << "its own record, stored while there was room";
            }
            leaveFree(kind.list, c.freePlaces, id, kind.firstFiller, kind.lastFiller);
            kind.rename("Renamed");
            EXPECT_EQ(kind.store(editor()), c.stored);
            frames(2);
            EXPECT_EQ(FE_hasoverlay(), !c.stored);
            if (!c.stored) {
                EXPECT_NE(boxText().find(squeezed(KDLG_text(kind.refusal))), std::string::npos) << boxText();
                EXPECT_EQ(kind.storedName(id), before) << "nothing was stored";
                closeTheBox();
                EXPECT_EQ(kind.editedName(), before) << "the edit is dropped";
                EXPECT_EQ(FE_currentscreenname(), kind.screen);
            } else {
                EXPECT_EQ(kind.storedName(id), "Renamed");
            }
            go("matchsel");
        }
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
