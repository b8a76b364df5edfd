// The fixture list as the user opens it: where it scrolls for the next fixture, which boxes are ticked, and how the
// line that names the user's next match reads in each language.
#include <gtest/gtest.h>

#include <string>

#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/football_data/night_league.h"

namespace {

constexpr TeamId kOurClub = 215;

// Weekdays from Sunday and months from January, as the game names them.
constexpr int kWeekdayStrings[] = {2311, 1456, 2464, 2530, 2411, 990, 2083};
constexpr int kMonthStrings[] = {1238, 908, 1387, 272, 1410, 1251, 1249, 322, 2189, 1656, 1625, 714};

std::string lang(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

class FixtureScrolling : public CompetitionScreensTest {
protected:
    // A league of six clubs, thirty fixtures, of which the user plays only `ours`.
    TMCUP& league(int ours) {
        OPTIONS_setgamemode(GameMode::CustomLeague);
        TMCUP& state = TOURN_alloc();
        EXPECT_TRUE(TOURN_create(state, nightLeague(kOurClub, 6)));
        EXPECT_EQ(TOURN_fixturecount(state), 30);
        for (int number = 0; number < TOURN_fixturecount(state); ++number) {
            TOURN_setfixtureflag(state, number, number == ours);
        }
        return state;
    }
    void TearDown() override { OPTIONS_current().language = 0; }
};

// The list opens on the next fixture c of n: at the top while c is within five of it, at the last row once c is
// within five of the end, and otherwise five rows before c (the list starting at its top).
TEST_F(FixtureScrolling, OpensOnTheNextFixture) {
    const struct {
        const char* name;
        int next;
        int row;
    } cases[] = {
        {"five from the top stays at the top", 5, 0},
        {"six from the top opens a row down", 6, 1},
        {"well inside the list", 15, 10},
        {"six from the end", 23, 18},
        {"five from the end opens at the last row", 24, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOURN_free();
        TMCUP& state = league(c.next);
        const FEScreen& screen = go("sfixture");
        ASSERT_TRUE(TOURN_fixture(state, c.next - 1).played) << "the computer's fixtures were not played up to ours";
        ASSERT_FALSE(TOURN_fixture(state, c.next).played);
        EXPECT_EQ(FeList(screen, "LIST").cursor(), c.row);
        // The boxes follow the rows in view: only ours is ticked, in its line.
        const int first = FeList(screen, "LIST").firstRow();
        for (int line = 0; line < 10; ++line) {
            SCOPED_TRACE(line);
            EXPECT_EQ(FeCheckBox(screen, formattext("CK%02d", line + 1)).checked(), first + line == c.next);
        }
        go("sresults");
    }
}

// Ticking the box of an unplayed fixture hands it to the user.
TEST_F(FixtureScrolling, TicksHandAnUnplayedFixtureToTheUser) {
    TMCUP& state = league(6);
    const FEScreen& screen = go("sfixture");
    const int first = FeList(screen, "LIST").firstRow();
    ASSERT_LE(first, 5);
    // The line of fixture 8 shows an unplayed one.
    const int later = 8 - first;
    ASSERT_FALSE(TOURN_fixture(state, 8).played);
    clickOn(formattext("CK%02d", later + 1));
    EXPECT_TRUE(TOURN_fixture(state, 8).user);
    EXPECT_TRUE(FeCheckBox(screen, formattext("CK%02d", later + 1)).checked());
}

// "<stage> <weekday> <day> <month> <home> v <away>", with the order and commas of the language.
TEST_F(FixtureScrolling, NamesTheNextMatchInTheUsersLanguage) {
    TMCUP& state = league(3);
    go("sfixture");
    const TournFixture next = TOURN_fixture(state, 3);
    const std::string stage = lang(1590);
    const std::string weekday = lang(kWeekdayStrings[static_cast<int>(next.date.weekday)]);
    const std::string month = lang(kMonthStrings[next.date.month]);
    const std::string home(FESETUP_teaminfo(next.home)->fullName.view());
    const std::string away(FESETUP_teaminfo(next.away)->fullName.view());
    const std::string versus = lang(2623);
    const int day = next.date.day;
    const struct {
        uint8_t language;
        std::string line;
    } cases[] = {
        {0, formattext("%s %s %d %s %s %s %s", stage, weekday, day, month, home, versus, away)},
        {1, formattext("%s %s, %s %d %s %s %s", stage, weekday, month, day, home, versus, away)},
        {2, formattext("%s %s %d %s %s %s %s", stage, weekday, day, month, home, versus, away)},
        {3, formattext("%s %s, %d. %s %s %s %s", stage, weekday, day, month, home, versus, away)},
        {6, formattext("%s %s, %d %s %s %s %s", stage, weekday, day, month, home, versus, away)},
        {7, formattext("%s %s %d %s %s %s %s", stage, weekday, day, month, home, versus, away)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        OPTIONS_current().language = c.language;
        go("sresults");
        const FEScreen& screen = go("sfixture");
        EXPECT_EQ(std::string(FeWidget(screen, "NEXT").text()), c.line);
    }
}

}  // namespace
