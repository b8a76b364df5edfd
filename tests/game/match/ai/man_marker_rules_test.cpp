// A team's fixed man-marker always ends up on the man he was given: marking somebody else, he lets that man go and
// takes his own from whoever had him; marking nobody, he takes him; already on him, nothing changes.
#include <gtest/gtest.h>

#include "game/match/ai/team_ai.h"
#include "game/match/ball/ball.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class ManMarker : public BallPlayTest {
protected:
    // Everybody off the pitch, out of every marking zone, and no pairs; the ball loose on the centre spot. We
    // defend, at the middle skill level (pairs are kept) and with a balanced mentality (no high press).
    void arrange() {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) {
            standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
            each.mover.target = each.pos();
            each.markTarget = each.markedBy = nullptr;
            each.markTimer = 0;
        }
        for (MatchTeam& team : matchteams) {
            team.chaser = team.keyPlayer = team.lastDefender = team.mostAdvanced = nullptr;
            team.passTarget = team.throughPlayer = team.caller = team.runner = nullptr;
            team.manMarker = team.manMarked = nullptr;
        }
        BALL_place({0, 0, 0});
        ball.target = {0, 0, 0};
        ball.holder = nullptr;
        us().teamflags.clear(TeamFlag::InPossession);
        matchteams[1].teamflags.set(TeamFlag::InPossession);
        enginestate.sideorder = us().index;  // our team's turn of the team update
        us().markingMode = 1;
        us().mentality = MentalityBalanced;
        put(marker(), {0, 0, -1000});
        put(other(), {300, 0, -1000});
    }

    static MatchTeam& us() { return matchteams[0]; }
    static MatchPlayer& marker() { return player(0, 7); }  // midfielders, so that no defender is counted
    static MatchPlayer& other() { return player(0, 8); }
    static MatchPlayer& hisMan() { return player(1, 10); }  // left off the pitch: the team's search skips him anyway
    // In front of our goal, in the middle of our marking zone, so that a pair on him is kept.
    static MatchPlayer& wrongMan() { return put(player(1, 9), {0, 0, -1900}); }

    static MatchPlayer& put(MatchPlayer& who, const Vec3& point) {
        standAt(who, point, 512);
        who.mover.target = point;
        return who;
    }
    static void pair(MatchPlayer& a, MatchPlayer& b) {
        a.markTarget = &b;
        b.markedBy = &a;
    }
};

enum class Before { WrongMan, Nobody, NobodyHisManTaken, HisMan, NoManMarker };

constexpr struct {
    const char* name;
    Before before;
} kCases[] = {
    {"marking the wrong man: both pairs end and he takes his man", Before::WrongMan},
    {"marking nobody: he takes his man", Before::Nobody},
    {"marking nobody, his man marked by another: he takes him", Before::NobodyHisManTaken},
    {"already on his man: nothing changes", Before::HisMan},
    {"no man-marker: the pairs stand", Before::NoManMarker},
};

TEST_F(ManMarker, EndsUpOnTheManHeWasGiven) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        arrange();
        us().manMarker = c.before == Before::NoManMarker ? nullptr : &marker();
        us().manMarked = &hisMan();
        switch (c.before) {
            case Before::WrongMan:
                pair(marker(), wrongMan());
                pair(other(), hisMan());
                break;
            case Before::Nobody: break;
            case Before::NobodyHisManTaken: pair(other(), hisMan()); break;
            case Before::HisMan:
                pair(marker(), hisMan());
                pair(other(), wrongMan());
                break;
            case Before::NoManMarker: pair(other(), wrongMan()); break;
        }
        TEAMAI_manmarking(us());
        if (c.before == Before::NoManMarker) {
            EXPECT_EQ(other().markTarget, &player(1, 9));
            EXPECT_EQ(player(1, 9).markedBy, &other());
            EXPECT_EQ(hisMan().markedBy, nullptr);
            EXPECT_EQ(marker().markTarget, nullptr);
            continue;
        }
        EXPECT_EQ(marker().markTarget, &hisMan());
        EXPECT_EQ(hisMan().markedBy, &marker());
        if (c.before == Before::WrongMan) {
            EXPECT_EQ(player(1, 9).markedBy, nullptr) << "the wrong man is let go";
            EXPECT_EQ(other().markTarget, nullptr) << "his man's old pair ends";
        }
        if (c.before == Before::HisMan) {
            EXPECT_EQ(other().markTarget, &player(1, 9)) << "the other pair stands";
            EXPECT_EQ(player(1, 9).markedBy, &other());
        }
    }
}

}  // namespace
