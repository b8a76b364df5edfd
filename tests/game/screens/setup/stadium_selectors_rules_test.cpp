// The stadium screens' selectors as the user steps them: each goes forward and back with its own wrap, a repeat acts
// as a step back or only sounds, and each writes its option straight into the working copy. And the date of the coming
// match in each language's own order.
#include <gtest/gtest.h>

#include <string>

#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/object.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/setup/stadium_screen.h"
#include "lib/cmn/core/text_format.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr int32_t kForward = 0;
constexpr int32_t kBack = 1;
constexpr int32_t kRepeat = 2;

std::string selector(std::string_view id, int row) {
    return layoutObject(FeType::Button, id, FeRect::sized({600, 4.f + 12 * row}, {40, 8}),
                        "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN");
}

std::string text(std::string_view id, int row) {
    return layoutObject(FeType::Text, id, FeRect::sized({300, 4.f + 16 * row}, {240, 16}), "FONTID=1");
}

std::string stadiumLayout() {
    std::string layout;
    int row = 0;
    for (const char* id : {"HF04", "HOT1", "DAY1", "STA1", "DIF1", "SPD1", "IC01", "IC02", "IC03", "IC04"})
        layout += selector(id, row++);
    for (const char* id : {"STAD", "NEXT", "STTX", "IL01", "IL02", "IL03", "IL04"}) layout += text(id, row++);
    return layout;
}

// The screen's state starts as registered: every selection 0, no stadium.
struct StadiumSelectors : FrontEndTest {
    FEScreen* screen = nullptr;

    StadiumSelectors() {
        STADSEL_register();
        OPTIONS_competition() = {};
        screen = &open(stadiumLayout());
        frontEndRecord.sounds.clear();
    }
    void change(std::string_view id, int32_t how) const {
        FEObject* object = FEOBJ_find(*screen, id);
        ASSERT_NE(object, nullptr) << id;
        STADSEL_handler(*screen, {FeMsg::Changed, object, how});
    }
    static const OptionsRecord& working() { return OPTIONS_competition(); }
    // Requested sounds play in the next frame.
    bool selectorSounded() {
        frames();
        for (const FeSound sound : frontEndRecord.sounds) {
            if (sound == FeSound::Refused) return true;
        }
        return false;
    }
};

// ---------------------------------------------------------------------------------------------------------------------
// Each selector's steps, from the registered start of 0.

struct StepCase {
    const char* name;
    const char* selector;
    std::vector<int32_t> steps;
    int expected;  // the option written last
};

uint8_t optionOf(const OptionsRecord& options, std::string_view selector) {
    if (selector == "HF04") return options.halfLength;
    if (selector == "HOT1") return options.weather;
    if (selector == "DIF1") return options.difficulty;
    if (selector == "SPD1") return options.gameSpeed;
    return options.stadium;
}

const StepCase kStepCases[] = {
    {"half length: forward from 0 is 1", "HF04", {kForward}, 1},
    {"half length: back from 0 wraps to 5", "HF04", {kBack}, 5},
    {"half length: a repeat steps back", "HF04", {kRepeat}, 5},
    {"half length: forward from 5 wraps to 0", "HF04", {kBack, kForward}, 0},
    {"half length: forward to 5 without wrapping", "HF04", {kForward, kForward, kForward, kForward, kForward}, 5},
    {"weather: forward from 0 is 1", "HOT1", {kForward}, 1},
    {"weather: back from 0 wraps to 5", "HOT1", {kBack}, 5},
    {"weather: forward from 5 wraps to 0", "HOT1", {kBack, kForward}, 0},
    {"weather: a repeat keeps the value", "HOT1", {kForward, kForward, kRepeat}, 2},
    {"level: forward from 0 is 1", "DIF1", {kForward}, 1},
    {"level: back from 0 wraps to 2", "DIF1", {kBack}, 2},
    {"level: forward from 2 wraps to 0", "DIF1", {kBack, kForward}, 0},
    {"level: a repeat steps back", "DIF1", {kRepeat}, 2},
    {"speed: forward from 0 is 1", "SPD1", {kForward}, 1},
    {"speed: back from 0 wraps to 3", "SPD1", {kBack}, 3},
    {"speed: forward from 3 wraps to 0", "SPD1", {kBack, kForward}, 0},
    {"speed: forward to 3 without wrapping", "SPD1", {kForward, kForward, kForward}, 3},
    {"speed: a repeat steps back", "SPD1", {kForward, kRepeat}, 0},
};

