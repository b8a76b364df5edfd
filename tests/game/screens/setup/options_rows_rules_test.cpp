// The options screen as the user steps it with the arrows: each row's values wrap at their ends, the volume rows step
// by ten and show a percentage, the language row passes over the language that only a fixed database offers, and
// nothing reaches the options until the user accepts.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/fe/core/object.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/options_screen.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/setup/setup_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The options screen is driven here by messages instead of clicks: openWith prepares the options
// and opens the screen, then page, up and down send Changed for a tab or arrow object straight to
// OPT_handler. Results are read either as the text of a row's value object or from the options
// record after committing the working copy. PauseOptionsCase takes the same steps on the options
// in force during a match. The Page values index the arrays of tab names and value-object
// prefixes, so the orders must agree.
enum class Page { Match = 0, Game = 1, Advanced = 2 };

struct OptionsCase : FrontEndTest {
    FEScreen* screen = nullptr;

    // The source is set before the screen opens, as a user's saved options would be.
    void openWith(void (*prepare)(OptionsRecord&)) {
        OptionsRecord& source = OPTIONS_current();
        // Defaults go in first, so that prepare overrides just the fields its test is about. A
        // null prepare leaves the defaults with a friendly match.
        OPTIONS_setdefaults(source);
        source.gameMode = GameMode::Friendly;
        if (prepare) prepare(source);
        writeText("foption/foption.lay", "[Screen]\n" + optionsLayout());
        OPT_register();
        FE_gotoscreen("foption");
        frames();
        // The screen just opened is the last one in the list. The pointer is fetched on each
        // opening, since some tests open the screen once per case.
        screen = &FE_screenat(FE_screencount() - 1);
    }
    void send(std::string_view id, int32_t value = 0) const {
        FEObject* object = FEOBJ_find(*screen, id);
        // A fatal assertion returns from send alone: the handler is not called with a null object,
        // but the test itself carries on with the failure recorded.
        ASSERT_NE(object, nullptr) << id;
        OPT_handler(*screen, {FeMsg::Changed, object, value});
    }
    void page(Page p) const { send(std::array{"MACH", "GAME", "ADVD"}[static_cast<int>(p)]); }
    // Arrows are numbered in pairs from 1, down before up: row 0 has AR01 and AR02, row 4 has AR09
    // and AR10. The ids carry no page, so a test must choose the page before stepping one of its
    // rows.
    void up(int row) const { send(formattext("AR%02d", 2 * row + 2)); }
    void down(int row) const { send(formattext("AR%02d", 2 * row + 1)); }
    // The page is part of the object's name here, as in AH03 for row 3 of the advanced page, so a
    // value can be read without choosing its page first.
    std::string shown(Page p, int row) const {
        return std::string(
            FeWidget(*screen, formattext("%s%02d", std::array{"MH", "GH", "AH"}[static_cast<int>(p)], row)).text());
    }
    // What the working copy holds, as accepting it shows.
    static OptionsRecord accepted() {
        // The commit is a lasting side effect. A test may step on from the committed value, as the
        // language tests do.
        OPT_commit();
        return OPTIONS_current();
    }
};

