#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "game/match/ball/set_piece_aim.h"
#include "game/match/ballplay/pending_strike.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "game/match/player/actions.h"
#include "game/match/rules/clock.h"
#include "game/match/rules/phases.h"
#include "game/match/rules/referee.h"
#include "game/match/rules/rule_actions.h"
#include "game/match/rules/takers.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

using Restarts = RulesTest;

// Seen with the home team attacking +z; the second half turns every point round.
struct BallOutCase {
    const char* name;
    int lastTouch;
    Vec3 out;
    PlayState restart;
    int team;
    Vec3 spot;
    bool shotWide = false;  // counted for the last toucher's team
};

// A shot is wide when it misses within the width of the penalty area, 1056 either side.
constexpr BallOutCase kBallOutCases[] = {
    {"right touch line", 0, {2050, 0, 700}, PlayState::ThrowIn, 1, {2082, 0, 700}},
    {"wholly over the right touch line, no more", 0, {2045, 0, 700}, PlayState::ThrowIn, 1, {2077, 0, 700}},
    {"far beyond the left touch line", 1, {-2200, 30, -900}, PlayState::ThrowIn, 0, {-2104, 0, -900}},
    {"home team shoots wide", 0, {1056, 0, 2840}, PlayState::GoalKick, 1, {464, 0, 2576}, true},
    {"home team misses the area's width", 0, {1057, 0, 2840}, PlayState::GoalKick, 1, {464, 0, 2576}},
    {"away team shoots wide", 1, {-1056, 0, -2840}, PlayState::GoalKick, 0, {-464, 0, -2576}, true},
    {"away team puts it behind", 1, {-700, 0, 2840}, PlayState::Corner, 0, {-2024, 0, 2804}},
    {"home team puts it behind", 0, {1500, 0, -2840}, PlayState::Corner, 1, {2024, 0, -2804}},
};

Vec3 inHalf(uint32_t period, const Vec3& point) {
    return period == 0 ? point : Vec3{-point.x, point.y, -point.z};
}

TEST_F(Restarts, GoToTheRightTeamAndSpotAndAreTaken) {
    for (const uint32_t period : {0, 1}) {
        for (const BallOutCase& each : kBallOutCases) {
            SCOPED_TRACE(testing::Message() << each.name << " in period " << period);
            kickOff(period);
            const TeamAttributes before = teamattributes[each.team];
            const int32_t shotsWide = teamattributes[each.lastTouch].shotswide;
            touch(player(each.lastTouch, 3));
            putOut(inHalf(period, each.out));
            EXPECT_EQ(teamattributes[each.lastTouch].shotswide, shotsWide + (each.shotWide ? 1 : 0));
            EXPECT_EQ(teamattributes[each.team].corners, before.corners + (each.restart == PlayState::Corner ? 1 : 0));
            advance(2);
            EXPECT_EQ(enginestate.playstate, each.restart);
            EXPECT_EQ(enginestate.playstateteam, each.team);
            EXPECT_EQ(ball.restartspot, inHalf(period, each.spot));
            ASSERT_TRUE(playResumes(30));
            EXPECT_EQ(ball.kicker->team->index, each.team);
        }
    }
}

// A quick substitution makes the exchange where the player stands, without walking him off.
TEST_F(Restarts, AQuickSubstitutionIsMadeOnTheSpot) {
    startOpenPlay();
    MatchPlayer& leaving = player(0, 2);
    const uint8_t before = leaving.attributes->squadindex;
    ASSERT_TRUE(SHEET_changeplayers(0, before, 12));
    SHEET_applychanges(0);
    ASSERT_EQ(sheetstates[0].waiting, 1);
    enginestate.playstate = enginestate.restartstate = PlayState::ThrowIn;
    const Vec3 at = leaving.pos();
    PLAYER_setaction(leaving, ACT_SUBSTITUTION_QUICK);
    for (int tick = 0; tick < 10 && leaving.action == ACT_SUBSTITUTION_QUICK; ++tick) {
        ACT_SUBSTITUTION_QUICK_handler(leaving);
    }
    EXPECT_EQ(leaving.action, ACT_STAND);
    EXPECT_EQ(sheetstates[0].waiting, 0);
    EXPECT_NE(leaving.attributes->squadindex, before);
    EXPECT_EQ(leaving.pos(), at);
}

