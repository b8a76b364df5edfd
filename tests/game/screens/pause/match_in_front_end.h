// A match played inside the front end, as the game plays one: the engine started once on its own data, the squads of
// the match settings named, the first half begun, and the pause control set up over it. For the fixtures of pause
// screens that need real players on the pitch; give it back before the front end goes.
#pragma once

#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/fe/core/screen.h"
#include "game/match/engine/engine.h"
#include "game/present/camera/camera.h"
#include "game/present/pipeline/pause_background.h"
#include "game/screens/pause/pause_control.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/folders.h"

class MatchInFrontEnd {
public:
    MatchInFrontEnd()
        : formations_(readFileBytes(gameFolder() / "data/cmn/ai/gen4tbls.t")),
          motions_(readFileBytes(gameFolder() / "data/cmn/ai/moai.viv")),
          moveTable_(readFileBytes(gameFolder() / "data/cmn/ai/aiseqs.tbi")) {}

    // Ids out of step with the squad order, so that a player is found by his id and not by his row.
    static void nameSquads(int players) {
        for (int side = 0; side < 2; ++side) {
            for (int entry = 0; entry < players; ++entry) {
                matchsettings.sides[side].players[entry].id = static_cast<PlayerId>(500 - entry);
                matchsettings.sides[side].players[entry].name.assign(formattext("Player %d", entry));
                matchsettings.sides[side].players[entry].shirtNumber = static_cast<uint8_t>(entry + 1);
            }
        }
    }
    // The first half of a match between the squads of the match settings, begun.
    void startMatch() {
        ASSERT_TRUE(initmatchengine(formations_, motions_, moveTable_, kMemLow));
        resetmatch(1);
        setperiodschedule(0, ScheduleKind::GoldenGoalMatch);
        startmatchperiod(0);
    }
    // Once the pause screens are registered.
    static void setUpPause() {
        pauseHost = {};
        if (MATCH_camera == nullptr) MATCH_camera = CAM_create(CameraKind::Side, 0, kMemLargest);
        PAUSE_init();
        INDEV_init();
        CTRL_initports();
    }
    // The match's blocks go before the front end, and both before the memory.
    static void endMatch() {
        FE_closeall();
        R3DVIEW_forgetpause();
        CTRL_exitports();
        INDEV_exit();
        endPausedMatch();
        exitmatchengine();
    }

private:
    Bytes formations_;
    Bytes motions_;
    Bytes moveTable_;
};