TEST_F(StadiumSelectors, EachSelectorStepsAndWrapsWithinItsValues) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.name);
        STADSEL_register();  // the selections start again from 0
        OPTIONS_competition() = {};
        for (const int32_t step : c.steps) change(c.selector, step);
        EXPECT_EQ(optionOf(working(), c.selector), c.expected);
    }
}

TEST_F(StadiumSelectors, ARepeatOnTheWeatherOnlySounds) {
    change("HOT1", kForward);
    EXPECT_FALSE(selectorSounded()) << "a step forward is silent";
    frontEndRecord.sounds.clear();
    change("HOT1", kRepeat);
    EXPECT_TRUE(selectorSounded());
    EXPECT_EQ(working().weather, 1);
}

// ---------------------------------------------------------------------------------------------------------------------
// Day or night: only a forward change toggles it; the option holds night + 1.

TEST_F(StadiumSelectors, OnlyAForwardChangeTogglesDayAndNight) {
    change("DAY1", kForward);
    EXPECT_EQ(working().timeOfDay, 2) << "night";
    change("DAY1", kForward);
    EXPECT_EQ(working().timeOfDay, 1) << "day again";
    frontEndRecord.sounds.clear();
    change("DAY1", kBack);
    EXPECT_EQ(working().timeOfDay, 1) << "a step back changes nothing";
    EXPECT_TRUE(selectorSounded());
    frontEndRecord.sounds.clear();
    change("DAY1", kRepeat);
    EXPECT_EQ(working().timeOfDay, 1) << "nor does a repeat";
    EXPECT_TRUE(selectorSounded());
}

// ---------------------------------------------------------------------------------------------------------------------
// The stadium: the table's row, its code in the options and its name on the screen.

std::string stadiumName(int nameString) {
    return std::string(KDLG_text(static_cast<LangString>(nameString)));
}

TEST_F(StadiumSelectors, TheStadiumStepsThroughTheTableAndWritesItsCode) {
    // From no stadium, forward is the table's first row: name 388, code 5.
    change("STA1", kForward);
    EXPECT_EQ(working().stadium, 5);
    EXPECT_EQ(FeWidget(*screen, "STAD").text(), stadiumName(388));
    change("STA1", kForward);
    EXPECT_EQ(working().stadium, 18) << "row 1";
    EXPECT_EQ(FeWidget(*screen, "STAD").text(), stadiumName(626));
    change("STA1", kBack);
    change("STA1", kBack);
    EXPECT_EQ(working().stadium, 2) << "back from row 0 wraps to row 18";
    EXPECT_EQ(FeWidget(*screen, "STAD").text(), stadiumName(2466));
    change("STA1", kBack);
    EXPECT_EQ(working().stadium, 17) << "row 17";
    EXPECT_EQ(FeWidget(*screen, "STAD").text(), stadiumName(2462));
    change("STA1", kForward);
    change("STA1", kForward);
    EXPECT_EQ(working().stadium, 5) << "forward from row 18 wraps to row 0";
    frontEndRecord.sounds.clear();
    change("STA1", kRepeat);
    EXPECT_EQ(working().stadium, 5) << "a repeat keeps the stadium";
    EXPECT_TRUE(selectorSounded());
}

// ---------------------------------------------------------------------------------------------------------------------
// The coming match's date, in each language's order.

