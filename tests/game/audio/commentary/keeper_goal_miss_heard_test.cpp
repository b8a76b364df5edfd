// Saves, goals and wide shots as the commentary hears them: the sound at the ball for each kind of save, the count of
// saves said after a keeper's name, the points that a goal is worth to scorer and keeper, and how wide a miss sounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/player_info.h"
#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

struct GoalPointCase;

class KeeperGoalMissHeard : public TriggerTest {
protected:
    void SetUp() override {
        listen();
        clockAt(0, 60);
    }

    static int32_t goalLineOf(int defendingTeam) {
        return matchteams[defendingTeam].side == 0 ? -pitch.halflength : pitch.halflength;
    }

    // Team 0's striker, standing where it shot from, has put the ball past team 1's keeper.
    static MatchPlayer& scoredFrom(int32_t x, int32_t forwardZ) {
        MatchPlayer& striker = standing(0, 9, x, forwardZ);
        TOUCHLOG_record(striker, TouchKind::Possession);
        COMMENT_onstrike(striker, StrikeKind::Shot);
        MatchPlayer& keeper = player(1, 0);
        keeper.mover.pos = {0, 0, towardGoal(0, pitch.halflength - 40)};
        ball.holder = nullptr;
        ball.lastholder = &striker;
        ball.previousholder = nullptr;
        ball.flags.set(BallFlag::KickerGoal);
        ball.outposition = {0, 0, towardGoal(0, pitch.halflength)};
        enginestate.playstate = PlayState::InPlay;
        return striker;
    }

    // Scores the case's goal and checks what it was worth to the scorer and to the keeper.
    static void scoreAndCheckPoints(const GoalPointCase& c);
};

std::vector<int32_t> rowsHeard() {
    std::vector<int32_t> rows;
    for (const HeardEffect& e : captured.effects) {
        if (e.source == EffectSource::Row) rows.push_back(e.row);
    }
    return rows;
}

// Every kind of save sounds at the ball: the catches and gathers as a catch, the block as the ball taken, the rushes,
// claims and saves without hands as a first touch, the tips and parries as a parry. Each one, whatever its kind, is
// a save counted for the keeper's side and not for the other.
constexpr struct {
    const char* name;
    int32_t type;
    int32_t row;
} kSaveSoundCases[] = {
    {"a tip over sounds as a parry", 0, 27},
    {"a parry sounds as a parry", 1, 27},
    {"a catch sounds as a catch", 2, 3},
    {"a diving catch sounds as a parry", 3, 27},
    {"a gather sounds as a catch", 4, 3},
    {"a block sounds as the ball taken", 5, 4},
    {"a rushing dive sounds as a first touch", 6, 33},
    {"a claim sounds as a first touch", 7, 33},
    {"a plain catch sounds as a catch", 8, 3},
    {"a parried catch sounds as a parry", 9, 27},
    {"a save without hands sounds as a first touch", 10, 33},
};

TEST_F(KeeperGoalMissHeard, EachSaveSoundsAtTheBallWithItsOwnRowAndIsCountedForTheKeepersSide) {
    int32_t saves = commentary.stats[1].saves;
    for (const auto& c : kSaveSoundCases) {
        SCOPED_TRACE(c.name);
        captured = {};
        later();
        MatchPlayer& keeper = player(1, 0);
        matchteams[1].teamflags.set(TeamFlag::InPossession);  // nothing said beyond the sound
        COMMENT_onkeepersave(keeper, static_cast<SaveType>(c.type), 0);
        const std::vector<int32_t> rows = rowsHeard();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], c.row);
        EXPECT_TRUE(captured.phrases.empty());
        EXPECT_EQ(commentary.stats[1].saves, ++saves);
        EXPECT_EQ(commentary.stats[0].saves, 0);
    }
}

// After a real save by a keeper with a spoken name, his name may be followed by his count of saves in the match:
// 731 to 739 for one to nine, 725 to 730 for ten to fifteen, and 740 from sixteen on.
constexpr struct {
    const char* name;
    uint32_t saves;
    int32_t line;
} kSaveCountCases[] = {
    {"a first save", 1, 731},      {"a ninth save", 9, 739},      {"a tenth save", 10, 725},
    {"a fifteenth save", 15, 730}, {"a sixteenth save", 16, 740}, {"a thirtieth save", 30, 740},
};

