// What the commentary does at the goal: the sound of each kind of save and the crowd's surge, the points that a goal
// gives its scorer and costs the beaten keeper, the lines of a target-score goal, the sounds of a block, and how wide
// a missed shot is said to be.
#include <gtest/gtest.h>

#include <set>

#include "game/audio/commentary/state.h"
#include "game/match/ai/team_frame.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "game/match/rules/rules_state.h"
#include "heard_triggers.h"

namespace {

class Goalmouth : public TriggerTest {
protected:
    void SetUp() override {
        listen();
        clockAt(0, 600);
        ASSERT_FALSE(ballIsGoingIn());
    }

    // Rows of the effects heard, in order.
    static std::vector<int32_t> effectRows() {
        std::vector<int32_t> rows;
        for (const HeardEffect& e : captured.effects) {
            if (e.source == EffectSource::Row) {
                rows.push_back(e.row);
            }
        }
        return rows;
    }

    // Team 0's striker shoots from `fromGoal` short of the goal line that team 1 defends (x across); the ball then
    // crosses that line at `crossing` with the given speed and peak.
    static MatchPlayer& shoot(int32_t x, int32_t fromGoal, TouchKind touch = TouchKind::Possession) {
        MatchPlayer& striker = standing(0, 9, x, pitch.halflength - fromGoal);
        TOUCHLOG_newtouch(striker);
        TOUCHLOG_record(striker, touch);
        COMMENT_onstrike(striker, StrikeKind::Shot);
        ball.lastholder = &striker;
        ball.holder = nullptr;
        return striker;
    }
    static void ballCrosses(int32_t x, int32_t height, int32_t speed, int32_t peak = 0) {
        ball.outposition = {x, height, towardGoal(0, pitch.halflength)};
        ball.position = {x, height, towardGoal(0, pitch.halflength)};
        ball.speed = speed;
        ball.apexheight = peak;
    }
};

// Every kind of save makes the crowd surge to 80 at once; the sound of each kind is in the save-sound table.
TEST_F(Goalmouth, EverySaveLiftsTheCrowd) {
    MatchPlayer& keeper = player(1, 0);
    matchteams[1].teamflags.set(TeamFlag::InPossession);  // nothing is said: only the sound and the surge
    matchteams[0].teamflags.clear(TeamFlag::InPossession);
    for (int type = 0; type <= 10; ++type) {
        SCOPED_TRACE(type);
        later();
        resetEffectGuards();
        captured = {};
        COMMENT_onkeepersave(keeper, static_cast<SaveType>(type), 1);
        ASSERT_FALSE(captured.crowdLevels.empty());
        EXPECT_EQ(captured.crowdLevels.front(), 80);
    }
}

// The points of a goal for the scorer (A) and the beaten keeper (B), in the first half, when it came from a header,
// a long kick, a corner or a set piece; how hard, high and far other goals were struck is in the goal-points table.
struct GoalPointsCase {
    const char* name;
    TouchKind touch;
    Woodwork frame;
    int32_t crossX;
    int32_t crossHeight;
    int32_t speed;
    int32_t peak;
    int32_t fromGoal;  // the shot's distance from the goal line, straight out from the centre
    int32_t scorerA;
    int32_t keeperB;
};
constexpr int32_t kSlow = 0x50000;
constexpr GoalPointsCase kGoalPoints[] = {
    {"a header", TouchKind::Header, Woodwork::None, 0, 0, kSlow, 0, 300, 16, -7},
    {"a long kick", TouchKind::HeadedOn, Woodwork::None, 0, 0, kSlow, 0, 300, 16, -7},
    {"a corner", TouchKind::Corner, Woodwork::None, 0, 0, kSlow, 0, 300, 16, -7},
    {"a set piece", TouchKind::SetPiece, Woodwork::None, 0, 0, kSlow, 0, 300, 16, -7},
};

TEST_F(Goalmouth, GivesTheScorerAndCostsTheKeeperByTheKindOfGoal) {
    MatchPlayer& keeper = player(1, 0);
    for (const GoalPointsCase& c : kGoalPoints) {
        SCOPED_TRACE(c.name);
        listen();
        clockAt(0, 600);
        MatchPlayer& scorer = shoot(0, c.fromGoal, c.touch);
        if (c.fromGoal < 1680) {
            ASSERT_TRUE(standsInFinalThird(scorer));
        }
        commentary.woodwork = c.frame;
        ballCrosses(c.crossX, c.crossHeight, c.speed, c.peak);
        const int32_t a = pointsOf(scorer).attack;
        const int32_t b = pointsOf(keeper).defence;
        matchlog.score = {1, 0};
        COMMENT_ongoal(&keeper, &scorer);
        EXPECT_EQ(pointsOf(scorer).attack - a, c.scorerA);
        EXPECT_EQ(pointsOf(keeper).defence - b, c.keeperB);
    }
}

TEST_F(Goalmouth, CostsAnOwnGoalsScorer30AndGivesNothingElse) {
    MatchPlayer& keeper = player(1, 0);
    MatchPlayer& scorer = player(1, 4);
    scorer.mover.pos = {0, 0, towardGoal(0, pitch.halflength - 100)};
    TOUCHLOG_newtouch(scorer);
    TOUCHLOG_record(scorer, TouchKind::Possession);
    COMMENT_onstrike(scorer, StrikeKind::Shot);
    ballCrosses(0, 0, 0x1B0000);
    matchlog.score = {1, 0};
    COMMENT_ongoal(&keeper, &scorer);
    EXPECT_EQ(pointsOf(scorer).attack, -30);
    EXPECT_EQ(pointsOf(keeper).defence, 0);
}

TEST_F(Goalmouth, ScoresAPenaltyFiveAndCostsTheKeeperOne) {
    MatchPlayer& keeper = player(1, 0);
    MatchPlayer& scorer = shoot(0, 576, TouchKind::Penalty);
    ballCrosses(150, 50, 0x100000);
    matchlog.score = {1, 0};
    COMMENT_ongoal(&keeper, &scorer);
    EXPECT_EQ(pointsOf(scorer).attack, 5);
    EXPECT_EQ(pointsOf(keeper).defence, -1);
}

TEST_F(Goalmouth, SaysAndScoresNothingForAGoalWhileTheRestartIsBeingSetUp) {
    MatchPlayer& keeper = player(1, 0);
    MatchPlayer& scorer = shoot(0, 300);
    ballCrosses(0, 0, 0x1B0000);
    rulesstate.phase = RestartPhase::Foul;
    COMMENT_ongoal(&keeper, &scorer);
    rulesstate.phase = RestartPhase::None;
    EXPECT_EQ(pointsOf(scorer).attack, 0);
    EXPECT_TRUE(captured.phrases.empty());
    EXPECT_TRUE(captured.reactions.empty());
}

// In a match to a target score, the goal that reaches it is said with its own line alone, and the goal that brings
// a side to one short with one of two lines.
struct TargetCase {
    const char* name;
    std::array<uint32_t, 2> scoreAfter;
    int32_t firstLine;
    bool alone;
};
constexpr TargetCase kTargetCases[] = {
    {"the goal that reaches the target", {3, 1}, 506, true},
    {"one short with the other side further off", {2, 1}, 508, false},
    {"one short with the other side one short too", {2, 2}, 507, false},
};

TEST_F(Goalmouth, MarksTheGoalsNearAndAtTheTargetScore) {
    MatchPlayer& keeper = player(1, 0);
    for (const TargetCase& c : kTargetCases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = GameType::TargetScore;
        matchsettings.targetscore = 3;
        listen();
        clockAt(0, 600);
        MatchPlayer& scorer = shoot(0, 300);
        ballCrosses(0, 0, 0x100000);
        matchlog.score = c.scoreAfter;
        COMMENT_ongoal(&keeper, &scorer);
        ASSERT_FALSE(captured.phrases.empty());
        EXPECT_EQ(captured.phrases.front(), c.firstLine);
        if (c.alone) {
            EXPECT_EQ(captured.phrases.size(), 1u);
            EXPECT_TRUE(commentary.finalLines);
        } else {
            EXPECT_FALSE(commentary.finalLines);
        }
    }
    matchsettings.gametype = plainMatchSettings().gametype;
}

// A block thuds at the ball and a grunt follows.
TEST_F(Goalmouth, SoundsABlockWithAThudAndAGrunt) {
    const std::set<int32_t> grunts{9, 10, 11, 12, 13, 14, 15};
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        later();
        resetEffectGuards();
        captured = {};
        srnd(seed);
        COMMENT_onblock(player(1, 4));
        const auto rows = effectRows();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], 1);
        EXPECT_TRUE(grunts.contains(rows[1])) << rows[1];
    }
}

