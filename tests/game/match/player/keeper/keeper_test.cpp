#include "game/match/player/keeper.h"

#include <algorithm>
#include <set>
#include <vector>

#include "game/match/ball/kicks.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/host.h"
#include "game/match/motion/move_table.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper_actions.h"
#include "game/match/player/keeper_moves.h"
#include "game/match/player/keeper_plans.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

struct HeardSave {
    SaveType type;
    int32_t holdClass;
};
std::vector<HeardSave> heardSaves;

}  // namespace

// The commentary hears of every save; the match's own hook does nothing.
void COMMENT_onkeepersave(const MatchPlayer&, SaveType type, int32_t holdClass) {
    heardSaves.push_back({type, holdClass});
}

namespace {

class Goalkeeper : public RulesTest {
protected:
    static MatchPlayer& keeper() { return player(1, 0); }

    // The shot crosses the keeper's line `beside` him after that many ticks, with nobody else near.
    void shootAtKeeper(uint32_t seed, int32_t beside, int32_t ticks) {
        kickOff(0, seed);
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_POSITION);
        const int32_t forward = matchteams[0].forward();
        const Vec3 post = {0, 0, forward * (pitch.halflength - 24)};
        MatchPlayer& striker = player(0, 9);
        LOCO_placefacing(keeper().mover, &post, &pitch.centrespot);
        touch(striker);
        BALL_place({0, 0, post.z - forward * 600});
        KICK_flightsteps(&striker, {beside, 40, post.z}, ticks, 0, StrikeKind::Shot);
    }

    // The keeper 100 off his line; the ball rolls at him from 700 out at 3 a tick, with the key attacker
    // `attackerOut` from the line and nobody else in the play.
    void rollBallInPastAnAttacker(int32_t attackerOut) {
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        for (MatchTeam& team : matchteams) team.keyPlayer = team.passTarget = nullptr;
        const Vec3 home = {0, 0, pitch.halflength - 100};
        LOCO_placefacing(keeper().mover, &home, &pitch.centrespot);
        MatchPlayer& rival = player(0, 9);
        const Vec3 at = {0, 0, pitch.halflength - attackerOut};
        LOCO_placefacing(rival.mover, &at, &home);
        matchteams[0].keyPlayer = &rival;
        touch(rival);
        BALL_place({0, 0, pitch.halflength - 700});
        BALL_launch({0, 0, 3 * kFixedOne}, 0);
        for (MatchPlayer* each : {&rival, &keeper()}) each->mover.toBall = vectorbearing(each->pos(), ball.position);
    }

    // A team-mate plays the ball back at the keeper from 600 out, to reach his line `beside` him at `height`.
    void passBackToKeeper(int32_t beside, int32_t height, int32_t ticks) {
        kickOff(0, 1);
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_POSITION);
        const int32_t forward = matchteams[1].forward();
        const Vec3 line = {0, 0, -forward * (pitch.halflength - 24)};
        MatchPlayer& defender = player(1, 4);
        LOCO_placefacing(keeper().mover, &line, &pitch.centrespot);
        touch(defender);
        BALL_place({0, 0, line.z + forward * 600});
        KICK_flightsteps(&defender, {beside, height, line.z}, ticks, 0, StrikeKind::GroundPass);
    }

    // Every keeper action until the ball is dead or has left him, and whether he ever had it in his hands.
    static std::set<ActionId> actionsUntilPlayMovesOn(bool& held) {
        std::set<ActionId> actions;
        held = false;
        for (int tick = 0; tick < 3 * kTicksPerSecond && inOpenPlay(); ++tick) {
            advance(1);
            actions.insert(keeper().action);
            held = held || (ball.holder == &keeper() && ball.isHeld());
        }
        return actions;
    }

    static bool concedes() {
        return playUntil([] { return matchlog.score[0] > 0; }, 3);
    }
};

}  // namespace

TEST_F(Goalkeeper, CatchesASlowCentralBallAndLaterGivesItOut) {
    shootAtKeeper(1, 0, 70);
    ASSERT_TRUE(playUntil([] { return ball.holder == &keeper() && ball.flags.has(BallFlag::Held); }, 4));
    EXPECT_TRUE(
        playUntil([] { return ball.holder != &keeper() && vectordistance(ball.position, keeper().pos()) > 300; }, 20));
    EXPECT_EQ(matchlog.score[0], 0u);
}

// He starts his catch on the very tick that his plan says, neither sooner nor later.
TEST_F(Goalkeeper, StartsACatchOnTheTickOfItsPlan) {
    shootAtKeeper(1, 0, 70);
    const int32_t forward = matchteams[0].forward();
    KICK_flightsteps(&player(0, 9), {0, 0, forward * (pitch.halflength - 250)}, 120, 0, StrikeKind::Lofted);
    for (int32_t tick = 0; tick < 4 * kTicksPerSecond; ++tick) {
        advance(1);
        const ActionId action = keeper().action;
        if (action < ACT_KEEPER_CATCH || action > ACT_KEEPER_PARRY || keeper().actionstep < 2) continue;
        const KeeperPlan& plan = KEEPER_brain(keeper()).catchplans[action - ACT_KEEPER_CATCH];
        EXPECT_EQ(matchclock.ticks, plan.startTime);
        return;
    }
    FAIL() << "no catch";
}

// Where he could both catch and punch a dropping ball, he punches it when an opponent stands within 560 of where he
// would meet it, and catches it otherwise.
TEST_F(Goalkeeper, PunchesABallHeCouldCatchOnlyWithAnOpponentWithin560) {
    for (const int32_t apart : {560, 561}) {
        SCOPED_TRACE(apart);
        shootAtKeeper(1, 0, 70);
        const int32_t forward = matchteams[0].forward();
        KICK_flightsteps(&player(0, 9), {0, 0, forward * (pitch.halflength - 250)}, 120, 0, StrikeKind::Lofted);
        bool chose = false;
        for (int32_t tick = 0; tick < 4 * kTicksPerSecond && !chose; ++tick) {
            const auto clean = KEEPER_plancatch(keeper(), ACT_KEEPER_CATCH);
            const auto punch = KEEPER_plancatch(keeper(), ACT_KEEPER_PARRY);
            if (keeper().action == ACT_KEEPER_READY && clean && punch) {
                const Vec3 far = pitch.centrespot;
                for (MatchPlayer* each : matchteams[0].onPitch()) LOCO_placefacing(each->mover, &far, nullptr);
                const Vec3 near = {clean->contact.x + apart, 0, clean->contact.z};
                LOCO_placefacing(player(0, 9).mover, &near, nullptr);
                ACT_KEEPER_READY_handler(keeper());
                EXPECT_EQ(keeper().action, apart <= 560 ? ACT_KEEPER_PARRY : ACT_KEEPER_CATCH);
                chose = true;
            }
            if (!chose) advance(1);
        }
        EXPECT_TRUE(chose) << "no ball that he could both catch and punch";
    }
}

TEST_F(Goalkeeper, SavesWhatHeHasTimeToReachAndNothingElse) {
    for (const uint32_t seed : {1, 2, 3}) {
        for (const int32_t side : {-1, 1}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", side " << side);
            shootAtKeeper(seed, side * 100, 40);
            EXPECT_FALSE(concedes());
            shootAtKeeper(seed, side * 200, 15);
            EXPECT_TRUE(concedes());
        }
    }
}

TEST_F(Goalkeeper, TakesATeamMatesPassWithHisFeet) {
    shootAtKeeper(1, 60, 40);
    matchteams[1].keepermark = true;
    ASSERT_TRUE(playUntil([] { return ball.holder == &keeper(); }, 2));
    EXPECT_FALSE(playUntil([] { return ball.isHeld(); }, 2));
}

