/*
 * Opens the stadium set-up screens on small made-up layouts and checks what they leave in the
 * options, on the text labels and in the choice of movie. A case first prepares OPTIONS_current,
 * the match set-up or a tournament, then calls openStadium, which picks the screen by game mode.
 * Selector changes are then sent as messages, and the results are read from the working copy that
 * OPTIONS_competition gives. The order matters, because the screen takes up its starting values
 * while it opens. The date case needs no screen and calls STADSEL_datetext directly.
 */
#include "game/screens/setup/stadium_screen.h"

#include <gmock/gmock.h>

#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/text_format.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::string stadiumLayout() {
    std::string layout = layoutBackdrop();
    const char* selectors[] = {"STA1", "HF04", "HOT1", "DAY1", "DIF1", "SPD1"};
    // The bound must match the number of selectors above. Rows are 30 apart from 100, so the last
    // button starts at 250 and ends at 270, clear of the texts at 300.
    for (int row = 0; row < 6; ++row) {
        layout += layoutObject(FeType::Button, selectors[row], FeRect::sized({400, 100.f + 30 * row}, {40, 20}),
                               "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|FONTID=1");
    }
    // The three texts share one place, which does no harm here because the cases read their
    // strings and not their positions.
    for (const char* text : {"STAD", "NEXT", "STTX"}) {
        layout += layoutObject(FeType::Text, text, FeRect::sized({20, 300}, {300, 16}), "FONTID=1");
    }
    return layout;
}

class StadiumScreen : public FrontEndTest {
protected:
    void SetUp() override {
        writeText("fstadium/fstadium.lay", "[Screen]\n" + stadiumLayout());
        writeText("gstadium/gstadium.lay", "[Screen]\n" + stadiumLayout());
        // Further screens get a bare backdrop, so that a layout exists under each of these names.
        for (const char* next : {"fcontrol", "econtrol", "gcontrol", "tcontrol", "scontrol", "fteam", "gteam", "estand",
                                 "scupstnd", "sleastnd"})
            addScreen(next, layoutBackdrop());
        STADSEL_register();
        // The cases rely on the default teams that follow the reset; the naming case, for one,
        // needs two sides with different names.
        FESETUP_reset();
        FESETUP_defaultteams();
    }
    // A case's competition is gone before the screens close, also when the case stops at a failed check.
    void TearDown() override { TOURN_free(); }

    // Whatever the screen is to start from must be set before this call. A case that opens the
    // screen again should use the newly returned reference, not the earlier one.
    FEScreen& openStadium(GameMode mode) {
        OPTIONS_setgamemode(mode);
        // Only a target-score match has a screen of its own; the other modes used here, League
        // included, share fstadium.
        FE_gotoscreen(mode == GameMode::TargetScore ? "gstadium" : "fstadium");
        frames();
        return *FE_currentscreen();
    }

    // The message is handled within the call, so a case can read the options straight afterwards
    // without running a frame. The id must be one of the layout's objects.
    static void step(FEScreen& screen, std::string_view id, int direction) {
        FE_sendscreen(&screen, FeMsg::Changed, FEOBJ_find(screen, id), direction);
    }
};

constexpr int kForward = 0;
constexpr int kBack = 1;
// What a repeat does depends on the selector: half length, speed and difficulty step back, while
// weather and stadium keep their value.
constexpr int kRepeat = 2;

TEST_F(StadiumScreen, StepsEachConditionRoundItsChoices) {
    // Weather and difficulty start at opposite ends of their ranges, so one step wraps each:
    // weather back from 0 to 5, difficulty forward from 2 to 0.
    OPTIONS_current().weather = 0;
    OPTIONS_current().difficulty = 2;
    OPTIONS_current().timeOfDay = static_cast<uint8_t>(TimeOfDay::Day);
    FEScreen& screen = openStadium(GameMode::Friendly);
    // This is a reference to the live record, so each later check sees the step just made.
    const OptionsRecord& working = OPTIONS_competition();
    step(screen, "HOT1", kBack);
    EXPECT_EQ(working.weather, 5);
    step(screen, "HOT1", kRepeat);
    EXPECT_EQ(working.weather, 5) << "a repeat only sounds";
    step(screen, "DIF1", kForward);
    EXPECT_EQ(working.difficulty, 0);
    step(screen, "DAY1", kBack);
    EXPECT_EQ(working.timeOfDay, static_cast<uint8_t>(TimeOfDay::Day)) << "day and night change only forwards";
    step(screen, "DAY1", kForward);
    EXPECT_EQ(working.timeOfDay, static_cast<uint8_t>(TimeOfDay::Night));
    EXPECT_EQ(FeWidget(screen, "DAY1").text(), "Night");
    EXPECT_EQ(OPTIONS_current().weather, 0) << "the screen edits the working copy only";
}