constexpr int32_t kAllCountLines[] = {725, 726, 727, 728, 729, 730, 731, 732, 733, 734, 735, 736, 737, 738, 739, 740};

bool heard(int32_t line) {
    return std::ranges::count(captured.phrases, line) > 0;
}

bool heardAnyCountLine() {
    return std::ranges::any_of(kAllCountLines, heard);
}

TEST_F(KeeperGoalMissHeard, TheKeepersNameIsFollowedByHisCountOfSaves) {
    KddbPlayerInfo named = *player(1, 0).info;
    named.nameId = 7;
    named.clubPosition = 0;
    named.nationalPosition = 0;
    for (const auto& c : kSaveCountCases) {
        SCOPED_TRACE(c.name);
        int namedTimes = 0;
        // The name is said on three draws in ten: try enough of them to hear it.
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            listen();
            clockAt(0, 600);
            MatchPlayer& keeper = player(1, 0);
            keeper.info = &named;
            standing(0, 9, 0, pitch.halflength - 500);
            shotHeldByKeeper(0, pitch.halflength - 500);
            matchteams[1].attributes().saves = c.saves;
            later();
            srnd(seed);
            captured = {};
            COMMENT_onkeepersave(keeper, SaveType::Gather, 0);
            const bool named7 = std::ranges::any_of(captured.names, [](const HeardName& n) { return n.nameId == 7; });
            if (!named7) {
                EXPECT_FALSE(heardAnyCountLine());
                continue;
            }
            ++namedTimes;
            EXPECT_TRUE(heardLine(c.line));
            EXPECT_EQ(std::ranges::count_if(kAllCountLines, heard), 1);
            EXPECT_TRUE(std::ranges::any_of(captured.names, [](const HeardName& n) { return n.form == NameForm{2}; }));
        }
        EXPECT_GT(namedTimes, 0);
        EXPECT_LT(namedTimes, 40);
    }
}

// A keeper whose database place is not in goal, or whose side has no save in the match record, is not named.
TEST_F(KeeperGoalMissHeard, AKeeperIsNotNamedWithoutAGoalkeepersPlaceOrASavedShot) {
    constexpr struct {
        const char* name;
        uint8_t place;
        uint32_t saves;
    } kCases[] = {{"an outfield player in goal", 3, 4}, {"no save in the match record", 0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KddbPlayerInfo named = *player(1, 0).info;
        named.nameId = 7;
        named.clubPosition = c.place;
        named.nationalPosition = c.place;
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            listen();
            clockAt(0, 600);
            MatchPlayer& keeper = player(1, 0);
            keeper.info = &named;
            shotHeldByKeeper(0, pitch.halflength - 500);
            matchteams[1].attributes().saves = c.saves;
            later();
            srnd(seed);
            captured = {};
            COMMENT_onkeepersave(keeper, SaveType::Gather, 0);
            EXPECT_FALSE(std::ranges::any_of(captured.names, [](const HeardName& n) { return n.nameId == 7; }));
            EXPECT_FALSE(heardAnyCountLine());
        }
    }
}

// A goal into his own side's net costs the scorer 30 points and earns nobody anything, even late in a level match.
TEST_F(KeeperGoalMissHeard, AnOwnGoalCostsTheScorerThirtyPointsAndNothingMore) {
    constexpr struct {
        const char* name;
        uint32_t period;
        uint32_t seconds;
    } kCases[] = {{"early in the first half", 0, 60}, {"late in the second half, level", 1, 200}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        listen();
        clockAt(c.period, c.seconds);
        matchlog.score = {};
        MatchPlayer& keeper = player(1, 0);
        MatchPlayer& scorer = standing(1, 4, 0, -pitch.halflength + 300);
        TOUCHLOG_record(scorer, TouchKind::Possession);
        ball.lastholder = &scorer;
        ball.outposition = {0, 0, goalLineOf(1)};
        enginestate.playstate = PlayState::InPlay;
        COMMENT_ongoal(&keeper, &scorer);
        EXPECT_EQ(pointsOf(scorer).attack, -30);
        EXPECT_EQ(pointsOf(scorer).defence, 0);
        EXPECT_EQ(pointsOf(keeper).attack, 0);
        EXPECT_EQ(pointsOf(keeper).defence, 0);
    }
}