// A player who walks off is exchanged at the tunnel only once the substitution has been announced, or once he is
// there.
TEST_F(Restarts, AWalkingSubstitutionWaitsForItsAnnouncement) {
    startOpenPlay();
    MatchPlayer& leaving = player(0, 2);
    const uint8_t before = leaving.attributes->squadindex;
    ASSERT_TRUE(SHEET_changeplayers(0, before, 12));
    SHEET_applychanges(0);
    enginestate.playstate = enginestate.restartstate = PlayState::ThrowIn;
    const TimedEventHandler announcing = [](MatchEvent, uint32_t) { return true; };
    ASSERT_TRUE(EVT_registertimed(MatchEvent::SubstitutionsBegin, announcing));
    EVT_raise(MatchEvent::SubstitutionsBegin);
    PLAYER_setaction(leaving, ACT_SUBSTITUTION);
    for (int tick = 0; tick < 5; ++tick) ACT_SUBSTITUTION_handler(leaving);
    EXPECT_EQ(leaving.attributes->squadindex, before);
    EXPECT_GT(leaving.mover.toTarget.length, 16);

    EVT_unregistertimed(MatchEvent::SubstitutionsBegin, announcing);
    ACT_SUBSTITUTION_handler(leaving);
    EXPECT_NE(leaving.attributes->squadindex, before);
}

MatchPlayer* takerOf(int team, ActionId action) {
    for (MatchPlayer* each : matchteams[team].onPitch()) {
        if (each->action == action) return each;
    }
    return nullptr;
}

TEST_F(Restarts, AGoalKickIsTakenFromARunUpBesideTheBall) {
    constexpr int32_t kFetchingTheBall = 2;
    kickOff();
    touch(player(0, 3));
    putOut({700, 0, 2840});
    ASSERT_TRUE(playUntil([] {
        const MatchPlayer* taker = takerOf(1, ACT_GOAL_KICK);
        return taker && taker->actionstep > kFetchingTheBall;
    }));
    EXPECT_EQ(takerOf(1, ACT_GOAL_KICK)->mover.target, (Vec3{464 + 140, 0, 2576 + 160}));
}

// The taker stands beside the ball, 32 to his own side and 6 back, or puts his foot by it, facing across the
// pitch; his partner waits 128 to the other side and 16 back.
TEST_F(Restarts, AKickOffIsLinedUpOnTheCentreSpot) {
    constexpr int32_t kAwaitingWhistle = 2;
    constexpr int32_t kStandingBeside = 1;
    std::set<int32_t> styles;
    for (const uint32_t seed : {1, 2, 3, 4, 5, 6}) {
        for (const uint32_t period : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", period " << period);
            startMatch(seed);
            if (period != 0) startmatchperiod(period);
            const int team = enginestate.playstateteam;
            ASSERT_TRUE(playUntil([&] {
                const MatchPlayer* taker = takerOf(team, ACT_KICKOFF);
                return taker && taker->actionstep > kAwaitingWhistle;
            }));
            const MatchPlayer& taker = *takerOf(team, ACT_KICKOFF);
            const int32_t back = -matchteams[team].forward();
            styles.insert(enginestate.kickStyle);
            if (enginestate.kickStyle == kStandingBeside) {
                EXPECT_EQ(taker.mover.target, (Vec3{taker.pos().x < 0 ? -32 : 32, 0, 6 * back}));
            } else {
                EXPECT_EQ(taker.mover.desiredFacing, back < 0 ? -255 : 256);
                // The pose has him stand just behind the ball, in his own half.
                EXPECT_GT(taker.mover.target.z * back, 0);
                EXPECT_LT(taker.mover.target.z * back, 64);
            }
            if (const MatchPlayer* partner = takerOf(team, ACT_KICKOFF_PARTNER)) {
                EXPECT_EQ(partner->mover.target, (Vec3{taker.mover.target.x > 0 ? -128 : 128, 0, 16 * back}));
            }
        }
    }
    EXPECT_EQ(styles.size(), 2u);
}