// After a back pass, or once he has put the ball down, he may meet it only with the five saves that need no hands.
TEST_F(Goalkeeper, WithHisHandsBarredSavesOnlyWithoutThem) {
    constexpr ActionId kFirstWithoutHands = static_cast<ActionId>(ACT_KEEPER_SAVE_LAST - 4);
    const struct {
        int32_t beside;
        int32_t height;
        int32_t ticks;
    } kShots[] = {{0, 10, 25}, {60, 30, 22}, {-60, 30, 22}, {100, 60, 25}, {-30, 100, 25}, {20, 140, 30}};
    int savesWithoutHands = 0;
    for (const bool backPass : {true, false}) {
        for (const auto& shot : kShots) {
            SCOPED_TRACE(testing::Message() << (backPass ? "back pass " : "ball put down ") << shot.beside
                                            << " aside at height " << shot.height);
            if (backPass) {
                passBackToKeeper(shot.beside, shot.height, shot.ticks);
                ASSERT_TRUE(matchteams[1].keepermark);
            } else {
                shootAtKeeper(1, shot.beside, shot.ticks);
                KEEPER_brain(keeper()).droppedball = true;
            }
            bool held = false;
            const auto actionsSeen = actionsUntilPlayMovesOn(held);
            for (const ActionId action : actionsSeen) {
                EXPECT_FALSE(isSaveAction(action) && action < kFirstWithoutHands) << "save move " << action;
                EXPECT_FALSE(action >= ACT_KEEPER_TIPOVER && action < ACT_KEEPER_SAVE && action != ACT_KEEPER_SWEEP)
                    << "keeper action " << action;
                savesWithoutHands += isSaveAction(action);
            }
            EXPECT_FALSE(held);
        }
    }
    EXPECT_GE(savesWithoutHands, 3);
}

// A save without hands kills the ball: it comes back off him at no more than a quarter of a unit a tick each way.
TEST_F(Goalkeeper, ASaveWithoutHandsKillsTheBallDead) {
    passBackToKeeper(0, 10, 25);
    for (int32_t tick = 0; tick < 2 * kTicksPerSecond; ++tick) {
        advance(1);
        if (ball.kicker != &keeper()) continue;
        ASSERT_TRUE(isSaveAction(keeper().action));
        EXPECT_EQ(ball.velocity.y, 0);
        EXPECT_LE(std::abs(ball.velocity.x), kFixedOne / 4);
        EXPECT_EQ(ball.velocity.z, matchteams[1].forward() * kFixedOne / 4) << "a hard pass sent back";
        return;
    }
    FAIL() << "no save";
}

// Where a save is reckoned to leave him is where its motion, played towards the ball, does leave him.
TEST_F(Goalkeeper, ASaveEndsWhereItIsReckonedTo) {
    startOpenPlay();
    std::vector<KeeperReach> reaches;
    for (const SaveMove& move : keeperMoves().saves) reaches.insert(reaches.end(), {move.left, move.right});
    int32_t travelling = 0;
    for (const KeeperReach& reach : reaches) {
        const MoveDisplacement travel =
            ANIM_rowdisplacement(reach.motion, MoveTime::Start, MoveTime::End, MovePoint::Root, MovePoint::Root);
        if (travel.distance < 48) continue;
        SCOPED_TRACE(testing::Message() << "motion " << static_cast<int>(reach.motion));
        ++travelling;
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        const Vec3 start = {0, 0, pitch.halflength - 200};
        const Vec3 contact = start + Vec3{150, 0, -300};
        LOCO_place(keeper().mover, start);
        const auto reckoned = KEEPER_motionend(reach, start, contact);
        ASSERT_TRUE(reckoned);
        KeeperReach touchAtOnce = reach;  // a contact on the move's first tick is a contact all the same
        touchAtOnce.contacttime = 0;
        EXPECT_EQ(KEEPER_motionend(touchAtOnce, start, contact), reckoned);
        ANIM_playmove(keeper().anim, reach.motion, {}, wrapangle(vectordirection(start, contact) - reach.contactangle));
        for (int32_t tick = 0; tick < 3 * kTicksPerSecond && keeper().anim.move() == reach.motion; ++tick) advance(1);
        EXPECT_LT(vectordistance(keeper().pos(), *reckoned), 8);
    }
    EXPECT_GT(travelling, 4);
}

// A keeper of team 1 hesitates for a drawn number of ticks below a limit: (20 - his reading skill + a twentieth of
// the distance that a straight ball has still to travel, in sixteens) times a factor for his team's level, and never
// more than the ball leaves him: the ticks until it goes out, less 8, at most 7.
struct HesitationCase {
    const char* name;
    int32_t level;
    bool againstHuman;
    int32_t skill;
    int32_t distance;
    int32_t spin;
    int32_t outIn;  // ticks, 0 for a ball that is not going out
    int32_t limit;
    bool draws = true;
};

constexpr int32_t kUnitSpin = kFixedOne - 3276;  // a ball that is as hard to read as it is far away

constexpr HesitationCase kHesitationCases[] = {
    {"any other level (1): 0.8", 1, false, 12, 0, 0, 0, 6},
    {"any other level (1) against a human is still 0.8", 1, true, 16, 0, 0, 0, 3},
    {"any other level (1), a hair short of 4", 1, false, 15, 0, 0, 0, 3},
    {"any other level (1), kept to 7", 1, false, 0, 0, 0, 0, 7},
    {"any other level (3): 0.8", 3, false, 16, 0, 0, 0, 3},
    {"level 2 against the computer, a hair over 4", 2, false, 14, 0, 0, 0, 4},
    {"level 2 against the computer, kept to 7", 2, false, 0, 0, 0, 0, 7},
    {"level 2 against the computer, a hair short of 7", 2, false, 10, 0, 0, 0, 6},
    {"level 2 against a human, a hair short of 3", 2, true, 15, 0, 0, 0, 2},
    {"level 0 against a human, exactly 3", 0, true, 18, 0, 0, 0, 3},
    {"level 2 against the computer: 0.7", 2, false, 12, 0, 0, 0, 5},
    {"level 2 against a human: 0.6", 2, true, 12, 0, 0, 0, 4},
    {"level 0 against the computer: 1.0", 0, false, 16, 0, 0, 0, 4},
    {"level 0 against a human: 1.5", 0, true, 16, 0, 0, 0, 6},
    {"the best keeper", 0, false, 20, 0, 0, 0, 0},
    {"a keeper quicker than any ball hesitates without a draw", 0, false, 21, 0, 0, 0, 0, false},
    {"a straight ball 320 away", 0, false, 15, 320, 0, 0, 5},
    {"a straight ball 321 away", 0, false, 15, 321, 0, 0, 6},
    {"a swerving ball 63 away", 0, false, 18, 63, kUnitSpin, 0, 5},
    {"a swerving ball 64 away", 0, false, 18, 64, kUnitSpin, 0, 6},
    {"a ball swerving the other way 64 away", 0, false, 18, 64, -kFixedOne - 3276, 0, 6},
    {"a slow keeper", 0, true, 2, 0, 0, 0, 7},
    {"a ball going out in 8 ticks", 0, true, 2, 0, 0, 8, 0},
    {"a ball going out in 10 ticks", 0, true, 2, 0, 0, 10, 2},
    {"a ball going out in 15 ticks", 0, true, 2, 0, 0, 15, 7},
};

TEST_F(Goalkeeper, HesitatesLessTheBetterHeReadsTheBall) {
    shootAtKeeper(1, 0, 90);
    for (const HesitationCase& c : kHesitationCases) {
        SCOPED_TRACE(c.name);
        matchteams[1].ailevel = c.level;
        matchteams[0].humancount = c.againstHuman ? 1 : 0;
        keeper().attributes->skill14 = c.skill;
        keeper().mover.toBall.length = c.distance;
        ball.spin = c.spin;
        ball.path.marks.woodwork = kNoStep;
        ball.path.marks.leftPitch = c.outIn == 0 ? kNoStep : ball.nowstep + c.outIn;
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            seedmatchrandom(seed);
            const uint16_t drawn = matchrandom();
            const uint16_t next = matchrandom();
            seedmatchrandom(seed);
            EXPECT_EQ(KEEPER_reactiondelay(keeper()), c.limit == 0 ? 0 : drawn % c.limit) << "seed " << seed;
            EXPECT_EQ(matchrandom(), c.draws ? next : drawn) << "numbers drawn";
        }
    }
}

// Sizes in front of his goal line, with the ball already read as crossing his save plane there.
constexpr struct {
    const char* name;
    int32_t depth;
    int32_t height;
    bool handsBarred;
    bool overHim;
} kOverheadCases[] = {
    {"a yard out, just over his hands", 48, 171, false, false},
    {"a unit farther out", 49, 171, false, true},
    {"a unit farther out, at the height of his hands", 49, 170, false, false},
    {"behind the line", -49, 171, false, false},
    {"after a back pass, at header height", 49, 142, true, false},
    {"after a back pass, just over his head", 49, 143, true, true},
};

