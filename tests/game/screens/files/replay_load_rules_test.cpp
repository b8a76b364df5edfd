// The replay load screen as a user meets it: the hundred slots, empty ones that cannot be picked, picking and letting
// go of a replay, and loading it into the match set-up, the game mode and the load screen of that mode, or the
// question that tells why it could not be loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/data/data_files.h"
#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/data/saves/user_records.h"
#include "game/data/string_numbers.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/screen.h"
#include "game/screens/files/files.h"
#include "game/screens/setup/match_setup.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr int kRowHeight = 16;
constexpr int kListLeft = 40;
constexpr int kListTop = 40;
constexpr int kVisibleRows = 20;
constexpr int kLoadX = 500;  // the load button
constexpr int kLoadY = 440;

// The defaults' two clubs and their lists.
constexpr TeamId kHomeTeam = 215;
constexpr GroupId kHomeGroup = 37;
constexpr TeamId kAwayTeam = 140;
constexpr GroupId kAwayGroup = 38;

std::string userPath(int slot) {
    std::string path = replayPath(slot);
    std::ranges::replace(path, '\\', '/');
    return path;
}

void saveReplay(int slot, std::string_view name, GameMode mode, TeamId away = kAwayTeam) {
    ReplayHeader header;
    header.name.assign(name);
    header.gameMode = mode;
    header.groups = {kHomeGroup, kAwayGroup};
    header.teams = {kHomeTeam, away};
    writeFileBytes(userPath(slot), replayHeaderAsBytes(header));
}

// The list holds as many rows as its layout gives room for.
std::string screenLayout(int rows = 100) {
    const std::string list = "NUMITEMSH=1|NUMITEMSV=" + std::to_string(rows) +
                             "|NUMLINES=20|NUMCOLUMNS=1|ITEMHEIGHT=16|ITEMWIDTH=320|"
                             "FONTID=1|FORMAT=\"w320{%s}\"|MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,0";
    const std::string button = "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,0";
    return "[Screen]\n" + layoutBackdrop() +
           layoutObject(FeType::List, "HIGH", {kListLeft, kListTop, kListLeft + 320, kListTop + kVisibleRows * 16},
                        list) +
           layoutObject(FeType::Button, "IC06", {kLoadX - 20, kLoadY - 10, kLoadX + 20, kLoadY + 10}, button) +
           layoutObject(FeType::Text, "IL06", {kLoadX - 20, kLoadY + 12, kLoadX + 60, kLoadY + 28}, "FONTID=1");
}

struct ReplayLoadScreen : FrontEndTest {
    void SetUp() override {
        writeText("loadhigh/loadhigh.lay", screenLayout());
        for (const char* name : {"fload", "sload", "eload", "menu"}) addScreen(name, layoutBackdrop());
        LOADHIGH_register();
    }
    void TearDown() override {
        OPTIONS_setgamemode(GameMode::None);
        FE_setreplayloaded(false);
    }

    // From another screen, as a user comes here.
    void enter() {
        FE_gotoscreen("menu");
        frames(2);
        FE_gotoscreen("loadhigh");
        frames(2);
    }
    FEScreen& screen() { return *FE_currentscreen(); }
    FeList list() { return FeList(screen(), "HIGH"); }
    void pressRow(int row) { click(kListLeft + 100, kListTop + row * kRowHeight + kRowHeight / 2); }
    void pressLoad() {
        click(kLoadX, kLoadY);
        frames(2);
    }
    // The question's lines, joined at single spaces: the box breaks its lines at spaces, and a line may keep the
    // space it was broken at.
    static std::string boxText() {
        std::string text;
        for (const char* line : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"}) {
            const std::string_view part = FeWidget(*FE_currentscreen(), line).text();
            if (!part.empty()) text += (text.empty() ? "" : " ") + std::string(part);
        }
        for (size_t at; (at = text.find("  ")) != std::string::npos;) text.erase(at, 1);
        return text;
    }
};