// What a goal is worth to its scorer (points A) and to the beaten keeper (points B), by how it was struck: from how
// far (the larger of the two distances to the middle of the goal line, from where it was struck), how fast and how
// high, where it crossed, and whether the scorer stands outside his attacking third when it goes in.
struct GoalPointCase {
    const char* name;
    int32_t distance;  // from the goal line, straight in front of the goal
    int32_t speed;
    int32_t peak;
    int32_t crossX;
    int32_t crossHeight;
    int32_t scorerGain;
    int32_t keeperLoss;
    bool scorerDroppedBack;  // struck from where he stands, then back in his own half when it goes in
};

// The top corner's rows rest on the standard goal: 152 high and 228 either side of the middle.
constexpr GoalPointCase kGoalPointCases[] = {
    {"a slow low shot from afar", 1680, 0x7FFFF, 0, 0, 0, 12, -9, false},
    {"a shot just fast enough to count, from afar", 1680, 0x80000, 0, 0, 0, 16, -9, false},
    {"a slow shot from afar that rose to 48", 1680, 0x10000, 48, 0, 0, 16, -9, false},
    {"a slow shot from afar that rose to 47", 1680, 0x10000, 47, 0, 0, 12, -9, false},
    {"a very fast shot", 600, 0x1B0000, 0, 0, 0, 16, -7, false},
    {"a shot just short of very fast", 600, 0x1AFFFF, 0, 0, 0, 14, -7, false},
    {"a fast shot just past the middle speed", 600, 0x140000, 0, 0, 0, 14, -7, false},
    {"a fast shot at the middle speed", 600, 0x13FFFF, 0, 0, 0, 12, -9, false},
    {"a fast shot from 960", 960, 0x80000, 0, 0, 0, 14, -7, false},
    {"a fast shot from 959", 959, 0x80000, 0, 0, 0, 12, -9, false},
    {"a fast shot from 1680", 1680, 0x80000, 0, 0, 0, 16, -9, false},
    {"a fast shot from 1679", 1679, 0x80000, 0, 0, 0, 14, -7, false},
    {"a slow shot that rose to 48", 600, 0x10000, 48, 0, 0, 12, -9, false},
    {"a slow shot from 960 that rose to 48", 960, 0x10000, 48, 0, 0, 14, -7, false},
    {"a slow shot from 960 that rose to 47", 960, 0x10000, 47, 0, 0, 12, -9, false},
    {"a fast shot into the top corner", 600, 0xC0001, 0, 114, 102, 16, -5, false},
    {"into the top corner, just too slow to count", 600, 0xC0000, 0, 114, 102, 12, -9, false},
    {"into the corner just below two thirds of the bar", 600, 0xC0001, 0, 114, 101, 12, -9, false},
    {"high, just inside half the goal's half-width", 600, 0xC0001, 0, 113, 102, 12, -9, false},
    {"high in the other corner", 600, 0xC0001, 0, -114, 102, 16, -5, false},
    {"a fast shot from close by a scorer back outside his attacking third", 600, 0x80000, 0, 0, 0, 16, -9, true},
};

