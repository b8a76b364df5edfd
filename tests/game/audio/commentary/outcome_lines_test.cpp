// Which lines open a match and which close it, by competition, stage, leg, round, weather and result: the plain
// recordings (no other edition's remarks or welcomes, language 0 unless a row says another).

#include <gmock/gmock.h>

#include <vector>

#include "game/audio/audio.h"
#include "game/data/match_setup.h"
#include "lib/cmn/core/random.h"
#include "tests/game/audio/commentary/listening.h"

namespace {

// A stage that no row plays at, so that no row's stage is the user's first one unless it says so.
constexpr auto kNoReferenceStage = static_cast<StageType>(9);

using testing::ElementsAreArray;
using testing::IsEmpty;

// The recorders sit at namespace scope because the hook lambdas in listen() capture nothing. They
// outlive each test and each table row, so what they hold is meaningful only after listen() has
// emptied them.
std::vector<int32_t> said;        // through the phrase hook
std::vector<int32_t> saidSides;   // the side of the player each concerns
std::vector<int32_t> introduced;  // through the introduction hook
std::vector<CrowdReaction> cheers;
std::vector<int32_t> crowdStarts;
// The value -1 matches none of the phrases in the tables. listen() puts it back to -1, so a test
// that wants a refusal has to set it after calling listen().
int32_t refusedIntroduction = -1;  // the introduction hook fails for this phrase

// Fixture for every test here. The working order is: write matchsettings and the language, call
// listen(), then set humans, score, clock or winner, and last call the COMMENT_ function under
// test. The tables run many rows through one fixture object, so a setting that a row does not
// write keeps the value of the row before.
class Lines : public CommentaryMatch {
protected:
    Lines() {
        matchsettings.commentaryVariants = {false, false};
        matchsettings.firstMatchStage = kNoReferenceStage;
        commentarylanguage = 0;
    }
    // The language is a global that outlives the fixture, so the last row's language would
    // otherwise reach whatever test runs next.
    ~Lines() override { commentarylanguage = 0; }

    // After the set-up is written: open play with everything recorded, nothing said yet.
    void listen() {
        // Runs before the hooks are replaced below. The later steps build on the open-play state
        // and change only the clock values and recorders they name.
        listenToOpenPlay();
        // Starts from the shared listening hooks and overrides four of them, so the remaining
        // hooks keep the behaviour of the common helper.
        AudioHooks hooks = listeningHooks(true);
        hooks.speech.say = [](const Utterance& utterance) {
            said.push_back(utterance.phrase);
            saidSides.push_back(utterance.side);
            // Reporting success tells the commentary that the phrase was taken. The phrase and its
            // side are pushed together, so the same index in said and saidSides describes one
            // utterance.
            return true;
        };
        hooks.speech.introduce = [](const Utterance& utterance) {
            // The refusal returns before the push, so a refused phrase leaves no trace in
            // introduced. Only the line that replaces it shows up there.
            if (utterance.phrase == refusedIntroduction) return false;
            introduced.push_back(utterance.phrase);
            return true;
        };
        // The second argument of the reaction is dropped, so the tests compare only which
        // reactions came and in what order.
        hooks.crowd.react = [](CrowdReaction reaction, int32_t) { cheers.push_back(reaction); };
        hooks.crowd.start = [](int32_t level) { crowdStarts.push_back(level); };
        installAudioHooks(hooks);
        // These two calls run with the recording hooks already installed. Anything they say or
        // cheer lands in the recorders, which is why the clearing comes after them and not before.
        PHRASE_maxvariants();
        COMMENT_startmatch();
        // Adds to the clock rather than setting it, so that the opening lines lie well in the past
        // and do not hold back the line under test.
        matchclock.ticks += kLongAfterTheLastLine;
        matchclock.matchseconds = 600;
        // Clearing is the last step, so each expectation sees only what the test's own calls
        // produce. A test may call listen() again halfway to compare a second call separately.
        said.clear();
        saidSides.clear();
        introduced.clear();
        cheers.clear();
        crowdStarts.clear();
        refusedIntroduction = -1;
    }