TEST_F(ReplayLoadScreen, ListsEverySlotWithItsNameOrAsEmpty) {
    saveReplay(0, "Cup night", GameMode::Friendly);
    saveReplay(2, "Derby", GameMode::League);
    saveReplay(99, "Last one", GameMode::SuperLeague);
    for (const int room : {100, 101, 120}) {
        SCOPED_TRACE(room);
        writeText("loadhigh/loadhigh.lay", screenLayout(room));
        enter();
        ASSERT_EQ(FE_currentscreenname(), "loadhigh");
        const FeList high = list();
        ASSERT_EQ(high.count(), 100) << "one row a slot, and no more in a list with room for more";
        const std::string empty(KDLG_text(LangString::EmptySlot));
        constexpr struct {
            const char* name;
            int row;
            const char* text;  // null for an empty slot
        } kRows[] = {
            {"the first slot", 0, "Cup night"}, {"an empty slot between", 1, nullptr},
            {"a season's replay", 2, "Derby"},  {"an empty slot after", 3, nullptr},
            {"the last slot", 99, "Last one"},
        };
        for (const auto& row : kRows) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(high.cellText(row.row), row.text ? std::string(row.text) : empty);
            EXPECT_EQ(high.hasStatus(row.row, FeItemStatus::Disabled), row.text == nullptr)
                << "only an empty slot cannot be picked";
            EXPECT_FALSE(high.hasStatus(row.row, FeItemStatus::Depressed)) << "nothing is picked on entry";
        }
        EXPECT_FALSE(high.cursorPinned());
    }
}

TEST_F(ReplayLoadScreen, AnEmptySlotCannotBePicked) {
    saveReplay(0, "Cup night", GameMode::Friendly);
    enter();
    pressRow(1);
    EXPECT_FALSE(list().hasStatus(1, FeItemStatus::Depressed));
    EXPECT_FALSE(list().cursorPinned());
    pressLoad();
    EXPECT_EQ(FE_currentscreenname(), "loadhigh") << "with nothing picked the load button does nothing";
    EXPECT_FALSE(FE_hasoverlay());
    EXPECT_FALSE(FE_replayloaded());
}

TEST_F(ReplayLoadScreen, APressPicksAReplayAndASecondLetsItGo) {
    saveReplay(0, "Cup night", GameMode::Friendly);
    saveReplay(1, "Derby", GameMode::Friendly);
    enter();
    pressRow(1);
    EXPECT_TRUE(list().hasStatus(1, FeItemStatus::Depressed)) << "the picked row is marked";
    EXPECT_TRUE(list().cursorPinned()) << "and the list holds its cursor there";
    pressRow(1);
    EXPECT_FALSE(list().hasStatus(1, FeItemStatus::Depressed)) << "a second press lets it go";
    EXPECT_FALSE(list().cursorPinned());
}

// An answer and a change of focus do nothing, even with a replay picked: nothing is loaded, asked or let go.
TEST_F(ReplayLoadScreen, AnAnswerOrAFocusLoadsNothing) {
    constexpr struct {
        const char* name;
        FeMsg message;
        const char* sender;
    } kCases[] = {
        {"an answer", FeMsg::Answer, nullptr},
        {"a change of focus to the load button", FeMsg::Focus, "IC06"},
    };
    saveReplay(0, "Cup night", GameMode::Friendly);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enter();
        pressRow(0);
        ASSERT_TRUE(list().hasStatus(0, FeItemStatus::Depressed));
        FE_sendscreen(&screen(), c.message, c.sender ? FEOBJ_find(screen(), c.sender) : nullptr, 1);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), "loadhigh");
        EXPECT_FALSE(FE_hasoverlay()) << "a question was asked";
        EXPECT_FALSE(FE_replayloaded());
        EXPECT_TRUE(list().hasStatus(0, FeItemStatus::Depressed)) << "the pick is kept";
    }
}

