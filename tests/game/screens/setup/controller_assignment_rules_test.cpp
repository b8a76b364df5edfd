// The controller screens' assignment as the players push their controllers: one step a press, from the middle to the
// side pushed towards and from a side back to the middle, at most 11 on a side and 20 in all, a push towards the own
// side changing nothing, and the start press of the master's assigned controller alone starting the match.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/screens/setup/controller_screens.h"
#include "game/shell/controls/controls_record.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/text_format.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The side numbers given to CTRL_sideport. A push to the left leads to side 0 and a push to the
// right to side 1.
constexpr int32_t kHome = 0;
constexpr int32_t kAway = 1;

enum class Push { None, Left, Right, Both };

// Two columns of four pictures, one column for each side, named by side and entry: CN12 is side 1,
// entry 2, at x = 100 + 200 = 300 and y = 100 + 80 = 180.
std::string controllerLayout() {
    std::string layout;
    for (int side = 0; side < 2; ++side) {
        for (int entry = 0; entry < 4; ++entry) {
            layout += layoutObject(FeType::Picture, formattext("CN%d%d", side, entry),
                                   FeRect::sized({100.f + 200 * side, 100.f + 40 * entry}, {40, 20}),
                                   "FNAME=art.fsh|SHAPEID=RED");
        }
    }
    // These texts share one rectangle because no test here reads or clicks them.
    for (const char* id : {"TMM1", "TMM2", "TMM3", "TMM4", "TM01", "TM02"}) {
        layout += layoutObject(FeType::Text, id, FeRect::sized({400, 300}, {100, 16}), "FONTID=1");
    }
    return layout;
}

// Feeds made-up controller records straight into CTRLSCR_assign and reads the result back through
// the side counts. The assignment lives in the global ports and lasts between calls until
// CTRL_resetports.
struct Assignment : FrontEndTest {
    FEScreen* screen = nullptr;
    std::array<ControlsRecord, kMaxMachines> records{};

    Assignment() {
        INDEV_init();
        CTRL_initports();
        CTRL_resetports();
        OPTIONS_setgamemode(GameMode::Friendly);
        for (const char* name : {"fload", "fevideo", "matchsel"}) addScreen(name, layoutBackdrop());
        screen = &open(controllerLayout());
        // Drops whatever was recorded while the screen opened, so that later counts hold only the
        // sounds of the presses.
        frontEndRecord.sounds.clear();
    }
    ~Assignment() override {
        // Taken down in the reverse order of the set-up: the screens first, then the ports, then
        // the input devices.
        FE_closeall();
        CTRL_exitports();
        INDEV_exit();
    }

    // One press of machine m's controller e: device d of a pad, pushed as asked, with the start button or not.
    void press(int machine, int entry, int device, Push push, bool start = false) {
        // Cleared each time, so a pass carries this one controller and nothing from the press
        // before. Each call counts as a new press, with no release needed in between.
        records = {};
        uint8_t directions = 0;
        if (push == Push::Left || push == Push::Both) directions |= kControllerLeft;
        if (push == Push::Right || push == Push::Both) directions |= kControllerRight;
        records[static_cast<size_t>(machine)].setDescriptor(
            entry,
            {.type = DeviceType::ProPad, .id = static_cast<uint8_t>(device), .directions = directions, .pause = start});
        CTRLSCR_assign(*screen, records);
    }
    // Machine m's controller e holds device m * 4 + e.
    void pressAll(int machine, Push push) {
        for (int entry = 0; entry < 4; ++entry) press(machine, entry, machine * 4 + entry, push);
    }
    int sounds() {
        // The front end has to run before the count, so that sounds asked for by the last press
        // reach the record. Emptying the record afterwards makes each call report only what is
        // new.
        frames();
        int count = 0;
        for (const FeSound sound : frontEndRecord.sounds) count += sound == FeSound::Select ? 1 : 0;
        frontEndRecord.sounds.clear();
        return count;
    }
};

// ---------------------------------------------------------------------------------------------------------------------
// One step a press.

struct StepCase {
    const char* name;
    std::vector<Push> pushes;
    int home, away;  // controllers on each side afterwards
    // One sound for each step really taken, so a push that changes nothing adds none. Right, left,
    // left passes through away, middle and home and gives three.
    int sounds;
};

const StepCase kStepCases[] = {
    {"right from the middle: away", {Push::Right}, 0, 1, 1},
    {"left from the middle: home", {Push::Left}, 1, 0, 1},
    {"right, then right again: still away, silently", {Push::Right, Push::Right}, 0, 1, 1},
    {"right, then left: back in the middle", {Push::Right, Push::Left}, 0, 0, 2},
    {"right, left, left: home", {Push::Right, Push::Left, Push::Left}, 1, 0, 3},
    {"left, then right: back in the middle", {Push::Left, Push::Right}, 0, 0, 2},
    {"both ways at once: left wins", {Push::Both}, 1, 0, 1},
    {"no direction: nothing", {Push::None}, 0, 0, 0},
};

TEST_F(Assignment, AControllerMovesOneStepAPress) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.name);
        CTRL_resetports();
        // Called only to throw away sounds that are still waiting from the row before.
        sounds();
        int heard = 0;
        for (const Push push : c.pushes) {
            // Machine, entry and device stay the same for the whole row, so the pushes add up on
            // one controller.
            press(0, 0, 3, push);
            heard += sounds();
        }
        EXPECT_EQ(CTRL_sideport(kHome), c.home);
        EXPECT_EQ(CTRL_sideport(kAway), c.away);
        EXPECT_EQ(heard, c.sounds);
    }
}

