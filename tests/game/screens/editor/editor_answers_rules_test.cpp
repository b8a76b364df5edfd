// The team and player editors' answers to their own questions (taking back one record or the whole list, the store
// error, saving, leaving without the changes, quitting), the icons that ask them, and the labels that each answer
// hides.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/record_list.h"
#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/editor/editor_model.h"
#include "game/screens/editor/editor_screens.h"
#include "lib/cmn/core/debug_output.h"
#include "tests/game/screens/editor/editor_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr const char* kLabels[] = {"IL01", "IL02", "IL03", "IL05", "IL14", "IL17"};

std::vector<std::string> reportLines;
int32_t keepReportLine(std::string_view text) {
    reportLines.emplace_back(text);
    return 1;
}

std::string withoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

struct EditorAnswers : FrontEndTest {
    void SetUp() override {
        addScreen("teamedit", teamEditorLayout());
        addScreen("plyredit", playerEditorLayout());
        addScreen("matchsel", layoutBackdrop());
        TEAMEDIT_register();
        PLYREDIT_register();
    }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    void go(const char* name) {
        FE_gotoscreen(name);
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), name);
    }
    void send(FeMsg kind, FeName sender, int32_t value = 0) {
        FE_sendscreen(&top(), kind, FEOBJ_find(top(), sender), value);
        frames();
    }
    // One of the current team's kit colours stepped on, which stores the team into the custom teams.
    void editTeam() {
        FeList(top(), "CL02").setCursor(7);
        send(FeMsg::Changed, "AR02");
    }
    // The player's position picked and stepped on, which stores the player into the custom players.
    void editPlayer() {
        const FeList positions(top(), "TEX1");
        positions.setCursor((positions.cursor() + 3) % 17);
        send(FeMsg::Changed, "ARRR");
    }
    void answer(EditorReply reply, FeAnswer given) {
        FE_sendscreen(&top(), FeMsg::Answer, static_cast<int32_t>(reply), given);
        frames(2);
    }
    // The box on top answered with its first or second button.
    void click(FeAnswer given) {
        ASSERT_TRUE(FE_hasoverlay()) << "a question is asked";
        RunningFrontEnd::click(given == FeAnswer::Yes ? 210 : 410, 290);
        frames(2);
    }
    // The notice that a save leaves on top.
    void closeNotice() {
        if (FE_hasoverlay()) {
            FEMSG_defaultanswer();
            frames(2);
        }
    }
    static std::string boxText() {
        std::string text;
        for (FeName line : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"}) text += FeWidget(top(), line).text();
        return withoutSpaces(text);
    }
    static void showLabels() {
        for (const char* id : kLabels) FeWidget(top(), id).show();
    }
    static void expectLabelsHidden(bool hidden) {
        for (const char* id : kLabels) {
            EXPECT_EQ(!FeWidget(top(), id).shown(), hidden) << id;
        }
    }
    static int customTeams() { return KDDB_list(KddbListId::CustomTeams).count; }
};

