// The commentary heard through hooks that keep what it says: whole matches, and the lines at the end of a period.

#include <set>

#include "game/match/rules/shootout.h"
#include "lib/cmn/core/random.h"
#include "tests/game/audio/commentary/listening.h"

namespace {

constexpr int32_t kFirstGoalLine = 484;
constexpr int32_t kLastGoalLine = 508;

// The ball's zone goes by bands along the pitch, from the goal lines in, and by whether it is out wide; a ball exactly
// on a mark counts in the inner band, and exactly at half the half-width counts as central.
TEST_F(CommentaryMatch, TheBallsZoneCountsItsMarksInward) {
    listenToOpenPlay();
    const int32_t length = pitch.halflength;
    const int32_t wide = pitch.halfwidth / 2;
    const struct {
        Vec3 position;
        int32_t zone;
    } rows[] = {
        {{0, 0, length * 3 / 4 + 1}, 0}, {{0, 0, -length * 3 / 4}, 2}, {{wide + 1, 0, length / 2 + 1}, 3},
        {{-wide, 0, length / 2}, 4},     {{0, 0, length / 4 + 1}, 4},  {{0, 0, -length / 4}, 6},
        {{wide + 1, 0, 0}, 7},           {{-wide - 1, 0, -length}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.position.x << ", " << row.position.z);
        ball.position = row.position;
        EXPECT_EQ(ballZone(), row.zone);
    }
}

// A goal's score is said once it is due and the ball is away from the goals, and not in the last minutes; a goal that
// pulls one back says so, but only the first time at that lower score.
TEST_F(CommentaryMatch, TheScoreIsSaidAfterAGoal) {
    struct Row {
        const char* name;
        std::array<uint32_t, 2> score;
        int32_t remarkedLower;
        int32_t zoneAlong;  // the ball's distance from the centre line, in eighths of the half-length
        int32_t seconds;    // of the period, in a period of 2700
        std::vector<int32_t> lines;
    };
    const Row rows[] = {
        {"1-0", {1, 0}, 0, 0, 100, {1031}},
        {"2-1, pulling one back", {2, 1}, 0, 0, 100, {1018}},
        {"2-1 again", {1, 2}, 1, 0, 100, {1034}},
        {"5-4, pulling one back", {4, 5}, 3, 0, 100, {1027}},
        {"6-0", {6, 0}, 0, 0, 100, {1051}},
        {"the ball by a goal", {1, 0}, 0, 7, 100, {}},
        {"the ball short of the goal's zone", {1, 0}, 0, 6, 100, {1031}},
        {"at 2400", {1, 0}, 0, 0, 2400, {1031}},
        {"after 2400", {1, 0}, 0, 0, 2401, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        matchclock.periodlength = 2700;
        matchclock.periodseconds = row.seconds;
        matchlog.score = row.score;
        commentary.remarkedLowerScore = row.remarkedLower;
        commentary.scoreRemarkDue = matchclock.ticks;
        ball.position = {0, 0, pitch.halflength * row.zoneAlong / 8};
        remarkOnScoreAndTime();
        EXPECT_EQ(heard.phrases, row.lines);
        EXPECT_EQ(commentary.scoreRemarkDue.has_value(), row.zoneAlong > 6);
    }
}

// Near half time the commentary says so, within its window of game time, and adds that nobody has scored at 0-0.
TEST_F(CommentaryMatch, NearHalfTimeIsSaidWithinItsWindow) {
    for (const auto& [seconds, lines] :
         {std::pair{2639, std::vector<int32_t>{}}, {2640, {1099}}, {2660, {1099}}, {2661, {}}}) {
        SCOPED_TRACE(seconds);
        listenToOpenPlay();
        matchclock.periodlength = 2700;
        matchclock.periodseconds = seconds;
        matchlog.score = {1, 0};
        ball.position = {};
        remarkOnScoreAndTime();
        EXPECT_EQ(heard.phrases, lines);
    }
}

// Five minutes from the end the commentary says so, within its window, but only while one side leads. It is said on
// a chance, so over some seeds it is heard.
TEST_F(CommentaryMatch, FiveMinutesLeftIsSaidOnlyWhileOneSideLeads) {
    struct Row {
        uint32_t period;
        int32_t seconds;
        std::array<uint32_t, 2> score;
        bool said;
    };
    for (const Row row : {Row{1, 2399, {1, 0}, false}, Row{1, 2400, {1, 0}, true}, Row{1, 2430, {0, 2}, true},
                          Row{1, 2431, {1, 0}, false}, Row{1, 2410, {1, 1}, false}, Row{0, 2410, {1, 0}, false}}) {
        SCOPED_TRACE(testing::Message() << "period " << row.period << " at " << row.seconds);
        bool said = false;
        for (uint32_t seed = 0; seed < 20; ++seed) {
            listenToOpenPlay();
            srnd(seed * 2654435761u);
            matchclock.periodindex = row.period;
            matchclock.periodlength = 2700;
            matchclock.periodseconds = row.seconds;
            matchlog.score = row.score;
            ball.position = {};
            remarkOnScoreAndTime();
            said = said || timesHeard(static_cast<int32_t>(Phrase::FiveMinutesLeft)) > 0;
        }
        EXPECT_EQ(said, row.said);
    }
}

// Each score of a shoot-out from which it can still go on has its line; from 4-1 or 5-3 it cannot, and 0-0 or 6-5 have
// none. The line is one of those on offer, so over some seeds it is heard.
TEST_F(CommentaryMatch, AShootOutScoreHasItsLineWhileTheShootOutCanGoOn) {
    struct Row {
        std::array<int32_t, 2> goals;
        int32_t line;  // or 0
    };
    const Row rows[] = {{{0, 0}, 0},    {{1, 0}, 1058}, {{1, 1}, 1059}, {{1, 2}, 1061}, {{3, 3}, 1066}, {{4, 1}, 0},
                        {{2, 4}, 1067}, {{4, 4}, 1069}, {{5, 3}, 0},    {{5, 4}, 1070}, {{5, 5}, 1071}, {{6, 5}, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.goals[0] << "-" << row.goals[1]);
        std::set<int32_t> lines;
        for (uint32_t seed = 0; seed < 20; ++seed) {
            listenToOpenPlay();
            srnd(seed * 2654435761u);
            shootout.goals = row.goals;
            shootout.pairs = 5;
            COMMENT_shootoutscore(player(0, 9));
            for (const int32_t phrase : heard.phrases) {
                if (phrase >= 1057 && phrase <= 1071) lines.insert(phrase);
            }
        }
        EXPECT_EQ(lines, row.line == 0 ? std::set<int32_t>{} : std::set{row.line});
    }
}

// After a kick, at 0-0 nobody has scored; when only the other side has, the kicker's side has not scored; a side that
// has scored hears neither.
TEST_F(CommentaryMatch, AShootOutSaysWhoHasNotScored) {
    struct Row {
        std::array<int32_t, 2> goals;  // the kicker's side first
        std::set<int32_t> lines;
    };
    const Row rows[] = {{{0, 0}, {1054}}, {{0, 1}, {1055}}, {{1, 0}, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.goals[0] << "-" << row.goals[1]);
        std::set<int32_t> lines;
        for (uint32_t seed = 0; seed < 20; ++seed) {
            listenToOpenPlay();
            srnd(seed * 2654435761u);
            shootout.goals = row.goals;
            shootout.pairs = 1;
            COMMENT_shootoutscore(player(0, 9));
            for (const int32_t phrase : heard.phrases) {
                if (phrase == 1054 || phrase == 1055) lines.insert(phrase);
            }
        }
        EXPECT_EQ(lines, row.lines);
    }
}

// A game to a target score has no half time: its first period's end is the match's, with the final whistle and no
// lines of the score.
TEST_F(CommentaryMatch, AGameToATargetScoreEndsWithItsFirstPeriod) {
    matchsettings.gametype = GameType::TargetScore;
    matchsettings.targetscore = 3;
    startListening(3, listeningHooks(true));
    startmatchperiod(0);
    matchclock.ticks += kLongAfterTheLastLine;
    // The whistle needs the higher score at the target and the scores apart; the row that blows it comes last, as
    // one match ends once.
    constexpr struct {
        const char* name;
        uint32_t home, away;
        int whistles;
    } kCases[] = {
        {"level at the target", 3, 3, 0}, {"ahead below the target", 2, 1, 0}, {"won at the target", 3, 1, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        heard = {};
        matchlog.score = {c.home, c.away};
        enginestate.playstate = PlayState::PeriodOver;
        COMMENT_endperiod();
        PHRASE_playheld();
        EXPECT_EQ(heard.phrases, std::vector<int32_t>{});
        EXPECT_TRUE(commentary.finalLines);
        EXPECT_EQ(std::ranges::count(heard.reactions, CrowdReaction::FinalWhistle), c.whistles);
    }
}

// Each new holder of the ball is named once; keeping it names him no more.
TEST_F(CommentaryMatch, EachNewHolderIsNamedOnce) {
    listenToOpenPlay();
    matchclock.periodlength = 2700;
    matchclock.periodseconds = 600;
    const int32_t inTheirArea = opposingGoalLine(matchteams[0]) - 300 * matchteams[0].forward();
    for (const int number : {9, 8}) {
        MatchPlayer& holder = player(0, number);
        holder.mover.pos = {0, 0, inTheirArea};
        ball.holder = &holder;
        for (int tick = 0; tick < 3; ++tick) {
            matchclock.ticks += 2;
            COMMENT_tick();
        }
        matchclock.ticks += kLongAfterTheLastLine;
    }
    EXPECT_EQ(heard.names, 2);
}

// Nobody is named before the fifth second of the period's game time, and from it on he is.
TEST_F(CommentaryMatch, NoHolderIsNamedBeforeTheFifthSecond) {
    for (const auto& [seconds, names] : {std::pair{4, 0}, {5, 1}}) {
        SCOPED_TRACE(seconds);
        listenToOpenPlay();
        matchclock.periodlength = 2700;
        matchclock.periodseconds = seconds;
        MatchPlayer& holder = player(0, 9);
        holder.mover.pos = {0, 0, opposingGoalLine(matchteams[0]) - 300 * matchteams[0].forward()};
        ball.holder = &holder;
        matchclock.ticks += 2;
        COMMENT_tick();
        EXPECT_EQ(heard.names, names);
    }
}

// A pass is judged only beyond 128; a short one leaves the passer's points as they were.
TEST_F(CommentaryMatch, PassesAreJudgedFromJustBeyondTheShortest) {
    for (const auto& [length, credit] : {std::pair{128, 0}, {129, 1}}) {
        SCOPED_TRACE(length);
        listenToOpenPlay();
        MatchPlayer& passer = player(0, 6);
        const MatchPlayer& receiver = player(0, 7);
        ball.lastholder = &passer;
        commentary.strike = {.striker = &passer, .from = receiver.pos() - Vec3{length, 0, 0}};
        COMMENT_onreceive(receiver);
        EXPECT_EQ(pointsOf(passer).attack, credit);
        EXPECT_EQ(std::ssize(heard.reactions), credit);
    }
}

// Off centre in midfield a shot 80 wide of the post is a near miss, which earns a point; one wider costs one.
TEST_F(CommentaryMatch, AShotFromOffCentreInMidfieldIsNearlyInUpToEightyWide) {
    for (const auto& [wide, credit] : {std::pair{80, 1}, {81, -1}}) {
        SCOPED_TRACE(wide);
        listenToOpenPlay();
        MatchPlayer& striker = player(0, 9);
        const MatchTeam& team = *striker.team;
        // 800 across and 1900 along is 2300 from the goal: outside the final third, yet near enough for a miss to be
        // spoken of. On this long pitch no point of the middle third wider than the penalty area is that near.
        striker.mover.pos = {800, 0, opposingGoalLine(team) - 1900 * team.forward()};
        ASSERT_FALSE(standsInFinalThird(striker) || standsInOwnThird(striker));
        ball.holder = nullptr;
        ball.lastholder = &striker;
        ball.outposition = {pitch.goalhalfwidth + wide, 20, opposingGoalLine(team)};
        commentary.strike = {.striker = &striker, .from = striker.pos(), .kind = StrikeKind::Shot};
        commentary.shotInFlight = true;
        COMMENT_shotmisscheck();
        EXPECT_EQ(pointsOf(striker).attack, credit);
        EXPECT_EQ(heard.phrases.size(), 1u);
    }
}

// A saved shot earns the keeper and the striker the points of its kind of save and how the ball was held, or of a
// cross from wide; a claim earns nothing. Worked by hand from the rules as they stood before they became a table.
TEST_F(CommentaryMatch, ASavedShotEarnsThePointsOfItsKind) {
    struct Row {
        SaveType type;
        int32_t hold;
        bool cross;
        int32_t keeper, striker;
    };
    for (const auto& [type, hold, cross, forKeeper, forStriker] : {
             Row{SaveType::TipOver, 0, false, 4, 3},     Row{SaveType::Parry, 2, false, 4, 3},
             Row{SaveType::TipOver, 1, false, 4, 3},     Row{SaveType::TipOver, 2, false, 4, 3},
             Row{SaveType::Parry, 1, false, 4, 3},       Row{SaveType::DivingCatch, 0, false, 4, 3},
             Row{SaveType::DivingCatch, 2, false, 4, 3}, Row{SaveType::Gather, 0, false, 4, 3},
             Row{SaveType::Gather, 1, false, 4, 3},      Row{SaveType::Block, 1, false, 3, 2},
             Row{SaveType::RushDive, 1, false, 3, 0},    Row{SaveType::Parry, 0, true, 3, 2},
             Row{SaveType::DivingCatch, 1, true, 3, 2},  Row{SaveType::Block, 0, true, 3, 2},
             Row{SaveType::Catch, 0, false, 5, 0},       Row{SaveType::Catch, 1, false, 6, 2},
             Row{SaveType::Catch, 2, false, 7, 3},       Row{SaveType::DivingCatch, 1, false, 4, 3},
             Row{SaveType::Gather, 2, false, 4, 3},      Row{SaveType::Block, 0, false, 3, 2},
             Row{SaveType::Block, 2, false, 3, 2},       Row{SaveType::RushDive, 0, false, 3, 0},
             Row{SaveType::RushDive, 2, false, 3, 0},    Row{SaveType::Claim, 2, false, 0, 0},
             Row{SaveType::TipOver, 0, true, 3, 2},      Row{SaveType::Gather, 1, true, 3, 2},
             Row{SaveType::Catch, 0, true, 6, 2},        Row{SaveType::Catch, 1, true, 6, 2},
             Row{SaveType::Block, 1, true, 3, 2},        Row{SaveType::RushDive, 0, true, 3, 0},
             Row{SaveType::Catch, 2, true, 7, 3},  // a fine hold is never a cross
         }) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(type) << " held " << hold << " cross " << cross);
        listenToOpenPlay();
        MatchPlayer& keeper = player(1, 0);
        MatchPlayer& striker = player(0, 9);
        if (cross) {
            const MatchTeam& team = *striker.team;
            striker.mover.pos = {pitch.penaltyhalfwidth + 300, 0, opposingGoalLine(team) - 1000 * team.forward()};
            keeper.mover.pos = {0, 0, opposingGoalLine(team) - 300 * team.forward()};
            TOUCHLOG_record(striker, TouchKind::Possession);  // crossed from out wide, and the keeper got to it
            TOUCHLOG_record(keeper, TouchKind::Possession);
        }
        ball.holder = nullptr;
        ball.lastholder = &striker;
        commentary.strike = {.striker = &striker, .from = striker.pos(), .kind = StrikeKind::Shot};
        commentary.shotInFlight = true;
        COMMENT_onkeepersave(keeper, type, hold);
        EXPECT_EQ(pointsOf(keeper).defence, forKeeper);
        EXPECT_EQ(pointsOf(striker).attack, forStriker);
    }
}

// The fifth man sent off from one side ends the match, and the commentary says so.
TEST_F(CommentaryMatch, AFifthSendingOffAbandonsTheMatch) {
    listenToOpenPlay();
    commentary.stats[0].sentOff = 4;
    COMMENT_tacklebegin(player(0, 4), &player(1, 9));
    COMMENT_tacklecard(TacklePenalty::SendingOff);
    COMMENT_card();
    EXPECT_EQ(heard.phrases, (std::vector<int32_t>{1001}));
    EXPECT_TRUE(commentary.finalLines);
}

TEST_F(CommentaryMatch, SoundNeverChangesTheMatch) {
    const std::vector<uint16_t> unheard = playWholeMatch(7, {});
    const auto unheardBest = COMMENT_bestplayer();
    ASSERT_TRUE(unheardBest) << "points are kept without sound";
    const uint32_t goals = matchlog.score[0] + matchlog.score[1];

    EXPECT_TRUE(playWholeMatch(7, listeningHooks(true)) == unheard) << "with speech";
    EXPECT_TRUE(COMMENT_bestplayer());
    EXPECT_GT(heard.effects, 100);
    EXPECT_GT(heard.reactions.size(), 10u);
    EXPECT_GT(heard.names, 10);
    EXPECT_EQ(timesHeard(463), 1u) << "the first half's kick-off";
    EXPECT_EQ(timesHeard(467), 1u) << "the second half's kick-off";
    EXPECT_LT(std::ranges::find(heard.phrases, 463), std::ranges::find(heard.phrases, 467));
    EXPECT_EQ(timesHeard(0), 0u);
    const size_t goalLines = std::ranges::count_if(
        heard.phrases, [](int32_t phrase) { return phrase >= kFirstGoalLine && phrase <= kLastGoalLine; });
    EXPECT_GE(goalLines, std::min<size_t>(goals, 1));

    EXPECT_TRUE(playWholeMatch(7, listeningHooks(false)) == unheard) << "without speech files";
    EXPECT_TRUE(heard.phrases.empty());
    EXPECT_TRUE(COMMENT_bestplayer());
}

// Half-time and full-time lines with this edition's alternative numbering of the second voice's remarks. The half-time
// score is nobody's; the result names a player of the winners, or of the home side in a draw.
TEST_F(CommentaryMatch, SaysTheScoreAsAPeriodEnds) {
    struct Case {
        uint32_t period;
        std::array<uint32_t, 2> score;
        std::vector<int32_t> lines;
        int32_t named;  // side, or -1
    };
    const Case cases[] = {
        {0, {2, 1}, {369, 186}, -1}, {0, {1, 2}, {369, 186}, -1}, {0, {0, 6}, {386, 203}, -1},
        {1, {1, 0}, {430, 139}, 0},  {1, {0, 2}, {432, 141}, 1},  {1, {0, 0}, {429, 138}, 0},
    };
    for (size_t side = 0; side < 2; ++side) {
        for (KddbPlayerInfo& each : matchsettings.sides[side].players) each.nameId = static_cast<PlayerId>(side + 1);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "period " << c.period << " at " << c.score[0] << "-" << c.score[1]);
        startListening(3, listeningHooks(true));
        startmatchperiod(c.period);
        matchclock.ticks += kLongAfterTheLastLine;
        heard = {};
        matchlog.score = c.score;
        enginestate.playstate = c.period == 0 ? PlayState::PeriodOver : PlayState::Drawn;
        COMMENT_endperiod();
        EXPECT_TRUE(heard.phrases.empty()) << "held for the closing scene";
        PHRASE_playheld();
        EXPECT_EQ(heard.phrases, c.lines);
        const int32_t speaker = c.named < 0 ? -1 : c.named + 1;
        EXPECT_EQ(heard.speakers, std::vector<int32_t>(c.lines.size(), speaker));
    }
}