TEST_F(Goalkeeper, LetsABallGoOverHimOnlyWellInFrontOfHisGoal) {
    for (const auto& c : kOverheadCases) {
        SCOPED_TRACE(c.name);
        shootAtKeeper(1, 0, 40);
        matchteams[1].keepermark = c.handsBarred;
        KeeperBrain& brain = KEEPER_brain(keeper());
        brain.penaltyguess = kCentreZone;
        brain.overhead = false;
        brain.shotplan = {.generation = ball.launchcount,
                          .found = true,
                          .contact = {0, c.height, ownGoalCentre(keeper()).z + c.depth * matchteams[1].forward()},
                          .contactTime = matchclock.ticks + 20};
        ball.reservedby = &keeper();
        KEEPER_plansave(keeper());
        EXPECT_EQ(brain.overhead, c.overHim);
    }
}

// Inside his area and with his hands free he saves with his hands; else only with the five moves that need none, and
// then without hesitating.
TEST_F(Goalkeeper, ChoosesASaveThatHeMayMake) {
    constexpr ActionId kFirstWithoutHands = static_cast<ActionId>(ACT_KEEPER_SAVE_LAST - 4);
    constexpr struct {
        const char* name;
        int32_t depth;  // in front of his goal line
        int32_t height;
        bool backPass;
        std::optional<bool> withHands;
    } kChoiceCases[] = {
        {"in his area", 100, 30, false, true},
        {"after a back pass", 100, 30, true, false},
        {"after a back pass, nearer his line", 40, 60, true, false},
        {"outside his area", 1000, 30, false, false},
        {"far over his head", 100, 1000, false, std::nullopt},
    };
    for (const auto& c : kChoiceCases) {
        SCOPED_TRACE(c.name);
        shootAtKeeper(1, 0, 40);
        matchteams[1].keepermark = c.backPass;
        const Vec3 contact = {0, c.height, ownGoalCentre(keeper()).z + c.depth * matchteams[1].forward()};
        const auto save = KEEPER_choosesave(keeper(), contact, 30);
        if (c.withHands == false) {
            EXPECT_EQ(KEEPER_brain(keeper()).reaction, 0);
        }
        if (!c.withHands) {
            EXPECT_FALSE(save) << "save move " << *save;
        } else if (*c.withHands) {
            ASSERT_TRUE(save);
            EXPECT_LT(*save, kFirstWithoutHands);
        } else if (save) {  // or none, where no move without hands ends in his area
            EXPECT_GE(*save, kFirstWithoutHands);
        }
    }
}

// A save move that he can get to in time is rated with no turn to make at the end of his run: only one that he cannot
// reach pays for the angle between where he gets to and where he should be.
TEST_F(Goalkeeper, RatesASaveWithinReachWithoutTheTurnOfARunThatFallsShort) {
    constexpr struct {
        const char* name;
        int32_t beside;  // of the contact, 20 in front of his line
        int32_t height;
        int32_t chosen;  // of the save moves, in table order
    } kCases[] = {{"low, 120 aside", -120, 10, 6}, {"waist high, 120 aside", -120, 40, 25}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        shootAtKeeper(1, 0, 40);
        const Vec3 contact = {c.beside, c.height, ownGoalCentre(keeper()).z + 20 * matchteams[1].forward()};
        const auto save = KEEPER_choosesave(keeper(), contact, 30);
        ASSERT_TRUE(save);
        EXPECT_EQ(*save, ACT_KEEPER_SAVE + c.chosen);
    }
}

// A computer keeper guesses any of the nine zones alike. A human one guesses with his stick while he holds a kick
// button: the centre of the stick, then clockwise from the top; an analogue stick by thirds beyond 40 either way,
// seen from behind his own goal. Letting the stick go back to the centre keeps his guess until he presses again.
TEST_F(Goalkeeper, GuessesAPenaltyByChanceOrByTheStick) {
    loadMatch();
    std::array<int32_t, 10> guessed{};
    for (int32_t kick = 0; kick < 900; ++kick) ++guessed.at(KEEPER_penaltyguess(keeper()));
    for (int32_t zone = 1; zone <= 9; ++zone) EXPECT_NEAR(guessed[zone], 100, 40) << "zone " << zone;

    ControlSlot& slot = controlslots[0];
    keeper().controlSlot = &slot;
    KEEPER_brain(keeper()).penaltyguess = 7;
    constexpr std::array<int32_t, 9> kByDirection = {5, 2, 3, 6, 9, 8, 7, 4, 1};
    for (int32_t direction = 0; direction < 9; ++direction) {
        slot = {.rawStick = {.zone = direction}, .held = 0x10, .pressed = 0x10};
        EXPECT_EQ(KEEPER_penaltyguess(keeper()), kByDirection[direction]) << "direction " << direction;
    }
    slot = {.rawStick = {.zone = 2}};
    EXPECT_EQ(KEEPER_penaltyguess(keeper()), 7) << "no button held";
    slot = {.rawStick = {.zone = 0}, .held = 0x40};
    EXPECT_EQ(KEEPER_penaltyguess(keeper()), 7) << "back to the centre";

    constexpr struct {
        const char* name;
        bool atPlusZ;
        int32_t x, z;
        int32_t zone;
    } kAnalogue[] = {
        {"on the edges of the middle", true, 40, -40, 5},
        {"x beyond 40", true, 41, 0, 6},
        {"x beyond -40", true, -41, 0, 4},
        {"z beyond -40", true, 0, -41, 8},
        {"z beyond 40", true, 0, 41, 2},
        {"both beyond", true, 41, -41, 9},
        {"at the other end, on the edges of the middle", false, 40, -40, 5},
        {"at the other end, x beyond 40", false, 41, 0, 4},
        {"at the other end, z beyond -40", false, 0, -41, 2},
    };
    for (const auto& c : kAnalogue) {
        SCOPED_TRACE(c.name);
        LOCO_place(keeper().mover, {0, 0, c.atPlusZ ? 2800 : -2800});
        slot = {.analogue = true, .analogueX = c.x, .analogueZ = c.z, .held = 0x20, .pressed = 0x20};
        EXPECT_EQ(KEEPER_penaltyguess(keeper()), c.zone);
    }
    keeper().controlSlot = nullptr;
}

// A human keeper throws a short throw to the feet of the team-mate he faces, and a through throw ahead of him; with
// fewer than two team-mates on the pitch (none, or one standing wide of him) he throws as far as his facing takes it,
// overarm, up to 2400, whatever was chosen; with two he throws to the one he faces. A kick to a team-mate rises by
// three sixteenths of its length; with no kick chosen he punts the ball half the pitch's length along his facing.
TEST_F(Goalkeeper, AHumanKeeperThrowsToFeetOrAheadOrAnywhereWhenAlone) {
    enum class Throw { ToFeet, Through, Alone, OneMate, TwoMates, Kick, Punt };
    for (const Throw kind :
         {Throw::ToFeet, Throw::Through, Throw::Alone, Throw::OneMate, Throw::TwoMates, Throw::Kick, Throw::Punt}) {
        SCOPED_TRACE(static_cast<int>(kind));
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        ENG_bindcontrolslot(0, 1, 0, 0);
        switchcontrol(controlslots[0].player, &keeper());
        ASSERT_TRUE(keeper().isHuman());
        const Vec3 at = {0, 0, pitch.halflength - 300};
        LOCO_placefacing(keeper().mover, &at, &pitch.centrespot);
        MatchPlayer& receiver = player(1, kind == Throw::TwoMates ? 1 : 5);
        const Vec3 ahead = at - Vec3{0, 0, 500};
        LOCO_placefacing(receiver.mover, &ahead, &pitch.centrespot);
        if (kind == Throw::Alone) matchteams[1].playerCount = 1;
        if (kind == Throw::OneMate || kind == Throw::TwoMates) {
            matchteams[1].playerCount = kind == Throw::OneMate ? 2 : 3;
            MatchPlayer& wideMate = player(1, kind == Throw::OneMate ? 1 : 2);
            const Vec3 wide = at - Vec3{800, 0, 500};
            LOCO_placefacing(wideMate.mover, &wide, &pitch.centrespot);
        }
        BALL_place(at);
        BALL_takepossession(keeper(), true);
        ball.reservedby = &keeper();
        PLAYER_setaction(keeper(), ACT_KEEPER_HOLD);
        keeper().actionstep = 6;  // distributing
        enginestate.kickDecision = kind == Throw::Through ? KickDecision::ThrowThrough
                                   : kind == Throw::Kick  ? KickDecision::KickToReceiver
                                   : kind == Throw::Punt  ? KickDecision::None
                                                          : KickDecision::ThrowShort;
        ACT_KEEPER_HOLD_handler(keeper());
        ASSERT_EQ(keeper().action, ACT_KICK);

        const PendingStrike& strike = keeper().pendingstrike;
        const Vec3 toFeet = receiver.pos() - ball.position;
        switch (kind) {
            case Throw::ToFeet:
            case Throw::TwoMates:
                EXPECT_EQ(strike.vector.dx, toFeet.x);
                EXPECT_EQ(strike.vector.dz, toFeet.z);
                EXPECT_EQ(strike.kickParam, ball.position.y + 32) << "underarm";
                break;
            case Throw::Through: EXPECT_LT(strike.vector.dz, toFeet.z - 100) << "well ahead of him"; break;
            case Throw::Alone:
            case Throw::OneMate:
                EXPECT_GE(strike.vector.length, std::min(pitch.thirdlength, 2400));
                EXPECT_LE(strike.vector.length, 2400);
                EXPECT_LT(std::abs(strike.vector.dx), 8) << "along his facing";
                EXPECT_EQ(strike.kickParam, ball.position.y + strike.vector.length / 32) << "overarm";
                break;
            case Throw::Kick:
                EXPECT_LE(strike.vector.length, 3456);
                EXPECT_NEAR(strike.kickParam, strike.vector.length * 3 / 16, strike.vector.length / 64) << "a kick";
                break;
            case Throw::Punt:
                EXPECT_EQ(strike.vector.length, pitch.halflength);
                EXPECT_EQ(strike.kickParam, 240);
                break;
        }
    }
}