TEST_F(ReplayLoadScreen, EscapeLetsThePickedReplayGo) {
    saveReplay(0, "Cup night", GameMode::Friendly);
    enter();
    pressRow(0);
    ASSERT_TRUE(list().hasStatus(0, FeItemStatus::Depressed));
    controls.setFunctionKey(FunctionKey::Escape);
    frames();
    controls.setFunctionKey(FunctionKey::None);
    frames();
    EXPECT_EQ(FE_currentscreenname(), "loadhigh");
    EXPECT_FALSE(list().hasStatus(0, FeItemStatus::Depressed));
    EXPECT_FALSE(list().cursorPinned());
    pressLoad();
    EXPECT_EQ(FE_currentscreenname(), "loadhigh") << "nothing is picked any more";
    EXPECT_FALSE(FE_replayloaded());
}

TEST_F(ReplayLoadScreen, BackGoesToTheReturnScreen) {
    enter();
    const std::string back = FE_getreturnscreen();
    ASSERT_FALSE(back.empty());
    FE_sendscreen(FE_currentscreen(), FeMsg::Back);
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), back);
}

struct ModeCase {
    const char* name;
    GameMode mode;
    const char* next;
};

const ModeCase kModeCases[] = {
    {"a friendly's replay goes to the friendly load screen", GameMode::Friendly, "fload"},
    {"the league's replay", GameMode::SuperLeague, "eload"},
    {"the mode just above the league's", GameMode::TargetScore, "fload"},
    {"the mode just below the seasons'", GameMode::Multiplayer, "fload"},
    {"the first season mode", GameMode::CustomCup, "sload"},
    {"a custom league", GameMode::CustomLeague, "sload"},
    {"a cup", GameMode::Cup, "sload"},
    {"the last season mode", GameMode::League, "sload"},
    {"a demonstration's replay", GameMode::Demonstration, "fload"},
};

TEST_F(ReplayLoadScreen, LoadsTheReplayIntoTheMatchSetUpAndGoesToItsModesLoadScreen) {
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.name);
        saveReplay(3, "Replay", c.mode);
        OPTIONS_setgamemode(GameMode::Friendly == c.mode ? GameMode::Training : GameMode::Friendly);
        FE_setreplayloaded(false);
        FESETUP_reset();
        TOURN_free();
        enter();
        ASSERT_EQ(FE_currentscreenname(), "loadhigh");
        pressRow(3);
        ASSERT_EQ(TOURN_current(), nullptr) << "no match is built before the load";
        pressLoad();
        EXPECT_EQ(FE_currentscreenname(), c.next);
        EXPECT_FALSE(FE_hasoverlay());
        EXPECT_TRUE(FE_replayloaded());
        EXPECT_EQ(OPTIONS_current().gameMode, c.mode);
        EXPECT_EQ(FESETUP_kit2(0), kHomeGroup);
        EXPECT_EQ(FESETUP_kit2(1), kAwayGroup);
        EXPECT_EQ(FESETUP_team2(0), kHomeTeam);
        EXPECT_EQ(FESETUP_team2(1), kAwayTeam);
        // Kept: the match is a single one of the replay's own two teams; built by the mode that match selection
        // leaves (none), nothing would be built and the replay would start without its teams.
        ASSERT_NE(TOURN_current(), nullptr) << "the match of the replay is built";
        EXPECT_EQ(TOURN_current()->kind, TournKind::Friendly) << "whatever the mode, the replay plays as a friendly";
        EXPECT_EQ(TOURN_current()->description.userTeams[1], kAwayTeam);
        TOURN_setupmatch(*TOURN_current());
        EXPECT_EQ(matchsettings.sides[0].team.id, kHomeTeam) << "the match is played by the replay's teams";
        EXPECT_EQ(matchsettings.sides[1].team.id, kAwayTeam);
        matchsettings = {};
        TOURN_free();
    }
}