// The kick-off taker and the penalty taker get ready for the kick only once the referee has let the players go.
TEST_F(Restarts, TheTakersWaitForThePlayersToBeLetGo) {
    constexpr int32_t kKickOffReady = 3;
    constexpr int32_t kPenaltyTakingMark = 7;
    const struct {
        const char* name;
        ActionId action;
        int32_t readyStep;
        void (*stopPlay)();
    } kCases[] = {
        {"kick-off", ACT_KICKOFF, kKickOffReady, [] { score(0); }},
        {"penalty", ACT_PENALTY_KICK, kPenaltyTakingMark,
         [] { foul(player(1, 3), FoulKind::Plain, Vec3(300, 0, 2400)); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        kickOff();
        c.stopPlay();
        bool readyWhileHeld = false;
        bool ready = false;
        for (int tick = 0; tick < 90 * kTicksPerSecond && !inOpenPlay(); ++tick) {
            advance(1);
            for (const MatchTeam& team : matchteams) {
                const MatchPlayer* taker = takerOf(team.index, c.action);
                if (!taker || taker->actionstep < c.readyStep) continue;
                ready = true;
                readyWhileHeld = readyWhileHeld || enginestate.flags.has(EngineFlag::SequenceRunning);
            }
        }
        EXPECT_TRUE(ready);
        EXPECT_FALSE(readyWhileHeld);
    }
}

// On the line from the middle of the goal that he attacks through the ball, 160 behind it.
TEST_F(Restarts, AFreeKickTakerRunsUpFromBehindTheBall) {
    kickOff();
    foul(player(1, 3), FoulKind::Plain, {300, 0, 1700});
    const auto taker = [] {
        MatchPlayer* const first = takerOf(0, ACT_SET_PIECE);
        return first ? first : takerOf(0, ACT_SET_PIECE_2);
    };
    ASSERT_TRUE(playUntil([&] { return taker() != nullptr; }));
    const Vec3 target = taker()->mover.target;
    EXPECT_NEAR(target.x, 341, 3);
    EXPECT_NEAR(target.z, 1545, 3);
}

// A wall player looks round once his rest has passed, for 45 to 172 ticks, and one time in eight braces instead; at
// the kick a bracing player within 160 of the ball may flinch rather than jump.
// A wall player takes his place until he is within 8 of it, with no waypoint left; only then does he turn.
TEST_F(Restarts, AWallPlayerTurnsOnceWithinEightOfHisPlace) {
    constexpr struct {
        const char* name;
        int32_t short_;  // units short of his place
        int32_t stepAfter;
    } cases[] = {
        {"8 short: in his place", 8, 1},
        {"9 short: still walking", 9, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        startMatch();
        enginestate.playstate = PlayState::FreeKick;
        MatchPlayer& player = RulesTest::player(1, 5);
        PLAYER_setaction(player, ACT_WALL);
        const Vec3 at(400, 0, 900);
        LOCO_placefacing(player.mover, &at, nullptr);
        LOCO_settarget(player.mover, at + Vec3{0, 0, each.short_});
        ACT_WALL_handler(player);
        EXPECT_EQ(player.actionstep, each.stepAfter);
    }
}

TEST_F(Restarts, AWallPlayerFidgetsAfterHisRestAndJumpsAtTheKick) {
    constexpr int32_t kStanding = 2;
    const struct {
        const char* name;
        uint16_t rested;
        std::vector<Draw> fidget;
        int32_t ballDistance;
        std::vector<Draw> kick;
        MoveId reaction;
    } cases[] = {
        {"no fidget before his rest is over", 10, {}, 100, {}, MoveId::WallJump},
        {"the longest brace, then a flinch", 11, {{128, 127}, {8, 0}}, 159, {{8, 4}}, MoveId::WallFlinch},
        {"a brace out of the ball's reach", 11, {{128, 127}, {8, 0}}, 160, {{8, 4}}, MoveId::WallJump},
        {"a brace, then the jump after all", 11, {{128, 0}, {8, 0}}, 100, {{8, 3}}, MoveId::WallJump},
        {"a look round is never a flinch", 11, {{128, 0}, {8, 1}}, 100, {{8, 4}}, MoveId::WallJump},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        startOpenPlay();
        enginestate.playstate = PlayState::FreeKick;
        MatchPlayer& player = RulesTest::player(1, 5);
        PLAYER_setaction(player, ACT_WALL);
        PLAYER_setstep(player, kStanding);
        ANIM_playmove(player.anim, MoveId::WallStance, {}, player.mover.facing);
        player.moveseqplays = 10;
        player.moveseqcount = each.rested;
        player.moveseqplaying = false;
        arrangeDraws(each.fidget);
        ACT_WALL_handler(player);
        if (!each.fidget.empty()) {
            EXPECT_TRUE(player.moveseqplaying);
            EXPECT_EQ(player.moveseqplays, 45 + each.fidget[0].value);
        }

        enginestate.playstate = PlayState::InPlay;
        player.mover.toBall.length = each.ballDistance;
        arrangeDraws(each.kick);
        ACT_WALL_handler(player);
        EXPECT_EQ(player.anim.move(), each.reaction);
        EXPECT_FALSE(player.moveseqplaying);
    }
}

// Through a whole free kick, no wall player jumps or flinches before the kick is taken, and each one does after it.
TEST_F(Restarts, AWallJumpsOnlyOnceTheKickIsTaken) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        kickOff(0, seed);
        foul(player(1, 3), FoulKind::Plain, Vec3(300, 0, 1800 * matchteams[0].forward()));
        std::set<const MatchPlayer*> stood, jumped;
        int32_t afterKick = -1;
        for (int32_t tick = 0; tick < 60 * 60 && afterKick < 30; ++tick) {
            ENG_cancelskip(SkipLevel::Both);  // watched tick by tick
            advance(1);
            if (afterKick >= 0) ++afterKick;
            if (afterKick < 0 && inOpenPlay()) afterKick = 0;
            for (MatchPlayer& each : matchplayers) {
                if (each.action != ACT_WALL) continue;
                const MoveId move = each.anim.move();
                if (move == MoveId::WallStance) stood.insert(&each);
                if (move == MoveId::WallJump || move == MoveId::WallFlinch) {
                    EXPECT_GE(afterKick, 0) << "player " << each.number << " jumped before the kick";
                    jumped.insert(&each);
                }
            }
        }
        ASSERT_GE(afterKick, 0) << "the kick was never taken";
        EXPECT_FALSE(stood.empty()) << "nobody stood in a wall";
        for (const MatchPlayer* who : stood) EXPECT_TRUE(jumped.contains(who)) << "player " << who->number;
    }
}

// A look round loops until its count reaches its limit; then it ends and the rest before the next fidget is 180 ticks
// and a random byte.
TEST_F(Restarts, AfterALookRoundAWallPlayerRests180TicksAndARandomByte) {
    const struct {
        const char* name;
        int32_t byte;
    } cases[] = {{"the shortest rest", 0}, {"the longest rest", 255}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        startOpenPlay();
        enginestate.playstate = PlayState::FreeKick;
        MatchPlayer& player = RulesTest::player(1, 5);
        PLAYER_setaction(player, ACT_WALL);
        PLAYER_setstep(player, 2);  // standing in his place
        ANIM_playmove(player.anim, MoveId::WallStance, {}, player.mover.facing);
        player.moveseqplays = 10;
        player.moveseqcount = 11;
        player.moveseqplaying = false;
        const Draw lookRound[] = {{128, 20}, {8, 1}};
        arrangeDraws(lookRound);
        ACT_WALL_handler(player);
        ASSERT_TRUE(player.moveseqplaying);
        const auto chain = player.anim.chain.choose;
        ASSERT_NE(chain, nullptr);
        enginestate.currentPlayer = &player;
        MoveChain next{};
        player.moveseqcount = 64;
        EXPECT_EQ(chain(MoveId::WallFidgetLoop, MoveId::None, next), MoveId::WallFidgetLoop) << "still looking round";
        EXPECT_EQ(next.choose, chain);
        player.moveseqcount = 65;
        next = {};
        const Draw rest[] = {{256, each.byte}};
        arrangeDraws(rest);
        EXPECT_EQ(chain(MoveId::WallFidgetLoop, MoveId::None, next), MoveId::WallFidgetEnd);
        EXPECT_EQ(next.choose, nullptr);
        EXPECT_EQ(player.moveseqplays, 180 + each.byte);
        EXPECT_EQ(player.moveseqcount, 0);
        EXPECT_FALSE(player.moveseqplaying);
    }
}

TEST_F(Restarts, AComputerTakesAPenaltyThreeSecondsAfterTakingHisMark) {
    constexpr int32_t kAiming = 8;
    kickOff();
    foul(player(1, 3), FoulKind::Plain, {300, 0, 2400});
    ASSERT_TRUE(playUntil([] {
        const MatchPlayer* taker = takerOf(0, ACT_PENALTY_KICK);
        return taker && taker->actionstep == kAiming;
    }));
    MatchPlayer& taker = *takerOf(0, ACT_PENALTY_KICK);
    int32_t ticks = 0;
    for (; taker.action == ACT_PENALTY_KICK && ticks < 600; ticks += 2) advance(2);
    EXPECT_GE(ticks, 180);
    EXPECT_LE(ticks, 186);
    EXPECT_EQ(taker.action, ACT_KICK);
    EXPECT_EQ(taker.pendingstrike.spin, 0)
        << "a penalty names no curl of its own, so the strike draws one as for any shot";
}

// A computer takes a corner 200 ticks after he starts to aim from the corners at -x, and 140 from those at +x.
TEST_F(Restarts, AComputersCornerWaitsLongerFromTheMinusXSide) {
    constexpr int32_t kAiming = 5;
    for (const auto& [outX, wait] : {std::pair{-700, 200}, {700, 140}}) {
        SCOPED_TRACE(outX);
        kickOff();
        touch(player(1, 3));
        putOut({outX, 0, 2840});
        ASSERT_TRUE(playUntil([] {
            const MatchPlayer* taker = takerOf(0, ACT_SET_PIECE);
            return taker && taker->actionstep == kAiming;
        }));
        const MatchPlayer& taker = *takerOf(0, ACT_SET_PIECE);
        int32_t waited = taker.steptimer;
        for (; enginestate.kickDecision == KickDecision::None && waited < 600; ++waited) advance(1);
        EXPECT_EQ(enginestate.kickDecision, KickDecision::Cross);
        EXPECT_EQ(waited, wait);
    }
}

// A computer shoots a free kick 1200 from the goal line when a draw out of 720 comes to no more than the 240 by which
// he is beyond 960, and curls it by his draw and his flair: (kicking 9 + accuracy 9) / 4 + 1 = 5, a thousand each.
TEST_F(Restarts, AComputerShootsAFreeKickFromCloseEnoughWithHisOwnCurl) {
    constexpr int32_t kAiming = 5;
    constexpr int32_t kFromGoalLine = 1200;
    const struct {
        const char* name;
        std::vector<Draw> draws;
        bool shoots;
        int32_t spin;
    } cases[] = {
        {"at the edge of his range", {{65536, 960}}, true, 0},
        {"just beyond it", {{65536, 961}}, false, 0},
        {"curled by his draws and his flair", {{720, 0}, {4, 1}, {4, 2}, {2, 1}, {2, 0}}, true, 1000 * (1 + 2 + 1 + 5)},
        // Passed high on the draw's bit, its height by a draw of 0..7, its curl 3000 and 1000 for each of 0..3 drawn.
        {"a high pass instead, curled by its draw of 3", {{65536, 961}, {2, 1}, {8, 0}, {4, 3}}, false, 3000 + 3000},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        startOpenPlay();
        MatchPlayer& taker = player(0, 9);
        ASSERT_FALSE(taker.isHuman());
        taker.attributes->skill4 = taker.attributes->skill15 = 9;
        const Vec3 spot = {200, 0, pitch.halflength - kFromGoalLine};
        BALL_place(spot);
        PLAYER_place(taker, spot - Vec3{0, 0, 40});
        PLAYER_place(player(0, 10), spot + Vec3{0, 0, 500});  // someone to pass to instead
        enginestate.playstate = enginestate.restartstate = PlayState::FreeKick;
        enginestate.aimStage = AimStage::TakerAlone;
        taker.action = ACT_SET_PIECE_2;
        taker.actionstep = kAiming;
        taker.steptimer = kTicksPerSecond;
        arrangeDraws(each.draws);
        ACT_SET_PIECE_handler(taker);
        EXPECT_EQ(enginestate.kickDecision == KickDecision::Shot, each.shoots);
        if (each.spin != 0) {
            EXPECT_EQ(taker.pendingstrike.spin, each.spin);
        }
    }
}

TEST_F(Restarts, AreTakenForAnIdleHumanAfterHalfAMinute) {
    const auto setPieces = homeSetPieces();
    std::vector<Stoppage> restarts(setPieces.begin(), setPieces.end());
    restarts.push_back({"kick-off", [] { score(1); }});
    for (const auto& [name, stopPlay] : restarts) {
        SCOPED_TRACE(name);
        kickOff();
        ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
        stopPlay();
        EXPECT_FALSE(playResumes(30));
        ASSERT_TRUE(playResumes(30));
        ASSERT_NE(ball.kicker, nullptr) << "somebody took the restart";
        EXPECT_EQ(ball.kicker->team->index, 0);
    }
}

// The goal kick that the computer takes for an idle human is the random long kick: its length part is half the pitch's
// length and more, towards the opponents' goal, its sideways part less than a third of the width / 8 (170 on the
// standard pitch), and it is struck with an eighth of its length. Both halves, so both ends.
TEST_F(Restarts, AGoalKickTakenForAnIdleHumanGoesLongUpThePitch) {
    constexpr int32_t kWidestSideways = 170;
    for (const uint32_t period : {0u, 1u}) {
        for (const uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "period " << period << ", seed " << seed);
            kickOff(period, seed);
            ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
            const int32_t ahead = matchteams[0].forward();
            touch(player(1, 3));
            putOut(Vec3(900, 0, -2840 * ahead));
            ASSERT_TRUE(playResumes(90));
            ASSERT_NE(ball.kicker, nullptr) << "somebody took the goal kick";
            ASSERT_EQ(ball.kicker->team->index, 0);
            const PendingStrike& kick = ball.kicker->pendingstrike;
            EXPECT_GE(kick.vector.dz * ahead, pitch.halflength) << "long, and up the pitch";
            EXPECT_LT(kick.vector.dz * ahead, 2 * pitch.halflength) << "half the length plus less than half";
            EXPECT_LT(std::abs(kick.vector.dx), kWidestSideways);
            // An octagonal length lies between the longer side and the sum of both.
            const int32_t along = kick.vector.dz * ahead;
            EXPECT_GE(kick.kickParam, along / 8) << "struck with an eighth of the kick's length";
            EXPECT_LE(kick.kickParam, (along + std::abs(kick.vector.dx)) / 8) << "struck with an eighth of its length";
            const int32_t spot = ball.restartspot.z * ahead;
            for (int tick = 0; tick < 3 * kTicksPerSecond; ++tick) {
                advance(1);
                ASSERT_GE(ball.position.z * ahead, spot) << "never back towards his goal, tick " << tick;
            }
        }
    }
}