    // Sets the number of human controllers on each side. The outcome tests use it to decide whose
    // point of view the line takes: the only side with humans, or a fallback when both or neither
    // have them.
    static void humansOn(int32_t home, int32_t away) {
        matchteams[0].humancount = home;
        matchteams[1].humancount = away;
    }
    // Writes only the goals in the match log. The winner in enginestate.resultSide is separate and
    // does not follow from it, so a test can make the two disagree on purpose.
    static void score(uint32_t home, uint32_t away) {
        matchlog.score[0] = home;
        matchlog.score[1] = away;
    }
};

// Short names for the tables' columns.
constexpr auto kSuper = GameType::SuperLeague;
constexpr auto kSeason = GameType::Season;
// Friendly and super league rows carry this type as well, so the game type has to be looked at
// first. On the last group day, the same competition type gives 681 in a super league and 628 in a
// season.
constexpr auto kOwnLeague = CompetitionType::CustomLeague;
constexpr auto kOwnCup = CompetitionType::CustomCup;
constexpr auto kLeague = CompetitionType::League;
constexpr auto kCup = CompetitionType::Cup;
// The group stage and an ordinary league share the enumerator StageType::League. It is a different
// type from kLeague above, which names a kind of competition.
constexpr auto kGroup = StageType::League;
constexpr auto kQualifier = StageType::QualifyingTie;
constexpr auto kLast32 = StageType::RoundOf32;
constexpr auto kLast16 = StageType::RoundOf16;
constexpr auto kQuarter = StageType::QuarterFinal;
constexpr auto kSemi = StageType::SemiFinal;
constexpr auto kFinal = StageType::Final;

// One row of the cup table. The rows are filled by position, so a new field has to go at the end
// or be added to every row.
struct CupCase {
    const char* name;
    GameType game;
    CompetitionType kind;
    // Written to cupIndex. The rows for 0, 1 and 2 have lines of their own, while the row with 3
    // expects silence.
    uint32_t country;
    uint32_t language;
    StageType stage;
    int32_t home;  // human controllers
    int32_t away;
    int32_t winner;  // the tie's winner as the rules decide it, or kNoTeam while it goes on
    // An empty list stands for more than silence. The row then also expects a false answer, the
    // final whistle reaction and resultSaid left false.
    std::vector<int32_t> lines;
};

// The rules' match winner is read as the side that wins the tie as the rules decide it: it is "undecided" while a tie
// goes on (a first leg), and a cup's lines ("lost" before the final) speak of being knocked out, so the day's score
// does not choose. The special win thresholds alone would never name a side, for no competition here sets them.
TEST_F(Lines, CupOutcomeFollowsTheTiesWinnerForTheChosenSide) {
    // clang-format off
    const CupCase cases[] = {
        {"final won", kSuper, kOwnLeague, 0, 0, kFinal, 1, 0, 0, {754}},
        {"final lost", kSuper, kOwnLeague, 0, 0, kFinal, 1, 0, 1, {753}},
        {"knocked out before the final", kSuper, kOwnLeague, 0, 0, kQuarter, 1, 0, 1, {755}},
        {"through before the final says nothing", kSuper, kOwnLeague, 0, 0, kQuarter, 1, 0, 0, {}},
        {"group stage says nothing", kSuper, kOwnLeague, 0, 0, kGroup, 1, 0, 1, {}},
        {"undecided tie says nothing", kSuper, kOwnLeague, 0, 0, kFinal, 1, 0, kNoTeam, {}},
        {"away side's humans lose the final", kSuper, kOwnLeague, 0, 0, kFinal, 0, 1, 0, {753}},
        {"both sides human: the winner's side", kSuper, kOwnLeague, 0, 0, kFinal, 1, 1, 1, {754}},
        {"nobody human: the winner's side", kSuper, kOwnLeague, 0, 0, kFinal, 0, 0, 0, {754}},
        {"custom cup final won", kSeason, kOwnCup, 0, 0, kFinal, 1, 0, 0, {748}},
        {"custom cup final lost", kSeason, kOwnCup, 0, 0, kFinal, 1, 0, 1, {747}},
        {"custom cup out early", kSeason, kOwnCup, 0, 0, kSemi, 1, 0, 1, {749}},
        {"cup 0 final won", kSeason, kCup, 0, 0, kFinal, 1, 0, 0, {742}},
        {"cup 0 final won, language 3", kSeason, kCup, 0, 3, kFinal, 1, 0, 0, {748}},
        {"cup 0 final lost", kSeason, kCup, 0, 0, kFinal, 1, 0, 1, {741}},
        {"cup 0 out early, language 3", kSeason, kCup, 0, 3, kLast16, 1, 0, 1, {749}},
        {"cup 1 final won, language 4", kSeason, kCup, 1, 4, kFinal, 1, 0, 0, {748}},
        {"cup 1 final won", kSeason, kCup, 1, 0, kFinal, 1, 0, 0, {745}},
        {"cup 1 final lost", kSeason, kCup, 1, 1, kFinal, 1, 0, 1, {744}},
        {"cup 1 out early", kSeason, kCup, 1, 0, kLast16, 1, 0, 1, {746}},
        {"cup 2 final won, language 2", kSeason, kCup, 2, 2, kFinal, 1, 0, 0, {748}},
        {"cup 2 final won", kSeason, kCup, 2, 0, kFinal, 1, 0, 0, {751}},
        {"cup 2 final lost", kSeason, kCup, 2, 0, kFinal, 1, 0, 1, {750}},
        {"cup 2 out early, language 2", kSeason, kCup, 2, 2, kLast16, 1, 0, 1, {749}},
        {"cup 2 out early", kSeason, kCup, 2, 0, kLast16, 1, 0, 1, {752}},
        {"another country's cup says nothing", kSeason, kCup, 3, 0, kFinal, 1, 0, 1, {}},
    };
    // clang-format on
    for (const auto& row : cases) {
        matchsettings.gametype = row.game;
        matchsettings.competitionType = row.kind;
        matchsettings.cupIndex = row.country;
        matchsettings.stage = row.stage;
        commentarylanguage = row.language;
        listen();
        humansOn(row.home, row.away);
        // The score stays 1-0 in every row while the winner varies. In "final lost" the human home
        // side leads on the day, but winner is 1, so 753 is expected. Choosing by goals would give
        // 754 instead.
        score(1, 0);  // the day's score leans to the home side, whoever won the tie
        enginestate.resultSide = row.winner;
        // The return value must agree with what was said: true when a line went out, false when
        // the caller still has no outcome line.
        const bool answer = COMMENT_outcomeline();
        EXPECT_THAT(said, ElementsAreArray(row.lines)) << row.name;
        EXPECT_EQ(answer, !row.lines.empty()) << row.name;
        EXPECT_THAT(cheers,
                    ElementsAreArray({row.lines.empty() ? CrowdReaction::FinalWhistle : CrowdReaction::Celebration}))
            << row.name;
        EXPECT_EQ(commentary.resultSaid, !row.lines.empty()) << row.name;
    }
}

TEST_F(Lines, OutcomeLineConcernsTheChosenSidesFirstPlayer) {
    matchsettings.gametype = GameType::SuperLeague;
    matchsettings.stage = StageType::Final;
    listen();
    humansOn(0, 1);
    enginestate.resultSide = 1;
    COMMENT_outcomeline();
    // An assertion that stops the test is needed here, because the next line reads saidSides[0],
    // which does not exist if nothing was said.
    ASSERT_THAT(said, ElementsAreArray({754}));
    EXPECT_EQ(saidSides[0], 1);
}

struct LeagueCase {
    const char* name;
    CompetitionType kind;
    uint32_t home;  // goals
    uint32_t away;
    int32_t humansHome;
    int32_t humansAway;
    // With this false nothing is said, even when the stakes would give a place: the row with 0x01
    // and a home win expects an empty list.
    bool lastMatch;
    int32_t teams;
    // Flags for what each result makes certain. A win reads 0x08 for bottom, 0x40 for second and
    // 0x01 for first; a draw reads 0x20, 0x100 and 0x04; a loss reads 0x10, 0x80 and 0x02. The
    // value 0x100 does not fit in a byte, hence the 16 bits.
    uint16_t homeStakes;
    uint16_t awayStakes;
    std::vector<int32_t> lines;
};

// Only the flags of the actual result count, and they are tried in the order bottom, second,
// first. A 2-1 win with 0x08 | 0x40 gives 756 and stops there. A 1-1 draw with 0x08 | 0x01 holds
// only win flags, so it falls through to 757.
TEST_F(Lines, LeagueOutcomeByWhatTheResultMakesCertain) {
    constexpr uint16_t kNone = 0;
    // clang-format off
    const LeagueCase cases[] = {
        {"win makes bottom certain first", kOwnLeague, 2, 1, 1, 0, true, 4, 0x08 | 0x40, kNone, {756}},
        {"win makes second", kOwnLeague, 2, 1, 1, 0, true, 4, 0x40 | 0x01, kNone, {758}},
        {"win makes first", kOwnLeague, 2, 1, 1, 0, true, 4, 0x01, kNone, {759}},
        {"draw: bottom", kOwnLeague, 1, 1, 1, 0, true, 4, 0x20 | 0x100, kNone, {756}},
        {"draw: second", kOwnLeague, 1, 1, 1, 0, true, 4, 0x100 | 0x04, kNone, {758}},
        {"draw: first", kOwnLeague, 1, 1, 1, 0, true, 4, 0x04, kNone, {759}},
        {"draw ignores the win flags", kOwnLeague, 1, 1, 1, 0, true, 4, 0x08 | 0x01, kNone, {757}},
        {"loss: bottom", kOwnLeague, 0, 1, 1, 0, true, 4, 0x10 | 0x80, kNone, {756}},
        {"loss: second", kOwnLeague, 0, 1, 1, 0, true, 4, 0x80 | 0x02, kNone, {758}},
        {"loss: first", kOwnLeague, 0, 1, 1, 0, true, 4, 0x02, kNone, {759}},
        {"nothing certain: season over", kOwnLeague, 2, 1, 1, 0, true, 4, kNone, kNone, {757}},
        {"two teams: season over once", kOwnLeague, 2, 1, 1, 0, true, 2, kNone, kNone, {757}},
        {"two teams and a certain place", kOwnLeague, 2, 1, 1, 0, true, 2, 0x01, kNone, {757, 759}},
        {"three teams is not two", kOwnLeague, 2, 1, 1, 0, true, 3, 0x01, kNone, {759}},
        {"not the last league match", kOwnLeague, 2, 1, 1, 0, false, 4, 0x01, kNone, {}},
        {"away humans: the away record", kLeague, 0, 1, 0, 1, true, 4, 0x10, 0x08, {756}},
        {"nobody human: the leader's record", kLeague, 0, 2, 0, 0, true, 4, 0x10, 0x01, {759}},
        {"both human and level: the home record", kLeague, 1, 1, 1, 1, true, 4, 0x04, 0x20, {759}},
    };
    // clang-format on
    for (const auto& row : cases) {
        matchsettings.gametype = GameType::Season;
        matchsettings.competitionType = row.kind;
        matchsettings.stage = StageType::League;
        // Both sides get the same last-match mark and group size. The rows therefore differ
        // between the sides only in stakes, goals and humans.
        for (int side = 0; side < 2; ++side) {
            matchsettings.sides[side].lastLeagueMatch = row.lastMatch;
            matchsettings.sides[side].groupSize = row.teams;
        }
        // Different stakes on each side reveal whose record was read. In the row with nobody human
        // at 0-2, the home record holds 0x10, which would give 756 for the loss, but the leader's
        // 0x01 gives the expected 759.
        matchsettings.sides[0].stakes = row.homeStakes;
        matchsettings.sides[1].stakes = row.awayStakes;
        listen();
        humansOn(row.humansHome, row.humansAway);
        score(row.home, row.away);
        // A league match has no winner set by the rules here, so the result must come from the
        // goals. Cup rows with this value expect silence, while league rows still expect their
        // lines.
        enginestate.resultSide = kNoTeam;
        const bool answer = COMMENT_outcomeline();
        EXPECT_THAT(said, ElementsAreArray(row.lines)) << row.name;
        EXPECT_EQ(answer, !row.lines.empty()) << row.name;
    }
}

// In a decided final, 1075 comes first and the competition's own line second. Some languages swap
// that line for 521: language 3 for the super league and cup 0, languages 1 and 4 for cup 1.
// Without a final or a winner, not even 1075 is said.
TEST_F(Lines, FinalsResultCueAfterABreath) {
    const struct {
        const char* name;
        GameType game;
        CompetitionType kind;
        uint32_t country;
        uint32_t language;
        StageType stage;
        int32_t winner;
        std::vector<int32_t> lines;
    } cases[] = {
        {"super league final",
         GameType::SuperLeague,
         CompetitionType::CustomLeague,
         0,
         0,
         StageType::Final,
         0,
         {1075, 520}},
        {"super league final, language 3",
         GameType::SuperLeague,
         CompetitionType::CustomLeague,
         0,
         3,
         StageType::Final,
         1,
         {1075, 521}},
        {"custom cup final", GameType::Season, CompetitionType::CustomCup, 0, 0, StageType::Final, 0, {1075, 521}},
        {"cup 1 final", GameType::Season, CompetitionType::Cup, 1, 0, StageType::Final, 0, {1075, 519}},
        {"cup 1 final, language 1", GameType::Season, CompetitionType::Cup, 1, 1, StageType::Final, 0, {1075, 521}},
        {"cup 1 final, language 4", GameType::Season, CompetitionType::Cup, 1, 4, StageType::Final, 0, {1075, 521}},
        {"cup 0 final", GameType::Season, CompetitionType::Cup, 0, 0, StageType::Final, 0, {1075, 518}},
        {"cup 0 final, language 3", GameType::Season, CompetitionType::Cup, 0, 3, StageType::Final, 0, {1075, 521}},
        {"cup 2 final", GameType::Season, CompetitionType::Cup, 2, 0, StageType::Final, 0, {1075, 521}},
        {"league kinds only breathe", GameType::Season, CompetitionType::League, 0, 0, StageType::Final, 0, {1075}},
        {"not a final", GameType::SuperLeague, CompetitionType::CustomLeague, 0, 0, StageType::SemiFinal, 0, {}},
        {"no winner yet", GameType::SuperLeague, CompetitionType::CustomLeague, 0, 0, StageType::Final, kNoTeam, {}},
    };
    for (const auto& row : cases) {
        matchsettings.gametype = row.game;
        matchsettings.competitionType = row.kind;
        matchsettings.cupIndex = row.country;
        matchsettings.stage = row.stage;
        commentarylanguage = row.language;
        listen();
        // What counts is whether there is a winner at all. The row with side 1 winning gets its
        // lines like the others, whereas kNoTeam silences the cue.
        enginestate.resultSide = row.winner;
        COMMENT_cue23();
        EXPECT_THAT(said, ElementsAreArray(row.lines)) << row.name;
    }
}

// Shared by the competition introduction and the scene-setting pair, which depend on the same
// settings. Each test gives lines its own meaning: the first expects the competition line followed
// by 524, the second expects a pair.
struct IntroCase {
    const char* name;
    GameType game;
    CompetitionType kind;
    uint32_t country;
    uint32_t language;
    StageType stage;
    TieLeg leg;
    MatchDayPosition round;
    // Written to leagueIndex. It matters for the league rows, where different table rows lead to
    // different lines; cup and super league rows leave it at 0.
    uint32_t row;                // of the league table
    std::vector<int32_t> lines;  // queued as introductions
};

// Has to run before listen(), so that the match starts with the row's settings. It writes every
// setting an IntroCase holds but leaves firstMatchStage and derby alone, so those keep the
// fixture's values.
void writeSetUp(const IntroCase& row) {
    matchsettings.gametype = row.game;
    matchsettings.competitionType = row.kind;
    matchsettings.cupIndex = row.country;
    matchsettings.stage = row.stage;
    matchsettings.leg = row.leg;
    matchsettings.matchDay = row.round;
    matchsettings.leagueIndex = row.row;
    commentarylanguage = row.language;
}

constexpr auto kFirst = TieLeg::First;
constexpr auto kLater = TieLeg::Later;
constexpr auto kDay0 = MatchDayPosition::First;
constexpr auto kDay1 = MatchDayPosition::Middle;
constexpr auto kDay2 = MatchDayPosition::Last;
TEST_F(Lines, CompetitionIntroductionByCompetitionStageLegAndRound) {
    // clang-format off
    const IntroCase cases[] = {
        {"friendly", GameType::Friendly, kOwnLeague, 0, 0, kGroup, kFirst, kDay0, 0, {630, 524}},
        {"super league group, middle day", kSuper, kOwnLeague, 0, 0, kGroup, kFirst, kDay1, 0, {682, 524}},
        {"super league group, last day", kSuper, kOwnLeague, 0, 0, kGroup, kFirst, kDay2, 0, {681, 524}},
        {"super league group, language 3", kSuper, kOwnLeague, 0, 3, kGroup, kFirst, kDay1, 0, {631, 524}},
        {"super league semi, second leg", kSuper, kOwnLeague, 0, 0, kSemi, kLater, kDay0, 0, {684, 524}},
        {"super league semi, first leg, language 3", kSuper, kOwnLeague, 0, 3, kSemi, kFirst, kDay0, 0, {695, 524}},
        {"super league final", kSuper, kOwnLeague, 0, 0, kFinal, kFirst, kDay0, 0, {679, 524}},
        {"super league quarter-final has no line", kSuper, kOwnLeague, 0, 0, kQuarter, kFirst, kDay0, 0, {524}},
        {"custom league, last day", kSeason, kOwnLeague, 0, 0, kGroup, kFirst, kDay2, 0, {628, 524}},
        {"league row 0, first day", kSeason, kLeague, 0, 0, kGroup, kFirst, kDay0, 0, {675, 524}},
        {"league row 8, middle day", kSeason, kLeague, 0, 0, kGroup, kFirst, kDay1, 8, {627, 524}},
        {"league row 11, last day", kSeason, kLeague, 0, 0, kGroup, kFirst, kDay2, 11, {707, 524}},
        {"custom cup group, first day", kSeason, kOwnCup, 0, 0, kGroup, kFirst, kDay0, 0, {630, 524}},
        {"custom cup group, last day", kSeason, kOwnCup, 0, 0, kGroup, kFirst, kDay2, 0, {631, 524}},
        // The set-up makes no stage 2 or 3 (only 0, 1 and 4 to 8): of "2 or 4" and "3 or 5" only 4 and 5 occur.
        {"custom cup round of 32", kSeason, kOwnCup, 0, 0, kLast32, kFirst, kDay0, 0, {693, 524}},
        {"custom cup round of 16, language 1", kSeason, kOwnCup, 0, 1, kLast16, kFirst, kDay0, 0, {630, 524}},
        {"custom cup quarter, second leg", kSeason, kOwnCup, 0, 0, kQuarter, kLater, kDay0, 0, {692, 524}},
        {"custom cup final", kSeason, kOwnCup, 0, 0, kFinal, kFirst, kDay0, 0, {688, 524}},
        {"custom cup qualifier has no line", kSeason, kOwnCup, 0, 0, kQualifier, kFirst, kDay0, 0, {524}},
        {"cup 0 qualifier, second leg", kSeason, kCup, 0, 0, kQualifier, kLater, kDay0, 0, {646, 524}},
        {"cup 0 group", kSeason, kCup, 0, 0, kGroup, kFirst, kDay0, 0, {640, 524}},
        {"cup 0 quarter, language 3", kSeason, kCup, 0, 3, kQuarter, kFirst, kDay0, 0, {691, 524}},
        {"cup 0 final", kSeason, kCup, 0, 0, kFinal, kFirst, kDay0, 0, {638, 524}},
        {"cup 0 round of 16 has no line", kSeason, kCup, 0, 0, kLast16, kFirst, kDay0, 0, {524}},
        {"cup 1 round of 32, second leg", kSeason, kCup, 1, 0, kLast32, kLater, kDay0, 0, {655, 524}},
        {"cup 1 round of 32, language 4", kSeason, kCup, 1, 4, kLast32, kLater, kDay0, 0, {693, 524}},
        {"cup 1 semi", kSeason, kCup, 1, 0, kSemi, kFirst, kDay0, 0, {658, 524}},
        {"cup 2 round of 32, first leg, language 2", kSeason, kCup, 2, 2, kLast32, kFirst, kDay0, 0, {630, 524}},
        {"cup 2 round of 16, first leg", kSeason, kCup, 2, 0, kLast16, kFirst, kDay0, 0, {694, 524}},
        {"cup 2 quarter, second leg", kSeason, kCup, 2, 0, kQuarter, kLater, kDay0, 0, {664, 524}},
        {"another country's cup", kSeason, kCup, 5, 0, kFinal, kFirst, kDay0, 0, {690, 524}},
    };
    // clang-format on
    for (const auto& row : cases) {
        writeSetUp(row);
        listen();
        COMMENT_introcompetition();
        // The 1075 goes through the phrase hook and the competition lines through the introduction
        // hook, so the two recorders are checked separately. The order between the two hooks is
        // not covered.
        EXPECT_THAT(said, ElementsAreArray({1075})) << row.name;
        EXPECT_THAT(introduced, ElementsAreArray(row.lines)) << row.name;
        // The crowd must be started exactly once, at level 55, whatever the competition.
        EXPECT_THAT(crowdStarts, ElementsAreArray({55})) << row.name;
    }
}

// At the stage of the user's first match in the tournament the plain welcome and scene are said instead.
TEST_F(Lines, FirstStageOfTheTournamentHasThePlainWelcome) {
    const struct {
        const char* name;
        CompetitionType kind;
        StageType stage;
        // Expected from COMMENT_introcompetition(), with 524 after it. The pair below is expected
        // from COMMENT_introlines() under the same settings.
        int32_t line;
        std::vector<int32_t> pair;
    } rows[] = {
        {"custom cup quarter-final", CompetitionType::CustomCup, StageType::QuarterFinal, 630, {865, 318}},
        {"custom cup group keeps its own", CompetitionType::CustomCup, StageType::League, 630, {864, 317}},
        {"cup 0 quarter-final", CompetitionType::Cup, StageType::QuarterFinal, 630, {854, 307}},
        {"cup 0 group", CompetitionType::Cup, StageType::League, 630, {854, 307}},
        {"cup 0 qualifier keeps its own", CompetitionType::Cup, StageType::QualifyingTie, 645, {847, 300}},
    };
    for (const auto& row : rows) {
        matchsettings.gametype = GameType::Season;
        matchsettings.competitionType = row.kind;
        matchsettings.cupIndex = 0;
        matchsettings.stage = row.stage;
        // Makes every row's stage the user's first one, including the rows that keep their own
        // lines. For the cup 0 group this turns the 640 expected in the table above into the plain
        // 630, while the cup 0 qualifier still has 645.
        matchsettings.firstMatchStage = row.stage;
        matchsettings.leg = TieLeg::First;
        matchsettings.matchDay = MatchDayPosition::First;
        listen();
        COMMENT_introcompetition();
        EXPECT_THAT(introduced, ElementsAreArray({row.line, 524})) << row.name;
        // Empties the recorder between the two calls. Without it the second comparison would also
        // see the competition line and 524.
        listen();
        COMMENT_introlines();
        EXPECT_THAT(introduced, ElementsAreArray(row.pair)) << row.name;
    }
}

// Two separate reasons to stop after 1075, told apart by the crowd: the marked match also gets a
// celebration, the target score game gets no reaction.
TEST_F(Lines, IntroductionStopsEarlyForMarkedAndTargetScoreMatches) {
    matchsettings.singleMatchInContext = true;
    listen();
    COMMENT_introcompetition();
    EXPECT_THAT(said, ElementsAreArray({1075}));
    EXPECT_THAT(cheers, ElementsAreArray({CrowdReaction::Celebration}));
    EXPECT_THAT(introduced, IsEmpty());

    // Has to be switched off again, or the second half would run with both reasons to stop present
    // and could not show that the target score game stops by itself.
    matchsettings.singleMatchInContext = false;
    matchsettings.gametype = GameType::TargetScore;
    matchsettings.targetscore = 3;
    listen();
    COMMENT_introcompetition();
    EXPECT_THAT(said, ElementsAreArray({1075}));
    EXPECT_THAT(introduced, IsEmpty());
    EXPECT_THAT(cheers, IsEmpty());
}

TEST_F(Lines, RefusedCompetitionLineGivesWayToTheGeneralWelcome) {
    matchsettings.gametype = GameType::SuperLeague;
    matchsettings.stage = StageType::Final;
    listen();
    // Set after listen(), which would reset it. The hook then turns down 679, the super league
    // final's line, and the commentary must try 690 before going on to 524.
    refusedIntroduction = 679;
    COMMENT_introcompetition();
    EXPECT_THAT(introduced, ElementsAreArray({690, 524}));
}

// The two halves of a pair are chosen separately. The custom cup final gives {863, 316} and the
// cup 2 final in language 2 gives {863, 322}: same opening, different second line. A stage without
// a pair says nothing at all.
TEST_F(Lines, SceneSettingPairByCompetition) {
    // clang-format off
    const IntroCase cases[] = {
        {"super league group, middle day", kSuper, kOwnLeague, 0, 0, kGroup, kFirst, kDay1, 0, {875, 328}},
        {"super league semi, second leg", kSuper, kOwnLeague, 0, 0, kSemi, kLater, kDay0, 0, {877, 330}},
        {"super league final", kSuper, kOwnLeague, 0, 0, kFinal, kFirst, kDay0, 0, {872, 325}},
        {"super league quarter-final has no pair", kSuper, kOwnLeague, 0, 0, kQuarter, kFirst, kDay0, 0, {}},
        {"custom league, last day", kSeason, kOwnLeague, 0, 0, kGroup, kFirst, kDay2, 0, {880, 319}},
        {"league, middle day", kSeason, kLeague, 0, 0, kGroup, kFirst, kDay1, 4, {879, 332}},
        {"custom cup group, last day", kSeason, kOwnCup, 0, 0, kGroup, kFirst, kDay2, 0, {866, 319}},
        {"custom cup round of 32, second leg", kSeason, kOwnCup, 0, 0, kLast32, kLater, kDay0, 0, {834, 287}},
        {"custom cup semi, second leg, language 2", kSeason, kOwnCup, 0, 2, kSemi, kLater, kDay0, 0, {871, 321}},
        {"custom cup final", kSeason, kOwnCup, 0, 0, kFinal, kFirst, kDay0, 0, {863, 316}},
        {"cup 0 group, last day, language 3", kSeason, kCup, 0, 3, kGroup, kFirst, kDay2, 0, {866, 306}},
        {"cup 0 quarter, second leg", kSeason, kCup, 0, 0, kQuarter, kLater, kDay0, 0, {850, 303}},
        {"cup 1 round of 16", kSeason, kCup, 1, 0, kLast16, kFirst, kDay0, 0, {835, 288}},
        {"cup 2 final, language 2", kSeason, kCup, 2, 2, kFinal, kFirst, kDay0, 0, {863, 322}},
    };
    // clang-format on
    for (const auto& row : cases) {
        writeSetUp(row);
        listen();
        COMMENT_introlines();
        EXPECT_THAT(introduced, ElementsAreArray(row.lines)) << row.name;
    }
}

TEST_F(Lines, DerbyCompetitionSaysItsOpeningAndTheDerbyRemark) {
    matchsettings.gametype = GameType::SuperLeague;
    matchsettings.stage = StageType::Final;
    // The derby changes only the second half of the pair. The same final without it gives {872,
    // 325} in the table above; here 285 takes the place of 325.
    matchsettings.derby = true;
    listen();
    COMMENT_introlines();
    EXPECT_THAT(introduced, ElementsAreArray({872, 285}));
}

// The numbers do not run straight through. Targets 2, 5 and 9 follow target + 822, so 5 gives 827,
// but 1 gives 822 and 10 gives 823. Continuing the sum for 10 would reach 832, which belongs to
// targets outside 1 to 10, such as 0 and 11.
TEST_F(Lines, TargetScoreGameOpensWithItsTarget) {
    const struct {
        uint32_t target;
        int32_t line;
    } rows[] = {{1, 822}, {2, 824}, {5, 827}, {9, 831}, {10, 823}, {0, 832}, {11, 832}};
    for (const auto& [target, line] : rows) {
        matchsettings.gametype = GameType::TargetScore;
        matchsettings.targetscore = target;
        listen();
        COMMENT_introlines();
        EXPECT_THAT(introduced, ElementsAreArray({line})) << target;
    }
}

// A friendly draws once for the weather line, and a derby friendly first draws whether it is short.
TEST_F(Lines, FriendlySceneByWeatherTimeOfDayAndDraws) {
    const struct {
        const char* name;
        Weather weather;
        TimeOfDay time;
        bool derby;
        int32_t opening;  // when the weather line is chosen
        int32_t second;
    } rows[] = {
        {"clear day", Weather::Clear, TimeOfDay::Day, false, 881, 334},
        {"hot day", Weather::Hot, TimeOfDay::Day, false, 883, 336},
        {"rain at night", Weather::Rain, TimeOfDay::Night, false, 884, 337},
        {"heavy rain at dusk", Weather::HeavyRain, TimeOfDay::Dusk, false, 885, 338},
        {"snow by day, a derby", Weather::Snow, TimeOfDay::Day, true, 886, 339},
        {"clear at night is always plain", Weather::Clear, TimeOfDay::Night, false, 857, 310},
        {"hot at dusk is always plain", Weather::Hot, TimeOfDay::Dusk, true, 857, 310},
    };
    for (const auto& row : rows) {
        // The expected lines depend on random draws, so each row is tried with several seeds and
        // the expectation is worked out anew for each.
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            matchsettings.gametype = GameType::Friendly;
            matchsettings.weather = row.weather;
            matchsettings.timeofday = row.time;
            matchsettings.derby = row.derby;
            listen();
            // Seeded after listen(), so that any draws made while the match is set up cannot shift
            // the sequence. The draws below are made ahead of time to predict what
            // COMMENT_introlines() will see.
            srnd(seed * 2654435761u);
            // The order and number of draws must mirror the commentary. A friendly that is no
            // derby makes no draw here; taking one anyway would hand the weather the second number
            // instead of the first.
            const uint32_t shortDraw = row.derby ? rnd() : 0;
            const uint32_t weatherDraw = rnd();
            // Remainders 31 to 99 make it short, which is 69 out of 100. A draw of 130 leaves 30
            // and is not short; 131 is.
            const bool isShort = row.derby && shortDraw % 100 > 30;
            // One draw in four, when its two lowest bits are zero, gives the plain scene in any
            // weather. Clear and hot weather are plain outside daytime whatever the draw, while
            // rain or snow keeps its own line at night.
            const bool plain =
                (weatherDraw & 3) == 0 ||
                (row.time != TimeOfDay::Day && (row.weather == Weather::Clear || row.weather == Weather::Hot));
            // Rewinds to the same seed, so that the commentary repeats exactly the draws just made
            // for the prediction.
            srnd(seed * 2654435761u);
            COMMENT_introlines();
            const int32_t opening = plain ? 857 : row.opening;
            // Being short replaces only the second line and takes priority over the plain one. In
            // the snow derby, a short draw with a weather draw of 5 (5 & 3 is 1, so not plain)
            // gives {886, 285}.
            const int32_t second = isShort ? 285 : (plain ? 310 : row.second);
            EXPECT_THAT(introduced, ElementsAreArray({opening, second})) << row.name << " seed " << seed;
        }
    }
}