TEST_F(Assignment, EachControllerOfAMachineMovesOnItsOwn) {
    press(0, 0, 1, Push::Left);
    press(0, 1, 2, Push::Right);
    press(0, 2, 3, Push::Right);
    EXPECT_EQ(CTRL_sideport(kHome), 1);
    EXPECT_EQ(CTRL_sideport(kAway), 2);
    // This controller was away, so one push left takes it only to the middle: away drops from 2 to
    // 1 and home stays at 1.
    press(0, 1, 2, Push::Left);
    EXPECT_EQ(CTRL_sideport(kHome), 1);
    EXPECT_EQ(CTRL_sideport(kAway), 1);
}

TEST_F(Assignment, AnotherMachinesControllerCountsForTheSameSides) {
    press(0, 0, 1, Push::Right);
    press(3, 0, 1, Push::Right);  // the same device number, on another machine
    EXPECT_EQ(CTRL_sideport(kAway), 2);
    press(3, 0, 1, Push::Left);
    EXPECT_EQ(CTRL_sideport(kAway), 1) << "only that machine's controller came back";
}

// ---------------------------------------------------------------------------------------------------------------------
// The limits: 11 on a side, 20 in all.

TEST_F(Assignment, ATwelfthOnASideStaysInTheMiddleSilently) {
    // Two full machines and three controllers of a third make 4 + 4 + 3 = 11 away.
    pressAll(0, Push::Right);
    pressAll(1, Push::Right);
    press(2, 0, 8, Push::Right);
    press(2, 1, 9, Push::Right);
    press(2, 2, 10, Push::Right);
    ASSERT_EQ(CTRL_sideport(kAway), 11);
    sounds();
    press(2, 3, 11, Push::Right);
    EXPECT_EQ(CTRL_sideport(kAway), 11);
    EXPECT_EQ(sounds(), 0);
    // A single push reaches home only from the middle, so this also proves that the refused
    // controller was not quietly put on the away side.
    press(2, 3, 11, Push::Left);
    EXPECT_EQ(CTRL_sideport(kHome), 1) << "the other side still takes it";
}

TEST_F(Assignment, ATwentyFirstStaysInTheMiddleSilently) {
    pressAll(0, Push::Right);
    pressAll(1, Push::Right);
    press(2, 0, 8, Push::Right);
    press(2, 1, 9, Push::Right);
    press(2, 2, 10, Push::Right);  // 11 away
    press(2, 3, 11, Push::Left);
    pressAll(3, Push::Left);
    press(4, 0, 16, Push::Left);
    press(4, 1, 17, Push::Left);
    press(4, 2, 18, Push::Left);
    press(4, 3, 19, Push::Left);  // 9 home
    ASSERT_EQ(CTRL_sideport(kHome) + CTRL_sideport(kAway), 20);
    sounds();
    // Home has 9 of its 11 places taken, so it is the total of 20 that refuses this controller and
    // not the limit of the side.
    press(5, 0, 20, Push::Left);
    EXPECT_EQ(CTRL_sideport(kHome), 9);
    EXPECT_EQ(sounds(), 0);
    // Device 19 leaves home for the middle, which makes 8 home and 19 in all, so the next push
    // brings home back to 9.
    press(4, 3, 19, Push::Right);  // one back to the middle
    press(5, 0, 20, Push::Left);
    EXPECT_EQ(CTRL_sideport(kHome), 9) << "its place taken by another";
}

// Every controller word of every machine arrives in one pass: the limits hold within the pass, not only between
// passes.
TEST_F(Assignment, TheLimitsHoldForControllersPushedInOnePass) {
    constexpr struct {
        const char* name;
        int awayMachines, homeMachines;  // machines 0.. push all four right, the next ones all four left
        int away, home;
    } kCases[] = {
        {"twelve pushed right: eleven away", 3, 0, 11, 0},
        {"twelve each way: eleven away, then nine home make twenty", 3, 3, 11, 9},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CTRL_resetports();
        records = {};
        // In the second case devices 0 to 11 push right and 12 to 23 push left. The twelfth to the
        // right is refused, then nine to the left fill the total, 11 + 9 = 20, and the last three
        // stay in the middle. The split depends on the lower machines being handled first.
        for (int machine = 0; machine < c.awayMachines + c.homeMachines; ++machine) {
            for (int entry = 0; entry < 4; ++entry) {
                records[static_cast<size_t>(machine)].setDescriptor(
                    entry, {.type = DeviceType::ProPad,
                            .id = static_cast<uint8_t>(machine * 4 + entry),
                            .directions =
                                static_cast<uint8_t>(machine < c.awayMachines ? kControllerRight : kControllerLeft)});
            }
        }
        CTRLSCR_assign(*screen, records);
        EXPECT_EQ(CTRL_sideport(kAway), c.away);
        EXPECT_EQ(CTRL_sideport(kHome), c.home);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// The start press.

struct StartCase {
    const char* name;
    int machine;
    bool assigned;
    bool starts;
};

const StartCase kStartCases[] = {
    {"the master's assigned controller starts the match", 0, true, true},
    {"the master's controller in the middle does not", 0, false, false},
    {"another machine's assigned controller does not", 1, true, false},
};

TEST_F(Assignment, OnlyTheMastersAssignedControllerStartsTheMatch) {
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(c.name);
        CTRL_resetports();
        FE_gotoscreen("test");
        frames();
        // The pointer is fetched again after the screen change, because a row that started the
        // match has left the old screen and press uses this pointer.
        screen = &FE_screenat(FE_screencount() - 1);
        if (c.assigned) press(c.machine, 0, 5, Push::Right);
        // The start press carries no direction, so it cannot itself move the controller to a side
        // and blur the case of one still in the middle.
        press(c.machine, 0, 5, Push::None, true);
        frames(3);
        EXPECT_EQ(FE_currentscreenname() != "test", c.starts) << FE_currentscreenname();
    }
}

}  // namespace