// Once everybody is in place the ball is made ready: the eyes follow it, except at a corner and a free kick, where
// they stay on the taker; a penalty's ball lies at rest on the spot, and a taker who has the ball keeps it.
TEST_F(Restarts, MakeTheBallReadyOnceThePlayersAreInPlace) {
    const bool followsBall[] = {true, false, true, false, true};
    const auto stoppages = homeSetPieces();
    for (size_t i = 0; i < stoppages.size(); ++i) {
        SCOPED_TRACE(stoppages[i].name);
        kickOff();
        stoppages[i].stopPlay();
        const auto ready = [] {
            return enginestate.playstate == enginestate.restartstate &&
                   !enginestate.flags.has(EngineFlag::PlacingPlayers);
        };
        for (int tick = 0; tick < 90 * kTicksPerSecond && !ready(); ++tick) advance(1);
        ASSERT_TRUE(ready());
        EXPECT_NE(enginestate.restartstate, PlayState::KickOff);
        EXPECT_EQ(enginestate.focus == &ball.position, followsBall[i]);
        EXPECT_NE(ball.holder, nullptr);  // the taker who has it already keeps it
        if (enginestate.restartstate == PlayState::Penalty) {
            EXPECT_EQ(ball.position, ball.restartspot);
            EXPECT_EQ(ball.speed, 0);
        }
    }
}