// With the higher score h and the lower l, the line is 387 + h * (h + 1) / 2 + l, so 2-1 and 1-2
// both give 387 + 3 + 1 = 391, and 5-5 gives 407. Once a side has more than 5 goals, 408 serves
// for every score. The remark is the line minus 183.
TEST_F(Lines, HalfTimeScoreLineAndItsRemark) {
    const struct {
        uint32_t home;
        uint32_t away;
        int32_t line;
        int32_t remark;
    } rows[] = {{0, 0, 387, 204}, {2, 1, 391, 208}, {1, 2, 391, 208}, {5, 5, 407, 224},
                {5, 0, 402, 219}, {6, 0, 408, 225}, {0, 7, 408, 225}};
    for (const auto& [home, away, line, remark] : rows) {
        listen();
        matchclock.periodindex = 0;
        score(home, away);
        COMMENT_endperiod();
        EXPECT_THAT(said, IsEmpty()) << "held until the period's closing scene";
        // The score line is queued and not spoken at the whistle, so it appears only once the held
        // phrases are released. The check before this call would catch a line spoken too early.
        PHRASE_playheld();
        EXPECT_THAT(said, ElementsAreArray({line, remark})) << home << "-" << away;
    }
}

// Numbered like the half-time lines but starting at 429: for 3-5 that is 429 + 15 + 3 = 447, and
// 450 covers any score with more than 5 goals on a side. The remark is the line minus 269. Unlike
// at half-time, the lines are said at once.
TEST_F(Lines, FinalScoreLineAndItsRemark) {
    const struct {
        uint32_t home;
        uint32_t away;
        int32_t line;
        int32_t remark;
        int32_t side;  // of the player it concerns: the leader, the home side when level
    } rows[] = {
        {1, 0, 430, 161, 0}, {0, 0, 429, 160, 0}, {3, 5, 447, 178, 1}, {5, 5, 449, 180, 0}, {6, 2, 450, 181, 0}};
    for (const auto& [home, away, line, remark, side] : rows) {
        listen();
        matchclock.periodindex = 1;
        score(home, away);
        COMMENT_finalscore();
        EXPECT_THAT(said, ElementsAreArray({line, remark})) << home << "-" << away;
        // The comparison above does not stop the test when it fails, so the index is guarded
        // against an empty list.
        if (!saidSides.empty()) {
            EXPECT_EQ(saidSides[0], side) << home << "-" << away;
        }
    }
}