// A drawn cup match that goes on says that it is undecided after normal time (724), after the first period of extra
// time (454) and after extra time (461); a friendly ends at full time with its match-end lines instead.
TEST_F(CommentaryMatch, AnUndecidedMatchThatGoesOnSaysSoAfterEachPeriod) {
    const struct {
        uint32_t period;
        GameType type;
        int32_t line;  // or 0: none of the three
    } rows[] = {{1, GameType::SuperLeague, 724},
                {2, GameType::SuperLeague, 454},
                {3, GameType::SuperLeague, 461},
                {1, GameType::Friendly, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "period " << row.period);
        startListening(3, listeningHooks(true));
        matchsettings.gametype = row.type;
        startmatchperiod(row.period);
        matchclock.ticks += kLongAfterTheLastLine;
        heard = {};
        matchlog.score = {1, 1};
        enginestate.playstate = PlayState::PeriodOver;
        COMMENT_endperiod();
        PHRASE_playheld();
        if (row.line != 0) {
            EXPECT_EQ(heard.phrases, std::vector<int32_t>{row.line});
        }
        for (const int32_t undecided : {724, 454, 461}) {
            if (undecided != row.line) {
                EXPECT_EQ(std::ranges::count(heard.phrases, undecided), 0) << undecided;
            }
        }
    }
}