TEST_F(StadiumScreen, TheOtherConditionsWrapAtTheirEndsAndARepeatStepsBack) {
    using OptionSetting = uint8_t OptionsRecord::*;
    struct Case {
        const char* selector;
        int direction;
        // One member pointer serves both records: the start value is written through it to
        // OPTIONS_current and the result is read through it from OPTIONS_competition.
        OptionSetting field;
        uint8_t from, to;
    };
    for (const Case& c :
         {Case{"HF04", kBack, &OptionsRecord::halfLength, 0, 5},
          Case{"HF04", kRepeat, &OptionsRecord::halfLength, 1, 0},
          Case{"HF04", kForward, &OptionsRecord::halfLength, 5, 0},
          Case{"SPD1", kBack, &OptionsRecord::gameSpeed, 0, 3}, Case{"SPD1", kForward, &OptionsRecord::gameSpeed, 3, 0},
          Case{"SPD1", kRepeat, &OptionsRecord::gameSpeed, 2, 1}, Case{"DIF1", kBack, &OptionsRecord::difficulty, 0, 2},
          Case{"DIF1", kRepeat, &OptionsRecord::difficulty, 1, 0},
          Case{"HOT1", kForward, &OptionsRecord::weather, 5, 0}}) {
        SCOPED_TRACE(testing::Message() << c.selector << " " << c.direction << " from " << int(c.from));
        OPTIONS_current().*c.field = c.from;
        // The screen is opened anew for each row so that it takes up the new start value. Other
        // options may still hold values from earlier rows, which is why a row checks only its own
        // field.
        FEScreen& screen = openStadium(GameMode::Friendly);
        step(screen, c.selector, c.direction);
        EXPECT_EQ(OPTIONS_competition().*c.field, c.to);
    }
}

// The home side's stadium is where the screen starts; each step writes the code of the stadium it shows.
TEST_F(StadiumScreen, StartsAtTheHomeStadiumAndStepsThroughTheTable) {
    // The home value is a stadium code, not a row of the table, and nextCode is the code found in
    // the neighbouring row.
    struct Case {
        int32_t home;
        int32_t movie;
        int direction;
        uint8_t nextCode;
        LangString nextName;
    };
    // Neighbours follow the table's order, not the order of the codes. Code 5 is in the first row,
    // so a step back wraps to the last row, code 2; code 0 is in row 8, so a step back gives row
    // 7, code 10.
    for (const Case& c :
         {Case{5, 8, kBack, 2, LangString::TwoCrownsPark}, Case{2, 5, kForward, 5, LangString::BeaconPark},
          Case{0, 3, kBack, 10, LangString::LanternStadium}, Case{18, 22, kForward, 7, LangString::DroversField},
          Case{1, 4, kForward, 3, LangString::MillraceMeadow}}) {
        SCOPED_TRACE(c.home);
        FESETUP_record().homeStadium = c.home;
        FEScreen& screen = openStadium(GameMode::Friendly);
        EXPECT_EQ(OPTIONS_competition().stadium, c.home);
        EXPECT_EQ(STADSEL_chosenmovie(), c.movie);
        step(screen, "STA1", c.direction);
        EXPECT_EQ(OPTIONS_competition().stadium, c.nextCode);
        EXPECT_EQ(FeWidget(screen, "STAD").text(), KDLG_text(c.nextName));
        step(screen, "STA1", kRepeat);
        EXPECT_EQ(OPTIONS_competition().stadium, c.nextCode) << "a repeat only sounds";
    }
}