// A side down to 6 players has too few; either side alone silences the final score, and 7 is still enough.
TEST_F(Lines, FinalScoreSaysNothingWhenEitherSideHasTooFewPlayers) {
    const struct {
        const char* name;
        int32_t homePlayers;
        int32_t awayPlayers;
        std::vector<int32_t> lines;
    } rows[] = {{"the home side down to 6", 6, 11, {}},
                {"the away side down to 6", 11, 6, {}},
                {"both sides down to 7", 7, 7, {430, 161}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        listen();
        matchclock.periodindex = 1;
        score(1, 0);
        matchteams[0].playerCount = row.homePlayers;
        matchteams[1].playerCount = row.awayPlayers;
        COMMENT_finalscore();
        EXPECT_THAT(said, ElementsAreArray(row.lines));
        // Restores full sides so that a reduced count does not outlast its row. The check above is
        // one that lets the test carry on, so this runs even after a mismatch.
        matchteams[0].playerCount = matchteams[1].playerCount = 11;
    }
}

// "The first 2 seconds" are the period's whole seconds 0 and 1, as its clock counts them.
TEST_F(Lines, KickOffLineInThePeriodsFirstTwoSeconds) {
    const struct {
        uint32_t period;
        uint32_t seconds;
        std::vector<int32_t> lines;
        // Rows that leave this out get false and are played as friendlies. With it set, the second
        // period stays silent even at second 0, where a friendly would still be inside the window.
        bool toATarget = false;  // a game to a target score says only the first kick-off
    } rows[] = {{0, 0, {463}}, {0, 1, {463}},       {1, 1, {467}},   {0, 2, {}},
                {1, 3, {}},    {0, 0, {463}, true}, {1, 0, {}, true}};
    for (const auto& row : rows) {
        matchsettings.gametype = row.toATarget ? GameType::TargetScore : GameType::Friendly;
        matchsettings.targetscore = 3;
        listen();
        matchclock.periodindex = row.period;
        // The window is measured on this clock and not on matchseconds. listen() leaves
        // matchseconds at 600, yet the line is still expected at period seconds 0 and 1.
        matchclock.periodseconds = row.seconds;
        COMMENT_kickoff();
        EXPECT_THAT(said, ElementsAreArray(row.lines)) << row.period << " " << row.seconds;
    }
}

}  // namespace