void KeeperGoalMissHeard::scoreAndCheckPoints(const GoalPointCase& c) {
    SCOPED_TRACE(c.name);
    matchlog.score = {};
    MatchPlayer& scorer = scoredFrom(0, pitch.halflength - c.distance);
    if (c.scorerDroppedBack) {
        scorer.mover.pos = {0, 0, towardGoal(0, -100)};
    }
    commentary.peakHeight = 0;  // the core's own record of heights is not what a goal reads
    ball.apexheight = c.peak;   // the flight's peak, of which the larger with the present height counts
    ball.position = {c.crossX, c.crossHeight, towardGoal(0, pitch.halflength)};
    ball.speed = c.speed;
    ball.outposition = {c.crossX, c.crossHeight, towardGoal(0, pitch.halflength)};
    const MatchPlayer& keeper = player(1, 0);
    const int32_t attackBefore = pointsOf(scorer).attack;
    const int32_t defenceBefore = pointsOf(keeper).defence;
    COMMENT_ongoal(&keeper, &scorer);
    EXPECT_EQ(pointsOf(scorer).attack - attackBefore, c.scorerGain);
    EXPECT_EQ(pointsOf(keeper).defence - defenceBefore, c.keeperLoss);
}

TEST_F(KeeperGoalMissHeard, AGoalIsWorthPointsByHowItWasStruck) {
    ASSERT_GE(pitch.halflength - 1680, pitch.halflength / 3);  // every shot below comes from the attacking third
    ASSERT_EQ(pitch.goalheight, 152);
    ASSERT_EQ(pitch.goalhalfwidth, 228);
    for (const auto& c : kGoalPointCases) {
        listen();
        clockAt(0, 60);
        scoreAndCheckPoints(c);
    }
}

// Every pitch's goal is 456 wide, whose half-width is even; a goal with an odd half-width shows that the corner
// begins at exactly half of it, not at half rounded down.
constexpr GoalPointCase kOddGoalCornerCases[] = {
    {"high, a half-unit inside half an odd goal's half-width", 600, 0xC0001, 0, 113, 102, 12, -9, false},
    {"high, a half-unit beyond half an odd goal's half-width", 600, 0xC0001, 0, 114, 102, 16, -5, false},
};

TEST_F(KeeperGoalMissHeard, TheTopCornerBeginsAtExactlyHalfAnOddGoalsHalfWidth) {
    for (const auto& c : kOddGoalCornerCases) {
        listen();
        clockAt(0, 60);
        const PitchGeometry standard = pitch;
        pitch.goalhalfwidth = 227;
        scoreAndCheckPoints(c);
        pitch = standard;
    }
}

// A goal that hit the frame on its way in is worth 16 to the scorer and costs the keeper 5, however it was struck.
TEST_F(KeeperGoalMissHeard, AGoalOffTheFrameIsWorthSixteen) {
    for (Woodwork frame : {Woodwork::Post, Woodwork::Bar}) {
        listen();
        clockAt(0, 60);
        MatchPlayer& scorer = scoredFrom(0, pitch.halflength - 600);
        ball.speed = 0x10000;
        commentary.woodwork = frame;
        const int32_t attackBefore = pointsOf(scorer).attack;
        COMMENT_ongoal(&player(1, 0), &scorer);
        EXPECT_EQ(pointsOf(scorer).attack - attackBefore, 16);
        EXPECT_EQ(pointsOf(player(1, 0)).defence, -5);
    }
}

// A penalty scored in the match: the taker gains 5, the keeper loses 1, and no other goal points are given; the line
// is 983, or 497 when the keeper got a touch to it.
constexpr struct {
    const char* name;
    bool keeperTouched;
    int32_t line;
} kPenaltyGoalCases[] = {
    {"a penalty past the keeper", false, 983},
    {"a penalty that the keeper touched", true, 497},
};

TEST_F(KeeperGoalMissHeard, APenaltyGoalIsWorthFiveToItsTaker) {
    for (const auto& c : kPenaltyGoalCases) {
        SCOPED_TRACE(c.name);
        listen({c.line});
        clockAt(0, 60);
        MatchPlayer& taker = scoredFrom(0, pitch.halflength - 576);
        TOUCHLOG_record(taker, TouchKind::Penalty);
        ball.speed = 0x1C0000;  // as fast as shots come: plain goal points would be 16 and 7
        enginestate.playstate = PlayState::Penalty;
        commentary.keeperTouched = c.keeperTouched;
        const int32_t attackBefore = pointsOf(taker).attack;
        COMMENT_ongoal(&player(1, 0), &taker);
        EXPECT_EQ(pointsOf(taker).attack - attackBefore, 5);
        EXPECT_EQ(pointsOf(player(1, 0)).defence, -1);
        EXPECT_TRUE(heardLine(c.line));
    }
}