// A keeper with the ball at his feet in his area steps up to it and takes it into his hands; outside it he may not.
TEST_F(Goalkeeper, PicksUpTheBallAtHisFeetOnlyInHisArea) {
    for (const bool inArea : {true, false}) {
        SCOPED_TRACE(inArea ? "in his area" : "outside it");
        startOpenPlay();
        const int32_t depth = inArea ? 300 : pitch.penaltyareadepth + 100;
        const Vec3 at = {0, 0, pitch.halflength - depth};
        LOCO_placefacing(keeper().mover, &at, &pitch.centrespot);
        BALL_place(at - Vec3{0, 0, 40});
        BALL_takepossession(keeper(), false);
        PLAYER_setaction(keeper(), ACT_KEEPER_PICKUP);
        const bool picked = playUntil([] { return ball.holder == &keeper() && ball.isHeld(); }, 2);
        EXPECT_EQ(picked, inArea);
        EXPECT_EQ(playUntil([] { return keeper().action == ACT_KEEPER_HOLD; }, 2), inArea) << "holding it";
    }
}

// A keeper rushes out at an attacker who stands on the ball near his goal, dives at his feet, takes the ball and
// brings him down.
TEST_F(Goalkeeper, RushesOutAndSmothersTheBallAtAnAttackersFeet) {
    startOpenPlay();
    for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
    MatchPlayer& attacker = player(0, 9);
    const Vec3 at = {0, 0, pitch.halflength - 400};
    LOCO_placefacing(attacker.mover, &at, &pitch.goalcentre[1]);
    BALL_place(at + Vec3{0, 0, 30});
    BALL_takepossession(attacker, false);
    PLAYER_setaction(keeper(), ACT_KEEPER_READY);
    heardSaves.clear();
    ASSERT_TRUE(playUntil([] { return keeper().action == ACT_KEEPER_RUSH; }, 1));
    ASSERT_TRUE(playUntil([] { return ball.holder == &keeper() && ball.isHeld(); }, 3));
    EXPECT_EQ(attacker.action, ACT_GET_UP);
    ASSERT_EQ(heardSaves.size(), 1u);
    EXPECT_EQ(heardSaves[0].type, SaveType::RushDive);
    EXPECT_EQ(heardSaves[0].holdClass, 2);
}

// A rushing keeper dives at the feet of an attacker in his area once he is within 24 of the point that the dive
// starts from, and not from a unit farther aside.
TEST_F(Goalkeeper, DivesAtAnAttackersFeetFromNoFartherThanAYardOffItsStart) {
    startOpenPlay();
    for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
    MatchPlayer& attacker = player(0, 9);
    const Vec3 at = {0, 0, pitch.halflength - 400};
    LOCO_placefacing(attacker.mover, &at, &pitch.goalcentre[1]);
    BALL_place(at + Vec3{0, 0, 20});
    BALL_takepossession(attacker, false);
    const auto rushFrom = [&](const Vec3& from) {
        LOCO_placefacing(keeper().mover, &from, &at);
        for (MatchPlayer* each : {&attacker, &keeper()}) each->mover.toBall = vectorbearing(each->pos(), ball.position);
        PLAYER_setaction(keeper(), ACT_NONE);
        PLAYER_setaction(keeper(), ACT_KEEPER_RUSH);
        ACT_KEEPER_RUSH_handler(keeper());
        return keeper().action != ACT_KEEPER_RUSH || keeper().actionstep >= 2;
    };
    ASSERT_FALSE(rushFrom(at + Vec3{300, 0, 200}));
    const Vec3 start = keeper().mover.target;  // where he runs to
    ASSERT_EQ(start.x, 0);
    EXPECT_TRUE(rushFrom(start + Vec3{24, 0, 0}));
    EXPECT_FALSE(rushFrom(start + Vec3{25, 0, 0}));
}

// A rushing keeper within 240 of an attacker who is shooting dives at once, wherever he stands.
TEST_F(Goalkeeper, DivesAtAnAttackerShootingFromCloseRange) {
    for (const auto& [apart, dives] : {std::pair{240, true}, {241, false}}) {
        SCOPED_TRACE(testing::Message() << apart << " apart");
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        MatchPlayer& attacker = player(0, 9);
        const Vec3 at = {0, 0, pitch.halflength - 400};
        LOCO_placefacing(attacker.mover, &at, &pitch.goalcentre[1]);
        BALL_place(at + Vec3{0, 0, 20});
        BALL_takepossession(attacker, false);
        const Vec3 aside = at + Vec3{apart, 0, 0};
        LOCO_placefacing(keeper().mover, &aside, &at);
        for (MatchPlayer* each : {&attacker, &keeper()}) each->mover.toBall = vectorbearing(each->pos(), ball.position);
        PLAYER_setaction(keeper(), ACT_KEEPER_RUSH);
        attacker.action = ACT_KICK;
        enginestate.lastplayer = nullptr;
        ACT_KEEPER_RUSH_handler(keeper());
        const bool stillComing = keeper().action == ACT_KEEPER_RUSH && keeper().actionstep < 2;
        EXPECT_EQ(stillComing, !dives);
    }
}

// A keeper comes off his line for a loose ball only while he would get there first: he must be no farther from it than
// the attacker most likely to reach it, and not still thinking. A ball played to a team-mate, or one that a team-mate
// is within 96 of, is left to him.
TEST_F(Goalkeeper, SweepsUpALooseBallOnlyWhileHeWinsTheRaceToIt) {
    startOpenPlay();
    for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
    for (MatchTeam& team : matchteams) team.keyPlayer = team.passTarget = nullptr;
    const Vec3 home = {0, 0, pitch.halflength - 100};
    LOCO_placefacing(keeper().mover, &home, &pitch.centrespot);
    MatchPlayer& rival = player(0, 9);
    const Vec3 far = {1800, 0, 0};
    LOCO_placefacing(rival.mover, &far, &pitch.centrespot);
    matchteams[0].keyPlayer = &rival;
    touch(rival);
    BALL_place({0, 0, pitch.halflength - 1300});
    BALL_launch({0, 0, 4 * kFixedOne}, 0);
    for (MatchPlayer* each : {&rival, &keeper()}) each->mover.toBall = vectorbearing(each->pos(), ball.position);
    KEEPER_brain(keeper()).sweepplan.evaluatedAt = matchclock.ticks - kTicksPerSecond;  // long ago
    ASSERT_TRUE(KEEPER_plansweep(keeper())) << "he is nearer";
    matchteams[1].passTarget = &player(1, 4);
    EXPECT_FALSE(KEEPER_plansweep(keeper())) << "played to a team-mate";
    matchteams[1].passTarget = nullptr;
    matchteams[1].keyPlayer = &player(1, 4);
    player(1, 4).mover.toBall.length = 96;
    EXPECT_FALSE(KEEPER_plansweep(keeper())) << "a team-mate 96 from it";
    player(1, 4).mover.toBall.length = 97;
    EXPECT_TRUE(KEEPER_plansweep(keeper())) << "a team-mate 97 from it";
    matchteams[1].keyPlayer = nullptr;

    const int32_t keepersDistance = keeper().mover.toBall.length;
    rival.mover.toBall.length = keepersDistance - 1;
    EXPECT_FALSE(KEEPER_plansweep(keeper())) << "the attacker is nearer";
    rival.mover.toBall.length = keepersDistance;
    EXPECT_TRUE(KEEPER_plansweep(keeper())) << "as near";
    keeper().thinkdelay = 1;
    EXPECT_FALSE(KEEPER_plansweep(keeper())) << "still thinking";
}

