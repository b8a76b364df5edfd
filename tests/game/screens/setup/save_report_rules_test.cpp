// Saving a user file for a screen: each kind says in the debug output that it was saved; a failure says which result
// it had, shows the failure text and tells the screen nothing.
#include <gtest/gtest.h>

#include <string>

#include "game/data/language_strings.h"
#include "game/data/saves/save_system.h"
#include "game/data/string_numbers.h"
#include "game/screens/setup/save_with_status.h"
#include "lib/cmn/core/debug_output.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::string debugLines;
int32_t collect(std::string_view text) {
    debugLines += text;
    return 1;
}

struct SaveReportRules : FrontEndTest {
    SaveReportRules() { debugoutput = collect; }
    ~SaveReportRules() override {
        debugoutput = debugputs;
        if (SAVE_notopen()) SAVE_open();
    }
    // The texts of the box over the screen, one line after another.
    static std::string boxText() {
        if (!FE_hasoverlay()) return {};
        const FEScreen& box = FE_screenat(FE_screencount() - 1);
        std::string text;
        for (int line = 1; line <= 5; ++line) text += std::string(FeWidget(box, formattext("LIN%d", line)).text());
        return text;
    }
    FEScreen& screen() { return FE_screenat(FE_screencount() - 1); }
    void save(SaveKind kind) {
        FEScreen& caller = screen();
        debugLines.clear();
        frontEndRecord.messages.clear();
        SAVE_savewithmessage(caller, kind);
        frames(2);
    }
};

TEST_F(SaveReportRules, EachKindSaysItWasSaved) {
    constexpr struct {
        SaveKind kind;
        const char* line;
    } kCases[] = {
        {SaveKind::Options, "Options Saved\n"},
        {SaveKind::DefaultTeams, "Default Teams Saved\n"},
        {SaveKind::TeamManagement, "Team Management Saved\n"},
        {SaveKind::CustomTeams, "Custom Teams Saved\n"},
        {SaveKind::CustomPlayers, "Custom Players Saved\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        open({});
        save(c.kind);
        EXPECT_EQ(debugLines, c.line);
        EXPECT_EQ(heard(FeMsg::Saved), (std::vector<HeardMessage>{{FeMsg::Saved, 0, 0}}));
    }
}

// A line that says a file was saved is written for a save that worked only: on a failure it would say what is not
// so, and the lines are listed as those of the saves against that of any other result.
TEST_F(SaveReportRules, AFailureNamesItsResultAndTellsTheScreenNothing) {
    constexpr struct {
        const char* name;
        bool closed;
        SaveKind kind;
        const char* lines;
    } kCases[] = {
        {"options while the save system is closed", true, SaveKind::Options, "Bad Save Result?? -2\n"},
        {"custom players while the save system is closed", true, SaveKind::CustomPlayers, "Bad Save Result?? -2\n"},
        {"custom teams after a competition changed the database", false, SaveKind::CustomTeams,
         "Bad Save Result?? -9\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        open({});
        if (c.closed) {
            SAVE_close();
        } else {
            setoptionsdirty();
        }
        save(c.kind);
        EXPECT_EQ(debugLines, c.lines);
        EXPECT_TRUE(heard(FeMsg::Saved).empty());
        EXPECT_NE(boxText().find(std::string(KDLG_text(LangString::SaveFailed))), std::string::npos) << boxText();
        if (c.closed) SAVE_open();
        reloadoptionsifdirty();
    }
}

}  // namespace