// A shot that misses, by how wide of the post it goes and where it was struck from: the line for its class and the
// striker's points. Lines: 894 narrowly wide (A +1), 898 wide (A -1), 901 well wide (A -3), 893 a close-range miss
// (A -3).
struct WideCase {
    const char* name;
    int32_t x;         // of the striker
    int32_t fromGoal;  // the striker's distance from the goal line
    int32_t wide;      // of the post
    int32_t height;    // of the crossing
    int32_t line;
    int32_t points;
};

TEST_F(Goalmouth, SaysHowWideAShotWent) {
    const int32_t outsideThird = pitch.halflength - pitch.halflength / 3 + 20;  // short of the attacking third
    const int32_t bar = 152;
    const WideCase cases[] = {
        {"from outside the attacking third, 80 wide is narrow", 0, outsideThird, 80, 20, 894, 1},
        {"from outside the attacking third, 81 wide is wide", 0, outsideThird, 81, 20, 898, -1},
        {"from outside the attacking third, 240 wide is wide", 0, outsideThird, 240, 20, 898, -1},
        {"from outside the attacking third, 241 wide is well wide", 0, outsideThird, 241, 20, 901, -3},
        {"from the goal area's width near the line, 48 wide is narrow", 300, 350, 48, 20, 894, 1},
        {"from the goal area's width near the line, 49 wide is wide", 300, 350, 49, 20, 898, -1},
        {"from the goal area's width near the line, 96 wide is wide", 300, 350, 96, 20, 898, -1},
        {"from the goal area's width near the line, 97 wide is well wide", 300, 350, 97, 20, 901, -3},
        {"from the penalty area's width near the line, 64 wide is narrow", 700, 350, 64, 20, 894, 1},
        {"from the penalty area's width near the line, 65 wide is wide", 700, 350, 65, 20, 898, -1},
        {"from the penalty area's width near the line, 160 wide is wide", 700, 350, 160, 20, 898, -1},
        {"from the penalty area's width near the line, 161 wide is well wide", 700, 350, 161, 20, 901, -3},
        {"from within 288 of the line out wide, 80 wide is narrow", 1100, 280, 80, 20, 894, 1},
        {"from within 288 of the line out wide, 81 wide is wide", 1100, 280, 81, 20, 898, -1},
        // Within 400 of the line qualifies both the goal area's and the penalty area's width: from outside the
        // attacking third no striker outside the penalty area's width is within 2400 of the goal, so a miss 80 or 81
        // wide from there is only told apart on this reading.
        {"from the attacking third in the penalty area's width, 192 wide is wide", 0, 1200, 192, 20, 898, -1},
        {"from the attacking third out wide, 192 wide is wide", 1100, 1200, 192, 20, 898, -1},
        {"from the attacking third out wide, 193 wide is well wide", 1100, 1200, 193, 20, 901, -3},
        {"a narrow miss over the bar and 33 is wide", 1100, 1200, 80, bar + 33, 898, -1},
        {"a narrow miss at the bar and 32 stays narrow", 1100, 1200, 80, bar + 32, 894, 1},
        {"a wide miss well over the bar is well wide", 1100, 1200, 100, bar + 33, 901, -3},
        {"inside the goal's width nearer than the spot is a close miss", 100, 500, 300, 20, 893, -3},
    };
    ASSERT_LE(outsideThird, 2400);
    for (const WideCase& c : cases) {
        SCOPED_TRACE(c.name);
        listen({894, 898, 901, 893});
        clockAt(0, 600);
        MatchPlayer& striker = standing(0, 9, c.x, pitch.halflength - c.fromGoal);
        ASSERT_FALSE(standsInOwnThird(striker));
        TOUCHLOG_newtouch(striker);
        TOUCHLOG_record(striker, TouchKind::Possession);
        COMMENT_onstrike(striker, StrikeKind::Shot);
        ball.holder = nullptr;
        ball.lastholder = &striker;
        ball.kicker = &striker;
        ball.flags.clear(BallFlag::KickerGoal);
        const int32_t crossX = pitch.goalhalfwidth + c.wide;
        ball.outposition = {crossX, c.height, towardGoal(0, pitch.halflength)};
        ball.position = {crossX / 2, 20, towardGoal(0, pitch.halflength - 200)};
        ball.speed = 0x100000;
        commentary.looseTicks = 10;
        ASSERT_FALSE(ballIsGoingIn());
        const int32_t before = pointsOf(striker).attack;
        COMMENT_shotmisscheck();
        EXPECT_EQ(captured.phrases, std::vector<int32_t>{c.line});
        EXPECT_EQ(pointsOf(striker).attack - before, c.points);
        EXPECT_TRUE(commentary.shotCommented);
    }
}