std::string lang(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

struct DateCase {
    const char* name;
    uint8_t language;
};

constexpr DateCase kDateCases[] = {
    {"Dutch", 0},   {"English", 1},    {"French", 2},  {"German", 3},
    {"Italian", 4}, {"Portuguese", 5}, {"Spanish", 6}, {"Swedish", 7},
};

// The date each language shows, from its format: weekday, day, month, year, hour and minute.
std::string expectedDate(uint8_t language, const std::string& weekday, int day, const std::string& month, int year,
                         int hour, int minute) {
    switch (language) {
        case 0:
        case 4: return formattext("%s %d %s %d, %d.%02d", weekday.c_str(), day, month.c_str(), year, hour, minute);
        case 1: return formattext("%s, %s %d, %d, %d:%02d", weekday.c_str(), month.c_str(), day, year, hour, minute);
        case 3: return formattext("%s, %d. %s %d, %d.%02d", weekday.c_str(), day, month.c_str(), year, hour, minute);
        case 6: return formattext("%s, %d %s, %d, %d:%02d", weekday.c_str(), day, month.c_str(), year, hour, minute);
        default: return formattext("%s %d %s %d, %d:%02d", weekday.c_str(), day, month.c_str(), year, hour, minute);
    }
}

TEST_F(StadiumSelectors, TheDateFollowsEachLanguagesOwnOrder) {
    TournFixture last;
    last.date = {.year = 3, .month = 11, .day = 31, .weekday = Weekday::Saturday};
    last.hour = 21;
    last.minute = 5;
    TournFixture first;
    first.date = {.year = 0, .month = 0, .day = 1, .weekday = Weekday::Sunday};
    first.hour = 9;
    first.minute = 0;
    for (const DateCase& c : kDateCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(STADSEL_datetext(last, c.language), expectedDate(c.language, lang(2083), 31, lang(714), 2001, 21, 5))
            << "Saturday, the last of December 2001";
        EXPECT_EQ(STADSEL_datetext(first, c.language), expectedDate(c.language, lang(2311), 1, lang(1238), 1998, 9, 0))
            << "Sunday, the first of January 1998";
    }
}

struct NameCase {
    int index;
    int string;
};

constexpr NameCase kWeekdays[] = {{0, 2311}, {1, 1456}, {2, 2464}, {3, 2530}, {4, 2411}, {5, 990}, {6, 2083}};
constexpr NameCase kMonths[] = {{0, 1238}, {1, 908}, {2, 1387}, {3, 272},  {4, 1410},  {5, 1251},
                                {6, 1249}, {7, 322}, {8, 2189}, {9, 1656}, {10, 1625}, {11, 714}};

TEST_F(StadiumSelectors, EachWeekdayAndMonthHasItsOwnName) {
    for (const NameCase& c : kWeekdays) {
        SCOPED_TRACE(formattext("weekday %d", c.index));
        TournFixture fixture;
        fixture.date = {.year = 1, .month = 5, .day = 14, .weekday = static_cast<Weekday>(c.index)};
        fixture.hour = 15;
        fixture.minute = 30;
        EXPECT_EQ(STADSEL_datetext(fixture, 2), expectedDate(2, lang(c.string), 14, lang(1251), 1999, 15, 30));
    }
    for (const NameCase& c : kMonths) {
        SCOPED_TRACE(formattext("month %d", c.index));
        TournFixture fixture;
        fixture.date = {.year = 2, .month = static_cast<uint8_t>(c.index), .day = 9, .weekday = Weekday::Monday};
        fixture.hour = 20;
        fixture.minute = 45;
        EXPECT_EQ(STADSEL_datetext(fixture, 2), expectedDate(2, lang(1456), 9, lang(c.string), 2000, 20, 45));
    }
}

// The screen's own edge: a fixture without a day of the month shows a single space as its date.
TEST_F(StadiumSelectors, AFixtureWithoutADayShowsASingleBlank) {
    TournFixture fixture;
    fixture.date = {.year = 1, .month = 3, .day = 0, .weekday = Weekday::Monday};
    fixture.hour = 15;
    EXPECT_EQ(STADSEL_datetext(fixture, 1), " ");
}

// ---------------------------------------------------------------------------------------------------------------------
// Entering: the options as the screen takes them.

// The stadium table's name strings by stadium code (the table's rows give code and name).
constexpr int kStadiumNameOfCode[19] = {1331, 1385, 2466, 1438, 1379, 388,  1550, 749,  1343, 1994,
                                        1325, 1737, 1455, 1074, 1060, 1265, 1228, 2462, 626};

struct StadiumEntry : FrontEndTest {
    FEScreen* screen = nullptr;

    static TeamId aClub(TeamId after = kNoTeamId) {
        for (TeamId team = after + 1; team < 2048; ++team) {
            const auto info = FESETUP_teaminfo(team);
            if (info && info->isClub) return team;
        }
        return kNoTeamId;
    }
    // The screen of a mode, entered over the single match that the team screen builds, with the options given.
    void enter(const char* name, GameMode mode, void (*prepare)(OptionsRecord&)) {
        const TeamId home = aClub();
        const TeamId away = aClub(home);
        FESETUP_setteam(0, home);
        FESETUP_setteam(1, away);
        TMCUP& state = TOURN_alloc();
        ASSERT_TRUE(TOURN_create(state, describeTournament(TournKind::Friendly, {home, away})));
        OptionsRecord& options = OPTIONS_current();
        OPTIONS_setdefaults(options);
        prepare(options);
        OPTIONS_setgamemode(mode);
        writeText(std::string(name) + "/" + name + ".lay", "[Screen]\n" + stadiumLayout());
        STADSEL_register();
        FE_gotoscreen(name);
        frames();
        screen = &FE_screenat(FE_screencount() - 1);
        ASSERT_EQ(FE_currentscreenname(), name);
    }
    ~StadiumEntry() override {
        FE_closeall();
        TOURN_free();
    }
    void change(std::string_view id, int32_t how) const {
        STADSEL_handler(*screen, {FeMsg::Changed, FEOBJ_find(*screen, id), how});
    }
    static const OptionsRecord& working() { return OPTIONS_competition(); }
};

TEST_F(StadiumEntry, AFriendlyTakesEachOptionWithinItsValues) {
    enter("fstadium", GameMode::Friendly, [](OptionsRecord& options) {
        options.halfLength = 7;  // 7 % 6
        options.weather = 8;     // 8 % 6
        options.difficulty = 4;  // 4 % 3
        options.gameSpeed = 5;   // 5 % 4
        options.timeOfDay = 2;   // night
    });
    // Each selection is read from the option modulo its values, and the next step goes on from there.
    change("HF04", kForward);
    EXPECT_EQ(working().halfLength, 2) << "half length 1, one step on";
    change("HOT1", kForward);
    EXPECT_EQ(working().weather, 3) << "weather 2, one step on";
    change("DIF1", kForward);
    EXPECT_EQ(working().difficulty, 2) << "level 1, one step on";
    change("SPD1", kForward);
    EXPECT_EQ(working().gameSpeed, 2) << "speed 1, one step on";
    change("DAY1", kForward);
    EXPECT_EQ(working().timeOfDay, 1) << "from night to day";
}

TEST_F(StadiumEntry, DayUnlessTheOptionsSayNight) {
    const struct {
        uint8_t timeOfDay;
        uint8_t taken;
    } cases[] = {{1, 1}, {2, 2}, {0, 1}, {3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeOfDay);
        static uint8_t given;
        given = c.timeOfDay;
        enter("fstadium", GameMode::Friendly, [](OptionsRecord& options) { options.timeOfDay = given; });
        EXPECT_EQ(working().timeOfDay, c.taken);
        FE_closeall();
        TOURN_free();
    }
}

TEST_F(StadiumEntry, TheHomeStadiumIsShownAndWritten) {
    enter("fstadium", GameMode::Friendly, [](OptionsRecord&) {});
    const int32_t code = FESETUP_homestadium();
    ASSERT_GE(code, 0);
    ASSERT_LE(code, 18);
    EXPECT_EQ(working().stadium, code);
    EXPECT_EQ(FeWidget(*screen, "STAD").text(), stadiumName(kStadiumNameOfCode[code]));
}

// In a match to a target score the half length is always the seventh, whatever the options hold.
TEST_F(StadiumEntry, AMatchToATargetScoreAlwaysHasTheLongestHalf) {
    enter("gstadium", GameMode::TargetScore, [](OptionsRecord& options) { options.halfLength = 2; });
    EXPECT_EQ(working().halfLength, 6);
}

// The selector's values run 0..5 and wrap "5 -> 0"; the seventh length, which only this mode gives, has no
// frame of its own. The selector was not positioned, so it still shows its layout's first frame, the value 0; a step
// goes on from the frame the player sees: forward to 1, back to 5.
TEST_F(StadiumEntry, StepsFromTheLongestHalfComeBackIntoTheSix) {
    enter("gstadium", GameMode::TargetScore, [](OptionsRecord&) {});
    change("HF04", kForward);
    EXPECT_EQ(working().halfLength, 1);
    FE_closeall();
    TOURN_free();
    enter("gstadium", GameMode::TargetScore, [](OptionsRecord&) {});
    change("HF04", kBack);
    EXPECT_EQ(working().halfLength, 5);
}

}  // namespace