// The thrower walks to the line for a second before the match may skip the rest of the walk.
TEST_F(Restarts, AThrowerWalksASecondBeforeTheWalkIsSkipped) {
    enum ThrowInStep { SettingOff, Walking, Arriving, PickingUp, Aiming };
    kickOff();
    touch(player(1, 3));
    putOut({2050, 0, 700});
    advance(1);
    const MatchPlayer* thrower = takerOf(0, ACT_THROW_IN);
    ASSERT_NE(thrower, nullptr);
    int32_t walked = 0;
    for (int tick = 0; tick < 30 * kTicksPerSecond && thrower->actionstep < Aiming; ++tick) {
        if (thrower->actionstep == Walking) walked = std::max(walked, thrower->steptimer);
        advance(1);
    }
    EXPECT_EQ(thrower->actionstep, Aiming);
    EXPECT_EQ(walked, kTicksPerSecond - 1);
}

TEST_F(Restarts, AreNotLostToAnOffenceThatIsNotGiven) {
    kickOff();
    touch(player(0, 3));
    putOut({2050, 0, 700});
    advance(2);
    RULES_reportfoul(FoulKind::Offside, &player(1, 9), nullptr, std::nullopt, false);
    RULES_event(RulesEvent::Offside, 0);
    foul(player(1, 3), FoulKind::Plain, {});
    EXPECT_EQ(enginestate.playstateteam, 1);
    EXPECT_TRUE(playResumes(30));
}