TEST_F(Goalmouth, SaysNothingOfAMissFromBeyond2400) {
    listen({894, 898, 901, 893});
    clockAt(0, 600);
    MatchPlayer& striker = standing(0, 9, 0, pitch.halflength - 2401);
    TOUCHLOG_newtouch(striker);
    TOUCHLOG_record(striker, TouchKind::Possession);
    COMMENT_onstrike(striker, StrikeKind::Shot);
    ball.holder = nullptr;
    ball.lastholder = &striker;
    ball.kicker = &striker;
    ball.outposition = {pitch.goalhalfwidth + 50, 20, towardGoal(0, pitch.halflength)};
    ball.position = {100, 20, towardGoal(0, pitch.halflength - 200)};
    ball.speed = 0x100000;
    commentary.looseTicks = 10;
    COMMENT_shotmisscheck();
    EXPECT_TRUE(captured.phrases.empty());
}

}  // namespace

namespace {

// Saves in open play: team 0's striker shoots from midfield (so the keeper's name line never ends the save) and team
// 1's keeper, whose side does not have the ball, saves it.
class KeeperSaves : public Goalmouth {
protected:
    MatchPlayer& keeper() { return player(1, 0); }
    void shotAt(StrikeKind kind, int32_t forwardZ = 0) {
        MatchPlayer& striker = standing(0, 9, 0, forwardZ);
        TOUCHLOG_newtouch(striker);
        TOUCHLOG_record(striker, TouchKind::Possession);
        COMMENT_onstrike(striker, kind);
        ball.lastholder = &striker;
        ball.holder = &keeper();
        ball.flags.clear(BallFlag::KickerGoal);
        matchteams[0].teamflags.clear(TeamFlag::InPossession);
        matchteams[1].teamflags.clear(TeamFlag::InPossession);
    }
    void hear(std::set<int32_t> lines, uint32_t seconds = 120) {
        listen(std::move(lines));
        clockAt(0, seconds);
        later();
    }
};

struct SaveLineCase {
    const char* name;
    SaveType type;
    int32_t kind;
    StrikeKind strike;
    std::vector<int32_t> lines;
    CrowdReaction reaction;
};

TEST_F(KeeperSaves, SaysTheLineOfEachKindOfSave) {
    const SaveLineCase cases[] = {
        {"a type 9 save", static_cast<SaveType>(9), 0, StrikeKind::Shot, {1017}, CrowdReaction::RoutineSave},
        {"a type 8 save without a cross",
         static_cast<SaveType>(8),
         0,
         StrikeKind::Shot,
         {1003},
         CrowdReaction::RoutineSave},
        {"type 1 of a ball that was not shot counts as 9",
         static_cast<SaveType>(1),
         0,
         StrikeKind::Lofted,
         {1017},
         CrowdReaction::RoutineSave},
        {"type 2 of a ball that was not shot counts as 8",
         static_cast<SaveType>(2),
         0,
         StrikeKind::Lofted,
         {1003},
         CrowdReaction::RoutineSave},
        {"a type 10 save says nothing", static_cast<SaveType>(10), 0, StrikeKind::Shot, {}, CrowdReaction::RoutineSave},
    };
    for (const SaveLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        hear({1003, 1017});
        shotAt(c.strike);
        captured = {};
        COMMENT_onkeepersave(keeper(), c.type, c.kind);
        EXPECT_EQ(captured.phrases, c.lines);
        ASSERT_FALSE(captured.reactions.empty());
        EXPECT_EQ(captured.reactions.back(), c.reaction);
    }
}

// A type 8 save of a ball crossed from the wing in the attacking third, caught by the keeper inside the goal area's
// width, takes the cross whatever its kind; the same ball from inside the penalty area's width is only gathered.
TEST_F(KeeperSaves, ATypeEightSaveAfterACrossTakesTheCross) {
    const struct {
        const char* name;
        int32_t fromX;
        int32_t kind;
        std::vector<int32_t> lines;
    } cases[] = {
        {"crossed from the wing", 1300, 0, {1004, 49}},
        {"crossed from the wing and held finely", 1300, 2, {1004, 49}},
        {"played from in front of the goal", 0, 0, {1003}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hear({1003, 1004, 49});
        MatchPlayer& crosser = standing(0, 9, c.fromX, pitch.halflength - 300);
        TOUCHLOG_newtouch(crosser);
        TOUCHLOG_record(crosser, TouchKind::Possession);
        COMMENT_onstrike(crosser, StrikeKind::Lofted);
        keeper().mover.pos = {0, 0, towardGoal(0, pitch.halflength - 40)};
        TOUCHLOG_newtouch(keeper());
        ball.lastholder = &crosser;
        ball.holder = &keeper();
        ball.position = keeper().pos();
        ball.flags.clear(BallFlag::KickerGoal);
        matchteams[0].teamflags.clear(TeamFlag::InPossession);
        matchteams[1].teamflags.clear(TeamFlag::InPossession);
        captured = {};
        COMMENT_onkeepersave(keeper(), static_cast<SaveType>(8), c.kind);
        EXPECT_EQ(captured.phrases, c.lines);
        ASSERT_FALSE(captured.reactions.empty());
        EXPECT_EQ(captured.reactions.back(), CrowdReaction::RoutineSave) << "not a real save";
    }
}

TEST_F(KeeperSaves, SaysNothingWhenTheKeepersSideHasTheBallOrShotIt) {
    hear({1003, 1017});
    shotAt(StrikeKind::Shot);
    matchteams[1].teamflags.set(TeamFlag::InPossession);
    COMMENT_onkeepersave(keeper(), static_cast<SaveType>(9), 0);
    EXPECT_TRUE(captured.phrases.empty()) << "his side has the ball";

    hear({1003, 1017});
    MatchPlayer& own = standing(1, 5, 0, 0);
    TOUCHLOG_newtouch(own);
    TOUCHLOG_record(own, TouchKind::Possession);
    COMMENT_onstrike(own, StrikeKind::Shot);
    ball.lastholder = &own;
    ball.holder = &keeper();
    matchteams[1].teamflags.clear(TeamFlag::InPossession);
    captured = {};
    COMMENT_onkeepersave(keeper(), static_cast<SaveType>(9), 0);
    EXPECT_TRUE(captured.phrases.empty()) << "a team-mate's shot";
}

// The first save of a keeper whose goal is untouched, counted once in the match's record, from game time 480 on.
struct FirstSaveCase {
    const char* name;
    uint32_t seconds;  // of a four-minute half: 43 is game time 483, 42 is 472
    uint32_t recordSaves;
    std::array<uint32_t, 2> score;
    bool earlierSave;
    bool says;
};
constexpr FirstSaveCase kFirstSaves[] = {
    {"the first save at game time 483", 43, 1, {0, 0}, false, true},
    {"before game time 480", 42, 1, {0, 0}, false, false},
    {"the match's record counts two saves", 43, 2, {0, 0}, false, false},
    {"the opponents have scored", 43, 1, {1, 0}, false, false},
    {"the commentary has heard a save before", 43, 1, {0, 0}, true, false},
};

TEST_F(KeeperSaves, RemarksOnAKeepersFirstSave) {
    for (const FirstSaveCase& c : kFirstSaves) {
        SCOPED_TRACE(c.name);
        hear({1005}, c.seconds);
        matchlog.score = c.score;
        matchteams[1].attributes().saves = c.recordSaves;
        if (c.earlierSave) {
            shotAt(StrikeKind::Shot);
            COMMENT_onkeepersave(keeper(), static_cast<SaveType>(10), 0);
        }
        shotAt(StrikeKind::Shot);
        captured = {};
        COMMENT_onkeepersave(keeper(), static_cast<SaveType>(6), 1);
        EXPECT_EQ(captured.phrases, c.says ? std::vector<int32_t>{1005} : std::vector<int32_t>{});
        ASSERT_FALSE(captured.reactions.empty());
        EXPECT_EQ(captured.reactions.back(), CrowdReaction::AwaySave) << "a real save by side 1's keeper";
    }
}

// A real save from a striker in his attacking third names the keeper three times in ten, with the line of his save
// count in the match's record.
TEST_F(KeeperSaves, NamesTheKeeperWithHisSaveCount) {
    const std::pair<uint32_t, int32_t> counts[] = {{1, 731}, {9, 739}, {10, 725}, {15, 730}, {16, 740}, {40, 740}};
    for (const auto& [saves, line] : counts) {
        SCOPED_TRACE(saves);
        bool named = false;
        for (uint32_t seed = 1; seed <= 60 && !named; ++seed) {
            hear({});
            // The plain squads have no spoken names: give the keeper one.
            const_cast<KddbPlayerInfo*>(keeper().info)->nameId = 321;
            ASSERT_NE(keeper().info->nameId, kNoPlayerId);
            ASSERT_TRUE(prefersGoal(keeper()));
            matchteams[1].attributes().saves = saves;
            shotAt(StrikeKind::Shot, pitch.halflength - 600);
            ASSERT_TRUE(standsInFinalThird(player(0, 9)));
            captured = {};
            srnd(seed);
            COMMENT_onkeepersave(keeper(), static_cast<SaveType>(4), 1);
            if (captured.names.empty()) {
                continue;
            }
            named = true;
            EXPECT_EQ(captured.names[0].nameId, keeper().info->nameId);
            EXPECT_EQ(captured.names[0].form, NameForm::Stitched);
            EXPECT_EQ(captured.phrases, (std::vector<int32_t>{line, 56}));
        }
        EXPECT_TRUE(named) << "named in none of 60 draws";
    }
}

}  // namespace

namespace {

// The line of a goal, by the first case that fits; each case hears only the line that it expects.
struct GoalLineCase {
    const char* name;
    int32_t line;
    void (*arrange)(MatchPlayer*& scorer, MatchPlayer& keeper);
};

void shotBy(MatchPlayer& scorer, TouchKind touch) {
    TOUCHLOG_newtouch(scorer);
    TOUCHLOG_record(scorer, touch);
    COMMENT_onstrike(scorer, StrikeKind::Shot);
    ball.lastholder = &scorer;
    ball.holder = nullptr;
}

class GoalLines : public Goalmouth {
protected:
    static MatchPlayer& striker(int32_t fromGoal) { return standing(0, 9, 0, pitch.halflength - fromGoal); }
};

TEST_F(GoalLines, SaysTheLineThatFitsTheGoal) {
    const GoalLineCase cases[] = {
        {"the keeper got a touch to it", 497,
         [](MatchPlayer*& scorer, MatchPlayer&) {
             scorer = &striker(400);
             shotBy(*scorer, TouchKind::Possession);
             commentary.keeperTouched = true;
         }},
        {"the keeper held it and let it go in", 484,
         [](MatchPlayer*& scorer, MatchPlayer& keeper) {
             scorer = &striker(400);
             shotBy(*scorer, TouchKind::Possession);
             ball.holder = &keeper;
         }},
        {"an own goal from out", 502,
         [](MatchPlayer*& scorer, MatchPlayer&) {
             scorer = &player(1, 4);
             scorer->mover.pos = {0, 0, towardGoal(0, pitch.halflength - 100)};
             shotBy(*scorer, TouchKind::Possession);
         }},
        {"an own goal on the line", 500,
         [](MatchPlayer*& scorer, MatchPlayer&) {
             scorer = &player(1, 4);
             scorer->mover.pos = {0, 0, towardGoal(0, pitch.halflength - 20)};
             shotBy(*scorer, TouchKind::Possession);
             ball.speed = 0x60000;
         }},
        {"an own goal off a block", 501,
         [](MatchPlayer*& scorer, MatchPlayer&) {
             scorer = &player(1, 4);
             scorer->mover.pos = {0, 0, towardGoal(0, pitch.halflength - 100)};
             shotBy(*scorer, TouchKind::Possession);
             commentary.blocked = true;
         }},
        {"straight from a corner", 487,
         [](MatchPlayer*& scorer, MatchPlayer&) {
             scorer = &striker(400);
             shotBy(*scorer, TouchKind::Corner);
         }},
        {"a headed goal", 496,
         [](MatchPlayer*& scorer, MatchPlayer&) {
             scorer = &striker(400);
             shotBy(*scorer, TouchKind::Header);
         }},
        {"from a set piece", 489,
         [](MatchPlayer*& scorer, MatchPlayer&) {
             scorer = &striker(400);
             shotBy(*scorer, TouchKind::SetPiece);
         }},
        {"a soft low shot from close", 504,
         [](MatchPlayer*& scorer, MatchPlayer&) {
             scorer = &striker(400);
             shotBy(*scorer, TouchKind::Possession);
             ball.speed = 0x7FFFF;
             ball.apexheight = 47;
         }},
    };
    for (const GoalLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        listen({c.line});
        clockAt(0, 60);
        MatchPlayer& keeper = player(1, 0);
        keeper.mover.pos = {0, 0, towardGoal(0, pitch.halflength - 30)};
        ball.outposition = {0, 20, towardGoal(0, pitch.halflength)};
        ball.speed = 0x100000;
        ball.apexheight = 0;
        MatchPlayer* scorer = nullptr;
        c.arrange(scorer, keeper);
        matchlog.score = {1, 0};
        captured = {};
        COMMENT_ongoal(&keeper, scorer);
        ASSERT_FALSE(captured.phrases.empty());
        EXPECT_EQ(captured.phrases.front(), c.line);
    }
}

}  // namespace

namespace {

// Team 0's striker has shot from the attacking third; the ball is loose and not going in.
class FrameAndBlocks : public Goalmouth {
protected:
    MatchPlayer& shotFrom(TouchKind touch = TouchKind::Possession, std::set<int32_t> lines = {}) {
        listen(std::move(lines));
        clockAt(0, 60);
        later();
        MatchPlayer& striker = standing(0, 9, 0, pitch.halflength - 500);
        TOUCHLOG_newtouch(striker);
        TOUCHLOG_record(striker, touch);
        COMMENT_onstrike(striker, StrikeKind::Shot);
        ball.lastholder = &striker;
        ball.holder = nullptr;
        ball.speed = 0x100000;
        captured = {};
        return striker;
    }
};

TEST_F(FrameAndBlocks, SaysAShotOffThePostOrTheBar) {
    struct {
        const char* name;
        void (*hit)();
        TouchKind touch;
        int32_t line;
        bool heard;
    } cases[] = {
        {"off the post", COMMENT_hitwoodwork1, TouchKind::Possession, 41, true},
        {"off the bar", COMMENT_hitwoodwork2, TouchKind::Possession, 895, true},
        {"a penalty off the post has no post line", COMMENT_hitwoodwork1, TouchKind::Penalty, 41, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& striker = shotFrom(c.touch, {c.line});
        c.hit();
        EXPECT_EQ(captured.phrases, c.heard ? std::vector<int32_t>{c.line} : std::vector<int32_t>{});
        EXPECT_EQ(captured.reactions, std::vector<CrowdReaction>{CrowdReaction::Gasp});
        EXPECT_EQ(pointsOf(striker).attack, 2);
        EXPECT_TRUE(commentary.shotCommented);
        EXPECT_EQ(commentary.strike.previousStriker, &striker);
        captured = {};
        c.hit();
        EXPECT_TRUE(captured.phrases.empty()) << "once a shot is commented";
        EXPECT_EQ(pointsOf(striker).attack, 2);
    }
}

TEST_F(FrameAndBlocks, SaysNothingOfTheFrameWhileTheBallIsHeld) {
    MatchPlayer& striker = shotFrom(TouchKind::Possession, {41});
    ball.holder = &player(1, 3);
    COMMENT_hitwoodwork1();
    EXPECT_TRUE(captured.phrases.empty());
    EXPECT_EQ(pointsOf(striker).attack, 0);
}

TEST_F(FrameAndBlocks, SaysABlockInTheDefendersThird) {
    struct {
        const char* name;
        int32_t forwardZ;  // of the blocker, toward the goal his team attacks
        bool says;
    } cases[] = {
        {"in his defensive third", -(pitch.halflength - 300), true},
        {"in midfield", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& striker = shotFrom(TouchKind::Possession, {352});
        MatchPlayer& blocker = standing(1, 4, 0, c.forwardZ);
        ASSERT_EQ(standsInOwnThird(blocker), c.says);
        COMMENT_onblock(blocker);
        EXPECT_EQ(captured.phrases, c.says ? std::vector<int32_t>{352} : std::vector<int32_t>{});
        EXPECT_EQ(commentary.blocked, c.says);
        EXPECT_EQ(heardReaction(CrowdReaction::Gasp), c.says);
        EXPECT_EQ(commentary.strike.previousStriker, &striker);
    }
}

TEST_F(FrameAndBlocks, SaysABlockByTheWallAfterASetPiece) {
    MatchPlayer& striker = shotFrom(TouchKind::SetPiece, {356});
    MatchPlayer& blocker = standing(1, 4, 0, 0);
    COMMENT_markwall(&blocker);
    COMMENT_onblock(blocker);
    EXPECT_EQ(captured.phrases, std::vector<int32_t>{356});
    EXPECT_FALSE(commentary.wallStands) << "the wall's marks are spent";
    EXPECT_EQ(commentary.strike.previousStriker, &striker);
}

}  // namespace
