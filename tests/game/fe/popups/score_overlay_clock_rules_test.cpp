// The score box on screen: when it is drawn at all, when it shows the clock, the football clock that it shows for each
// period and half length, the stoppage-time box beside it, and the name of the period.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/fe/popups/popup.h"
#include "game/fe/popups/popup_layout.h"
#include "game/fe/popups/score_box.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "game/present/overlay/game_text.h"
#include "game/present/replay/snapshot.h"
#include "game/shell/controls/controls.h"
#include "game/shell/files/paths.h"
#include "lib/font/text.h"
#include "tests/support/drawing.h"
#include "tests/support/folders.h"
#include "tests/support/started_library.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

struct ClockState {
    GameType type = GameType::Friendly;
    PeriodKind kind = PeriodKind::FirstHalf;
    uint32_t period = 0;
    uint32_t halfLength = 45;
    uint32_t seconds = 0;  // real seconds into the period
};

// The match's fonts and the score box of the game type, with both options set explicitly.
class ScoreOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        library.linkGameData();
        PATH_init();
        matchsettings = {};
        matchclock = {};
        matchlog = {};
        matchsnapshot = {};
        KDLG_initindex(kLanguageStringCount);
        KDLG_fillindex(strings);
        inittextstate();
        rows = std::make_unique<TestWindow>(8, 8, 16);  // the fonts are loaded through a window of their own
        mode = CTRL_mode();
        CTRL_setmode(ControlsMode::Match);
        IGTEXT_loadfonts();
    }
    void TearDown() override {
        POPUP_showclock(false);
        POPUP_showscore(false);
        POPUP_free();
        IGTEXT_freefonts();
        CTRL_setmode(mode);
        PATH_exit();
        matchsettings = {};
        matchclock = {};
        matchlog = {};
        matchsnapshot = {};
        exittextstate();
        KDLG_freeindex();
        rows.reset();
    }

    void load(GameType type) {
        matchsettings.gametype = type;
        POPUP_init();
        POPUP_loadscorelayouts();
    }
    static void set(const ClockState& c) {
        matchsettings.gametype = c.type;
        matchsettings.halflength = c.halfLength;
        matchclock.periodkind = c.kind;
        matchclock.periodindex = c.period;
        matchclock.periodseconds = c.seconds;
    }
    static PixelValues draw() {
        TestWindow window(kWidth, kHeight, 16);
        POPUP_drawscore();
        return window.pixels();
    }
    static const PopupObject* object(PopupSlot slot, PopupText code) {
        const Popup* popup = POPUP_get(slot);
        if (popup == nullptr) return nullptr;
        const auto found = std::ranges::find(popup->objects, code, &PopupObject::code);
        return found == popup->objects.end() ? nullptr : &*found;
    }
    struct Region {
        int x, y, width, height;
    };
    static PixelValues cut(const PixelValues& drawn, Region r) {
        PixelValues part;
        for (int row = r.y; row < r.y + r.height; ++row) {
            for (int column = r.x; column < r.x + r.width; ++column)
                part.push_back(drawn[size_t(row * kWidth + column)]);
        }
        return part;
    }
    static bool blankIn(const PixelValues& drawn, int x, int y, int width, int height) {
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) {
                if (drawn[size_t(row * kWidth + column)] != 0) return false;
            }
        }
        return true;
    }

    StartedLibrary library;
    Bytes strings = readFileBytes(gameFolder() / "data/cmn/fe/kdeng.bin");
    std::unique_ptr<TestWindow> rows;
    ControlsMode mode{};
};