std::string lang(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

// ---------------------------------------------------------------------------------------------------------------------
// The volume rows: steps of ten, 0..100, shown as a percentage.

constexpr int kMusicRow = 3;  // of the advanced page: byte 26

struct PercentCase {
    const char* name;
    uint8_t from;
    bool up;
    uint8_t to;
};

constexpr PercentCase kPercentCases[] = {
    {"up from 0 is 10", 0, true, 10},         {"up from 90 is 100", 90, true, 100},
    {"up from 100 wraps to 0", 100, true, 0}, {"down from 100 is 90", 100, false, 90},
    {"down from 10 is 0", 10, false, 0},      {"down from 0 wraps to 100", 0, false, 100},
};

TEST_F(OptionsCase, AVolumeRowStepsByTenAndWrapsAtItsEnds) {
    for (const PercentCase& c : kPercentCases) {
        SCOPED_TRACE(c.name);
        // The lambda has to convert to a plain function pointer, which rules out captures; a
        // static local can be named without one.
        static uint8_t start;
        // Assigned apart from the declaration, because an initialiser on a static runs once and
        // would leave later cases at the first value.
        start = c.from;
        openWith([](OptionsRecord& options) { options.musicVolume = start; });
        page(Page::Advanced);
        c.up ? up(kMusicRow) : down(kMusicRow);
        EXPECT_EQ(accepted().musicVolume, c.to);
    }
}

struct PercentTextCase {
    uint8_t value;
    const char* text;  // or null for the "off" string
};

constexpr PercentTextCase kPercentTexts[] = {
    {0, nullptr}, {1, "01%"}, {5, "05%"}, {9, "09%"}, {10, "10%"}, {99, "99%"}, {100, "100%"},
};

TEST_F(OptionsCase, AVolumeShowsTwoDigitsAndAPercentSignOrOff) {
    for (const PercentTextCase& c : kPercentTexts) {
        SCOPED_TRACE(c.value);
        static uint8_t start;
        start = c.value;
        openWith([](OptionsRecord& options) { options.musicVolume = start; });
        // A null text must not reach the std::string constructor, so it selects the expected
        // string 1657 instead.
        EXPECT_EQ(shown(Page::Advanced, kMusicRow), c.text ? std::string(c.text) : lang(1657));
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Rows of a few values.

constexpr int kHalfLengthRow = 0;  // of the match page: byte 35
constexpr int kYesNoRow = 4;       // of the match page: byte 39

TEST_F(OptionsCase, AYesNoRowShowsYesOnlyForOne) {
    // The value 2 is there to show that the row compares with 1 and does not merely test for
    // non-zero.
    const struct {
        uint8_t value;
        int string;
    } cases[] = {{0, 1657}, {1, 1662}, {2, 1657}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        static uint8_t start;
        start = c.value;
        openWith([](OptionsRecord& options) { options.showClock = start; });
        EXPECT_EQ(shown(Page::Match, kYesNoRow), lang(c.string));
    }
}

TEST_F(OptionsCase, AYesNoRowWrapsBothWays) {
    openWith([](OptionsRecord& options) { options.showClock = 0; });
    up(kYesNoRow);
    EXPECT_EQ(shown(Page::Match, kYesNoRow), lang(1662));
    up(kYesNoRow);
    EXPECT_EQ(shown(Page::Match, kYesNoRow), lang(1657)) << "up from 1 wraps to 0";
    down(kYesNoRow);
    EXPECT_EQ(accepted().showClock, 1) << "down from 0 wraps to 1";
}

TEST_F(OptionsCase, TheHalfLengthStepsThroughItsSixLengths) {
    const int strings[] = {177, 186, 191, 120, 151, 179};
    openWith([](OptionsRecord& options) { options.halfLength = 0; });
    // Each pass checks a length and then steps up, so the sixth step is taken from 5 and the row
    // is back at 0 after the loop.
    for (int length = 0; length < 6; ++length) {
        EXPECT_EQ(shown(Page::Match, kHalfLengthRow), lang(strings[length])) << length;
        up(kHalfLengthRow);
    }
    EXPECT_EQ(shown(Page::Match, kHalfLengthRow), lang(177)) << "up from 5 wraps to 0";
    down(kHalfLengthRow);
    EXPECT_EQ(accepted().halfLength, 5) << "down from 0 wraps to 5";
}

TEST_F(OptionsCase, AMatchToATargetScoreKeepsItsHalfLengthFixed) {
    openWith([](OptionsRecord& options) {
        options.gameMode = GameMode::TargetScore;
        options.halfLength = 6;
    });
    EXPECT_EQ(shown(Page::Match, kHalfLengthRow), lang(211));
    up(kHalfLengthRow);
    down(kHalfLengthRow);
    // The second down keeps the steps from cancelling out. By the ordinary rule 6 would go to 0,
    // then 5, then 4, and the check for 6 would fail.
    down(kHalfLengthRow);
    EXPECT_EQ(accepted().halfLength, 6);
}

// ---------------------------------------------------------------------------------------------------------------------
// The language row passes over language 4, which only a database fixed to it offers.

constexpr int kLanguageRow = 1;

TEST_F(OptionsCase, TheLanguageRowPassesOverTheFixedOnlyLanguage) {
    openWith([](OptionsRecord& options) { options.language = 3; });
    up(kLanguageRow);
    EXPECT_EQ(accepted().language, 5) << "up from 3 passes over 4";
    down(kLanguageRow);
    EXPECT_EQ(accepted().language, 3) << "down from 5 passes over 4";
    // From 3 the step down is an ordinary one to 2, so the double step applies only next to 4.
    down(kLanguageRow);
    EXPECT_EQ(accepted().language, 2);
}

TEST_F(OptionsCase, TheLanguageRowWrapsAtItsEnds) {
    openWith([](OptionsRecord& options) { options.language = 7; });
    up(kLanguageRow);
    EXPECT_EQ(accepted().language, 0);
    down(kLanguageRow);
    EXPECT_EQ(accepted().language, 7);
}

// ---------------------------------------------------------------------------------------------------------------------
// The working copy reaches the options only when accepted.

TEST_F(OptionsCase, NothingReachesTheOptionsBeforeAccepting) {
    openWith([](OptionsRecord& options) { options.showClock = 0; });
    EXPECT_EQ(OPT_changed(), 0);
    up(kYesNoRow);
    EXPECT_EQ(OPTIONS_current().showClock, 0) << "not yet accepted";
    EXPECT_EQ(OPT_changed(), 1) << "the working copy's first different byte is the larger";
    down(kYesNoRow);
    EXPECT_EQ(OPT_changed(), 0) << "back as it was";
    // Down from 0 wraps to 1, so the clock ends up changed just as it would by stepping up.
    down(kYesNoRow);
    // The half length, byte 35, now comes before the clock, byte 39, and decides the sign. The
    // expected 1 relies on a default below 5, since 5 would wrap to 0 and give -1.
    up(kHalfLengthRow);
    EXPECT_EQ(OPT_changed(), 1);
    OPT_commit();
    EXPECT_EQ(OPTIONS_current().showClock, 1);
    EXPECT_EQ(OPT_changed(), 0);
}

TEST_F(OptionsCase, ASmallerFirstDifferenceIsMinusOne) {
    openWith([](OptionsRecord& options) {
        // Starting at 2 makes the step down a real decrease to 1; from 0 it would wrap to the last
        // level and the sign would be 1.
        options.difficulty = 2;
        options.showClock = 0;
    });
    page(Page::Game);
    down(0);  // the level: byte 10
    EXPECT_EQ(OPT_changed(), -1);
    page(Page::Match);
    // The clock goes from 0 to 1, which would give 1 if it were the only difference.
    up(kYesNoRow);  // byte 39, after byte 10
    EXPECT_EQ(OPT_changed(), -1) << "the first difference decides";
}

// ---------------------------------------------------------------------------------------------------------------------
// In a pause: the match's options, and fewer rows.

struct PauseOptionsCase : OptionsCase {
    void openInPause(GameType type) {
        // The mode and the match type are both set before the screen opens, as the rows on offer
        // depend on them.
        restart(FeMode::Pause);
        matchsettings.gametype = type;
        // The record filled is the one in force, which in a pause is separate from the user's own
        // in OPTIONS_current.
        OptionsRecord& source = OPTIONS_inforce();
        OPTIONS_setdefaults(source);
        // A training match is played in the training mode.
        source.gameMode = type == GameType::Training ? GameMode::Training : GameMode::Friendly;
        writeText("foption/foption.lay", "[Screen]\n" + optionsLayout());
        OPT_register();
        FE_gotoscreen("foption");
        frames();
        screen = &FE_screenat(FE_screencount() - 1);
    }
    // The labels of the page's rows, in order, up to the first row without one.
    std::vector<std::string> labels() const {
        std::vector<std::string> texts;
        for (int row = 0; row < 12; ++row) {
            // Labels count from 1 while rows count from 0, so row 0 has TX01.
            const FeWidget label(*screen, formattext("TX%02d", row + 1));
            // Stopping here relies on the rows closing up: a label disabled between two others
            // would cut the list short.
            if (!label.enabled()) break;
            texts.emplace_back(label.text());
        }
        return texts;
    }
};

std::vector<std::string> langs(std::initializer_list<int> numbers) {
    std::vector<std::string> texts;
    for (const int number : numbers) texts.push_back(lang(number));
    return texts;
}

TEST_F(PauseOptionsCase, AMatchPauseLeavesOutTheFrontEndsRows) {
    openInPause(GameType::Friendly);
    // These are the twelve labels of the front end's match page without 1145, 1301, 522, 2529 and
    // 483, in the same order.
    EXPECT_EQ(labels(), langs({325, 2413, 2113, 2505, 1909, 1776, 1674}));
}

TEST_F(PauseOptionsCase, ATrainingPauseLeavesOutTheMatchsRowsToo) {
    openInPause(GameType::Training);
    // Compared with a friendly match's pause, 325, 1909 and 1674 are gone as well.
    EXPECT_EQ(labels(), langs({2413, 2113, 2505, 1776}));
    page(Page::Game);
    EXPECT_EQ(labels(), langs({737, 1045}));
}

TEST_F(PauseOptionsCase, APauseEditsTheMatchsOptions) {
    openInPause(GameType::Friendly);
    OPTIONS_current().showClock = 0;
    const uint8_t before = OPTIONS_inforce().showClock;
    // With the rows closed up, label 2413 moves from row 4 to row 1, so kYesNoRow would step a
    // different option here.
    up(1);  // the second row: byte 39
    OPT_commit();
    // The row has two values, so one step always changes it and the default need not be known.
    EXPECT_NE(OPTIONS_inforce().showClock, before);
    EXPECT_EQ(OPTIONS_current().showClock, 0) << "the user's own options are left alone";
}

TEST_F(OptionsCase, TheFrontEndShowsEveryRowOfTheMatchPage) {
    openWith(nullptr);
    std::vector<std::string> texts;
    // All twelve labels are read without stopping at a disabled one, so a missing row shows up as
    // a difference in the list.
    for (int row = 0; row < 12; ++row) texts.emplace_back(FeWidget(*screen, formattext("TX%02d", row + 1)).text());
    EXPECT_EQ(texts, langs({1145, 1301, 325, 522, 2413, 2113, 2505, 1909, 1776, 2529, 483, 1674}));
}

}  // namespace
