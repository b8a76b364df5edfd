// What the controller screens show of the two sides: each side's name on each road, the flags, and the icon of a
// controller pushed to a side, in its device's picture, with the keyboard waiting in the middle until it is pushed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/database/teams.h"
#include "game/data/ids.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/controller_screens.h"
#include "game/screens/setup/load_screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/shell/controls/controls_record.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// A controller word: bits 0-4 the device kind, 5-9 the device, 12 right (away), 13 left (home).
constexpr uint16_t kRight = 1 << 12;
constexpr uint16_t kLeft = 1 << 13;
constexpr uint16_t word(DeviceType kind, int device, uint16_t direction) {
    return uint16_t(int(kind) | device << 5 | direction);
}

constexpr const char* kControllerScreens[] = {"fcontrol", "gcontrol", "tcontrol", "econtrol", "scontrol"};

class ControllerSides : public FrontEndTest {
protected:
    void SetUp() override {
        for (const char* name : {"fload", "gload", "tload", "eload", "sload", "matchsel", "fvideo"}) {
            addScreen(name, layoutBackdrop());
        }
        LOADSCR_register();
        FESETUP_reset();
        OPTIONS_setgamemode(GameMode::Friendly);
        INDEV_init();
        CTRL_initports();
        CTRL_resetports();
        screen_ = &open(layoutBackdrop());
    }
    void TearDown() override {
        CTRL_exitports();
        INDEV_exit();
    }

    // One step with a single word pressed on one machine's entry, every other word idle.
    void press(int machine, int entry, uint16_t word) {
        std::array<ControlsRecord, 8> records{};
        records[size_t(machine)].setDescriptor(entry, DeviceDescriptor::fromWord(word));
        CTRLSCR_assign(*screen_, records);
    }

    FEScreen* screen_ = nullptr;
};

std::string controllerLayout() {
    std::string layout = layoutBackdrop();
    layout += layoutObject(FeType::Text, "TM01", {20, 20, 300, 32}, "FONTID=1");
    layout += layoutObject(FeType::Text, "TM02", {320, 20, 620, 32}, "FONTID=1");
    layout += layoutObject(FeType::Picture, "FLG1", {20, 40, 60, 60}, "FNAME=pads.fsh|SNAME=GRAV");
    layout += layoutObject(FeType::Picture, "FLG2", {320, 40, 360, 60}, "FNAME=pads.fsh|SNAME=GRAV");
    layout += layoutObject(FeType::Picture, "CNKB", {170, 80, 198, 100}, "FNAME=pads.fsh|SNAME=KBSM");
    for (int side = 0; side < 2; ++side) {
        for (int entry = 0; entry < 4; ++entry) {
            const std::string id = "CN" + std::to_string(side) + std::to_string(entry);
            const float x = 20.f + 300.f * float(side);
            const float y = 80.f + 30.f * float(entry);
            layout += layoutObject(FeType::Picture, id, {x, y, x + 8, y + 8}, "FNAME=pads.fsh|LOADALL=1");
        }
    }
    return layout;
}

class ControllerScreenShows : public ControllerSides {
protected:
    void SetUp() override {
        writeArt("global/pads.fsh",
                 plainShapeFile({{"KEYB", 8, 8, 1}, {"GPAD", 8, 8, 2}, {"GRAV", 8, 8, 3}, {"KBSM", 8, 8, 4}}));
        for (const char* name : kControllerScreens) addScreen(name, controllerLayout());
        ControllerSides::SetUp();
        CTRLSCR_register();
    }
    void enter(const char* name) {
        FE_gotoscreen(name);
        frames(3);
        ASSERT_EQ(FE_currentscreenname(), name);
        screen_ = FE_currentscreen();
    }
};

TEST_F(ControllerScreenShows, TrainingNamesTheSidesByTheirRolesAndHidesTheFlags) {
    OPTIONS_setgamemode(GameMode::Training);
    FESETUP_setteam2(0, kDefaultHomeTeam);
    enter("tcontrol");
    EXPECT_EQ(FeWidget(*screen_, "TM01").text(), KDLG_getstring(LangString(306)));
    EXPECT_EQ(FeWidget(*screen_, "TM02").text(), KDLG_getstring(LangString(717)));
    EXPECT_FALSE(FeWidget(*screen_, "FLG1").shown());
    EXPECT_FALSE(FeWidget(*screen_, "FLG2").shown());
}