// Drawn only with the score option on, never in a demonstration, and not during a penalty shoot-out.
TEST_F(ScoreOverlay, IsDrawnOnlyWithTheScoreOptionOutsideDemonstrationsAndShootOuts) {
    const struct {
        const char* name;
        GameType type;
        PeriodKind kind;
        bool score, clock, drawn;
    } kCases[] = {
        {"score on, clock off: the box is drawn", GameType::Friendly, PeriodKind::FirstHalf, true, false, true},
        {"score and clock on", GameType::Friendly, PeriodKind::FirstHalf, true, true, true},
        {"clock on alone draws nothing", GameType::Friendly, PeriodKind::FirstHalf, false, true, false},
        {"both off draws nothing", GameType::Friendly, PeriodKind::FirstHalf, false, false, false},
        {"a demonstration draws nothing", GameType::Demonstration, PeriodKind::FirstHalf, true, true, false},
        {"the second half draws it", GameType::Friendly, PeriodKind::SecondHalf, true, true, true},
        {"extra time draws it", GameType::Friendly, PeriodKind::GoldenGoal, true, true, true},
        {"a penalty shoot-out draws nothing", GameType::Friendly, PeriodKind::ShootOut, true, true, false},
        {"a shoot-out match draws its box before the kicks", GameType::ShootOut, PeriodKind::FirstHalf, true, true,
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        load(c.type);
        POPUP_showscore(c.score);
        POPUP_showclock(c.clock);
        set({.type = c.type, .kind = c.kind, .seconds = 600});
        const PixelValues drawn = draw();
        EXPECT_EQ(!std::ranges::all_of(drawn, [](uint32_t p) { return p == 0; }), c.drawn);
        POPUP_showscore(false);
        POPUP_showclock(false);
        POPUP_free();
    }
}

// Reading: loading the layouts clears the rest of the box's state but keeps the two options, since the front end sets
// them from the game options when it hands over to the match, before the match loads its layouts; cleared there, the
// score box would never show in a match.
TEST_F(ScoreOverlay, LoadingTheLayoutsKeepsTheOptionsSetBeforeTheMatch) {
    const struct {
        const char* name;
        bool score;
    } kCases[] = {{"the score on before the load is drawn", true}, {"the score off before the load is not", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        POPUP_showscore(c.score);
        POPUP_showclock(true);
        load(GameType::Friendly);
        set({.seconds = 600});
        const PixelValues drawn = draw();
        EXPECT_EQ(!std::ranges::all_of(drawn, [](uint32_t p) { return p == 0; }), c.score);
        POPUP_free();
    }
}

// The running clock shows only with the clock option, and never in a shoot-out match; two different times then draw
// the same box.
TEST_F(ScoreOverlay, ShowsTheClockOnlyWithItsOptionAndNotInAShootOutMatch) {
    const struct {
        const char* name;
        GameType type;
        bool clock, timeShows;
    } kCases[] = {
        {"a friendly with the clock on", GameType::Friendly, true, true},
        {"a friendly with the clock off", GameType::Friendly, false, false},
        {"a shoot-out match with the clock on", GameType::ShootOut, true, false},
        {"a league match with the clock on", GameType{4}, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        load(c.type);
        POPUP_showscore(true);
        POPUP_showclock(c.clock);
        set({.type = c.type, .seconds = 60});
        const PixelValues early = draw();
        set({.type = c.type, .seconds = 1350});
        const PixelValues later = draw();
        EXPECT_EQ(early != later, c.timeShows);
        POPUP_free();
    }
}

// The displayed clock runs 45-minute halves and 15-minute extra halves whatever the real half length, held at the
// period's regular end, with the time beyond it as stoppage.
struct ClockCase {
    const char* name;
    ClockState state;
    int32_t time, stoppage;
};
const ClockCase kClockCases[] = {
    {"a four-minute half at two minutes shows 22:30", {.halfLength = 4, .seconds = 120}, 1350, 0},
    {"no half length shows nothing run", {.halfLength = 0, .seconds = 600}, 0, 0},
    {"a second before half time", {.seconds = 2699}, 2699, 0},
    {"at half time exactly", {.seconds = 2700}, 2700, 0},
    {"a minute past half time is held at 45:00", {.seconds = 2760}, 2700, 60},
    {"the second half starts at 45:00", {.kind = PeriodKind::SecondHalf, .period = 1, .seconds = 0}, 2700, 0},
    {"a second before full time",
     {.kind = PeriodKind::SecondHalf, .period = 1, .halfLength = 10, .seconds = 599},
     5395,
     0},
    {"a minute past full time is held at 90:00",
     {.kind = PeriodKind::SecondHalf, .period = 1, .seconds = 2760},
     5400,
     60},
    // Reading: an extra half is scheduled for a third of a half (200 real seconds for ten-minute halves) and shows as
    // its 15 minutes, as the pause screens' clock does and as holding it at 900 seconds needs; a scale of 15 per real
    // minute would show 5 minutes, jump to 105:00 and never give stoppage time in extra time.
    {"halfway through the first extra half",
     {.kind = PeriodKind::GoldenGoal, .period = 2, .halfLength = 10, .seconds = 100},
     5850,
     0},
    {"just before the first extra half ends",
     {.kind = PeriodKind::GoldenGoal, .period = 2, .halfLength = 10, .seconds = 199},
     6295,
     0},
    {"the first extra half ends at 105:00",
     {.kind = PeriodKind::GoldenGoal, .period = 2, .halfLength = 10, .seconds = 200},
     6300,
     0},
    {"the first extra half held at 105:00",
     {.kind = PeriodKind::GoldenGoal, .period = 2, .halfLength = 10, .seconds = 220},
     6300,
     90},
    {"halfway through the second extra half",
     {.kind = PeriodKind::GoldenGoal, .period = 3, .halfLength = 10, .seconds = 100},
     6750,
     0},
    {"the second extra half held at 120:00",
     {.kind = PeriodKind::GoldenGoal, .period = 3, .halfLength = 10, .seconds = 200},
     7200,
     0},
};

TEST_F(ScoreOverlay, ComputesTheFootballClockOfEachPeriod) {
    load(GameType::Friendly);
    for (const ClockCase& c : kClockCases) {
        SCOPED_TRACE(c.name);
        set(c.state);
        EXPECT_EQ(POPUP_matchclock(), (DisplayedClock{.time = c.time, .stoppage = c.stoppage}));
    }
}

// On screen: two moments that the rules give the same displayed time draw the same clock, and a second apart they do
// not. The regions are those of the clock, the stoppage box and the period's name, each apart from the others.
struct ScreenPair {
    const char* name;
    ClockState first, second;
    bool same;
};

TEST_F(ScoreOverlay, ShowsTheClockThatTheRulesGive) {
    const ScreenPair kPairs[] = {
        {"a four-minute half at two minutes shows 22:30", {.halfLength = 4, .seconds = 120}, {.seconds = 1350}, true},
        {"and not 22:31", {.halfLength = 4, .seconds = 120}, {.seconds = 1351}, false},
        {"past half time the clock holds at 45:00", {.seconds = 2760}, {.seconds = 2700}, true},
        {"a second before half time it still runs", {.seconds = 2699}, {.seconds = 2700}, false},
        {"the second half starts at 45:00", {.kind = PeriodKind::SecondHalf, .period = 1}, {.seconds = 2700}, true},
        {"past full time the clock holds at 90:00",
         {.kind = PeriodKind::SecondHalf, .period = 1, .seconds = 2760},
         {.kind = PeriodKind::SecondHalf, .period = 1, .seconds = 2700},
         true},
        // An extra half of ten-minute halves runs 200 real seconds for its 15 minutes (see the clock's table).
        {"an extra half runs for its real length",
         {.kind = PeriodKind::GoldenGoal, .period = 2, .halfLength = 10, .seconds = 100},
         {.kind = PeriodKind::GoldenGoal, .period = 2, .halfLength = 10, .seconds = 101},
         false},
        {"past the first extra half the clock holds at 105:00",
         {.kind = PeriodKind::GoldenGoal, .period = 2, .halfLength = 10, .seconds = 700},
         {.kind = PeriodKind::GoldenGoal, .period = 2, .halfLength = 10, .seconds = 600},
         true},
        {"and at the first extra half's end",
         {.kind = PeriodKind::GoldenGoal, .period = 2, .halfLength = 10, .seconds = 250},
         {.kind = PeriodKind::GoldenGoal, .period = 2, .halfLength = 10, .seconds = 200},
         true},
    };
    load(GameType::Friendly);
    const PopupObject* time = object(PopupSlot::ScoreBox, PopupText::Time);
    ASSERT_NE(time, nullptr) << "set-up: the score box shows the time";
    // Clear of the period's name below and of the stoppage box to the right.
    const Region region{time->x - 10, time->y - 6, time->width + 8, 20};
    for (const ScreenPair& c : kPairs) {
        SCOPED_TRACE(c.name);
        POPUP_showscore(true);
        POPUP_showclock(true);
        set(c.first);
        const PixelValues first = cut(draw(), region);
        set(c.second);
        const PixelValues second = cut(draw(), region);
        EXPECT_EQ(first == second, c.same);
    }
}

// The stoppage box stands beside the score box only while there is stoppage time, and shows that time.
TEST_F(ScoreOverlay, ShowsTheStoppageBoxOnlyWithStoppageTime) {
    load(GameType::Friendly);
    const Popup* box = POPUP_get(PopupSlot::StoppageBox);
    ASSERT_NE(box, nullptr) << "set-up: the friendly has a stoppage box";
    const PopupObject* stoppage = object(PopupSlot::StoppageBox, PopupText::StoppageClock);
    ASSERT_NE(stoppage, nullptr) << "set-up: the stoppage box shows the stoppage time";
    const Region region{stoppage->x - 8, stoppage->y - 2, 40, 18};
    const struct {
        const char* name;
        ClockState state;
        bool shown;
    } kShown[] = {
        {"at half time exactly there is none", {.seconds = 2700}, false},
        {"a second past half time it shows", {.seconds = 2701}, true},
        {"at full time exactly there is none", {.kind = PeriodKind::SecondHalf, .period = 1, .seconds = 2700}, false},
        {"at 2760 seconds of the first half it shows", {.seconds = 2760}, true},
    };
    for (const auto& c : kShown) {
        SCOPED_TRACE(c.name);
        POPUP_showscore(true);
        POPUP_showclock(true);
        set(c.state);
        const PixelValues part = cut(draw(), region);
        EXPECT_EQ(!std::ranges::all_of(part, [](uint32_t p) { return p == 0; }), c.shown);
    }
    const ScreenPair kPairs[] = {
        {"a minute of stoppage shows the same in either half",
         {.seconds = 2760},
         {.kind = PeriodKind::SecondHalf, .period = 1, .seconds = 2760},
         true},
        {"a second more of stoppage shows", {.seconds = 2760}, {.seconds = 2761}, false},
        {"a four-minute half's stoppage is in football seconds",
         {.halfLength = 4, .seconds = 244},
         {.seconds = 2745},
         true},
        // 20 real seconds past a 200-second extra half are 90 football seconds, as 2790 seconds into a first half.
        {"a minute and a half past an extra half show as in the first half",
         {.kind = PeriodKind::GoldenGoal, .period = 2, .halfLength = 10, .seconds = 220},
         {.seconds = 2790},
         true},
    };
    for (const ScreenPair& c : kPairs) {
        SCOPED_TRACE(c.name);
        POPUP_showscore(true);
        POPUP_showclock(true);
        set(c.first);
        const PixelValues first = cut(draw(), region);
        set(c.second);
        const PixelValues second = cut(draw(), region);
        EXPECT_EQ(first == second, c.same);
    }
}

// The period is named by its number in normal time and by the extra halves' own names after: each of the four periods
// shows something of its own. Reading: the names' look is left open, so only their being different is tested here.
TEST_F(ScoreOverlay, NamesEachPeriodApart) {
    load(GameType::Friendly);
    const PopupObject* half = object(PopupSlot::ScoreBox, PopupText::Period);
    ASSERT_NE(half, nullptr) << "set-up: the score box names the period";
    ASSERT_NE(KDLG_text(LangString::FirstExtraHalf), KDLG_text(LangString::SecondExtraHalf));
    const Region region{half->x - 10, half->y - 2, half->width + 8, 18};
    const ClockState kPeriods[] = {
        {.kind = PeriodKind::FirstHalf, .period = 0, .seconds = 60},
        {.kind = PeriodKind::SecondHalf, .period = 1, .seconds = 60},
        {.kind = PeriodKind::GoldenGoal, .period = 2, .halfLength = 10, .seconds = 60},
        {.kind = PeriodKind::GoldenGoal, .period = 3, .halfLength = 10, .seconds = 60},
    };
    POPUP_showscore(true);
    POPUP_showclock(false);
    std::vector<PixelValues> shown;
    for (const ClockState& c : kPeriods) {
        set(c);
        shown.push_back(cut(draw(), region));
    }
    for (size_t a = 0; a < shown.size(); ++a) {
        for (size_t b = a + 1; b < shown.size(); ++b) {
            SCOPED_TRACE("periods " + std::to_string(a) + " and " + std::to_string(b));
            EXPECT_NE(shown[a], shown[b]);
        }
    }
}

// What the box would show were the period's text that half's number: the box drawn with nothing but that text.
template <int Half>
std::string onlyThePeriod(PopupObject&, PopupText code, bool& flat) {
    flat = false;
    return code == PopupText::Period ? std::to_string(Half) : "";
}

// A half of normal time is named by its number, counted from one: "1" for the first, "2" for the second.
TEST_F(ScoreOverlay, NamesAHalfOfNormalTimeByItsNumber) {
    load(GameType::Friendly);
    const PopupObject* half = object(PopupSlot::ScoreBox, PopupText::Period);
    ASSERT_NE(half, nullptr) << "set-up: the score box names the period";
    const Region region{half->x - 10, half->y - 2, half->width + 8, 18};
    const struct {
        ClockState state;
        const char* name;
        PopupTextSource wanted;
    } kHalves[] = {
        {{.kind = PeriodKind::FirstHalf, .period = 0, .seconds = 60}, "1", onlyThePeriod<1>},
        {{.kind = PeriodKind::SecondHalf, .period = 1, .seconds = 60}, "2", onlyThePeriod<2>},
    };
    POPUP_showscore(true);
    POPUP_showclock(false);
    for (const auto& c : kHalves) {
        SCOPED_TRACE(c.name);
        set(c.state);
        const PixelValues shown = cut(draw(), region);
        TestWindow window(kWidth, kHeight, 16);
        Popup* box = POPUP_get(PopupSlot::ScoreBox);
        ASSERT_NE(box, nullptr);
        POPUP_draw(*box, c.wanted);
        const PixelValues wanted = cut(window.pixels(), region);
        ASSERT_FALSE(std::ranges::all_of(wanted, [](uint32_t p) { return p == 0; })) << "the name has ink";
        EXPECT_EQ(shown, wanted);
    }
}

// What the box would show were the two scores the ones given: the box drawn with nothing but them.
template <int Home, int Away>
std::string onlyTheScores(PopupObject&, PopupText code, bool& flat) {
    flat = false;
    if (code == PopupText::HomeScore) return std::to_string(Home);
    if (code == PopupText::AwayScore) return std::to_string(Away);
    return "";
}

// The box reads the match's score each time it is drawn, so a goal shows from the first frame after the goal is
// given, during the celebration, each side's in its own place; an own goal counts for the other side.
TEST_F(ScoreOverlay, ShowsEachGoalFromTheFrameAfterItIsGiven) {
    load(GameType::Friendly);
    const PopupObject* home = object(PopupSlot::ScoreBox, PopupText::HomeScore);
    const PopupObject* away = object(PopupSlot::ScoreBox, PopupText::AwayScore);
    ASSERT_NE(home, nullptr) << "set-up: the score box shows the home score";
    ASSERT_NE(away, nullptr) << "and the away score";
    const Region homeRegion{home->x - 4, home->y - 2, home->width + 8, 18};
    const Region awayRegion{away->x - 4, away->y - 2, away->width + 8, 18};
    POPUP_showscore(true);
    POPUP_showclock(false);
    set({.seconds = 420});
    const struct {
        const char* name;
        int32_t team;  // whose player scored; -1 no goal yet
        bool owngoal;
        PopupTextSource wanted;  // the home and the away score the box shows after it
    } kGoals[] = {
        {"no goal yet", -1, false, onlyTheScores<0, 0>},
        {"the away side scores", 1, false, onlyTheScores<0, 1>},
        {"an away player's own goal is the home side's", 1, true, onlyTheScores<1, 1>},
        {"the home side scores", 0, false, onlyTheScores<2, 1>},
    };
    for (const auto& c : kGoals) {
        SCOPED_TRACE(c.name);
        if (c.team >= 0) EVLOG_goal(c.team, 9, c.owngoal, false, 420);
        const PixelValues drawn = draw();
        TestWindow window(kWidth, kHeight, 16);
        Popup* box = POPUP_get(PopupSlot::ScoreBox);
        ASSERT_NE(box, nullptr);
        POPUP_draw(*box, c.wanted);
        const PixelValues wanted = window.pixels();
        const auto blank = [](const PixelValues& pixels) {
            return std::ranges::all_of(pixels, [](uint32_t p) { return p == 0; });
        };
        ASSERT_FALSE(blank(cut(wanted, homeRegion))) << "the home score has ink";
        ASSERT_FALSE(blank(cut(wanted, awayRegion))) << "the away score has ink";
        EXPECT_EQ(cut(drawn, homeRegion), cut(wanted, homeRegion)) << "the home score";
        EXPECT_EQ(cut(drawn, awayRegion), cut(wanted, awayRegion)) << "the away score";
    }
}

}  // namespace
