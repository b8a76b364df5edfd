// Setting up a training drill's restart: a computer side has its spot drawn outside the penalty areas; a human moves
// the spot with the stick and confirms it with a button.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/searches.h"
#include "game/match/rules/phases.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

class DrillSetUp : public RulesTest {
protected:
    void SetUp() override {}

    void begin(DrillType type, PlayState restart) {
        matchsettings = plainMatchSettings();
        matchsettings.gametype = GameType::Training;
        startMatch();
        PHASE_init(type, DrillTeam{.outfield = 10, .keeper = true}, DrillTeam{.outfield = 10, .keeper = true});
        enginestate.restartstate = restart;
        enginestate.playstateteam = 0;
        RULES_clearphases();
        rulesstate.phase = RestartPhase::DrillSetUp;
        rulesstate.step = 0;
    }

    // Runs the phase a few times; true when it has finished.
    static bool runPhase(int times) {
        for (int n = 0; n < times && rulesstate.phase == RestartPhase::DrillSetUp; ++n) RESTART_drillsetup();
        return rulesstate.phase != RestartPhase::DrillSetUp;
    }
};

// Without a human the spot is x = half width - (draw mod width), z = draw mod half length, drawn again while it lies
// in a penalty area. A free kick's spot well short of the area stays where it is drawn, within 16 of the touch lines.
TEST_F(DrillSetUp, AComputerSideHasItsSpotDrawnOutsideThePenaltyAreas) {
    constexpr struct {
        const char* name;
        bool firstInArea;
    } kCases[] = {{"drawn at once", false}, {"drawn again out of the area", true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        begin(DrillType::FreeKick, PlayState::FreeKick);
        const int32_t width = 2 * pitch.halfwidth;
        const int32_t hw = pitch.halfwidth;
        const int32_t hl = pitch.halflength;
        ASSERT_TRUE(PITCH_inpenaltyarea(Vec3{200, 0, hl - 300}));
        ASSERT_TRUE(PITCH_inpenaltyarea(Vec3{-200, 0, hl - 100}));
        ASSERT_LT(1500 + 32, pitch.penaltyline);
        std::vector<Draw> draws;
        if (c.firstInArea) {
            draws.push_back({width, hw - 200, hw + 200});
            draws.push_back({hl, hl - 300, hl - 100});
        }
        draws.push_back({1, 0});
        draws.push_back({hl, 0, 1500});
        draws.push_back({64, 17});
        // The values of the spot's two draws, from the generator itself; then the same draws again for the phase.
        arrangeDraws(draws);
        if (c.firstInArea) {
            matchrandom();
            matchrandom();
        }
        const int32_t x = std::clamp(hw - matchrandom() % width, -(hw - 16), hw - 16);
        const int32_t z = matchrandom() % hl;
        arrangeDraws(draws);
        ASSERT_TRUE(runPhase(4));
        EXPECT_EQ(enginestate.periodstartball, (Vec3{x, 0, z}));
        EXPECT_EQ(ball.outposition, (Vec3{x, 0, z + 1}));
        EXPECT_EQ(ball.restartspot, (Vec3{x, 0, z}));
        EXPECT_EQ(drillphase.ball, (Vec3{x, 0, z}));
        EXPECT_EQ(matchrandom() % 64, 17) << "no other draw";
    }
}

// A human who aims the corner chooses its side with the stick; the phase waits until he presses a button. The stick
// is read once the phase has handed him the taker (handing a slot over clears its input), and from the corner at -x,
// so that every row moves the spot or shows that it stays.
TEST_F(DrillSetUp, AHumanChoosesTheCornerAndConfirmsItWithAButton) {
    constexpr struct {
        const char* name;
        uint32_t stick;
        int32_t side;  // of x
    } kCases[] = {
        {"stick up: the corner at -x", kControlUp, -1},
        {"stick down: the corner at +x", kControlDown, 1},
        {"stick centred: the corner stays by the side of x", 0, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        begin(DrillType::Corner, PlayState::Corner);
        ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
        ControlSlot& slot = controlslots[0];
        ASSERT_NE(slot.player, nullptr);
        slot.pressed = 0;
        ASSERT_FALSE(runPhase(1));
        // As the engine's tick does once the binding is taken.
        enginestate.flags.clear(EngineFlag::ControlsChanged);
        setpieceaim.aimcontrol = &slot;  // he moves the aim
        slot.held = kControlUp;
        ASSERT_FALSE(runPhase(1));
        ASSERT_EQ(enginestate.periodstartball.x, -pitch.halfwidth);
        slot.held = c.stick;
        slot.player->thinkdelay = 0;
        const Draw draws[] = {{64, 17}};
        arrangeDraws(draws);
        EXPECT_FALSE(runPhase(3)) << "no button yet";
        EXPECT_EQ(slot.player->thinkdelay, 30);
        EXPECT_EQ(enginestate.periodstartball.x, c.side * pitch.halfwidth);
        EXPECT_EQ(enginestate.periodstartball.z, pitch.halflength);
        EXPECT_EQ(matchrandom() % 64, 17) << "a human's spot is not drawn";

        slot.pressed = kControlKickButtons & kControlPassButton;
        EXPECT_TRUE(runPhase(1));
        EXPECT_EQ(ball.outposition, (Vec3{c.side * pitch.halfwidth, 0, pitch.halflength + 1}));
        EXPECT_EQ(drillphase.ball, enginestate.periodstartball);
        EXPECT_EQ(setpieceaim.aimcontrol, nullptr) << "aiming is reset";
    }
}

}  // namespace