TEST_F(Restarts, GoalsAreCreditedByTheLastRealTouch) {
    const Vec3 net = {0, 0, 2850};
    kickOff();
    touch(player(0, 9));
    touch(player(1, 0));
    ball.kickvalue = KickValue::Rebound;
    putOut(net, true);
    EXPECT_EQ(enginestate.scorer, &player(0, 9));
    ASSERT_TRUE(playResumes());
    EXPECT_EQ(ball.kicker->team->index, 1);

    touch(player(1, 2));
    putOut(net, true);
    EXPECT_EQ(enginestate.ownGoalPlayer, &player(1, 2));
    EXPECT_EQ(matchlog.score, (std::array<uint32_t, 2>{2, 0}));
    ASSERT_TRUE(playResumes());

    touch(player(0, 4));
    enginestate.previousplaystate = PlayState::ThrowIn;
    enginestate.throwInTaker = &player(0, 4);
    putOut(net, true);
    EXPECT_EQ(enginestate.restartstate, PlayState::GoalKick);
    EXPECT_EQ(matchlog.score[0], 2u);
}

// A goal is a scorcher when its scorer stood 1680 units or more from where the ball went in; never an own goal.
TEST_F(Restarts, AGoalFromAfarIsMarkedAScorcher) {
    const Vec3 net = {0, 0, 2850};
    struct {
        const char* name;
        int32_t range;
        bool ownGoal;
        bool scorcher;
    } const cases[] = {
        {"a unit short of the range", 1679, false, false},
        {"at the range", 1680, false, true},
        {"an own goal from afar", 2000, true, false},
    };
    kickOff();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& scorer = player(c.ownGoal ? 1 : 0, 6);
        touch(scorer);
        scorer.mover.pos = {net.x, 0, net.z - c.range};
        putOut(net, true);
        EXPECT_EQ(enginestate.ownGoalPlayer != nullptr, c.ownGoal);
        EXPECT_EQ(enginestate.scorcher, c.scorcher);
        ASSERT_TRUE(playResumes());
    }
}