TEST_F(ReplayLoadScreen, TheListLetsGoWhenLoadIsPressed) {
    saveReplay(0, "Cup night", GameMode::Friendly);
    enter();
    pressRow(0);
    ASSERT_TRUE(list().cursorPinned());
    // Removed under the screen: the load now fails, so the screen stays to be looked at.
    std::filesystem::remove(userPath(0));
    pressLoad();
    ASSERT_EQ(FE_currentscreenname(), "loadhigh");
    FE_closeoverlay();
    frames(2);
    EXPECT_FALSE(list().cursorPinned());
}

// Kept: a replay that cannot be read is refused with the question, which goes on to name the file and its fault; the
// list shows a file that is no replay as damaged.
TEST_F(ReplayLoadScreen, ADamagedReplayIsRefusedNamingItsFile) {
    struct Case {
        const char* name;
        int slot;
        const char* listed;  // what its row shows, where the header cannot be read
    };
    constexpr Case kCases[] = {
        {"a replay of a team that does not exist", 3, nullptr},
        {"a replay of a game mode that does not exist", 4, nullptr},
        {"a file that is no replay", 5, "damaged"},
    };
    saveReplay(3, "Goal 3", GameMode::Friendly, 9999);
    saveReplay(4, "Goal 4", static_cast<GameMode>(40));
    writeFileBytes(userPath(5), asBytes("not a replay"));
    // As at a start without edits: a missing file is the last fault noted, and no refused replay may blame it.
    ASSERT_FALSE(loadDataFile("user\\custom.db"));
    const std::string failed(KDLG_text(LangString::ReplayLoadFailed));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        enter();
        if (c.listed) {
            EXPECT_EQ(list().cellText(c.slot), c.listed);
        }
        pressRow(c.slot);
        pressLoad();
        EXPECT_EQ(FE_currentscreenname(), "loadhigh");
        EXPECT_FALSE(FE_replayloaded());
        ASSERT_TRUE(FE_hasoverlay()) << "the question is up";
        const std::string said = boxText();
        EXPECT_TRUE(said.starts_with(failed + " ")) << said;
        EXPECT_TRUE(said.ends_with(" " + replayPath(c.slot) + ": damaged")) << said;
        click(410, 290);  // the second button
        frames(2);
        EXPECT_FALSE(FE_hasoverlay());
        EXPECT_FALSE(FE_replayloaded());
    }
}

TEST_F(ReplayLoadScreen, AFailedLoadAsksTheQuestionAndChangesNothing) {
    saveReplay(0, "Cup night", GameMode::League);
    OPTIONS_setgamemode(GameMode::Friendly);
    FESETUP_reset();
    for (int side = 0; side < 2; ++side) FESETUP_setteam2(side, kNoTeamId);  // the reset keeps the second pair
    enter();
    pressRow(0);
    std::filesystem::remove(userPath(0));
    pressLoad();
    EXPECT_EQ(FE_currentscreenname(), "loadhigh");
    ASSERT_TRUE(FE_hasoverlay()) << "the question is up";
    std::string lines;
    for (const char* line : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"}) {
        lines += std::string(FeWidget(*FE_currentscreen(), line).text()) + " ";
    }
    const std::string failed(KDLG_text(LangString::ReplayLoadFailed));
    EXPECT_NE(lines.find(failed.substr(0, std::min<size_t>(failed.size(), 20))), std::string::npos)
        << lines << "\nshould tell: " << failed;
    EXPECT_TRUE(FeWidget(*FE_currentscreen(), "BTN1").shown()) << "both buttons";
    EXPECT_TRUE(FeWidget(*FE_currentscreen(), "BTN2").shown()) << "both buttons";
    EXPECT_FALSE(FE_replayloaded());
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::Friendly);
    EXPECT_EQ(FESETUP_team2(0), kNoTeamId);
    click(220, 290);  // the first button
    frames(2);
    EXPECT_FALSE(FE_hasoverlay());
    EXPECT_EQ(FE_currentscreenname(), "loadhigh") << "the answer changes nothing";
    EXPECT_FALSE(FE_replayloaded());
}

}  // namespace