// Stepping forward from the first stadium passes every row of the table in order, each with its code and movie.
TEST_F(StadiumScreen, EveryStadiumHasTheCodeAndMovieOfItsRow) {
    // The movie is not a fixed distance from the code: it is code + 3 up to code 14 and code + 4
    // from code 15, so 14 gives 17 but 15 gives 19. Writing out each pair catches a slip at that
    // jump.
    constexpr struct {
        uint8_t code;
        int32_t movie;
    } kRows[] = {{5, 8}, {18, 22}, {7, 10}, {14, 17}, {13, 16}, {16, 20}, {15, 19}, {10, 13}, {0, 3}, {8, 11},
                 {4, 7}, {1, 4},   {3, 6},  {12, 15}, {6, 9},   {11, 14}, {9, 12},  {17, 21}, {2, 5}};
    // Starting on the first row keeps the loop's index equal to the table's row.
    FESETUP_record().homeStadium = kRows[0].code;
    FEScreen& screen = openStadium(GameMode::Friendly);
    for (size_t row = 0; row < std::size(kRows); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(OPTIONS_competition().stadium, kRows[row].code);
        EXPECT_EQ(STADSEL_chosenmovie(), kRows[row].movie);
        // The step comes after the checks, so the nineteenth one leaves the last row and the check
        // after the loop sees the wrap.
        step(screen, "STA1", kForward);
    }
    EXPECT_EQ(OPTIONS_competition().stadium, kRows[0].code) << "and round to the first again";
}

// The icon bar's four labels, the fourth as well, are hidden when the screen opens.
TEST_F(StadiumScreen, OpensWithAllFourIconLabelsHidden) {
    std::string layout = stadiumLayout();
    for (int icon = 1; icon <= 4; ++icon) {
        layout += layoutObject(FeType::Text, formattext("IL%02d", icon), FeRect::sized({20, 20.f * icon}, {100, 16}),
                               "FONTID=1");
    }
    // This replaces the layout written in SetUp and must come before the screen opens, or the
    // labels would not be on it.
    writeText("fstadium/fstadium.lay", "[Screen]\n" + layout);
    FEScreen& screen = openStadium(GameMode::Friendly);
    for (int icon = 1; icon <= 4; ++icon) {
        SCOPED_TRACE(icon);
        const FeWidget label(screen, formattext("IL%02d", icon));
        // The label must be found first, since a hidden state proves nothing about a label that is
        // not there.
        ASSERT_TRUE(label);
        EXPECT_FALSE(label.shown());
    }
}

// In a competition the coming fixture decides day or night, whatever the options held before.
TEST_F(StadiumScreen, ACompetitionMatchKicksOffInItsFixturesLight) {
    constexpr struct {
        const char* name;
        TimeOfDay fixture;
        TimeOfDay before;
        // The expected number is written out, 1 for day and 2 for night, so the case also pins the
        // values stored for the two lights.
        uint8_t stored;
    } kCases[] = {{"a day fixture after a night match", TimeOfDay::Day, TimeOfDay::Night, 1},
                  {"a night fixture after a day match", TimeOfDay::Night, TimeOfDay::Day, 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const TournDescription league{.kind = TournKind::AlbriaLeague, .userTeamCount = 1, .userTeams = {215}};
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), league));
        // Every fixture gets the same light, so the result does not depend on which one comes
        // next.
        for (TournFixture& fixture : TOURN_current()->competition.stage.fixtures) fixture.light = c.fixture;
        // Both records start with the opposite light, so neither of them can supply the expected
        // answer by chance.
        OPTIONS_current().timeOfDay = static_cast<uint8_t>(c.before);
        OPTIONS_competition().timeOfDay = static_cast<uint8_t>(c.before);
        openStadium(GameMode::League);
        EXPECT_EQ(OPTIONS_competition().timeOfDay, c.stored);
        // The tournament is freed here because the next round allocates another.
        TOURN_free();
    }
}

TEST_F(StadiumScreen, StadiumsWrapAndNameTheirStadium) {
    FEScreen& screen = openStadium(GameMode::Friendly);
    // The name is copied into a string because the label's text changes with the steps below.
    const std::string home(FeWidget(screen, "STAD").text());
    EXPECT_FALSE(home.empty());
    for (int steps = 0; steps < 19; ++steps) step(screen, "STA1", kForward);
    EXPECT_EQ(FeWidget(screen, "STAD").text(), home) << "nineteen steps come round again";
    step(screen, "STA1", kBack);
    EXPECT_NE(FeWidget(screen, "STAD").text(), home);
    EXPECT_EQ(STADSEL_chosenmovie() >= 0, true);
}