// In a competition the sides are those of the coming fixture, its home team on the left, whatever the first pair;
// in a friendly they are the first pair's, even while a competition is under way.
TEST_F(ControllerScreenShows, EachSideIsNamedAfterTheFirstPairOrInACompetitionItsFixture) {
    enum class Named { FirstPair, Fixture };
    const struct {
        const char* name;
        GameMode mode;
        const char* screen;
        bool competitionUnderWay;
        Named named;
    } kCases[] = {
        {"a friendly", GameMode::Friendly, "fcontrol", false, Named::FirstPair},
        {"a friendly while a competition is under way", GameMode::Friendly, "fcontrol", true, Named::FirstPair},
        {"the super league", GameMode::SuperLeague, "econtrol", true, Named::Fixture},
        {"a custom cup", GameMode::CustomCup, "scontrol", true, Named::Fixture},
        {"a league", GameMode::League, "scontrol", true, Named::Fixture},
    };
    const auto fullName = [](TeamId team) {
        const std::optional<KddbTeamInfo> info = KDDB_getteaminfo(team);
        return info ? std::string(info->fullName.view()) : std::string();
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FESETUP_setteam(0, kDefaultAwayTeam);
        FESETUP_setteam(1, kDefaultHomeTeam);
        std::array<std::string, 2> expected = {fullName(kDefaultAwayTeam), fullName(kDefaultHomeTeam)};
        if (c.competitionUnderWay) {
            ASSERT_TRUE(TOURN_create(TOURN_alloc(), describeTournament(TournKind::AlbriaLeague, {215})));
            const TournFixture fixture = TOURN_currentfixture(*TOURN_current());
            const std::array<std::string, 2> fixtureNames = {fullName(fixture.home), fullName(fixture.away)};
            ASSERT_NE(fixtureNames[0], fixtureNames[1]);
            ASSERT_NE(fixtureNames[0], expected[0]) << "the fixture's home team is not the first pair's";
            if (c.named == Named::Fixture) expected = fixtureNames;
        }
        ASSERT_FALSE(expected[0].empty() || expected[1].empty());
        ASSERT_NE(expected[0], expected[1]);
        OPTIONS_setgamemode(c.mode);
        enter(c.screen);
        EXPECT_EQ(FeWidget(*screen_, "TM01").text().rfind(expected[0], 0), 0u);
        EXPECT_EQ(FeWidget(*screen_, "TM02").text().rfind(expected[1], 0), 0u);
        TOURN_free();
    }
}

struct Press {
    int entry;  // of the machine's four controller words
    uint16_t word;
};

// The controller pictures shown, as "id shape": the keyboard's heading in the middle (CNKB) and the entries' icons.
std::vector<std::string> shownControllers(const FEScreen& screen) {
    std::vector<std::string> shown;
    for (const char* id : {"CNKB", "CN00", "CN01", "CN02", "CN03", "CN10", "CN11", "CN12", "CN13"}) {
        const FePicture picture(screen, id);
        if (!picture.shown()) continue;
        std::string shape;
        for (int shift = 24; shift >= 0; shift -= 8) shape += static_cast<char>(picture.shapeId() >> shift);
        shown.push_back(std::string(id) + " " + shape);
    }
    return shown;
}

// An assigned controller's icon is shown at its entry on the side it was pushed to, in its device's picture: kind 1
// the keyboard's, kind 6 the pad's, any other the third. The keyboard, always there, waits in the middle under its
// heading until it is pushed to a side, so that a newcomer sees at once what Left and Right move; a pad is never drawn
// in the middle, as one may not be plugged in. All five screens share the handler.
TEST_F(ControllerScreenShows, AnAssignedControllerShowsOnItsSideOnlyInItsDevicesPicture) {
    const struct {
        const char* name;
        std::vector<Press> presses;
        std::vector<std::string> shown;
    } cases[] = {
        {"nobody has moved yet: only the waiting keyboard", {}, {"CNKB KBSM"}},
        {"the keyboard pushed right", {{0, word(DeviceType::Keyboard, 1, kRight)}}, {"CN10 KEYB"}},
        {"the keyboard pushed left", {{0, word(DeviceType::Keyboard, 1, kLeft)}}, {"CN00 KEYB"}},
        {"a pad of kind 6", {{0, word(DeviceType::ProPad, 2, kRight)}}, {"CNKB KBSM", "CN10 GPAD"}},
        {"a device of another kind", {{0, word(DeviceType::TwoButtonPad, 3, kRight)}}, {"CNKB KBSM", "CN10 GRAV"}},
        {"pushed the other way, back to the middle",
         {{0, word(DeviceType::Keyboard, 1, kLeft)}, {0, word(DeviceType::Keyboard, 1, kRight)}},
         {"CNKB KBSM"}},
        {"three controllers, each at its own entry",
         {{0, word(DeviceType::Keyboard, 1, kRight)},
          {1, word(DeviceType::ProPad, 2, kRight)},
          {2, word(DeviceType::TwoButtonPad, 3, kRight)}},
         {"CN10 KEYB", "CN11 GPAD", "CN12 GRAV"}},
        {"a second controller on one word takes the next entry",
         {{0, word(DeviceType::Keyboard, 1, kLeft)}, {0, word(DeviceType::ProPad, 2, kRight)}},
         {"CN00 KEYB", "CN11 GPAD"}},
    };
    OPTIONS_setgamemode(GameMode::Friendly);
    for (const char* name : kControllerScreens) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << name << ": " << c.name);
            CTRL_resetports();
            enter(name);
            for (const Press& p : c.presses) {
                this->press(0, p.entry, p.word);
                frames(1);
            }
            EXPECT_EQ(shownControllers(*screen_), c.shown);
        }
    }
}

}  // namespace