// Reply codes 1 to 6, answered yes and no, on a team edited in this visit.
TEST_F(EditorAnswers, TheTeamEditorActsOnEachAnswer) {
    enum class After { Edited, Reverted, ListEmptied, Saved };
    const struct {
        const char* name;
        EditorReply reply;
        FeAnswer given;
        After after;
        const char* screen;
        bool quits;
        bool labelsHidden;  // the answer hides the labels (checked only where that is so and the screen stays)
    } kCases[] = {
        {"yes to taking back the team takes its edit back", EditorReply::RevertCurrent, FeAnswer::Yes, After::Reverted,
         "teamedit", false, true},
        {"no to taking back the team keeps its edit", EditorReply::RevertCurrent, FeAnswer::No, After::Edited,
         "teamedit", false, false},
        {"yes to taking back all teams empties the custom teams", EditorReply::RevertAll, FeAnswer::Yes,
         After::ListEmptied, "teamedit", false, true},
        {"no to taking back all teams keeps them", EditorReply::RevertAll, FeAnswer::No, After::Edited, "teamedit",
         false, false},
        {"the store error drops the team whatever the answer", EditorReply::StoreFailed, FeAnswer::No, After::Reverted,
         "teamedit", false, false},
        {"yes to saving saves the custom teams", EditorReply::Save, FeAnswer::Yes, After::Saved, "teamedit", false,
         true},
        {"no to saving leaves them unsaved", EditorReply::Save, FeAnswer::No, After::Edited, "teamedit", false, false},
        {"no to leaving without the changes stays", EditorReply::DiscardAndLeave, FeAnswer::No, After::Edited,
         "teamedit", false, false},
        {"yes to leaving without the changes reverts and leaves", EditorReply::DiscardAndLeave, FeAnswer::Yes,
         After::Reverted, "matchsel", false, false},
        {"no to quitting keeps the game running", EditorReply::Quit, FeAnswer::No, After::Edited, "teamedit", false,
         false},
        {"yes to quitting quits the game", EditorReply::Quit, FeAnswer::Yes, After::Edited, "teamedit", true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        go("teamedit");
        const TeamId team = EDITOR_state().team;
        const KddbTeamInfo before = KDDB_getteaminfo(team).value();
        editTeam();
        const KddbTeamInfo edited = KDDB_getteaminfo(team).value();
        ASSERT_NE(edited, before) << "set-up: the edit changed the team";
        ASSERT_GT(customTeams(), 0);
        ASSERT_TRUE(EDITOR_state().teamsUnsaved);
        showLabels();
        answer(c.reply, c.given);
        EXPECT_EQ(FE_currentscreenname(), c.screen);
        EXPECT_EQ(FE_result() == FeResult::Quit, c.quits);
        switch (c.after) {
            case After::Edited:
                EXPECT_EQ(KDDB_getteaminfo(team).value(), edited);
                EXPECT_TRUE(EDITOR_state().teamsUnsaved);
                break;
            case After::Reverted:
                EXPECT_EQ(KDDB_getteaminfo(team).value(), before);
                if (std::string_view(c.screen) == "teamedit") {
                    EXPECT_EQ(EDITOR_state().teamRecord, before) << "the team is loaded again";
                }
                break;
            case After::ListEmptied:
                EXPECT_EQ(customTeams(), 0);
                EXPECT_EQ(KDDB_getteaminfo(team).value(), before);
                EXPECT_FALSE(EDITOR_state().changedThisVisit);
                EXPECT_TRUE(EDITOR_state().teamsUnsaved);
                break;
            case After::Saved:
                EXPECT_EQ(KDDB_getteaminfo(team).value(), edited);
                EXPECT_FALSE(EDITOR_state().teamsUnsaved) << "the save went through";
                break;
        }
        closeNotice();
        if (c.labelsHidden) expectLabelsHidden(true);
        if (std::string_view(c.screen) != "teamedit") go("teamedit");
        // Each row starts from a list as saved, with nothing of the last row's edit.
        KDDB_listclear(KDDB_list(KddbListId::CustomTeams));
        KDDB_listcommit(KDDB_list(KddbListId::CustomTeams));
    }
}

// The player editor saves the custom players and takes back the current player.
TEST_F(EditorAnswers, ThePlayerEditorSavesAndTakesBackPlayers) {
    go("plyredit");
    const PlayerId player = EDITOR_state().player;
    const KddbPlayerInfo before = EDITOR_state().playerRecord;
    editPlayer();
    ASSERT_NE(EDITOR_state().playerRecord, before) << "set-up: the edit changed the player";
    ASSERT_TRUE(EDITOR_state().playersUnsaved);
    EDITOR_state().teamsUnsaved = true;
    answer(EditorReply::Save, FeAnswer::Yes);
    EXPECT_FALSE(EDITOR_state().playersUnsaved) << "the custom players are saved";
    EXPECT_TRUE(EDITOR_state().teamsUnsaved) << "and not the teams";
    closeNotice();
    ASSERT_EQ(FE_currentscreenname(), "plyredit");
    showLabels();
    answer(EditorReply::RevertCurrent, FeAnswer::Yes);
    EXPECT_EQ(EDITOR_state().player, player);
    EXPECT_EQ(EDITOR_state().playerRecord, before) << "the player is loaded again without his edit";
    EXPECT_TRUE(EDITOR_state().playersUnsaved);
    expectLabelsHidden(true);
}

// Taking back a renamed player further down the squad stays on him, and his row reads as before: an edited player's
// row shows his name alone, one as the database holds him his initial too.
TEST_F(EditorAnswers, TakingBackAPlayerStaysOnHisRowAndShowsItAsBefore) {
    go("plyredit");
    const FeList squad(top(), "PLYR");
    constexpr int kRow = 3;
    squad.setCursor(kRow);
    send(FeMsg::Changed, "BTR3");  // the player under the cursor is loaded
    const PlayerId player = EDITOR_state().player;
    const std::string rowBefore = squad.cellText(kRow);
    ASSERT_NE(player, kNoPlayerId);
    ASSERT_NE(rowBefore.find(". "), std::string::npos) << "set-up: a player shown with his initial";
    FeEditField(top(), "PLNM").setText("Okonkwe");
    send(FeMsg::Changed, "PLNM", 1);  // his name stored
    ASSERT_EQ(squad.cellText(kRow), "Okonkwe") << "set-up: the row shows the edited name alone";
    answer(EditorReply::RevertCurrent, FeAnswer::Yes);
    EXPECT_EQ(squad.cursor(), kRow);
    EXPECT_EQ(EDITOR_state().player, player) << "the same player is loaded again";
    EXPECT_EQ(squad.cellText(kRow), rowBefore);
}

// Each editor saves its own list: the team editor the custom teams, the player editor the custom players, and neither
// the other's, as the save's own report line tells.
TEST_F(EditorAnswers, EachEditorSavesItsOwnList) {
    struct SaveCase {
        const char* screen;
        const char* saved;
        const char* notSaved;
    };
    constexpr SaveCase kCases[] = {
        {"teamedit", "Custom Teams Saved\n", "Custom Players Saved\n"},
        {"plyredit", "Custom Players Saved\n", "Custom Teams Saved\n"},
    };
    for (const SaveCase& c : kCases) {
        SCOPED_TRACE(c.screen);
        go(c.screen);
        if (std::string_view(c.screen) == "teamedit") {
            editTeam();
        } else {
            editPlayer();
        }
        reportLines.clear();
        debugoutput = keepReportLine;
        answer(EditorReply::Save, FeAnswer::Yes);
        debugoutput = debugputs;
        EXPECT_NE(std::ranges::find(reportLines, c.saved), reportLines.end());
        EXPECT_EQ(std::ranges::find(reportLines, c.notSaved), reportLines.end());
        closeNotice();
    }
}

// The icons ask their questions with the replies that the answers above act on. Read: "value changed" governs the save,
// drop-all and drop-current icons alike, as the one sentence lists them.
TEST_F(EditorAnswers, EachIconAsksItsQuestion) {
    const std::string revertQuestion = withoutSpaces(std::string(KDLG_text(static_cast<LangString>(289))));
    const std::string quitQuestion = withoutSpaces(std::string(KDLG_text(static_cast<LangString>(284))));
    ASSERT_FALSE(revertQuestion.empty());
    {
        SCOPED_TRACE("the drop-current icon asks 289 and a yes takes the team back");
        go("teamedit");
        const TeamId team = EDITOR_state().team;
        const KddbTeamInfo before = KDDB_getteaminfo(team).value();
        editTeam();
        send(FeMsg::Changed, "IC17");
        EXPECT_EQ(boxText(), revertQuestion);
        click(FeAnswer::Yes);
        EXPECT_EQ(KDDB_getteaminfo(team).value(), before);
        EXPECT_EQ(customTeams(), 0);
    }
    {
        SCOPED_TRACE("the drop-all icon asks 289 and a no keeps the list");
        editTeam();
        send(FeMsg::Changed, "IC14");
        EXPECT_EQ(boxText(), revertQuestion);
        click(FeAnswer::No);
        EXPECT_GT(customTeams(), 0);
        SCOPED_TRACE("and a yes empties it");
        send(FeMsg::Changed, "IC14");
        click(FeAnswer::Yes);
        EXPECT_EQ(customTeams(), 0);
    }
    {
        SCOPED_TRACE("the save icon asks to save and a yes saves");
        editTeam();
        ASSERT_TRUE(EDITOR_state().teamsUnsaved);
        send(FeMsg::Changed, "IC05");
        click(FeAnswer::Yes);
        EXPECT_FALSE(EDITOR_state().teamsUnsaved);
        closeNotice();
    }
    {
        SCOPED_TRACE("the quit icon asks 284 and a yes quits");
        send(FeMsg::Activated, "IC01");
        EXPECT_EQ(boxText(), quitQuestion);
        EXPECT_EQ(FE_result(), FeResult::Running);
        click(FeAnswer::Yes);
        EXPECT_EQ(FE_result(), FeResult::Quit);
    }
}

}  // namespace