// In a game to a target score of 3: the goal that reaches it says 506 and nothing more, and closes the match's lines;
// the goal that brings a side to one short says 508, or 507 when the other side is one short as well.
constexpr struct {
    const char* name;
    int32_t scorers, others;  // after the goal
    int32_t line;
    bool onlyLine;
} kTargetGoalCases[] = {
    {"the goal that reaches the target", 3, 1, 506, true},
    {"one short while the other side is not", 2, 1, 508, false},
    {"one short with the other side one short too", 2, 2, 507, false},
};

TEST_F(KeeperGoalMissHeard, AGoalInAGameToATargetCountsTowardsIt) {
    for (const auto& c : kTargetGoalCases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = GameType::TargetScore;
        matchsettings.targetscore = 3;
        listen();
        clockAt(0, 60);
        MatchPlayer& scorer = scoredFrom(0, pitch.halflength - 600);
        ball.speed = 0x100000;
        matchlog.score[0] = c.scorers;
        matchlog.score[1] = c.others;
        later();
        captured = {};
        COMMENT_ongoal(&player(1, 0), &scorer);
        EXPECT_TRUE(heardLine(c.line));
        EXPECT_EQ(commentary.finalLines, c.onlyLine);
        if (c.onlyLine) {
            EXPECT_EQ(captured.phrases, std::vector<int32_t>{506});
        } else {
            EXPECT_GT(captured.phrases.size(), 1u) << "the goal's own line follows";
        }
    }
}

// A miss from the middle of the pitch, by how far it passed wide of the post: up to 80 narrowly wide (894, a point
// gained), up to 240 wide (898, a point lost), beyond that well wide (901, three lost).
constexpr struct {
    const char* name;
    int32_t wide;
    int32_t line;
    int32_t points;
} kWideShotCases[] = {
    {"wide by 80 is narrowly wide", 80, 894, 1},
    {"wide by 81 is wide", 81, 898, -1},
    {"wide by 240 is wide", 240, 898, -1},
    {"wide by 241 is well wide", 241, 901, -3},
};

TEST_F(KeeperGoalMissHeard, AShotFromOutsideTheAttackingThirdSoundsAsWideAsItPassed) {
    constexpr int32_t kGoalHalfWidth = 228;  // the standard goal's, which the wide rows are measured from
    ASSERT_EQ(pitch.goalhalfwidth, kGoalHalfWidth);
    const int32_t from = pitch.halflength / 3 - 1;  // the last unit before the attacking third
    ASSERT_LE(pitch.halflength - from, 2400);
    ASSERT_LE(kGoalHalfWidth + 241, pitch.halfwidth / 2);
    for (const auto& c : kWideShotCases) {
        SCOPED_TRACE(c.name);
        listen({c.line});
        clockAt(0, 60);
        MatchPlayer& striker = standing(0, 9, 0, from);
        TOUCHLOG_record(striker, TouchKind::Possession);
        COMMENT_onstrike(striker, StrikeKind::Shot);
        ball.holder = nullptr;
        ball.lastholder = &striker;
        ball.previousholder = nullptr;
        ball.kicker = &striker;
        ball.flags.clear(BallFlag::KickerGoal);
        ball.speed = 0x100000;
        ball.position = {0, 20, towardGoal(0, pitch.halflength / 2)};
        ball.outposition = {kGoalHalfWidth + c.wide, 20, towardGoal(0, pitch.halflength)};
        enginestate.playstate = PlayState::InPlay;
        commentary.looseTicks = 0;
        captured = {};
        const int32_t attackBefore = pointsOf(striker).attack;
        COMMENT_shotmisscheck();
        EXPECT_TRUE(heardLine(c.line));
        EXPECT_EQ(pointsOf(striker).attack - attackBefore, c.points);
    }
}

}  // namespace