// Standing where his running pick-up starts, a keeper plays a still ball with it as soon as the move can reach it:
// its contact comes 10 ticks in, and the search looks every 5 ticks, so it starts at once.
TEST_F(Goalkeeper, SweepsAStillBallWithTheFirstMoveThatReachesIt) {
    startOpenPlay();
    for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
    for (MatchTeam& team : matchteams) team.keyPlayer = team.passTarget = nullptr;
    const Vec3 spot = {0, 0, pitch.halflength - 800};
    BALL_place(spot);
    BALL_launch({}, 0);
    const KeeperReach reach = measureKeeperReach(MoveId::RunningPickUp);
    ASSERT_EQ(reach.contacttime, 10);
    const Vec3 start = KEEPER_startpoint(keeper(), reach, spot, {});
    LOCO_placefacing(keeper().mover, &start, &spot);
    keeper().mover.toBall = vectorbearing(keeper().pos(), ball.position);
    KEEPER_brain(keeper()).sweepplan.evaluatedAt = matchclock.ticks - kTicksPerSecond;  // long ago
    const auto plan = KEEPER_plansweep(keeper());
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->motion, MoveId::RunningPickUp);
    EXPECT_EQ(plan->contactTime, matchclock.ticks + 10);
    EXPECT_EQ(plan->startTime, matchclock.ticks);
}

