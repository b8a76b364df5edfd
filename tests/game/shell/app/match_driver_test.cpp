// The match driver's stand-ins at work: a whole match and each phase alone run to their end and are noted, and the
// knobs reach the driver. What the driver should call is for the rule cases.
#include "game/shell/app/match_driver.h"

#include <gtest/gtest.h>

#include "game/shell/app/match_phases.h"
#include "tests/support/match_driver/match_driver_world.h"

namespace {

TEST(MatchDriverFixture, AWholeMatchRunsToItsEndAndIsNoted) {
    resetDriverWorld();
    int loops = 0;
    driverWorld.duringLoop = [&] { ++loops; };
    MATCH_run();
    EXPECT_GE(loops, 1);
    EXPECT_TRUE(indexOf("MATCH_loop"));
    EXPECT_GT(driverWorld.calls.size(), 100u);
}

TEST(MatchDriverFixture, EachPhaseRunsAlone) {
    constexpr struct {
        const char* name;
        void (*phase)();
    } kPhases[] = {
        {"init", MATCH_init},
        {"setup", MATCH_setup},
        {"load", MATCH_load},
        {"start", MATCH_start},
        {"restart", MATCH_restart},
        {"begin", [] { MATCH_begin(false); }},
        {"teardown", MATCH_teardown},
        {"free", MATCH_free},
        {"load audio", MATCH_loadaudio},
        {"hook audio", MATCH_hookaudio},
        {"free audio", MATCH_freeaudio},
        {"scenarios", MATCH_loadscenarios},
        {"texture mode", MATCH_texturemode},
        {"render parameters", MATCH_renderparams},
    };
    for (const auto& c : kPhases) {
        SCOPED_TRACE(c.name);
        resetDriverWorld();
        MATCH_camera = &driverWorld.camera;  // as the load phase leaves it
        c.phase();
        EXPECT_FALSE(driverWorld.calls.empty());
    }
}

TEST(MatchDriverFixture, TheKnobsReachTheDriver) {
    resetDriverWorld();
    driverWorld.randoms = {4321};
    driverWorld.archiveEntries = {"sctable.sti", "one.scn"};
    driverWorld.scriptNames = {"one.scn"};
    MATCH_setup();
    EXPECT_TRUE(indexOf("resetmatch 4321"));
    EXPECT_TRUE(indexOf("SCN_register one.scn"));
    EXPECT_TRUE(driverWorld.randoms.empty());

    resetDriverWorld();
    driverWorld.engineLoad = {.fault = EngineFault::Motions, .member = "walk.mot"};
    MATCH_setup();
    EXPECT_TRUE(indexOf("MDATA_reportdamaged 51 walk.mot"));
}

}  // namespace
