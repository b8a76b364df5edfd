// The options screen as a user drives it: what each row shows for each value, how the arrows step a value and wrap,
// which rows a machine that does not own the menus sees, the save icon of the competitions, and that nothing reaches
// the options until the user accepts, while cancelling with changes asks first and then restores them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/string_numbers.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/options_screen.h"
#include "game/shell/controls/controls.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/setup/setup_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// A byte of the options record that a row of the screen shows.
using OptionsByte = uint8_t OptionsRecord::*;

std::string said(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

struct OptionsRules : FrontEndTest {
    void SetUp() override {
        addScreen("foption", optionsLayout());
        OPT_register();
        kept = OPTIONS_current();
    }
    void TearDown() override {
        OPTIONS_current() = kept;
        CTRL_op(ControlsOp::ResetOwnRecord);
    }

    // From a screen of its own, so that the options have one to return to.
    FEScreen& enter() {
        open("");
        FE_gotoscreen("foption");
        frames(2);
        return FE_screenat(FE_screencount() - 1);
    }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    static std::string shown(std::string_view id) {
        const FeWidget object(FEOBJ_find(top(), id));
        return object ? std::string(object.text()) : std::string("<none>");
    }
    void tab(int page) {
        click(60 + 48 * page, 50);
        frames();
    }
    void up(int row) {
        click(498, kOptionRowTop + kOptionRowPitch * row + 8);
        frames();
    }
    void down(int row) {
        click(258, kOptionRowTop + kOptionRowPitch * row + 8);
        frames();
    }
    void accept() {
        click(180, 430);
        frames(2);
    }
    void cancel() {
        click(120, 430);
        frames(2);
    }
    // Where the standard box puts its first button.
    static constexpr int kYesX = 220;
    static constexpr int kButtonY = 290;
    static void answer(FeId reply, FeAnswer given) { FE_sendscreen(&top(), FeMsg::Answer, reply, given); }

    OptionsRecord kept{};
};

// A value of each display, at and beyond the ends of its list.
TEST_F(OptionsRules, EachRowShowsItsValueInTheGamesWords) {
    struct Case {
        const char* name;
        OptionsByte byte;
        uint8_t value;
        const char* object;
        std::string text;
    };
    const Case kCases[] = {
        {"replays on", &OptionsRecord::autoReplay, 1, "MH02", said(1662)},
        {"replays off", &OptionsRecord::autoReplay, 0, "MH02", said(1657)},
        {"a yes/no byte of 2 reads as no", &OptionsRecord::autoReplay, 2, "MH02", said(1657)},
        {"the clock two-way at 0", &OptionsRecord::clockStopsDead, 0, "MH03", said(558)},
        {"the clock two-way at 1", &OptionsRecord::clockStopsDead, 1, "MH03", said(1673)},
        {"half length 0", &OptionsRecord::halfLength, 0, "MH00", said(177)},
        {"half length 3", &OptionsRecord::halfLength, 3, "MH00", said(120)},
        {"half length 5", &OptionsRecord::halfLength, 5, "MH00", said(179)},
        {"weather 0", &OptionsRecord::weather, 0, "MH09", said(519)},
        {"weather 5", &OptionsRecord::weather, 5, "MH09", said(1914)},
        {"camera 0", &OptionsRecord::camera, 0, "MH10", said(2389)},
        {"camera 7", &OptionsRecord::camera, 7, "MH10", said(378)},
        {"difficulty 0", &OptionsRecord::difficulty, 0, "GH00", said(266)},
        {"difficulty 2", &OptionsRecord::difficulty, 2, "GH00", said(2536)},
        {"substitutions 1", &OptionsRecord::substitutions, 1, "GH06", said(181)},
        {"substitutions 2", &OptionsRecord::substitutions, 2, "GH06", said(2478)},
        {"game speed 0", &OptionsRecord::gameSpeed, 0, "GH08", said(1617)},
        {"game speed 3", &OptionsRecord::gameSpeed, 3, "GH08", said(903)},
        {"a fixed referee", &OptionsRecord::randomReferee, 0, "GH03", said(724)},
        {"a random referee", &OptionsRecord::randomReferee, 1, "GH03", said(1914)},
        {"music off", &OptionsRecord::musicVolume, 0, "AH03", said(1657)},
        {"music at 1 keeps its leading zero", &OptionsRecord::musicVolume, 1, "AH03", "01%"},
        {"music at 9 keeps its leading zero", &OptionsRecord::musicVolume, 9, "AH03", "09%"},
        {"music at 10", &OptionsRecord::musicVolume, 10, "AH03", "10%"},
        {"music at 99", &OptionsRecord::musicVolume, 99, "AH03", "99%"},
        {"music at 100", &OptionsRecord::musicVolume, 100, "AH03", "100%"},
        {"music past 100 reads as 100", &OptionsRecord::musicVolume, 120, "AH03", "100%"},
        {"commentary at 50", &OptionsRecord::commentaryVolume, 50, "AH04", "50%"},
        {"match effects at 7", &OptionsRecord::matchEffectsVolume, 7, "AH05", "07%"},
        {"menu effects at 100", &OptionsRecord::menuEffectsVolume, 100, "AH06", "100%"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        OPTIONS_current() = kept;
        OPTIONS_current().*c.byte = c.value;
        enter();
        EXPECT_EQ(shown(c.object), c.text);
    }
}

// The referee's strictness slider stands only beside a fixed referee, and shows byte 15.
TEST_F(OptionsRules, TheStrictnessSliderShowsOnlyForAFixedReferee) {
    OPTIONS_current().randomReferee = 0;
    OPTIONS_current().refereeStrictness = 37;
    enter();
    tab(1);
    const FeSlider slider(FEOBJ_find(top(), "SLI2"));
    ASSERT_TRUE(slider);
    EXPECT_TRUE(slider.shown());
    EXPECT_EQ(slider.value(), 37);

    OPTIONS_current().randomReferee = 1;
    enter();
    tab(1);
    EXPECT_FALSE(FeSlider(FEOBJ_find(top(), "SLI2")).shown());
}

// Up adds the step while the value is below the last, else wraps to 0; down from 0 wraps to the last, else takes the
// step. The volumes step by ten. A volume of 95 stepped up (105) or of 5 stepped down (-5) is
// left out: neither is a value of the row.
TEST_F(OptionsRules, TheArrowsStepAValueAndWrapAtItsEnds) {
    struct Case {
        const char* name;
        int page;
        int row;
        OptionsByte byte;
        uint8_t before;
        bool stepUp;
        uint8_t after;
    };
    constexpr Case kCases[] = {
        {"replays on from off", 0, 2, &OptionsRecord::autoReplay, 0, true, 1},
        {"replays up from on wraps to off", 0, 2, &OptionsRecord::autoReplay, 1, true, 0},
        {"replays down from off wraps to on", 0, 2, &OptionsRecord::autoReplay, 0, false, 1},
        {"replays down from on", 0, 2, &OptionsRecord::autoReplay, 1, false, 0},
        {"half length up to its last", 0, 0, &OptionsRecord::halfLength, 4, true, 5},
        {"half length up from its last wraps", 0, 0, &OptionsRecord::halfLength, 5, true, 0},
        {"half length down from the first wraps to the last", 0, 0, &OptionsRecord::halfLength, 0, false, 5},
        {"radar up from on wraps to off", 0, 7, &OptionsRecord::showRadar, 1, true, 0},
        {"camera up from 6", 0, 10, &OptionsRecord::camera, 6, true, 7},
        {"camera up from 7 wraps", 0, 10, &OptionsRecord::camera, 7, true, 0},
        {"ceremonies, the last row of the page", 0, 11, &OptionsRecord::ceremonies, 0, true, 1},
        {"difficulty down from 0 wraps to 2", 1, 0, &OptionsRecord::difficulty, 0, false, 2},
        {"game speed up from 3 wraps", 1, 8, &OptionsRecord::gameSpeed, 3, true, 0},
        {"team balancing after the speed", 1, 9, &OptionsRecord::teamBalancing, 0, true, 1},
        {"cards below the slider", 1, 5, &OptionsRecord::cards, 1, true, 0},
        {"music up by ten", 2, 3, &OptionsRecord::musicVolume, 50, true, 60},
        {"music up from 90 to the top", 2, 3, &OptionsRecord::musicVolume, 90, true, 100},
        {"music up from 100 wraps to 0", 2, 3, &OptionsRecord::musicVolume, 100, true, 0},
        {"music down from 0 wraps to 100", 2, 3, &OptionsRecord::musicVolume, 0, false, 100},
        {"music down from 100 by ten", 2, 3, &OptionsRecord::musicVolume, 100, false, 90},
        {"music down from 10 to 0", 2, 3, &OptionsRecord::musicVolume, 10, false, 0},
        {"menu effects, the last row", 2, 6, &OptionsRecord::menuEffectsVolume, 20, true, 30},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        OPTIONS_current() = kept;
        OPTIONS_current().*c.byte = c.before;
        enter();
        if (c.page != 0) {
            tab(c.page);
        }
        if (c.stepUp) {
            up(c.row);
        } else {
            down(c.row);
        }
        EXPECT_EQ(OPTIONS_current().*c.byte, c.before) << "stepping changed the options before accepting";
        accept();
        EXPECT_EQ(static_cast<int>(OPTIONS_current().*c.byte), static_cast<int>(c.after));
    }
}

// Without a database fixed to it, Italian is never offered: the step goes past it both ways.
TEST_F(OptionsRules, TheLanguageRowSkipsItalian) {
    constexpr struct {
        const char* name;
        uint8_t before;
        bool stepUp;
        uint8_t after;
    } kCases[] = {
        {"German up goes past Italian", 3, true, 5},
        {"Portuguese down goes past Italian", 5, false, 3},
        {"Dutch down wraps to Swedish", 0, false, 7},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        OPTIONS_current() = kept;
        OPTIONS_current().language = c.before;
        enter();
        if (c.stepUp) {
            up(1);
        } else {
            down(1);
        }
        accept();
        EXPECT_EQ(static_cast<int>(OPTIONS_current().language), static_cast<int>(c.after));
    }
}

TEST_F(OptionsRules, TheChangeTestGivesTheSignOfTheFirstByteThatDiffers) {
    OPTIONS_current().autoReplay = 0;
    OPTIONS_current().musicVolume = 50;
    enter();
    EXPECT_EQ(OPT_changed(), 0) << "nothing stepped";
    up(2);  // replays 0 -> 1
    EXPECT_EQ(OPT_changed(), 1);
    up(2);  // back to 0
    EXPECT_EQ(OPT_changed(), 0);
    tab(2);
    down(3);  // music 50 -> 40, a later byte than the replays
    EXPECT_EQ(OPT_changed(), -1);
    tab(0);
    up(2);  // the replays differ upwards, but the music comes first in the record
    EXPECT_EQ(OPT_changed(), -1);
}

TEST_F(OptionsRules, CancellingAChangedVolumeAsksAndAYesRestoresIt) {
    OPTIONS_current().musicVolume = 50;
    enter();
    tab(2);
    up(3);
    cancel();
    EXPECT_TRUE(FE_hasoverlay()) << "question 2481 was not asked";
    EXPECT_EQ(FE_currentscreenname(), "foption");

    click(kYesX, kButtonY);  // the first button
    frames(2);
    EXPECT_EQ(OPTIONS_current().musicVolume, 50);
    EXPECT_NE(FE_currentscreenname(), "foption");
}

TEST_F(OptionsRules, AcceptingWritesTheWorkingCopyBack) {
    OPTIONS_current().autoReplay = 0;
    enter();
    up(2);
    EXPECT_EQ(OPTIONS_current().autoReplay, 0);
    accept();
    EXPECT_EQ(OPTIONS_current().autoReplay, 1);
    EXPECT_NE(FE_currentscreenname(), "foption");
}

TEST_F(OptionsRules, AYesToTheDefaultsQuestionFillsTheWorkingCopyWithThem) {
    OptionsRecord defaults{};
    OPTIONS_setdefaults(defaults);
    OPTIONS_current().camera = defaults.camera == 7 ? 6 : 7;
    enter();
    answer(FEOBJ_makeid("IC18"), FeAnswer::Yes);
    frames();
    EXPECT_EQ(shown("MH10"), said(std::array{2389, 2449, 2226, 234, 1062, 2274, 2222, 378}[defaults.camera]));
    accept();
    EXPECT_EQ(OPTIONS_current().camera, defaults.camera);
}

TEST_F(OptionsRules, AYesToTheQuitQuestionEndsTheProgram) {
    enter();
    answer(0, FeAnswer::No);
    EXPECT_EQ(FE_result(), FeResult::Running);
    answer(0, FeAnswer::Yes);
    EXPECT_EQ(FE_result(), FeResult::Quit);
}

// Rows marked for the owner of the menus are not offered on a machine that only follows them; the others stay, in
// their order. Whether a row left out is hidden in place or the rows close up is left open: the labels shown tell.
TEST_F(OptionsRules, AMachineThatDoesNotOwnTheMenusSeesNoOwnersRows) {
    const auto labelsShown = [] {
        std::vector<std::string> labels;
        for (int row = 0; row < 12; ++row) {
            const FeWidget label(FEOBJ_find(top(), formattext("TX%02d", row + 1)));
            const FeWidget value(FEOBJ_find(top(), formattext("MH%02d", row)));
            if (label.enabled() && value.shown()) {
                labels.emplace_back(label.text());
            }
        }
        return labels;
    };
    enter();
    EXPECT_EQ(labelsShown(), (std::vector{said(1145), said(1301), said(325), said(522), said(2413), said(2113),
                                          said(2505), said(1909), said(1776), said(2529), said(483), said(1674)}))
        << "the owner sees every row of the first page";

    CTRL_op(ControlsOp::SetOwnRecord, 1);
    enter();
    EXPECT_EQ(labelsShown(), (std::vector{said(1145), said(1301), said(325), said(522), said(2529), said(1674)}));
}

// The value 4 means "go to the save icon" only from the defaults icon; from an arrow it is an ordinary change.
TEST_F(OptionsRules, OnlyTheDefaultsIconSendsTheFocusToSave) {
    OPTIONS_current() = kept;
    OPTIONS_current().autoReplay = 0;
    enter();
    FE_sendscreen(&top(), FeMsg::Changed, FEOBJ_find(top(), "IC18"), 4);
    frames();
    EXPECT_FALSE(FE_hasoverlay()) << "the defaults question is not asked";
    FE_sendscreen(&top(), FeMsg::Changed, FEOBJ_find(top(), "AR06"), 4);
    frames();
    accept();
    EXPECT_EQ(OPTIONS_current().autoReplay, 1) << "the arrow stepped the replays row up";
}

// A tab chosen with the value 1 gives the focus to the last row object the user moved to on that page, or to the
// page's first row when there is none; moving to another page forgets the row of the page left.
TEST_F(OptionsRules, ATabChosenWithOneFocusesTheCurrentRowOrThePagesFirst) {
    struct FocusCase {
        const char* name;
        const char* movedTo;  // the row object the user moved to before choosing the tab, or none
        const char* tab;
        const char* focused;
    };
    constexpr FocusCase kCases[] = {
        {"no row yet on the match page", nullptr, "MACH", "MH00"},
        {"no row yet on the game page", nullptr, "GAME", "GH00"},
        {"no row yet on the advanced page", nullptr, "ADVD", "AH00"},
        {"a row of the same page", "MH03", "MACH", "MH03"},
        {"a row of the page left behind", "MH03", "GAME", "GH00"},
    };
    for (const FocusCase& c : kCases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = enter();
        if (c.movedTo) {
            FE_sendscreen(&screen, FeMsg::Changed, FEOBJ_find(screen, c.movedTo), 0);
        }
        FE_sendscreen(&screen, FeMsg::Changed, FEOBJ_find(screen, c.tab), 1);
        const FEObject* focused = FEOBJ_focused(screen);
        EXPECT_EQ(focused, FEOBJ_find(screen, c.focused));
        FE_gotoreturnscreen();
        frames(2);
    }
}

}  // namespace
