// What the commentary says of saves, the frame of the goal, shoot-out misses and goals, heard through hooks.

#include <set>
#include <tuple>

#include "game/match/rules/rules_state.h"
#include "game/match/rules/shootout.h"
#include "lib/cmn/core/random.h"
#include "tests/game/audio/commentary/listening.h"

namespace {

constexpr int kSeeds = 20;
const std::vector<int32_t> kSomeLine = {-1};  // one of several lines that may be chosen  // of the library's generator,
                                              // so that a line said on a chance is heard

// Plain phrase numbers; the keeper faces side 0's number 9.
class Goalmouth : public CommentaryMatch {
protected:
    Goalmouth() { matchsettings.commentaryVariants = {false, false}; }

    static MatchPlayer& keeper() { return player(1, 0); }
    static MatchPlayer& striker() { return player(0, 9); }

    static void standInTheirThird(MatchPlayer& attacker) {
        attacker.mover.pos = {0, 0, opposingGoalLine(*attacker.team) - 600 * attacker.team->forward()};
    }

    // A shot that has not gone in, struck in open play from where the striker stands.
    static void shotBy(MatchPlayer& attacker) {
        ball.holder = nullptr;
        ball.lastholder = &attacker;
        ball.speed = 0;
        commentary.strike = {.striker = &attacker, .from = attacker.pos(), .kind = StrikeKind::Shot};
        commentary.shotInFlight = true;
    }

    static void save(SaveType type, int32_t hold, bool held, bool afterSetPiece = false, bool shot = true) {
        TOUCHLOG_record(striker(), afterSetPiece ? TouchKind::SetPiece : TouchKind::Possession);
        shotBy(striker());
        if (!shot) commentary.strike.kind = StrikeKind::GroundPass;
        commentary.shotInFlight = shot;
        TOUCHLOG_newtouch(keeper());
        ball.holder = held ? &keeper() : nullptr;
        COMMENT_onkeepersave(keeper(), type, hold);
    }

    // Seeds that lie close together start the generator alike, so they are spread.
    static void reseed(int seed) { srnd(static_cast<uint32_t>(seed) * 2654435761u); }