// He comes out to claim a ball rolling into his area only when an attacker could otherwise get to it: one who can come
// within 800 of it in the time. A nearer one would beat him to it, and he does not try.
TEST_F(Goalkeeper, ClaimsALowBallOnlyWhenAnAttackerThreatensIt) {
    constexpr struct {
        const char* name;
        int32_t attackerOut;  // from the goal line; the ball rolls in from 700 out
        bool claims;
    } kCases[] = {{"an attacker who would beat him to it", 1100, false},
                  {"an attacker who could get there", 1600, true},
                  {"an attacker too far off to matter", 2000, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        rollBallInPastAnAttacker(c.attackerOut);
        KEEPER_brain(keeper()).claimplan.evaluatedAt = matchclock.ticks - kTicksPerSecond;  // long ago
        EXPECT_EQ(KEEPER_planclaim(keeper()).has_value(), c.claims);
    }
}

// A keeper already claiming the ball, whose plan for this flight is made again, keeps the contact time that he set out
// for, and is no longer held back by the tests of a new claim: the attacker here is too far off to threaten the ball,
// which refuses any claim that he has not yet begun, or one planned for an earlier flight.
TEST_F(Goalkeeper, AKeeperAlreadyClaimingKeepsHisContactTimeWhenHePlansAgain) {
    constexpr int32_t kOldContactIn = 77;
    constexpr struct {
        const char* name;
        int32_t attackerOut;
        bool claiming;
        bool thisFlight;
        bool claims;
        bool oldContact;
    } kCases[] = {
        {"claiming this flight: kept, without a threat", 2000, true, true, true, true},
        {"not claiming yet: no threat, no claim", 2000, false, true, false, false},
        {"claiming an earlier flight: no threat, no claim", 2000, true, false, false, false},
        {"not claiming yet, a threat: a new contact time", 1600, false, true, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        rollBallInPastAnAttacker(c.attackerOut);
        if (c.claiming) PLAYER_setaction(keeper(), ACT_KEEPER_CLAIM);
        KeeperBrain& brain = KEEPER_brain(keeper());
        brain.claimplan = {.generation = c.thisFlight ? ball.launchcount : kNoGeneration,
                           .found = true,
                           .contactTime = matchclock.ticks + kOldContactIn,
                           .evaluatedAt = matchclock.ticks - kTicksPerSecond};  // long ago
        brain.claimblocked = true;                                              // so that the plan is made again
        const auto plan = KEEPER_planclaim(keeper());
        ASSERT_EQ(plan.has_value(), c.claims);
        if (plan) {
            EXPECT_EQ(plan->contactTime == matchclock.ticks + kOldContactIn, c.oldContact);
            EXPECT_EQ(brain.claimplan.contactTime, plan->contactTime);
            EXPECT_FALSE(brain.claimblocked);
        } else {
            EXPECT_TRUE(brain.claimblocked);
        }
    }
}

// A save under way gives way as soon as he can claim the ball instead.
TEST_F(Goalkeeper, GivesUpASaveForAClaim) {
    for (const bool canClaim : {false, true}) {
        SCOPED_TRACE(canClaim ? "a claim to be had" : "no claim");
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        const Vec3 home = {0, 0, pitch.halflength - 100};
        LOCO_placefacing(keeper().mover, &home, &pitch.centrespot);
        BALL_place({0, 0, pitch.halflength - 600});
        ball.reservedby = &keeper();  // he keeps to the reading that he has
        KeeperBrain& brain = KEEPER_brain(keeper());
        brain.shotplan = {.generation = ball.launchcount,
                          .found = true,
                          .contact = {0, 50, pitch.halflength - 60},
                          .contactTime = matchclock.ticks + 30};
        brain.claimblocked = !canClaim;
        brain.claimplan = {.generation = canClaim ? ball.launchcount : kNoGeneration,
                           .found = true,
                           .contactTime = matchclock.ticks + 5,
                           .evaluatedAt = matchclock.ticks};
        EXPECT_EQ(KEEPER_saveplan(keeper(), keeperMoves().saves[0]).has_value(), !canClaim);
    }
}

// At a penalty against a side with a human player, the human who gave it away takes charge of his keeper.
TEST_F(Goalkeeper, TheHumanWhoGaveAwayThePenaltyTakesChargeOfTheKeeper) {
    for (const bool offenderIsTeamMate : {true, false}) {
        SCOPED_TRACE(offenderIsTeamMate ? "his team-mate" : "an opponent");
        startOpenPlay();
        ENG_bindcontrolslot(0, 1, 0, 0);
        ENG_bindcontrolslot(1, 0, 0, 0);
        MatchPlayer* const offender = controlslots[offenderIsTeamMate ? 0 : 1].player;
        ASSERT_TRUE(offender && offender != &keeper());
        foulrecord.offenderSlot = offender->controlSlot;
        enginestate.playstate = PlayState::Penalty;
        enginestate.playstateteam = 0;
        ball.restartspot = {0, 0, pitch.halflength - pitch.penaltyspotdistance};
        PLAYER_setaction(keeper(), ACT_KEEPER_PENALTY);
        ACT_KEEPER_PENALTY_handler(keeper());
        EXPECT_EQ(keeper().controlSlot == &controlslots[0], offenderIsTeamMate);
        EXPECT_EQ(offender->controlSlot == nullptr, offenderIsTeamMate);
    }
}

// At the start of a penalty a keeper without a slot, on a side with humans, takes the side's next human in turn, and
// the turn moves on; a side without humans, or a keeper who is human already, leaves the turn where it is.
TEST_F(Goalkeeper, APenaltyKeeperTakesTheNextHumanOnlyOnAHumanSide) {
    constexpr struct {
        const char* name;
        bool humanSide, humanKeeper;
        int32_t turnsTaken;
    } kCases[] = {
        {"no humans on his side", false, false, 0},
        {"a human side: the next human", true, false, 1},
        {"the keeper is human already", true, true, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        MatchTeam& team = *keeper().team;
        if (c.humanSide) {
            ENG_bindcontrolslot(0, team.index, 0, 0);
        }
        if (c.humanKeeper) {
            switchcontrol(controlslots[0].player, &keeper());
        }
        ASSERT_EQ(team.humancount > 0, c.humanSide);
        foulrecord.offenderSlot = nullptr;
        enginestate.playstate = PlayState::Penalty;
        enginestate.playstateteam = 1 - team.index;
        ball.restartspot = {0, 0, pitch.halflength - pitch.penaltyspotdistance};
        const int32_t rotation = team.takerRotation;
        PLAYER_setaction(keeper(), ACT_KEEPER_PENALTY);
        ACT_KEEPER_PENALTY_handler(keeper());
        EXPECT_EQ(team.takerRotation - rotation, c.turnsTaken);
        if (c.humanKeeper) {
            EXPECT_EQ(keeper().controlSlot, &controlslots[0]);
        }
    }
}

// A human keeper gives his control away when the ball lies still out of his reach: at a dead ball wherever it lies, in
// open play from 1680 away. Nearer in open play he looks for a way to the ball instead.
TEST_F(Goalkeeper, AHumanKeeperLetsGoOfTheControlWhenTheBallLiesStillOutOfReach) {
    constexpr struct {
        const char* name;
        PlayState state;
        int32_t away;
        bool givesItAway;
    } kCases[] = {
        {"open play, 1680 away", PlayState::InPlay, 1680, true},
        {"a throw-in, 500 away", PlayState::ThrowIn, 500, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        MatchTeam& team = *keeper().team;
        ENG_bindcontrolslot(0, team.index, 0, 0);
        switchcontrol(controlslots[0].player, &keeper());
        ASSERT_EQ(keeper().controlSlot, &controlslots[0]);
        team.passTarget = &keeper();  // so that the control is not handed over before
        enginestate.playstate = c.state;
        PLAYER_setaction(keeper(), ACT_KEEPER_READY);
        const Vec3 at = keeper().pos();
        ball.holder = nullptr;
        BALL_place(Vec3{at.x, 0, at.z > 0 ? at.z - c.away : at.z + c.away});
        ball.velocity = {};
        keeper().mover.toBall.length = c.away;
        ACT_KEEPER_READY_handler(keeper());
        EXPECT_EQ(keeper().controlSlot == nullptr, c.givesItAway);
    }
}

// A penalty guess outlives neither the penalty nor a save that came to nothing.
TEST_F(Goalkeeper, ForgetsHisGuessWhenASaveCannotGoAhead) {
    shootAtKeeper(1, 0, 40);
    advance(2);
    KeeperBrain& brain = KEEPER_brain(keeper());
    brain.penaltyguess = 3;
    brain.shotplan.generation = kNoGeneration;  // a reading made afresh is acted on only from the next tick
    keeper().thinkdelay = 30;
    PLAYER_setaction(keeper(), ACT_KEEPER_SAVE, {.runNow = true});
    EXPECT_EQ(keeper().action, ACT_KEEPER_READY);
    EXPECT_EQ(brain.penaltyguess, kNoPenaltyGuess);
    EXPECT_EQ(keeper().thinkdelay, 0);
}

// At a penalty he commits himself: he dives square towards the column that he guessed, as the taker sees the goal
// mouth, even when the shot goes down the middle.
TEST_F(Goalkeeper, DivesTowardsTheColumnHeGuessedWhereverTheBallGoes) {
    constexpr int32_t kDiveReach = 96;
    // How far his hands get out towards the taker's right (positive) or left (negative).
    const auto dive = [this](int32_t guess) {
        shootAtKeeper(1, 0, 30);
        KEEPER_brain(keeper()).penaltyguess = guess;
        // Seen from behind a taker shooting towards +z, +x is on the right.
        const int32_t takersRight = keeper().pos().z > 0 ? 1 : -1;
        int32_t farthest = 0;
        for (int tick = 0; tick < kTicksPerSecond && inOpenPlay(); ++tick) {
            advance(1);
            const int32_t x = ANIM_ballpoint(keeper().anim).x * takersRight;
            if (std::abs(x) > std::abs(farthest)) farthest = x;
            if (isSaveAction(keeper().action)) {
                EXPECT_EQ(keeper().anim.driftX | keeper().anim.driftZ, 0) << "bent towards the ball";
            }
        }
        EXPECT_EQ(KEEPER_brain(keeper()).penaltyguess, kNoPenaltyGuess);
        return farthest;
    };
    for (const auto& [left, right] : {std::pair(1, 3), std::pair(4, 6), std::pair(7, 9)}) {
        SCOPED_TRACE(testing::Message() << "zones " << left << " and " << right);
        EXPECT_LT(dive(left), -kDiveReach);
        EXPECT_GT(dive(right), kDiveReach);
    }
}

// A penalty taken alone, in penalty training or in a shoot-out, sends the keeper who is not facing it beside the area
// and leaves his saves out of the statistics; a drill of another kind, or a match after penalty training, does not.
TEST_F(Goalkeeper, StandsAsideAndGoesUncountedOnlyWhereAPenaltyIsTakenAlone) {
    const struct {
        const char* name;
        GameType game;
        DrillType drill;
        PeriodKind period;
        bool alone;
    } kPhases[] = {
        {"a match", GameType::Friendly, DrillType::Corner, PeriodKind::FirstHalf, false},
        {"a shoot-out", GameType::Friendly, DrillType::Corner, PeriodKind::ShootOut, true},
        {"penalty training", GameType::Training, DrillType::Penalty, PeriodKind::FirstHalf, true},
        {"corner training", GameType::Training, DrillType::Corner, PeriodKind::FirstHalf, false},
        {"a match after penalty training", GameType::Friendly, DrillType::Penalty, PeriodKind::FirstHalf, false},
    };
    for (const auto& phase : kPhases) {
        SCOPED_TRACE(phase.name);
        shootAtKeeper(1, 100, 40);
        ASSERT_TRUE(playUntil([] { return isSaveAction(keeper().action); }, 1));
        matchsettings.gametype = phase.game;
        drillphase.drilltype = phase.drill;
        matchclock.periodkind = phase.period;
        const int32_t saves = matchteams[1].attributes().saves;
        EXPECT_FALSE(concedes());
        EXPECT_EQ(matchteams[1].attributes().saves - saves, phase.alone ? 0 : 1);

        for (const int32_t end : {-1, 1}) {
            SCOPED_TRACE(end);
            ball.restartspot = pitch.penaltyspot[end < 0 ? 0 : 1];
            const Vec3 goal = {0, 0, end * pitch.halflength};
            const auto startFrom = [&goal](const Vec3& from, ActionId action) {
                LOCO_placefacing(keeper().mover, &from, &goal);
                PLAYER_setaction(keeper(), action);
                advance(1);
            };
            // From the halfway line he goes straight to his place beside the area; from the goal line he walks
            // round its front.
            const Vec3 aside = {pitch.penaltyhalfwidth + 48, 0, end * (pitch.halflength - 720)};
            const Vec3 roundTheArea = aside + Vec3{0, 0, end * 320};
            startFrom(pitch.centrespot, ACT_KEEPER_READY);
            EXPECT_EQ(keeper().mover.target == aside, phase.alone);
            EXPECT_TRUE(!phase.alone || keeper().mover.activeTarget() == aside);
            startFrom({0, 0, end * (pitch.halflength - 24)}, ACT_KEEPER_READY);
            EXPECT_TRUE(!phase.alone || keeper().mover.activeTarget() == roundTheArea);

            // Facing the penalty from the halfway line, he comes on from halfway to his goal, and walks round the
            // spot.
            startFrom(pitch.centrespot, ACT_KEEPER_PENALTY);
            EXPECT_EQ(keeper().pos().z * end > pitch.halflength / 2 - 16, phase.alone) << keeper().pos().z;
            const Vec3 roundTheSpot = ball.restartspot + Vec3{160, 0, 0};
            EXPECT_EQ(keeper().mover.activeTarget(), roundTheSpot);
        }
        matchsettings.gametype = GameType::Friendly;
    }
}

// Where a penalty is taken alone the keeper steers round a player who stands in his way; elsewhere he does not.
TEST_F(Goalkeeper, SteersRoundAPlayerInHisWayOnlyWhereAPenaltyIsTakenAlone) {
    const struct {
        const char* name;
        GameType game;
        PeriodKind period;
        bool alone;
    } kPhases[] = {{"a match", GameType::Friendly, PeriodKind::FirstHalf, false},
                   {"a shoot-out", GameType::Friendly, PeriodKind::ShootOut, true},
                   {"penalty training", GameType::Training, PeriodKind::FirstHalf, true}};
    for (const auto& phase : kPhases) {
        SCOPED_TRACE(phase.name);
        kickOff(0, 1);
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_POSITION);
        matchsettings.gametype = phase.game;
        drillphase.drilltype = DrillType::Penalty;
        matchclock.periodkind = phase.period;
        const Vec3 from = {0, 0, pitch.halflength - 800};
        const Vec3 to = {0, 0, pitch.halflength - 100};
        // A computer player looks out for others only near the ball.
        BALL_place(from + Vec3{0, 0, 200});
        LOCO_placefacing(keeper().mover, &from, &to);
        PLAYER_setaction(keeper(), ACT_POSITION);
        MatchPlayer& inTheWay = player(0, 5);
        bool steered = false;
        for (int tick = 0; tick < kTicksPerSecond && !steered; ++tick) {
            PLAYER_moveto(keeper(), to);
            const Vec3 ahead = keeper().pos() + Vec3{0, 0, 90};  // a stride ahead, on his way
            LOCO_placefacing(inTheWay.mover, &ahead, &to);
            advance(1);
            steered = keeper().steeraroundplayer == &inTheWay;
        }
        EXPECT_EQ(steered, phase.alone);
        matchsettings.gametype = GameType::Friendly;
        matchclock.periodkind = PeriodKind::FirstHalf;
    }
}

// The ball is bounced once or twice at random: over a run of draws a leading computer's keeper plays both.
TEST_F(Goalkeeper, BouncesTheBallOnceOrTwiceAtRandom) {
    constexpr int32_t kTurningUpfield = 3;
    std::set<MoveId> bounces;
    for (uint32_t seed = 1; seed <= 32; ++seed) {
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        matchlog.score[1] = 1;
        const Vec3 at = {0, 0, pitch.halflength - 300};
        LOCO_placefacing(keeper().mover, &at, &pitch.centrespot);
        BALL_place(at);
        BALL_takepossession(keeper(), true);
        ball.reservedby = &keeper();
        PLAYER_setaction(keeper(), ACT_KEEPER_HOLD);
        PLAYER_setstep(keeper(), kTurningUpfield);
        seedmatchrandom(seed);
        ACT_KEEPER_HOLD_handler(keeper());
        bounces.insert(keeper().anim.move());
    }
    matchlog.score[1] = 0;
    EXPECT_EQ(bounces, (std::set{MoveId::BounceOnce, MoveId::BounceTwice}));
}

// Going for the ball, a keeper calls to the team-mate on it that it is his, unless that player has a call already or
// the keeper is only recovering.
TEST_F(Goalkeeper, CallsThatTheBallIsHisUnlessATeamMateHasACallAlready) {
    constexpr int32_t kRecovering = 3;  // the last step of a move that meets the ball
    constexpr struct {
        const char* name;
        bool called;
        int32_t step;
        bool calls;
    } kCases[] = {{"going for it", false, 0, true},
                  {"with a call already", true, 0, false},
                  {"recovering", false, kRecovering, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        MatchPlayer& teamMate = player(1, 4);
        matchteams[1].keyPlayer = &teamMate;
        teamMate.pendingcall = c.called;
        teamMate.pendingcallvalue = {};
        PLAYER_setaction(keeper(), ACT_KEEPER_TIPOVER);
        PLAYER_setstep(keeper(), c.step);
        ACT_KEEPER_TIPOVER_handler(keeper());
        EXPECT_EQ(teamMate.pendingcallvalue.kind, c.calls ? CallKind::KeepersBall : CallKind::None);
        EXPECT_EQ(teamMate.pendingcallvalue.priority, c.calls ? 3 : 0);
        EXPECT_EQ(teamMate.pendingcallvalue.argument, c.calls ? 1 : 0);
    }
}

// When his save's motion ends with the ball on him but not in his hands, he plays on with it at his feet only if it is
// lower than 16.
TEST_F(Goalkeeper, PlaysOnWithTheBallAtHisFeetOnlyWhenItIsThatLow) {
    constexpr int32_t kRecovering = 3;  // the last step of a save
    for (const auto& [height, atFeet] : {std::pair{15, true}, {16, false}}) {
        SCOPED_TRACE(testing::Message() << "at height " << height);
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        const Vec3 at = {0, 0, pitch.halflength - 300};
        LOCO_placefacing(keeper().mover, &at, &pitch.centrespot);
        BALL_place(at + Vec3{0, height, 20});
        BALL_takepossession(keeper(), false);
        PLAYER_setaction(keeper(), ACT_KEEPER_TIPOVER);
        PLAYER_setstep(keeper(), kRecovering);
        keeper().anim.stateFlags |= kAnimCycle;
        ACT_KEEPER_TIPOVER_handler(keeper());
        EXPECT_EQ(keeper().action == ACT_DRIBBLE, atFeet);
    }
}

// Hurrying back to his place, a keeper looks about him while nobody is near the ball, and keeps his eye on it once a
// player is within 160 of it or has it.
TEST_F(Goalkeeper, HurryingBackLooksAboutOnlyWhileNobodyIsNearTheBall) {
    constexpr struct {
        const char* name;
        int32_t nearest;  // of team 0 to the ball, 0 for nobody
        bool held;
        bool looksAbout;
    } kCases[] = {
        {"nobody near", 0, false, true},
        {"a player 161 from it", 161, false, true},
        {"a player 160 from it", 160, false, false},
        {"the ball held", 0, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        const Vec3 out = {0, 0, pitch.halflength - 780};  // in his area, far from his place
        LOCO_placefacing(keeper().mover, &out, &pitch.centrespot);
        BALL_place(pitch.centrespot);
        MatchPlayer& rival = player(0, 9);
        if (c.held) BALL_takepossession(rival, false);
        keeper().mover.toBall = vectorbearing(keeper().pos(), ball.position);
        ASSERT_GT(keeper().mover.toBall.length, 1680);
        rival.mover.toBall.length = c.nearest;
        matchteams[0].nearestNotBusy = c.nearest > 0 ? &rival : nullptr;
        matchteams[1].nearestNotBusy = nullptr;
        PLAYER_setaction(keeper(), ACT_KEEPER_READY);
        ACT_KEEPER_READY_handler(keeper());
        ASSERT_GT(vectordistance(keeper().pos(), keeper().mover.target), 320) << "he hurries";
        EXPECT_EQ(keeper().playerflags.has(PlayerFlag::LookEnabled), c.looksAbout);
    }
}

// A lob that drops under the bar behind him is tipped over: the ball never rests in his hands, and it is one save,
// heard as a tip, even when it grazes his body on the way to his hands.
TEST_F(Goalkeeper, TipsADroppingBallOverAsOneSaveWithoutHoldingIt) {
    constexpr struct {
        const char* name;
        int32_t out;  // where he stands, from his goal line
        int32_t ticks;
        int32_t height;  // of the ball 10 in front of the line
    } kCases[] = {{"from the edge of his box, off his body first", 250, 80, 130}, {"from near his line", 150, 60, 145}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        kickOff(0, 1);
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_POSITION);
        const int32_t forward = matchteams[0].forward();
        const Vec3 stand = {0, 0, forward * (pitch.halflength - c.out)};
        LOCO_placefacing(keeper().mover, &stand, &pitch.centrespot);
        MatchPlayer& striker = player(0, 9);
        touch(striker);
        BALL_place({0, 0, forward * (pitch.halflength - 1400)});
        KICK_flightsteps(&striker, {0, c.height, forward * (pitch.halflength - 10)}, c.ticks, 0, StrikeKind::Lofted);
        const uint32_t savesBefore = matchteams[1].attributes().saves;
        heardSaves.clear();
        bool tipped = false;
        bool held = false;
        for (int tick = 0; tick < 3 * kTicksPerSecond && inOpenPlay(); ++tick) {
            advance(1);
            tipped = tipped || keeper().action == ACT_KEEPER_TIPOVER;
            held = held || ball.holder == &keeper();
        }
        EXPECT_TRUE(tipped);
        EXPECT_FALSE(held);
        EXPECT_EQ(matchlog.score[0], 0u);
        EXPECT_EQ(matchteams[1].attributes().saves, savesBefore + 1);
        ASSERT_EQ(heardSaves.size(), 1u);
        EXPECT_EQ(heardSaves[0].type, SaveType::TipOver);
        EXPECT_EQ(heardSaves[0].holdClass, 2);
    }
}

// A dive parries the ball, so it is chosen only for a ball that still moves hard enough to be parried when it arrives:
// 5 whole units a tick over its three directions together.
TEST_F(Goalkeeper, DivesOnlyAtABallStillHardEnoughToParry) {
    startOpenPlay();
    for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
    const Vec3 home = {0, 0, pitch.halflength - 60};
    LOCO_placefacing(keeper().mover, &home, &pitch.centrespot);
    BALL_place({0, 0, pitch.halflength - 700});
    BALL_launch({0, 0, 6 * kFixedOne}, 0);
    const auto speedIn = [](int32_t ticks) {
        Vec3 velocity = ball.velocity;
        EXPECT_TRUE(BALL_velocityahead(ticks, PathReach::Predicted, velocity));
        const Vec3 whole = toWhole(velocity);
        return std::abs(whole.x) + std::abs(whole.y) + std::abs(whole.z);
    };
    int32_t slowerFrom = 1;
    while (speedIn(slowerFrom) >= 5) ++slowerFrom;
    ASSERT_EQ(speedIn(slowerFrom), 4);
    ASSERT_GT(slowerFrom, 1);
    for (const auto& [ticks, dives] : {std::pair{slowerFrom - 1, true}, {slowerFrom, false}}) {
        SCOPED_TRACE(testing::Message() << "in " << ticks << " ticks");
        const auto save = KEEPER_choosesave(keeper(), {120, 20, pitch.halflength - 40}, ticks);
        ASSERT_TRUE(save);
        EXPECT_EQ(keeperMoves().saveOf(*save).isDive(), dives);
    }
}

namespace {

// A save meant for a slow ball takes one that, when he meets it b ticks on, runs no faster than b / 2 + 18 units a
// tick: 28 for a ball met 20 ticks on. The ball is launched along the ground at him at the fastest speed, in 64ths of a
// unit a tick, that has slowed to 28 or less by then, and at the next speed up, which is still beyond 28.
TEST_F(Goalkeeper, KeepsTheSlowBallSavesForABallNoFasterThanItsTimeAllows) {
    constexpr int32_t kTicks = 20;
    constexpr int32_t kFastest = kTicks / 2 + 18;
    const Vec3 from = {0, 0, pitch.halflength - 1500};
    const auto speedWhenMet = [&](int32_t launch) {
        BALL_place(from);
        BALL_launch({0, 0, launch * kFixedOne / 64}, 0);
        Vec3 velocity = ball.velocity;
        EXPECT_TRUE(BALL_velocityahead(kTicks, PathReach::Predicted, velocity));
        EXPECT_EQ(velocity.x, 0);
        return velocity.z;
    };
    startOpenPlay();
    int32_t fastestSlowLaunch = kFastest * 64;
    ASSERT_LE(speedWhenMet(fastestSlowLaunch), kFastest << 16);
    while (speedWhenMet(fastestSlowLaunch + 1) <= kFastest << 16) ++fastestSlowLaunch;
    for (const auto& [launch, slowSave] :
         {std::pair{fastestSlowLaunch, true}, std::pair{fastestSlowLaunch + 1, false}}) {
        SCOPED_TRACE(testing::Message() << launch << "/64 a tick");
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        const Vec3 home = {0, 0, pitch.halflength - 60};
        LOCO_placefacing(keeper().mover, &home, &pitch.centrespot);
        const int32_t speed = speedWhenMet(launch);
        EXPECT_EQ(speed <= kFastest << 16, slowSave);
        const auto save = KEEPER_choosesave(keeper(), {0, 0, pitch.halflength - 100}, kTicks);
        ASSERT_TRUE(save);
        EXPECT_EQ(keeperMoves().saveOf(*save).slowball, slowSave) << "save move " << *save;
    }
}

// He claims a dropping ball only where he would meet it no higher than 32. Lobbed towards him at 4 a tick, from
// 900 out with an attacker 1600 out who could reach it, at every rise from 4.0 to 7.0 a tick in 64ths: no claim is
// made at a greater height. The rise of 395/64 a tick is the one that the ball's flight as it stands brings to him at
// exactly 32 (found by running that flight, not from the claim's rule), and that ball is claimed.
TEST_F(Goalkeeper, ClaimsADroppingBallOnlyWhereHeMeetsItNoHigherThan32) {
    std::optional<int32_t> claimedAtTheLimit;
    int32_t highest = -1;
    for (int32_t rise = 4 * 64; rise <= 7 * 64; ++rise) {
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        for (MatchTeam& team : matchteams) team.keyPlayer = team.passTarget = nullptr;
        const Vec3 home = {0, 0, pitch.halflength - 100};
        LOCO_placefacing(keeper().mover, &home, &pitch.centrespot);
        MatchPlayer& rival = player(0, 9);
        const Vec3 at = {0, 0, pitch.halflength - 1600};
        LOCO_placefacing(rival.mover, &at, &home);
        matchteams[0].keyPlayer = &rival;
        BALL_takepossession(rival, false);
        BALL_release(rival);
        BALL_place({0, 0, pitch.halflength - 900});
        BALL_launch({0, rise * kFixedOne / 64, 4 * kFixedOne}, 0);
        for (MatchPlayer* each : {&rival, &keeper()}) each->mover.toBall = vectorbearing(each->pos(), ball.position);
        KEEPER_brain(keeper()).claimplan.evaluatedAt = matchclock.ticks - kTicksPerSecond;  // long ago
        const auto plan = KEEPER_planclaim(keeper());
        if (!plan) continue;
        highest = std::max(highest, plan->contact.y);
        if (rise == 395) claimedAtTheLimit = plan->contact.y;
    }
    EXPECT_EQ(claimedAtTheLimit, 32);
    EXPECT_LE(highest, 32);
}

// A cross from far out on the wing (wider than the area, within the area's depth of the half-way line) that drops into
// the goal area is his whoever else is there, when it set off more than 96 nearer to where he meets it than to the
// goal's centre; otherwise an opponent who can get within 400 of that point keeps him from catching it. He meets this
// ball at (0, 2655), 177 in front of the goal's centre at (0, 2832); from z 800 the octagonal distances are
// x + 1855 - 927 and x + 2032 - x / 2; from x 1500 at z 863 they are 2542 and 2719, and at 864, 2541 and 2718.
TEST_F(Goalkeeper, ComesForADeepCrossWhoeverIsThere) {
    constexpr struct {
        const char* name;
        int32_t fromX;
        bool comes;
        int32_t fromZ = 800;
    } kCases[] = {
        {"from 97 nearer the point: 2942 against 3039", 2014, true},
        {"from only 96 nearer: 2944 against 3040", 2016, false},
        {"from a unit wider than half the area", 1057, true},
        {"from no wider than half the area", 1056, false},
        {"from a unit less than the area's depth off the half-way line", 1500, true, 863},
        {"from the area's depth off the half-way line", 1500, false, 864},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        shootAtKeeper(1, 0, 70);
        const int32_t forward = matchteams[0].forward();
        KICK_flightsteps(&player(0, 9), {0, 0, forward * (pitch.halflength - 120)}, 120, 0, StrikeKind::Lofted);
        std::optional<KeeperPlan> open;
        for (int32_t tick = 0; tick < 4 * kTicksPerSecond && !open; ++tick) {
            KEEPER_brain(keeper()).catchplans = {};
            matchteams[0].keyPlayer = nullptr;
            open = KEEPER_plancatch(keeper(), ACT_KEEPER_CATCH_CONTESTED);
            if (!open) advance(1);
        }
        ASSERT_TRUE(open) << "no catch with nobody near";
        ASSERT_EQ(open->contact.x, 0);
        ASSERT_EQ(open->contact.z, 2655);
        ASSERT_EQ(pitch.halflength, 2832);  // his goal is at +z

        MatchPlayer& rival = player(0, 9);
        const Vec3 onThePoint = {0, 0, 2655};
        LOCO_placefacing(rival.mover, &onThePoint, nullptr);
        matchteams[0].keyPlayer = &rival;
        matchteams[0].passTarget = nullptr;
        ball.path.launchposition = {c.fromX << 16, 0, c.fromZ << 16};
        KEEPER_brain(keeper()).catchplans = {};
        EXPECT_EQ(KEEPER_plancatch(keeper(), ACT_KEEPER_CATCH_CONTESTED).has_value(), c.comes);
    }
}

}  // namespace