TEST_F(Restarts, EveryDrillGoesOnFromAttemptToAttempt) {
    matchsettings.gametype = GameType::Training;
    for (const DrillType type : {DrillType::Corner, DrillType::FreeKick, DrillType::OpenPlay, DrillType::Penalty}) {
        SCOPED_TRACE(static_cast<int>(type));
        loadMatch();
        PHASE_init(type, {.outfield = 4}, {.outfield = 3});
        PHASE_kickoff();
        for (int attempt = 0; attempt < 3; ++attempt) {
            ASSERT_TRUE(playUntil(inOpenPlay));
            ASSERT_TRUE(playUntil([] { return rulesstate.phase == RestartPhase::DrillEnd; }, 300));
            advance(2);
        }
    }
}

// Without a human to choose it, each attempt's spot is drawn across the whole width of the attacking half, outside
// the areas: corners come from both sides and free kicks from anywhere in front of the area.
TEST_F(Restarts, ADrillsSpotIsDrawnAcrossTheAttackingHalf) {
    matchsettings.gametype = GameType::Training;
    for (const DrillType type : {DrillType::Corner, DrillType::FreeKick}) {
        SCOPED_TRACE(static_cast<int>(type));
        loadMatch();
        PHASE_init(type, {.outfield = 4}, {.outfield = 3});
        PHASE_kickoff();
        bool plusSide = false;
        bool minusSide = false;
        for (int attempt = 0; attempt < 8; ++attempt) {
            ASSERT_TRUE(playUntil(inOpenPlay));
            const Vec3 spot = drillphase.ball;
            EXPECT_LE(std::abs(spot.x), pitch.halfwidth);
            EXPECT_GE(spot.z, 0);
            EXPECT_LE(spot.z, pitch.halflength);
            if (type == DrillType::FreeKick) {
                EXPECT_FALSE(PITCH_inpenaltyarea(spot));
            }
            (spot.x > 0 ? plusSide : minusSide) = true;
            ASSERT_TRUE(playUntil([] { return rulesstate.phase == RestartPhase::DrillEnd; }, 300));
            advance(2);
        }
        EXPECT_TRUE(plusSide && minusSide);
    }
}

TEST_F(Restarts, ADrillKeepsItsOutcomeWhileTheNextAttemptIsPrepared) {
    matchsettings.gametype = GameType::Training;
    loadMatch();
    PHASE_init(DrillType::Corner, {.outfield = 4}, {.outfield = 3});
    PHASE_kickoff();
    ASSERT_TRUE(playUntil(inOpenPlay));
    RULES_event(RulesEvent::TimeUp, 0);
    BALL_place({0, 0, -500});
    RULES_trainingclock();
    EXPECT_EQ(drillphase.result, DrillResult::TimeUp);
}

}  // namespace
