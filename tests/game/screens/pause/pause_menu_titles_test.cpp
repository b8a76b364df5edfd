// What every pause menu shows of its match, and the two plain rules behind the network menus: how a notice is broken
// into lines and which machines leave a network match when a player quits.
#include <gtest/gtest.h>

#include <string>

#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/fe/core/screen.h"
#include "game/fe/popups/popup.h"
#include "game/match/engine/event_log.h"
#include "game/screens/pause/pause_screens.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// A notice of up to 32 characters is one line; a longer one breaks its first line at the last separator of its first
// 33 characters (or after 32), and its next lines at the last blank of their next 33.
TEST(PauseNoticeLines, BreaksANoticeWhereTheRuleSays) {
    const std::string thirtyTwo(32, 'a');
    const struct {
        const char* name;
        std::string text;
        char separator;
        PauseLines lines;
    } cases[] = {
        {"32 characters stay on one line", thirtyTwo, ' ', {thirtyTwo, "", "", ""}},
        {"33 without a separator break after 32", thirtyTwo + "b", ' ', {thirtyTwo, "b", "", ""}},
        {"a separator as the 33rd character ends the first line",
         thirtyTwo + "|tail",
         '|',
         {thirtyTwo, "tail", "", ""}},
        {"the last separator of the first 33 is taken",
         "one|two|" + std::string(30, 'c'),
         '|',
         {"one|two", std::string(30, 'c'), "", ""}},
        {"a separator past the 33rd is not", std::string(33, 'd') + "|e", '|', {std::string(32, 'd'), "d|e", "", ""}},
        {"the other lines break at blanks",
         "head|" + std::string(20, 'f') + " " + std::string(20, 'g') + " h",
         '|',
         {"head", std::string(20, 'f'), std::string(20, 'g') + " h", ""}},
        // The blank that follows the separator is the second line's first character.
        {"a blank as the 33rd character ends the second line",
         "Attack: Score before the defence clears the ball.",
         ':',
         {"Attack", " Score before the defence clears", "the ball.", ""}},
        {"a blank as the 33rd character ends the third line",
         "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen",
         ' ',
         {"one two three four five six", "seven eight nine ten eleven", "twelve thirteen fourteen fifteen", "sixteen"}},
        // The rule gives no break for a longer second line without a blank: read as the first line's, after 32.
        {"a separator at the very start leaves the first line empty",
         ":" + std::string(40, 'b'),
         ':',
         {"", std::string(32, 'b'), std::string(8, 'b'), ""}},
        // The fourth line takes what is left, up to the 32 characters that every line holds.
        {"what the third line leaves goes to the fourth",
         "x|" + std::string(30, 'p') + " " + std::string(30, 'q') + " " + std::string(30, 'r') + " " + "end",
         '|',
         {"x", std::string(30, 'p'), std::string(30, 'q'), std::string(30, 'r') + " e"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PAUSE_splittext(c.text, c.separator), c.lines);
    }
}

// The machine whose player asked always leaves for modes 0..2 and ends its session unless it quit as the game's
// owner; another machine leaves with it when that player owned the game, or when only two were playing.
TEST(PauseNetworkLeaving, LeavesOnTheMachinesTheRuleNames) {
    const struct {
        const char* name;
        int32_t mode;
        int32_t owner;
        int32_t own;
        int32_t master;
        int32_t machines;
        NetQuitOutcome outcome;
    } cases[] = {
        {"our quit, not the owner", 0, 2, 2, 0, 3, {true, true}},
        {"our quit as the game's owner keeps the session", 0, 0, 0, 0, 3, {true, false}},
        {"our exit as the owner still ends the session", 1, 0, 0, 0, 3, {true, true}},
        {"our lost link ends the session", 2, 1, 1, 0, 4, {true, true}},
        {"our lost link as the game's owner ends it too", 2, 0, 0, 0, 3, {true, true}},
        {"an unknown mode on our own menu does nothing", 3, 1, 1, 0, 2, {false, false}},
        {"the owner quits: we leave, session kept", 0, 0, 2, 0, 4, {true, false}},
        {"the owner's exit", 1, 0, 1, 0, 3, {true, false}},
        {"another player quits in a three-machine game: we play on", 0, 2, 1, 0, 3, {false, false}},
        {"another player ends his program in a three-machine game: we play on", 1, 2, 1, 0, 3, {false, false}},
        {"another player quits in a two-machine game: we leave", 0, 1, 0, 0, 2, {true, false}},
        {"an unknown mode from the owner in a big game", 3, 0, 1, 0, 3, {false, false}},
        {"an unknown mode in a two-machine game", 3, 0, 1, 0, 2, {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PAUSE_netquitoutcome(static_cast<NetQuit>(c.mode), c.owner, c.own, c.master, c.machines), c.outcome);
    }
}

std::string pauseMenuLayout() {
    return "[Screen]\n" + layoutBackdrop() + layoutObject(FeType::Text, "TITL", {20, 20, 300, 36}, "FONTID=1") +
           layoutObject(FeType::Text, "HMSC", {20, 60, 60, 76}, "FONTID=1") +
           layoutObject(FeType::Text, "AWSC", {80, 60, 120, 76}, "FONTID=1") +
           layoutObject(FeType::Picture, "LOGO", {400, 20, 440, 40}, "FNAME=logos.fsh|SNAME=FRND|LOADALL=1");
}

class PauseMenuTitles : public FrontEndTest {
protected:
    void SetUp() override {
        writeArt("global/logos.fsh", plainShapeFile({{"FRND", 40, 20, kArtRed},
                                                     {"SEAS", 40, 20, kArtGreen},
                                                     {"ESL ", 40, 20, kArtBlue},
                                                     {"GOLD", 40, 20, kArtWhite},
                                                     {"TRAN", 40, 20, kArtGreen}}));
        writeText("pmpausg/pmpausg.lay", pauseMenuLayout());
        restart(FeMode::Pause);
        startPausedMatch();
        PAUSE_registermain();
    }
    void TearDown() override { endPausedMatch(); }
};

// Each kind of match has its title and its tag. The tag is the one that the pop-ups take by game type when the match
// loads, before any pause, so each row loads them as a match does.
TEST_F(PauseMenuTitles, TitlesTheMenuForItsKindOfMatch) {
    const struct {
        uint32_t gameType;
        int title;
        const char* logo;
    } cases[] = {
        {0, 890, "FRND"}, {1, 2604, "TRAN"}, {2, 890, "FRND"},  {3, 890, "FRND"},
        {4, 836, "ESL "}, {5, 2136, "SEAS"}, {6, 1072, "GOLD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameType);
        startPausedMatch();
        matchsettings.gametype = static_cast<GameType>(c.gameType);
        POPUP_init();
        POPUP_loadall();
        FE_gotoscreen("pmpausg");
        frames(2);
        const FEScreen& screen = *FE_currentscreen();
        EXPECT_EQ(FeWidget(screen, "TITL").text(), KDLG_text(static_cast<LangString>(c.title)));
        EXPECT_EQ(FePicture(screen, "LOGO").shapeId(), FEOBJ_makeid(c.logo));
        FE_gotoscreen("pmpostg");
        frames(2);
        POPUP_free();
    }
}

// Each score is shown modulo 100, so that two digits always hold it.
TEST_F(PauseMenuTitles, ShowsEachScoreModulo100) {
    const struct {
        const char* name;
        uint32_t home, away;
        const char* shownHome;
        const char* shownAway;
    } cases[] = {
        {"99 and 100 either side of the edge", 99, 100, "99", "0"},
        {"105 shows its last two digits", 105, 0, "5", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        matchlog.score = {c.home, c.away};
        FE_gotoscreen("pmpausg");
        frames(2);
        const FEScreen& screen = *FE_currentscreen();
        EXPECT_EQ(FeWidget(screen, "HMSC").text(), c.shownHome);
        EXPECT_EQ(FeWidget(screen, "AWSC").text(), c.shownAway);
        FE_gotoscreen("pmpostg");
        frames(2);
    }
}

// In training the sides are named by the game's own words, side 0 by one and side 1 by the other.
TEST_F(PauseMenuTitles, NamesTheTrainingSidesByTheirOwnWords) {
    matchsettings.gametype = GameType::Training;
    EXPECT_EQ(PAUSE_teamname(0, -1), KDLG_text(static_cast<LangString>(306)));
    EXPECT_EQ(PAUSE_teamname(1, -1), KDLG_text(static_cast<LangString>(717)));
    EXPECT_NE(KDLG_text(static_cast<LangString>(306)), KDLG_text(static_cast<LangString>(717)));
}

}  // namespace