// The match is named by its two sides' names as the set-up shows them, home first.
TEST_F(StadiumScreen, TheMatchIsNamedHomeVersusAway) {
    const FEScreen& screen = openStadium(GameMode::Friendly);
    const std::string home(KDDB_getteaminfo(FESETUP_team(0))->fullName.view());
    const std::string away(KDDB_getteaminfo(FESETUP_team(1))->fullName.view());
    // With equal names, the check below could not tell home first from away first.
    ASSERT_NE(home, away);
    EXPECT_EQ(FeWidget(screen, "NEXT").text(), home + " " + std::string(KDLG_text(LangString(2623))) + " " + away);
    EXPECT_TRUE(FeWidget(screen, "NEXT").shown());
}

TEST_F(StadiumScreen, ATargetScoreMatchHasItsOwnHalfLength) {
    // A length of 2 is valid for the selector, whose own values end at 5, so a result of 6 can
    // only come from the mode.
    OPTIONS_current().halfLength = 2;
    openStadium(GameMode::TargetScore);
    EXPECT_EQ(OPTIONS_competition().halfLength, 6);
}

// In a competition the light of the match is that of its next fixture, by day or by night.
TEST_F(StadiumScreen, ACompetitionsMatchIsPlayedInItsFixturesLight) {
    for (const TimeOfDay light : {TimeOfDay::Day, TimeOfDay::Night}) {
        SCOPED_TRACE(static_cast<int>(light));
        ASSERT_TRUE(TOURN_create(*TOURN_current(), describeTournament(TournKind::AlbriaLeague, {})));
        for (TournFixture& fixture : TOURN_current()->competition.stage.fixtures) {
            fixture.light = light;
        }
        openStadium(GameMode::League);
        EXPECT_EQ(OPTIONS_competition().timeOfDay, static_cast<uint8_t>(light));
    }
}

// In a competition the coming fixture becomes the second pair of teams; a club's fixture takes both from group 0.
TEST_F(StadiumScreen, ACompetitionsNextFixtureIsTheSecondPairFromTheClubsGroup) {
    const TournDescription league{.kind = TournKind::AlbriaLeague, .userTeamCount = 1, .userTeams = {215}};
    ASSERT_TRUE(TOURN_create(TOURN_alloc(), league));
    // The fixture is noted before the screen opens, as the teams to expect in the second pair.
    const TournFixture next = TOURN_nextfixture(*TOURN_current());
    ASSERT_TRUE(KDDB_getteaminfo(next.home)->isClub) << "set-up";
    // Both kits start at a number other than 0, so finding 0 afterwards shows that opening the
    // screen set them.
    FESETUP_setkit2(0, 37);
    FESETUP_setkit2(1, 37);
    openStadium(GameMode::League);
    EXPECT_EQ(FESETUP_kit2(0), 0);
    EXPECT_EQ(FESETUP_kit2(1), 0);
    EXPECT_EQ(FESETUP_team2(0), next.home);
    EXPECT_EQ(FESETUP_team2(1), next.away);
}

TEST_F(StadiumScreen, WritesTheKickOffInTheFormOfTheLanguage) {
    TournFixture fixture;
    // Years count from 1998 and months from 0, while days count from 1: year 1, month 2, day 14 is
    // 14 March 1999.
    fixture.date = {.year = 1, .month = 2, .day = 14, .weekday = Weekday::Saturday};
    fixture.hour = 15;
    // A single-digit minute shows that minutes are padded to two digits, as in 15:05.
    fixture.minute = 5;
    // Language 1 puts the month before the day; the others here put the day first and differ in
    // their commas, the dot after the day and the sign between hour and minute.
    EXPECT_EQ(STADSEL_datetext(fixture, 1), "Saturday, March 14, 1999, 15:05");
    EXPECT_EQ(STADSEL_datetext(fixture, 0), "Saturday 14 March 1999, 15.05");
    EXPECT_EQ(STADSEL_datetext(fixture, 3), "Saturday, 14. March 1999, 15.05");
    EXPECT_EQ(STADSEL_datetext(fixture, 4), "Saturday 14 March 1999, 15.05");
    EXPECT_EQ(STADSEL_datetext(fixture, 6), "Saturday, 14 March, 1999, 15:05");
    EXPECT_EQ(STADSEL_datetext(fixture, 2), "Saturday 14 March 1999, 15:05");
    // Only the day is cleared, so a day of 0 alone is enough to turn the whole text, time
    // included, into one space.
    fixture.date.day = 0;
    EXPECT_EQ(STADSEL_datetext(fixture, 1), " ");
}

}  // namespace