    static bool heardAnyOf(int32_t first, int32_t last) {
        return std::ranges::any_of(heard.phrases, [&](int32_t phrase) { return phrase >= first && phrase <= last; });
    }
};

// Each kind of save has its line, and a real save gets the cheer of the keeper's side rather than polite applause.
TEST_F(Goalmouth, EachSaveHasItsLineAndOnlyARealOneIsCheered) {
    struct Row {
        const char* name;
        SaveType type;
        int32_t hold;
        bool held;
        bool afterSetPiece;
        std::vector<int32_t> lines;
        bool real;
        bool shot = true;
    };
    const Row rows[] = {
        {"a block held in open play", SaveType::Block, 0, true, false, {1006, 51}, false},
        {"a block held from a free kick", SaveType::Block, 0, true, true, {1006}, false},
        {"a block that runs loose", SaveType::Block, 0, false, false, {352}, false},
        {"a dive at the feet, held", SaveType::RushDive, 0, true, false, {1016, 60}, true},
        {"a dive at the feet, knocked away", SaveType::RushDive, 0, false, false, {}, true},
        {"an easy catch", SaveType::Catch, 0, true, false, {1008}, false},
        {"a ball gathered that was no shot", SaveType::Catch, 0, true, false, {1003}, false, false},
        {"a ball pushed away that was no shot", SaveType::Parry, 0, false, false, {1017}, false, false},
        {"a firm catch of a shot from afar", SaveType::Catch, 1, true, false, {52}, true},
        {"an easy gather", SaveType::Gather, 0, true, false, {1008}, true},
        {"a claim", SaveType::Claim, 0, true, false, {1012}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        save(row.type, row.hold, row.held, row.afterSetPiece, row.shot);
        EXPECT_EQ(heard.phrases, row.lines);
        ASSERT_FALSE(heard.reactions.empty());
        EXPECT_EQ(heard.reactions.back(), row.real ? CrowdReaction::AwaySave : CrowdReaction::RoutineSave);
    }
}

// A parry is a fine save, unless the shot came from so far out that it gave him no trouble. The remark is one of the
// lines on offer, so over some seeds it is heard.
TEST_F(Goalmouth, AParryFromAfarIsNoTrouble) {
    for (const auto& [range, remarked] : {std::pair(1679, false), std::pair(1680, true)}) {
        SCOPED_TRACE(range);
        bool heardTheRemark = false;
        for (int seed = 0; seed < kSeeds; ++seed) {
            listenToOpenPlay();
            reseed(seed);
            standInTheirThird(striker());
            TOUCHLOG_record(striker(), TouchKind::Possession);
            shotBy(striker());
            commentary.strike.from.z = opposingGoalLine(*striker().team) - range * striker().team->forward();
            TOUCHLOG_newtouch(keeper());
            ball.holder = nullptr;
            COMMENT_onkeepersave(keeper(), SaveType::Parry, 0);
            heardTheRemark = heardTheRemark || timesHeard(static_cast<int32_t>(Phrase::NoTroubleRemark)) > 0;
        }
        EXPECT_EQ(heardTheRemark, remarked);
    }
}

// A keeper's touch earns nothing to say when his own side had the ball, when the striker is his own team-mate, when it
// followed a clearance or while the shot is still going in; at a penalty it is a penalty save. From a corner an easy
// catch only gathers the ball and earns nothing, but a dive is a save and earns its points.
TEST_F(Goalmouth, OnlyAnOpponentsShotOrPenaltyMakesASave) {
    struct Row {
        const char* name;
        void (*setUp)();
        std::vector<int32_t> lines;
        int32_t keeperPoints;
        SaveType type = SaveType::Catch;
    };
    const Row rows[] = {
        {"a shot", [] {}, {1008}, 5},
        {"his side had the ball", [] { keeper().team->teamflags.set(TeamFlag::InPossession); }, {}, 0},
        {"from a team-mate", [] { ball.lastholder = &player(1, 4); }, {}, 0},
        {"after a clearance", [] { TOUCHLOG_record(striker(), TouchKind::KickedClear); }, {}, 0},
        {"still going in", [] { ball.flags.set(BallFlag::KickerGoal); }, {}, 0},
        {"an easy penalty save", [] { TOUCHLOG_record(striker(), TouchKind::Penalty); }, {979}, 10},
        {"at a penalty kick", [] { enginestate.playstate = PlayState::Penalty; }, {979}, 10},
        {"from a corner", [] { TOUCHLOG_record(striker(), TouchKind::Corner); }, {1003}, 0},
        {"a dive from a corner", [] { TOUCHLOG_record(striker(), TouchKind::Corner); }, kSomeLine, 4,
         SaveType::DivingCatch},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        TOUCHLOG_record(striker(), TouchKind::Possession);
        shotBy(striker());
        row.setUp();
        TOUCHLOG_newtouch(keeper());
        ball.holder = &keeper();
        COMMENT_onkeepersave(keeper(), row.type, 0);
        if (row.lines == kSomeLine) {
            EXPECT_FALSE(heard.phrases.empty());
        } else {
            EXPECT_EQ(heard.phrases, row.lines);
        }
        EXPECT_EQ(pointsOf(keeper()).defence, row.keeperPoints);
    }
}

// A free kick that hits a man in the wall is said to; a shot blocked by a defender from open play is only blocked.
TEST_F(Goalmouth, AFreeKickIntoTheWallIsSaidToHitIt) {
    for (const auto& [kind, wall] : {std::pair(TouchKind::SetPiece, true), std::pair(TouchKind::Possession, false)}) {
        SCOPED_TRACE(wall);
        bool heardTheWall = false;
        for (int seed = 0; seed < kSeeds; ++seed) {
            listenToOpenPlay();
            reseed(seed);
            MatchPlayer& defender = player(1, 4);
            COMMENT_markwall(&defender);
            TOUCHLOG_record(striker(), kind);
            shotBy(striker());
            COMMENT_onblock(defender);
            heardTheWall = heardTheWall || timesHeard(static_cast<int32_t>(Phrase::HitsTheWall)) > 0;
        }
        EXPECT_EQ(heardTheWall, wall);
    }
}

// After a fine save the keeper may be named. His count of saves follows only while it is news (his sheet is clean);
// otherwise his name is said alone.
TEST_F(Goalmouth, AKeeperIsNamedWithHisCountOfSavesOnlyWhileItIsNews) {
    const struct {
        const char* name;
        uint32_t saves;  // in the match, with this one
        bool cleanSheet;
        int32_t countLine;        // or 0
        int32_t heardBefore = 0;  // saves that the commentary has noticed
    } rows[] = {
        {"his third, with a clean sheet", 3, true, 733},
        {"his third, after a goal", 3, false, 0},
        {"his first", 1, true, 731},
        {"his second, both noticed", 2, true, 732, 1},
        {"his first, after others noticed", 1, true, 0, 1},
        {"his tenth", 10, true, 725},
        {"his sixteenth", 16, true, 740},
    };
    KddbPlayerInfo spoken;  // the plain match's players have no spoken names, and a nameless keeper is never named
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int32_t names = 0;
        bool countSaid = false;
        for (int seed = 0; seed < kSeeds; ++seed) {
            listenToOpenPlay();
            spoken = *keeper().info;
            spoken.nameId = spoken.id;
            keeper().info = &spoken;
            reseed(seed);
            standInTheirThird(striker());
            keeper().team->attributes().saves = row.saves;
            commentary.stats[keeper().team->index].saves = row.heardBefore;
            matchlog.score = {row.cleanSheet ? 0u : 1u, 0};
            save(SaveType::Catch, 2, true);
            names += heard.names;
            countSaid |= heardAnyOf(725, 740);
            if (heardAnyOf(725, 740)) {
                EXPECT_EQ(timesHeard(row.countLine), 1u);
            }
        }
        EXPECT_GT(names, 0);
        EXPECT_EQ(countSaid, row.countLine != 0);
    }
}

// The frame's line goes to the striker, and in a shoot-out to the taker whose name was said as he stepped up, even
// with no strike on record. A penalty off the frame in a match gets no remark about which part it hit.
TEST_F(Goalmouth, TheFramesLineGoesToTheStrikerOrTheTaker) {
    struct Row {
        const char* name;
        bool shootOut;
        bool struck;
        bool penalty;
        std::set<int32_t> lines;
        int32_t points;
    };
    const Row rows[] = {
        {"a shot off the post", false, true, false, {899, 41}, 2},
        {"a penalty off the post", false, true, true, {899}, 2},
        {"a shoot-out kick off the post", true, true, false, {899, 41}, 0},
        {"a shoot-out kick with no strike on record", true, false, false, {899, 41}, 0},
    };
    const Row unstruck[] = {
        {"a firm kick with no strike on record", false, false, false, {899, 41}, 2},
        {"a kick no firmer than a pass", false, false, false, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        if (row.shootOut) matchclock.periodkind = PeriodKind::ShootOut;
        shotBy(striker());
        if (!row.struck) commentary.strike = {};
        if (row.penalty) TOUCHLOG_record(striker(), TouchKind::Penalty);
        commentary.holder = &striker();
        COMMENT_hitwoodwork1();
        ASSERT_EQ(heard.phrases.size(), 1u);
        EXPECT_TRUE(row.lines.contains(heard.phrases[0])) << heard.phrases[0];
        EXPECT_EQ(heard.speakers[0], striker().info->nameId);
        EXPECT_EQ(pointsOf(striker()).attack, row.points);
        EXPECT_TRUE(commentary.shotCommented);
    }
    // Without a strike on record, the kicker's is taken if he struck the ball harder than a pass.
    for (const Row& row : unstruck) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        shotBy(striker());
        commentary.strike = {};
        ball.kicker = &striker();
        ball.speed = (8 << 16) + (row.lines.empty() ? 0 : 1);
        COMMENT_hitwoodwork1();
        EXPECT_EQ(heard.phrases.size(), row.lines.size() > 0 ? 1u : 0u);
        EXPECT_EQ(pointsOf(striker()).attack, row.points);
    }
}

// How wide a shot that misses counts as depends on where it was struck from: close in, from inside the penalty area,
// or from outside it, where a shot close to the line is more awkward. Each class has its line and points: just wide
// +1, wide -1, well wide -3, missed from close -3, just over +1, well over 0. A high ball counts one class wider.
TEST_F(Goalmouth, AMissIsJudgedByHowWideItWentFromWhereItWasStruck) {
    struct Row {
        const char* name;
        int32_t range;   // from the goal line
        int32_t across;  // from wide: still short of 1680 from the goal, where a remark could take the line's place
        int32_t wide;    // of the post; 0 and less is over the bar
        bool high;
        int32_t line;
        int32_t points;
        TouchKind touch = TouchKind::Possession;
    };
    const Row rows[] = {
        {"close in, narrowly", 400, 300, 48, false, 894, 1},
        {"close in, a unit more", 400, 300, 49, false, 898, -1},
        {"close in, wide", 400, 300, 96, false, 898, -1},
        {"close in, a unit more again", 400, 300, 97, false, 901, -3},
        {"close in, narrowly but high", 400, 300, 48, true, 898, -1},
        {"a unit farther out", 401, 300, 49, false, 894, 1},
        {"in the area, narrowly", 700, 700, 64, false, 894, 1},
        {"in the area, a unit more", 700, 700, 65, false, 898, -1},
        {"in the area, wide", 700, 700, 160, false, 898, -1},
        {"in the area, a unit more again", 700, 700, 161, false, 901, -3},
        {"from wide, narrowly", 1000, 1100, 80, false, 894, 1},
        {"from wide, a unit more", 1000, 1100, 81, false, 898, -1},
        {"from wide, wide", 1000, 1100, 192, false, 898, -1},
        {"from wide, a unit more again", 1000, 1100, 193, false, 901, -3},
        {"from wide by the line", 288, 1200, 240, false, 898, -1},
        {"from wide by the line, a unit more", 288, 1200, 241, false, 901, -3},
        {"wide and widely, high", 1000, 1100, 192, true, 901, -3},
        {"from in front, close in", 500, 100, 30, false, 893, -3},
        // Missed from close is nearer than the penalty spot (576) and inside the goal's width (228 each side).
        {"from in front, as far out as the penalty spot", 576, 100, 30, false, 894, 1},
        {"close in, in line with the post", 500, 228, 30, false, 894, 1},
        {"over the bar", 1000, 0, 0, false, 897, 1},
        {"a header over the bar", 1000, 0, 0, false, 509, 0, TouchKind::Header},
        {"a header just wide", 1000, 1100, 80, false, 892, 1, TouchKind::HeadedOn},
        {"high over the bar", 1000, 0, -100, true, 900, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        MatchPlayer& attacker = striker();
        const int32_t forward = attacker.team->forward();
        attacker.mover.pos = {row.across, 0, opposingGoalLine(*attacker.team) - row.range * forward};
        TOUCHLOG_record(attacker, row.touch);
        shotBy(attacker);
        ball.outposition = {pitch.goalhalfwidth + row.wide, row.high ? pitch.goalheight + 33 : 20,
                            opposingGoalLine(*attacker.team)};
        COMMENT_shotmisscheck();
        EXPECT_EQ(pointsOf(attacker).attack, row.points);
        EXPECT_EQ(timesHeard(row.line) + timesHeard(40), heard.phrases.size()) << "the class's line, or a remark";
        const bool wellWide = row.line == 901 && !row.high;  // the crowd gasps at all but these
        EXPECT_EQ(std::ranges::count(heard.reactions, CrowdReaction::Gasp), wellWide ? 0 : 1);
    }
}

// The remarks that may follow a miss: a try from 1680 or farther, a narrow miss after the first period that would
// have given the side the goal it needs, an overhead kick from afar that nearly went in. From beyond 2400 nothing is
// said at all.
TEST_F(Goalmouth, AMissesRemarksComeOnlyWhenTheyFit) {
    struct Row {
        const char* name;
        int32_t range;
        uint32_t period;
        StrikeKind kind;
        int32_t remark;
        bool heard;
    };
    const Row rows[] = {
        {"a try from 1680", 1680, 0, StrikeKind::Shot, 1073, true},
        {"a try from 1679", 1679, 0, StrikeKind::Shot, 1073, false},
        {"nearly the goal they need", 1000, 1, StrikeKind::Shot, 896, true},
        {"a near miss in the first half", 1000, 0, StrikeKind::Shot, 896, false},
        {"an overhead kick from afar", 2000, 0, StrikeKind::Overhead, 1074, true},
        {"a shot from afar", 2000, 0, StrikeKind::Shot, 1074, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool said = false;
        for (int seed = 0; seed < kSeeds; ++seed) {
            listenToOpenPlay();
            reseed(seed);
            matchclock.periodindex = row.period;
            MatchPlayer& attacker = striker();
            // Straight in front of the goal, where the distance from it is the distance from its line.
            attacker.mover.pos = {0, 0, opposingGoalLine(*attacker.team) - row.range * attacker.team->forward()};
            shotBy(attacker);
            commentary.strike.kind = row.kind;
            ball.outposition = {pitch.goalhalfwidth + 80, 20, opposingGoalLine(*attacker.team)};
            COMMENT_shotmisscheck();
            EXPECT_EQ(heard.phrases.size(), 1u);
            said |= timesHeard(row.remark) > 0;
        }
        EXPECT_EQ(said, row.heard);
    }
    // Nor of a clearance that goes wide.
    for (const auto& [range, lines, touch] : {std::tuple{2400, 1u, TouchKind::Possession},
                                              {2401, 0u, TouchKind::Possession},
                                              {2400, 0u, TouchKind::KickedClear}}) {
        SCOPED_TRACE(range);
        listenToOpenPlay();
        striker().mover.pos = {0, 0, opposingGoalLine(*striker().team) - range * striker().team->forward()};
        TOUCHLOG_record(striker(), touch);
        shotBy(striker());
        ball.outposition = {pitch.goalhalfwidth + 80, 20, opposingGoalLine(*striker().team)};
        COMMENT_shotmisscheck();
        EXPECT_EQ(heard.phrases.size(), lines);
    }
}

// A run at goal is remarked on once it has lasted 150 ticks in the attacking third, and then earns the runner 2; only
// an outfield player in his attacking half, outside the penalty areas, running at speed toward the goal, mostly along
// the pitch and close to the ball, is running at goal.
TEST_F(Goalmouth, ARunAtGoalIsRemarkedOnOnceItHasLasted) {
    struct Row {
        const char* name;
        void (*change)(MatchPlayer& runner);
        int32_t ticksBefore;
        bool remarked;
    };
    const auto none = [](MatchPlayer&) {};
    const Row rows[] = {
        {"a run that has lasted", none, 149, true},
        {"a run a tick short", none, 148, false},
        {"too slow", [](MatchPlayer& runner) { runner.mover.velocity.length = 0x27FFF; }, 149, false},
        {"too far from the ball", [](MatchPlayer& runner) { runner.mover.toBall.length = 81; }, 149, false},
        {"across the pitch",
         [](MatchPlayer& runner) { runner.mover.velocity.dx = runner.mover.velocity.dz * runner.team->forward(); }, 149,
         false},
        {"away from goal", [](MatchPlayer& runner) { runner.mover.velocity.dz = -runner.mover.velocity.dz; }, 149,
         false},
        {"in the penalty area",
         [](MatchPlayer& runner) {
             runner.mover.pos.z = opposingGoalLine(*runner.team) - 300 * runner.team->forward();
         },
         149, false},
        {"in his own half", [](MatchPlayer& runner) { runner.mover.pos.z = -runner.mover.pos.z; }, 149, false},
        // Short of the attacking third a run needs 240 ticks.
        {"past halfway, a run that has lasted",
         [](MatchPlayer& runner) { runner.mover.pos.z = 100 * runner.team->forward(); }, 239, true},
        {"past halfway, a tick short", [](MatchPlayer& runner) { runner.mover.pos.z = 100 * runner.team->forward(); },
         238, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        MatchPlayer& runner = striker();
        const int32_t forward = runner.team->forward();
        standInTheirThird(runner);
        runner.mover.pos.z = opposingGoalLine(*runner.team) - 1200 * forward;
        runner.mover.velocity = {.length = 0x28000, .dx = 0, .dz = 0x28000 * forward};
        runner.mover.toBall.length = 80;
        row.change(runner);
        ball.holder = &runner;
        commentary.runTicks = row.ticksBefore;
        COMMENT_onrun(runner);
        EXPECT_EQ(pointsOf(runner).attack, row.remarked ? 2 : 0);
        EXPECT_EQ(commentary.lastRunner == &runner, row.remarked);
    }
}

// A runner has beaten the defender ahead of him once he is more than 48 past him while that defender is still within
// 336 of the ball; each defender counts once.
TEST_F(Goalmouth, ARunnerBeatsTheDefenderAheadOfHimOnce) {
    const struct {
        const char* name;
        int32_t past;
        int32_t defenderToBall;
        bool beaten;
        int32_t shortOfTheArea = 600;
        bool saidToGoPast = true;
    } rows[] = {
        {"past him", 49, 336, true},
        {"not yet past him", 48, 336, false},
        {"a defender out of the play", 49, 337, false},
        {"past him 161 short of the area", 49, 336, true, 161, true},
        {"past him 160 short of the area, too near to say so", 49, 336, true, 160, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Going past him is said on a chance, so it is listened for over some seeds.
        bool saidToGoPast = false;
        for (int seed = 0; seed < kSeeds; ++seed) {
            listenToOpenPlay();
            reseed(seed);
            MatchPlayer& runner = striker();
            MatchPlayer& defender = player(1, 4);
            const int32_t forward = runner.team->forward();
            runner.mover.pos = {0, 0, (pitch.penaltyline - row.shortOfTheArea) * forward};
            runner.mover.velocity = {.length = 0x28000, .dx = 0, .dz = 0x28000 * forward};
            runner.mover.toBall.length = 80;
            defender.mover.pos = {0, 0, runner.mover.pos.z - row.past * forward};
            defender.mover.toBall.length = row.defenderToBall;
            ball.holder = &runner;
            commentary.defenderAhead = &defender;
            COMMENT_onrun(runner);
            EXPECT_EQ(pointsOf(runner).attack, row.beaten ? 3 : 0);
            EXPECT_EQ(commentary.beatenDefender == &defender, row.beaten);
            EXPECT_LE(timesHeard(362), 1u) << "goes past him";
            saidToGoPast |= timesHeard(362) > 0;
            commentary.defenderAhead = &defender;
            COMMENT_onrun(runner);
            EXPECT_EQ(pointsOf(runner).attack, row.beaten ? 3 : 0);
        }
        EXPECT_EQ(saidToGoPast, row.beaten && row.saidToGoPast) << "goes past him";
    }
}

// A runner level with the defender ahead, who is still within 336 of the ball, keeps him as the man to beat even with
// another opponent nearer the ball, and beats him once he is more than 48 past him.
// Our reading: the run passes one defender, first level with him and then past him, so the defender being passed stays
// the one to beat while he is in play, though another may come nearer the ball meanwhile; the nearest goal-side
// defender is looked for again only once he is out of the play or beaten.
TEST_F(Goalmouth, ARunnerKeepsTheDefenderAheadUntilHeIsPastHim) {
    struct Row {
        const char* name;
        int32_t past;            // how far the runner then goes beyond him, towards goal
        int32_t defenderToBall;  // how far he then is from the ball
        bool beaten;
    } rows[] = {
        {"49 past: beaten", 49, 336, true},
        {"48 past: not yet beaten", 48, 336, false},
        {"337 from the ball: not the man to beat", 49, 337, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        MatchPlayer& runner = striker();
        MatchPlayer& defender = player(1, 4);
        MatchPlayer& nearer = player(1, 5);
        const int32_t forward = runner.team->forward();
        runner.mover.pos = {0, 0, (pitch.penaltyline - 600) * forward};
        runner.mover.velocity = {.length = 0x28000, .dx = 0, .dz = 0x28000 * forward};
        runner.mover.toBall.length = 80;
        defender.mover.pos = runner.mover.pos;
        defender.mover.toBall.length = 336;
        nearer.mover.toBall.length = 90;  // at the ball, so the nearest goal-side defender now
        ball.holder = &runner;
        commentary.defenderAhead = &defender;
        COMMENT_onrun(runner);
        EXPECT_EQ(commentary.defenderAhead, &defender) << "level with him";
        EXPECT_EQ(pointsOf(runner).attack, 0);

        runner.mover.pos.z += row.past * forward;
        defender.mover.toBall.length = row.defenderToBall;
        COMMENT_onrun(runner);
        EXPECT_EQ(commentary.beatenDefender == &defender, row.beaten);
        EXPECT_EQ(pointsOf(runner).attack, row.beaten ? 3 : 0);
    }
}

// A penalty that misses costs its taker and is said as over or wide by where it crossed the line.
TEST_F(Goalmouth, APenaltyMissIsOverOrWide) {
    for (const auto& [wide, line] : {std::pair{0, 975}, {1, 976}}) {
        SCOPED_TRACE(wide);
        listenToOpenPlay();
        TOUCHLOG_record(striker(), TouchKind::Penalty);
        shotBy(striker());
        ball.outposition = {pitch.goalhalfwidth + wide, pitch.goalheight + 50, opposingGoalLine(*striker().team)};
        COMMENT_shotmisscheck();
        EXPECT_EQ(heard.phrases, (std::vector<int32_t>{line, 44}));
        EXPECT_EQ(pointsOf(striker()).attack, -15);
    }
}

// A shoot-out kick that misses is said once the ball is past the goal line, not while it is still in flight toward it,
// and never when it went in between the posts and under the bar.
TEST_F(Goalmouth, AShootOutMissIsSaidOnceTheBallIsPastTheLine) {
    struct Row {
        const char* name;
        int32_t beyondLine;
        Vec3 crossing;
        std::vector<int32_t> lines;
    };
    listenToOpenPlay();  // for the size of the goal
    const int32_t wide = pitch.goalhalfwidth + 50;
    const Row rows[] = {
        {"wide, at the line", 0, {wide, 20, 0}, {}},
        {"wide, a unit past it", 1, {wide, 20, 0}, {976, 44}},
        {"over the bar, past it", 1, {0, pitch.goalheight + 10, 0}, {975, 44}},
        {"off the post's line, past it", 1, {pitch.goalhalfwidth, 20, 0}, {975, 44}},
        {"at the bar's height, past it", 1, {0, pitch.goalheight, 0}, {975, 44}},
        {"in, past it", 1, {0, pitch.goalheight - 1, 0}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        matchclock.periodkind = PeriodKind::ShootOut;
        shotBy(striker());
        const int32_t end = opposingGoalLine(*striker().team) > 0 ? 1 : -1;
        ball.position = {row.crossing.x, 10, end * (pitch.halflength + kBallRadius + row.beyondLine)};
        ball.outposition = row.crossing;
        COMMENT_shotmisscheck();
        EXPECT_EQ(heard.phrases, row.lines);
        EXPECT_EQ(commentary.shotCommented, !row.lines.empty());
        EXPECT_EQ(pointsOf(striker()).attack, row.lines.empty() ? 0 : -15);
    }
}

// While a foul is being dealt with a goal is neither cheered nor commented.
TEST_F(Goalmouth, NothingIsSaidOfAGoalWhileAFoulIsDealtWith) {
    for (const bool foul : {false, true}) {
        SCOPED_TRACE(foul ? "during a foul" : "in open play");
        listenToOpenPlay();
        standInTheirThird(striker());
        shotBy(striker());
        rulesstate.phase = foul ? RestartPhase::Foul : RestartPhase::None;
        COMMENT_ongoal(&keeper(), &striker());
        EXPECT_EQ(heard.phrases.empty(), foul);
        EXPECT_EQ(heard.reactions.empty(), foul);
    }
}

// Each goal has its line and the second voice's remark, by the first thing that marks it out; a goal in extra time
// ends the match, and only an own goal is then remarked on, without the second voice.
TEST_F(Goalmouth, EachGoalHasTheLineOfWhatMarksItOut) {
    struct Row {
        const char* name;
        void (*setUp)(MatchPlayer& scorer);
        std::vector<int32_t> lines;
        bool ownGoal = false;
    };
    const Row rows[] = {
        {"a keeper's touch", [](MatchPlayer&) { commentary.keeperTouched = true; }, {497, 30}},
        {"from the keeper's hands", [](MatchPlayer&) { ball.holder = &keeper(); }, {484, 35}},
        {"a corner", [](MatchPlayer& scorer) { TOUCHLOG_record(scorer, TouchKind::Corner); }, {487, 18}},
        {"a header", [](MatchPlayer& scorer) { TOUCHLOG_record(scorer, TouchKind::Header); }, {496, 29}},
        {"a free kick", [](MatchPlayer& scorer) { TOUCHLOG_record(scorer, TouchKind::SetPiece); }, {489, 23}},
        {"a run",
         [](MatchPlayer& scorer) {
             TOUCHLOG_record(scorer, TouchKind::Run);
             commentary.shotInFlight = false;
         },
         {491, 22}},
        {"a cross met at once",
         [](MatchPlayer& scorer) {
             TOUCHLOG_record(scorer, TouchKind::Interception);
             ball.possessiontime = matchclock.ticks - 120;
         },
         {490, 20}},
        {"a cross met too late to count",
         [](MatchPlayer& scorer) {
             TOUCHLOG_record(scorer, TouchKind::Interception);
             ball.possessiontime = matchclock.ticks - 121;
         },
         {504, 37}},
        {"a solo goal",
         [](MatchPlayer& scorer) {
             ball.holder = &scorer;
             ball.possessiontime = matchclock.ticks - 180;
         },
         {491, 22}},
        {"a goal from too short a time on the ball",
         [](MatchPlayer& scorer) {
             ball.holder = &scorer;
             ball.possessiontime = matchclock.ticks - 179;
         },
         {504, 37}},
        {"a tap-in", [](MatchPlayer&) {}, {504, 37}},
        {"in off the post", [](MatchPlayer&) { commentary.woodwork = Woodwork::Post; }, {503, 36}},
        {"in off the bar", [](MatchPlayer&) { commentary.woodwork = Woodwork::Bar; }, {488, 19}},
        {"from afar", [](MatchPlayer& scorer) { scorer.mover.pos = Vec3(); }, {498, 31}},
        {"an own goal from a cross", [](MatchPlayer&) {}, {501, 34}, true},
        {"an own goal of the defenders' own making",
         [](MatchPlayer& scorer) { commentary.strike.striker = &scorer; },
         {502, 35},
         true},
        {"an own goal from the keeper's kick",
         [](MatchPlayer&) { commentary.strike.striker = &keeper(); },
         {502, 35},
         true},
        {"an own goal in extra time",
         [](MatchPlayer& scorer) {
             commentary.strike.striker = &scorer;
             matchclock.periodkind = PeriodKind::GoldenGoal;
             matchclock.periodindex = 2;
         },
         {502},
         true},
        {"a goal in extra time",
         [](MatchPlayer&) {
             matchclock.periodkind = PeriodKind::GoldenGoal;
             matchclock.periodindex = 3;
         },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        MatchPlayer& scorer = row.ownGoal ? player(1, 4) : striker();
        standInTheirThird(striker());
        shotBy(striker());
        ball.possessiontime = matchclock.ticks;
        row.setUp(scorer);
        COMMENT_ongoal(&keeper(), &scorer);
        EXPECT_EQ(heard.phrases, row.lines);
    }
}

// A goal's credit to its scorer and blame on the keeper, by how it was scored: headed or from a set piece, off the
// frame, tapped in (slower than 8 a tick and never as high as 48), struck fiercely, from afar, from farther than 960 or
// hard, or else plainly; an own goal costs its scorer 30 and the keeper nothing. A hat-trick adds 5.
TEST_F(Goalmouth, AGoalsPointsGoByHowItWasScored) {
    struct Row {
        const char* name;
        int32_t range;
        int32_t speed;  // in whole units a tick
        void (*setUp)(MatchPlayer& scorer);
        int32_t credit;
        int32_t blame;
        bool ownGoal = false;
    };
    const auto plain = [](MatchPlayer&) {};
    const Row rows[] = {
        {"a header", 600, 12, [](MatchPlayer& scorer) { TOUCHLOG_record(scorer, TouchKind::Header); }, 16, -7},
        {"from a corner", 600, 12, [](MatchPlayer& scorer) { TOUCHLOG_record(scorer, TouchKind::Corner); }, 16, -7},
        {"off the bar", 600, 12, [](MatchPlayer&) { commentary.woodwork = Woodwork::Bar; }, 16, -5},
        {"a tap-in", 600, 7, plain, 12, -9},
        {"struck fiercely", 600, 27, plain, 16, -7},
        {"from afar", 1680, 12, plain, 16, -9},
        {"from just short of afar", 1679, 12, plain, 14, -7},
        {"from 960", 960, 12, plain, 14, -7},
        {"from 959", 959, 12, plain, 12, -9},
        {"tapped in from 960, rising to 47", 960, 7, [](MatchPlayer&) { ball.apexheight = 47; }, 12, -9},
        {"slow from 960, rising to 48", 960, 7, [](MatchPlayer&) { ball.apexheight = 48; }, 14, -7},
        {"low from 960 at 8 a tick", 960, 8, [](MatchPlayer&) { ball.apexheight = 0; }, 14, -7},
        {"low from 960 at 7 a tick, tapped in", 960, 7, [](MatchPlayer&) { ball.apexheight = 0; }, 12, -9},
        {"hard", 600, 20, plain, 14, -7},
        {"nearly hard", 600, 19, plain, 12, -9},
        {"a hat-trick", 600, 19, [](MatchPlayer& scorer) { scorer.attributes->goalstat = 3; }, 17, -9},
        {"an own goal", 600, 27, plain, -30, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        MatchPlayer& scorer = row.ownGoal ? player(1, 4) : striker();
        striker().mover.pos = {0, 0, opposingGoalLine(*striker().team) - row.range * striker().team->forward()};
        shotBy(striker());
        ball.speed = row.speed << 16;
        ball.outposition = {0, 20, opposingGoalLine(*striker().team)};
        row.setUp(scorer);
        COMMENT_ongoal(&keeper(), &scorer);
        EXPECT_EQ(pointsOf(scorer).attack, row.credit);
        EXPECT_EQ(pointsOf(keeper()).defence, row.blame);
    }
}

// In a game to a target score, a goal that leaves the scorers one short says so, and says whether the next goal wins
// it; the goal that reaches the target ends the match with its own line and nothing more.
TEST_F(Goalmouth, AGameToATargetScoreCountsTheGoalsDown) {
    struct Row {
        std::array<uint32_t, 2> score;  // with the goal
        std::vector<int32_t> lines;
        bool over;
    };
    const Row rows[] = {
        {{1, 0}, {504, 37}, false},
        {{2, 0}, {508, 504, 37}, false},
        {{2, 2}, {507, 504, 37}, false},
        {{3, 2}, {506}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.score[0] << "-" << row.score[1]);
        matchsettings.gametype = GameType::TargetScore;
        matchsettings.targetscore = 3;
        listenToOpenPlay();
        standInTheirThird(striker());
        shotBy(striker());
        matchlog.score = row.score;
        COMMENT_ongoal(&keeper(), &striker());
        EXPECT_EQ(heard.phrases, row.lines);
        EXPECT_EQ(commentary.finalLines, row.over);
    }
}

// A goal of note, for the match's report, is struck hard by the scorer himself in his attacking third: from outside
// the penalty areas, or on the volley or overhead from anywhere.
TEST_F(Goalmouth, AGoalOfNoteIsStruckHardFromAfarOrAcrobatically) {
    struct Row {
        const char* name;
        int32_t range;
        StrikeKind kind;
        int32_t speed;  // in whole units a tick
        bool ofNote;
    };
    const Row rows[] = {
        {"a shot from outside the area", 1000, StrikeKind::Shot, 13, true},
        {"a shot from outside the area, not hard", 1000, StrikeKind::Shot, 12, false},
        {"a shot from inside the area", 600, StrikeKind::Shot, 20, false},
        {"a volley from inside the area", 600, StrikeKind::Volley, 20, true},
        {"an overhead kick from inside the area", 600, StrikeKind::Overhead, 20, true},
        {"a lofted ball from outside the area", 1000, StrikeKind::Lofted, 20, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        striker().mover.pos = {0, 0, opposingGoalLine(*striker().team) - row.range * striker().team->forward()};
        shotBy(striker());
        commentary.strike.kind = row.kind;
        ball.speed = row.speed << 16;
        COMMENT_ongoal(&keeper(), &striker());
        EXPECT_EQ(commentary.goalOfNote, row.ofNote);
    }
}

// A goal is well struck from 1200 or more, or at 25 a tick or faster; only then may its line be chosen.
TEST_F(Goalmouth, AGoalIsWellStruckFromFarOutOrHard) {
    const struct {
        const char* name;
        int32_t range;
        int32_t speed;  // in whole units a tick
        bool wellStruck;
    } rows[] = {
        {"from 1200", 1200, 12, true},
        {"from 1199", 1199, 12, false},
        {"at 25", 600, 25, true},
        {"at 24", 600, 24, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bool heardIt = false;
        for (int seed = 0; seed < kSeeds; ++seed) {
            listenToOpenPlay();
            reseed(seed);
            striker().mover.pos = {0, 0, opposingGoalLine(*striker().team) - row.range * striker().team->forward()};
            shotBy(striker());
            ball.speed = row.speed << 16;
            ball.outposition = {0, 20, opposingGoalLine(*striker().team)};
            COMMENT_ongoal(&keeper(), &striker());
            heardIt |= timesHeard(493) > 0;
        }
        EXPECT_EQ(heardIt, row.wellStruck);
    }
}

// The crowd gasps at a ball that an attacker in the other half holds, or that goes out, within the width of the area;
// not at one wider, nor in the attacker's own half.
TEST_F(Goalmouth, TheCrowdGaspsOnlyAtABallNearTheGoal) {
    const struct {
        const char* name;
        int32_t across;
        bool inOwnHalf;
        bool held;
        bool gasps;
    } rows[] = {
        {"held within the area's width", 0, false, true, true},
        {"held wider than the area", 1, false, true, false},
        {"held in his own half", 0, true, true, false},
        {"gone out within the area's width", 0, false, false, true},
        {"gone out wider than the area", 1, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        MatchPlayer& attacker = striker();
        standInTheirThird(attacker);
        if (row.inOwnHalf) attacker.mover.pos.z = -attacker.mover.pos.z;
        commentary.strike = {.striker = &attacker, .from = attacker.pos(), .kind = StrikeKind::Shot};
        ball.holder = row.held ? &attacker : nullptr;
        ball.kicker = nullptr;
        ball.outposition = {pitch.penaltyhalfwidth + row.across, 0, opposingGoalLine(*attacker.team)};
        COMMENT_shotmisscheck();
        EXPECT_EQ(std::ranges::count(heard.reactions, CrowdReaction::Gasp), row.gasps ? 1 : 0);
    }
}

// A hat-trick's scorer may be named with his count of goals, but only while his side is level or behind by one;
// otherwise his name is said alone.
TEST_F(Goalmouth, AScorerIsNamedWithHisGoalsOnlyWhileTheyMatter) {
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "level" : "two ahead");
        int32_t names = 0;
        bool countSaid = false;
        for (int seed = 0; seed < kSeeds; ++seed) {
            listenToOpenPlay();
            reseed(seed);
            standInTheirThird(striker());
            shotBy(striker());
            striker().attributes->goalstat = 3;
            matchlog.score = {3, close ? 3u : 1u};
            COMMENT_ongoal(&keeper(), &striker());
            names += heard.names;
            countSaid |= heardAnyOf(992, 997);
            if (heardAnyOf(992, 997)) {
                EXPECT_EQ(timesHeard(994), 1u) << "his third";
            }
        }
        EXPECT_GT(names, 0);
        EXPECT_EQ(countSaid, close);
    }
}

// When a strong goal's scorer is named with his count of goals (a draw of 48 in 100), the count's line goes by his
// goals, 992 for one up to 996 for five and 997 for six or more, and the remark follows it: 15 on his second goal,
// else 26. A hat-trick is strong; so is a goal struck at 25 a tick.
TEST_F(Goalmouth, AScorersCountOfGoalsHasItsLineAndItsRemark) {
    const struct {
        int32_t goals;
        int32_t countLine;
        int32_t remark;
    } rows[] = {{1, 992, 26}, {2, 993, 15}, {3, 994, 26}, {5, 996, 26}, {6, 997, 26}, {7, 997, 26}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.goals);
        int32_t countsSaid = 0;
        for (int seed = 0; seed < kSeeds; ++seed) {
            listenToOpenPlay();
            reseed(seed);
            standInTheirThird(striker());
            shotBy(striker());
            ball.speed = 25 << 16;
            striker().attributes->goalstat = row.goals;
            matchlog.score = {3, 3};
            COMMENT_ongoal(&keeper(), &striker());
            if (!heardAnyOf(992, 997)) continue;
            ++countsSaid;
            const auto count = std::ranges::find_if(heard.phrases, [](int32_t p) { return p >= 992 && p <= 997; });
            EXPECT_EQ(std::vector<int32_t>(count, heard.phrases.end()),
                      (std::vector<int32_t>{row.countLine, row.remark}));
        }
        EXPECT_GT(countsSaid, 0);
    }
}

// The tally is kept for those who are not keepers by trade: the database's place for his side's kind of team decides,
// not the place that he plays today.
TEST_F(Goalmouth, AKeeperByTradeWhoScoresIsNotNamedWithHisGoals) {
    constexpr struct {
        const char* name;
        uint8_t databasePlace;
        bool inGoalToday;
        bool countSaid;
    } kCases[] = {
        {"a forward up front", 15, false, true},
        {"a keeper by trade up front", kGoalkeeperPlace, false, false},
        {"a forward in goal", 15, true, true},
    };
    KddbPlayerInfo record;  // outlives every match of the case that points at it
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        bool countSaid = false;
        for (int seed = 0; seed < kSeeds; ++seed) {
            listenToOpenPlay();
            reseed(seed);
            record = *striker().info;
            record.clubPosition = record.nationalPosition = c.databasePlace;
            striker().info = &record;
            if (c.inGoalToday) striker().homePosition = kGoalkeeperPlace;
            standInTheirThird(striker());
            shotBy(striker());
            striker().attributes->goalstat = 3;
            matchlog.score = {3, 3};
            COMMENT_ongoal(&keeper(), &striker());
            countSaid |= heardAnyOf(992, 997);
        }
        EXPECT_EQ(countSaid, c.countSaid);
    }
}

}  // namespace