// A result line that cannot name its player gives way to the plain score, whose own line names one too.
TEST_F(CommentaryMatch, AFailedResultLineFallsBackOnce) {
    AudioHooks hooks = listeningHooks(true);
    hooks.speech.say = [](const Utterance& utterance) {
        heard.phrases.push_back(utterance.phrase);
        return utterance.nameId < 0 || ++heard.refused < 0;
    };
    startListening(3, hooks);
    startmatchperiod(1);
    matchclock.ticks += kLongAfterTheLastLine;
    heard = {};
    commentary.resultSaid = true;
    PHRASE_play(Phrase::Champions, &player(0, 0));
    EXPECT_EQ(heard.phrases, (std::vector<int32_t>{759, 429, 138}));
}

TEST_F(CommentaryMatch, HeldLinesKeepTheFirstTwoInOrder) {
    startListening(3, listeningHooks(true));
    startmatchperiod(0);
    matchclock.ticks += kLongAfterTheLastLine;
    heard = {};
    holdPhrases(true);
    for (const Phrase line : {Phrase::FirstKickOff, Phrase::SecondHalfComing, Phrase::ExtraTimeComing})
        PHRASE_play(line);
    EXPECT_TRUE(heard.phrases.empty());
    PHRASE_playheld();
    EXPECT_EQ(heard.phrases, (std::vector<int32_t>{463, 476}));
}

}  // namespace
