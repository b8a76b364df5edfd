// What the controller screens show of the two sides: each side's name on each road, the flags, and the icon of a
// controller pushed to a side, in its device's picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/data/database/teams.h"
#include "game/data/ids.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/picture.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/controller_screens.h"
#include "game/screens/setup/load_screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/shell/controls/controls_record.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// A controller word: bits 0-4 the device kind, 5-9 the device, 12 right (away), 13 left (home), 14 start.
constexpr uint16_t kRight = 1 << 12;
constexpr uint16_t kLeft = 1 << 13;
constexpr uint16_t kStart = 1 << 14;
constexpr uint16_t keyboard(int device) {
    return uint16_t(int(DeviceType::Keyboard) | device << 5);
}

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
    static int onSide(int machine, int side, int device) {
        int found = 0;
        for (const ControllerPortEntry& entry : controllerports.ports[size_t(machine)].entries) {
            if (entry.side == side && entry.deviceId == device) ++found;
        }
        return found;
    }

    FEScreen* screen_ = nullptr;
};

std::string controllerLayout() {
    std::string layout = layoutBackdrop();
    layout += layoutObject(FeType::Text, "TM01", {20, 20, 300, 32}, "FONTID=1");
    layout += layoutObject(FeType::Text, "TM02", {320, 20, 620, 32}, "FONTID=1");
    layout += layoutObject(FeType::Picture, "FLG1", {20, 40, 60, 60}, "FNAME=pads.fsh|SNAME=GRAV");
    layout += layoutObject(FeType::Picture, "FLG2", {320, 40, 360, 60}, "FNAME=pads.fsh|SNAME=GRAV");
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
        writeArt("global/pads.fsh", plainShapeFile({{"KEYB", 8, 8, 1}, {"GPAD", 8, 8, 2}, {"GRAV", 8, 8, 3}}));
        addScreen("fcontrol", controllerLayout());
        addScreen("tcontrol", controllerLayout());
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

TEST_F(ControllerScreenShows, AFriendlyNamesTheFirstPairsTeams) {
    OPTIONS_setgamemode(GameMode::Friendly);
    FESETUP_setteam(0, kDefaultHomeTeam);
    FESETUP_setteam(1, kDefaultAwayTeam);
    enter("fcontrol");
    const std::optional<KddbTeamInfo> home = KDDB_getteaminfo(kDefaultHomeTeam);
    const std::optional<KddbTeamInfo> away = KDDB_getteaminfo(kDefaultAwayTeam);
    ASSERT_TRUE(home && away);
    EXPECT_EQ(FeWidget(*screen_, "TM01").text().rfind(std::string(home->fullName.view()), 0), 0u);
    EXPECT_EQ(FeWidget(*screen_, "TM02").text().rfind(std::string(away->fullName.view()), 0), 0u);
}

struct IconRow {
    DeviceType kind;
    FeName shape;
};

TEST_F(ControllerScreenShows, AnAssignedControllerShowsOnItsSideOnly) {
    OPTIONS_setgamemode(GameMode::Friendly);
    enter("fcontrol");
    for (int entry = 0; entry < 4; ++entry) {
        EXPECT_FALSE(FeWidget(*screen_, "CN0" + std::to_string(entry)).shown()) << "nobody has moved yet";
    }
    const IconRow rows[] = {
        {DeviceType::Keyboard, "KEYB"}, {DeviceType::ProPad, "GPAD"}, {DeviceType::TwoButtonPad, "GRAV"}};
    int entry = 0;
    for (const IconRow& row : rows) {
        press(0, entry, uint16_t(int(row.kind) | (entry + 1) << 5 | kRight));
        frames(1);
        SCOPED_TRACE(int(row.kind));
        const std::string id = "CN1" + std::to_string(entry);
        EXPECT_TRUE(FeWidget(*screen_, id).shown());
        PictureObject* icon = objectAs<PictureObject>(FEOBJ_find(*screen_, id));
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->currentEntry(), nullptr);
        EXPECT_EQ(icon->currentEntry()->id, row.shape.id) << "the device's picture";
        EXPECT_FALSE(FeWidget(*screen_, "CN0" + std::to_string(entry)).shown());
        ++entry;
    }
    press(0, 0, uint16_t(int(DeviceType::Keyboard) | 1 << 5 | kLeft));  // back to the middle
    frames(1);
    EXPECT_FALSE(FeWidget(*screen_, "CN10").shown());
    EXPECT_FALSE(FeWidget(*screen_, "CN00").shown());
}

}  // namespace
