// Saving one of the user's files for a screen: the debug line of each kind, the one-button box that tells the user how
// it went, and the word to the screen that only a save that worked sends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/data/language_strings.h"
#include "game/data/saves/save_system.h"
#include "game/data/string_numbers.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/setup/save_with_status.h"
#include "lib/cmn/core/debug_output.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::vector<std::string> debugLines;

int32_t keepLine(std::string_view text) {
    debugLines.emplace_back(text);
    return 1;
}

std::string said(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

struct SaveStatusRules : FrontEndTest {
    void SetUp() override {
        debugLines.clear();
        debugoutput = keepLine;
        FESETUP_defaultteams();
    }
    void TearDown() override { debugoutput = debugputs; }

    // The box breaks a long text into lines, so the words are compared without their spacing.
    static std::string squeezed(std::string_view words) {
        std::string kept;
        for (const char c : words) {
            if (c != ' ' && c != '\n') {
                kept += c;
            }
        }
        return kept;
    }
    // The box's lines in order, without their spacing; its buttons carry no text.
    static std::string boxWords() {
        if (!FE_hasoverlay()) {
            ADD_FAILURE() << "no box is open";
            return {};
        }
        std::string shown;
        for (FEObject* object : FE_screenat(FE_screencount() - 1).objects) {
            shown += squeezed(FeWidget(object).text());
        }
        return shown;
    }
    static bool boxSays(const std::string& text) {
        return !squeezed(text).empty() && boxWords().find(squeezed(text)) != std::string::npos;
    }
    static bool wrote(const std::string& line) {
        for (const auto& kept : debugLines) {
            if (kept == line) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(SaveStatusRules, ASaveThatWorksSaysSoAndTellsTheScreen) {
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
        FEScreen& screen = open("");
        frames();
        frontEndRecord.messages.clear();
        debugLines.clear();
        SAVE_savewithmessage(screen, c.kind);
        frames();
        EXPECT_TRUE(wrote(c.line));
        EXPECT_TRUE(boxSays(said(505))) << "no box saying it was saved";
        EXPECT_EQ(heard(FeMsg::Saved), (std::vector<HeardMessage>{{FeMsg::Saved, 0, 0}}));
        EXPECT_EQ(FE_currentscreenname(), screen.name) << "the screen stays open";
        FEMSG_defaultanswer();
        frames();
        const std::vector<HeardMessage> answers = heard(FeMsg::Answer);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].data, 9999) << "the box answers with the reply that nobody waits for";
    }
}

// A closed save system answers every save with -2; a competition locks the user's parts against saving (-9); a file
// that cannot be written gives -1.
// Read: the refused save's own box (result -6) has no row, since none of the five saves gives -6 (they give 1, -1,
// -2 or -9), so a locked save counts among "any other result": its result's line and the failure box.
// Kept: where the save knows the file and its fault, the failure box goes on to name them.
TEST_F(SaveStatusRules, ASaveThatFailsSaysWhyAndTellsTheScreenNothing) {
    enum class Fault { Closed, Locked, Unwritable };
    struct Case {
        const char* name;
        SaveKind kind;
        Fault fault;
        const char* line;
        const char* cause;  // after the failure text, or none
    };
    constexpr Case kCases[] = {
        {"options with the save system closed", SaveKind::Options, Fault::Closed, "Bad Save Result?? -2\n", nullptr},
        {"custom players with the save system closed", SaveKind::CustomPlayers, Fault::Closed, "Bad Save Result?? -2\n",
         nullptr},
        {"custom teams after a competition changed the database", SaveKind::CustomTeams, Fault::Locked,
         "Bad Save Result?? -9\n", nullptr},
        // A folder stands where the new file is written.
        {"options whose file cannot be written", SaveKind::Options, Fault::Unwritable, "Bad Save Result?? -1\n",
         "user\\options.sav: cannot be written"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = open("");
        frames();
        switch (c.fault) {
            case Fault::Closed: SAVE_close(); break;
            case Fault::Locked: setoptionsdirty(); break;
            case Fault::Unwritable: std::filesystem::create_directories("user/options.sav.new"); break;
        }
        frontEndRecord.messages.clear();
        debugLines.clear();
        SAVE_savewithmessage(screen, c.kind);
        frames();
        EXPECT_TRUE(wrote(c.line));
        EXPECT_TRUE(boxSays(said(813))) << "no box saying it failed";
        if (c.cause) {
            EXPECT_TRUE(boxSays(said(813) + " " + c.cause)) << "the box names the file and its fault";
            EXPECT_TRUE(boxWords().ends_with(squeezed(c.cause))) << "nothing follows the fault: " << boxWords();
        }
        EXPECT_FALSE(boxSays(said(505)));
        EXPECT_TRUE(heard(FeMsg::Saved).empty());
        EXPECT_EQ(FE_currentscreenname(), screen.name);
        FEMSG_defaultanswer();
        frames();
        switch (c.fault) {
            case Fault::Closed: SAVE_open(); break;
            case Fault::Locked: reloadoptionsifdirty(); break;
            case Fault::Unwritable: std::filesystem::remove_all("user/options.sav.new"); break;
        }
    }
}

}  // namespace
