// How a match is introduced and what its result is said to mean: the competition line and the opening pair chosen
// from the game type, competition, stage, leg, round, country and language, the target-score lines, the weather
// lines of other games, the lines at the end of a cup tie or a league's last match, and the final's result cue.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "game/audio/audio.h"
#include "game/audio/commentary/commentary.h"
#include "game/audio/commentary/state.h"
#include "game/data/match_setup.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "heard_triggers.h"
#include "lib/cmn/core/random.h"

namespace {

// Table-driven tests set the global match settings, call one commentary function and compare the
// phrase numbers that reach the speech hooks with an expected list. A LineSetup row passes through
// setUp() into matchsettings and commentarylanguage, and the hooks that start() installs write
// what is heard into captured and crowdStarts. These globals outlive a single case, so the order
// inside a loop matters: start() first, then setUp(), then extra fields such as derby or weather,
// then the call. Where a line depends on chance, the test seeds the generator, works out the draws
// itself, seeds it again and checks how many draws the call used.
inline std::vector<int32_t> crowdStarts;
// Phrases for which the introduce hook reports failure. start() leaves this set alone, so a test
// may fill it before or after a restart; TearDown() empties it so that the next test does not
// inherit the failures.
inline std::set<int32_t> failingIntros;

// The set-up values that choose the lines.
struct LineSetup {
    // A row names just the fields that matter to it, and the others keep these defaults. {.game =
    // G::SuperLeague, .stage = 8} therefore also means first leg, round 0, country 0 and language
    // 0.
    GameType game = GameType::Friendly;
    CompetitionType kind = CompetitionType::CustomLeague;
    // The tables use 0 for qualifying, 1 for the group, 2 to 5 for the rounds between, 6 for the
    // quarter-final, 7 for the semi-final and 8 for the final.
    uint32_t stage = 0;
    // At the reference stage a cup gets a general line instead of the stage's own: a custom cup at
    // stage 6 expects 691, but 630 when firstStage is 6 as well. The default 99 equals no stage in
    // the tables, so that rule stays out of the other rows.
    uint32_t firstStage = 99;  // no reference stage unless a case gives one
    // 0 is the first leg and 1 the second. Rows that leave it out are tested as first legs.
    uint32_t leg = 0;
    // The position of the match day: 0 the first, 1 a middle one, 2 the last. It is not a running
    // round number.
    uint32_t round = 0;
    // Goes into cupIndex and matters to rows of kind Cup; the expected lines treat 0, 1 and 2
    // differently.
    uint32_t country = 0;
    // Goes into leagueIndex, which picks the league's own set of lines: for a first round, row 0
    // expects 675 and row 8 expects 625.
    uint32_t row = 0;
    int32_t language = 0;
};

// Fixture that gives each test, and each table row that calls start(), the same starting settings.
// The settings and the language are globals, so they are put back both at every start and at the
// end of the test.
class CompetitionLines : public TriggerTest {
protected:
    void SetUp() override { start(); }
    void TearDown() override {
        // matchsettings is shared by the whole test program; without this the last row's setup
        // would leak into whatever test runs next.
        matchsettings = saved_;
        commentarylanguage = 0;
        failingIntros.clear();
    }
    // A fresh match of the plain settings, whose game type decides which hooks it installs.
    void start() {
        // Undoes fields that setUp() does not write, such as derby, weather or
        // singleMatchInContext, which would otherwise carry over from the previous row.
        matchsettings = saved_;
        commentarylanguage = 0;
        listen();
        AudioHooks hooks = capturingHooks();
        // The crowd hook is replaced so that the level of each start is kept and can be compared.
        hooks.crowd.start = [](int32_t level) { crowdStarts.push_back(level); };
        // The phrase is recorded before success or failure is decided, so a line that fails still
        // shows up in captured.phrases. The fallback test relies on this to see both the attempt
        // and its replacement.
        hooks.speech.introduce = [](const Utterance& u) {
            captured.phrases.push_back(u.phrase);
            return !failingIntros.contains(u.phrase);
        };
        // Must come after both replacements above, since it is the changed set of hooks that has
        // to be installed.
        installAudioHooks(hooks);
        // Cleared last, so that anything recorded while the match was being prepared is not
        // counted as the result of the call under test.
        crowdStarts.clear();
        captured = {};
    }

    // Differs from the gtest override SetUp() by one capital letter and is called by hand. It
    // overwrites the fields listed here and nothing else, so a test must set derby, weather,
    // targetscore and the like itself, and after start(), which would reset them.
    static void setUp(const LineSetup& s) {
        matchsettings.gametype = s.game;
        matchsettings.competitionType = s.kind;
        matchsettings.stage = static_cast<StageType>(s.stage);
        matchsettings.firstMatchStage = static_cast<StageType>(s.firstStage);
        matchsettings.leg = static_cast<TieLeg>(s.leg);
        matchsettings.matchDay = static_cast<MatchDayPosition>(s.round);
        matchsettings.cupIndex = s.country;
        matchsettings.leagueIndex = s.row;
        commentarylanguage = s.language;
    }

    // Copied when the fixture object is built. gtest builds a new one for each test and does so
    // before SetUp(), so this holds the settings as they were before the test changed anything.
    MatchSettings saved_ = matchsettings;
};

// The competition line of the introduction, between the separator 1075 and the closing 524; -1: none.
struct IntroCase {
    const char* name;
    LineSetup setup;
    // Just the middle phrase; the test adds the separator and the closing line itself.
    int32_t line;
};
using G = GameType;
using K = CompetitionType;
// Rows come in groups by competition, and many differ from a neighbour in one field, so a failure
// points at the rule that broke. Several language rows expect the line of a custom cup in place of
// the competition's own: the final of country 0's cup is 638, but 688 in language 3, the same as a
// custom cup final. When a rule changes, check both the plain row and its language row.
const IntroCase kIntroCases[] = {
    {"a friendly", {.game = G::Friendly}, 630},
    {"a demonstration", {.game = G::Demonstration}, 630},
    {"training", {.game = G::Training}, 690},
    {"a shoot-out", {.game = G::ShootOut}, 690},
    {"super league group, first round", {.game = G::SuperLeague, .stage = 1, .round = 0}, 680},
    {"super league group, middle round", {.game = G::SuperLeague, .stage = 1, .round = 1}, 682},
    {"super league group, last round", {.game = G::SuperLeague, .stage = 1, .round = 2}, 681},
    {"super league group in language 3", {.game = G::SuperLeague, .stage = 1, .round = 1, .language = 3}, 631},
    {"super league semi, second leg", {.game = G::SuperLeague, .stage = 7, .leg = 1}, 684},
    {"super league semi, first leg", {.game = G::SuperLeague, .stage = 7, .leg = 0}, 683},
    {"super league semi, second leg in language 3", {.game = G::SuperLeague, .stage = 7, .leg = 1, .language = 3}, 696},
    {"super league final", {.game = G::SuperLeague, .stage = 8}, 679},
    {"super league final in language 3", {.game = G::SuperLeague, .stage = 8, .language = 3}, 688},
    {"super league quarter-final has none", {.game = G::SuperLeague, .stage = 6}, -1},
    {"custom league, first round", {.game = G::Season, .kind = K::CustomLeague, .round = 0}, 629},
    {"custom league, middle round", {.game = G::Season, .kind = K::CustomLeague, .round = 1}, 631},
    {"custom league, last round", {.game = G::Season, .kind = K::CustomLeague, .round = 2}, 628},
    {"league row 0, first round", {.game = G::Season, .kind = K::League, .round = 0, .row = 0}, 675},
    {"league row 0, middle round", {.game = G::Season, .kind = K::League, .round = 1, .row = 0}, 677},
    {"league row 0, last round", {.game = G::Season, .kind = K::League, .round = 2, .row = 0}, 676},
    {"league row 8, first round", {.game = G::Season, .kind = K::League, .round = 0, .row = 8}, 625},
    {"league row 11, last round", {.game = G::Season, .kind = K::League, .round = 2, .row = 11}, 707},
    {"custom cup at its reference stage", {.game = G::Season, .kind = K::CustomCup, .stage = 6, .firstStage = 6}, 630},
    {"custom cup group, first round", {.game = G::Season, .kind = K::CustomCup, .stage = 1, .round = 0}, 630},
    {"custom cup group, later round", {.game = G::Season, .kind = K::CustomCup, .stage = 1, .round = 2}, 631},
    {"custom cup stage 2", {.game = G::Season, .kind = K::CustomCup, .stage = 2}, 693},
    {"custom cup stage 4 in language 3", {.game = G::Season, .kind = K::CustomCup, .stage = 4, .language = 3}, 630},
    {"custom cup stage 3", {.game = G::Season, .kind = K::CustomCup, .stage = 3}, 694},
    {"custom cup stage 5 in language 1", {.game = G::Season, .kind = K::CustomCup, .stage = 5, .language = 1}, 630},
    {"custom cup quarter-final, second leg", {.game = G::Season, .kind = K::CustomCup, .stage = 6, .leg = 1}, 692},
    {"custom cup quarter-final, first leg", {.game = G::Season, .kind = K::CustomCup, .stage = 6}, 691},
    {"custom cup semi, second leg", {.game = G::Season, .kind = K::CustomCup, .stage = 7, .leg = 1}, 696},
    {"custom cup final", {.game = G::Season, .kind = K::CustomCup, .stage = 8}, 688},
    {"custom cup stage 0 has none", {.game = G::Season, .kind = K::CustomCup, .stage = 0}, -1},
    {"cup of country 0 at its reference stage", {.game = G::Season, .kind = K::Cup, .stage = 3, .firstStage = 3}, 630},
    {"cup of country 0, qualifying second leg", {.game = G::Season, .kind = K::Cup, .stage = 0, .leg = 1}, 646},
    {"cup of country 0, qualifying first leg", {.game = G::Season, .kind = K::Cup, .stage = 0}, 645},
    {"cup of country 0, qualifying in language 3", {.game = G::Season, .kind = K::Cup, .stage = 0, .language = 3}, 630},
    {"cup of country 0, group", {.game = G::Season, .kind = K::Cup, .stage = 1}, 640},
    {"cup of country 0, quarter-final second leg", {.game = G::Season, .kind = K::Cup, .stage = 6, .leg = 1}, 644},
    {"cup of country 0, semi first leg", {.game = G::Season, .kind = K::Cup, .stage = 7}, 647},
    {"cup of country 0, final", {.game = G::Season, .kind = K::Cup, .stage = 8}, 638},
    {"cup of country 0, final in language 3", {.game = G::Season, .kind = K::Cup, .stage = 8, .language = 3}, 688},
    {"cup of country 0, stage 4 has none", {.game = G::Season, .kind = K::Cup, .stage = 4}, -1},
    {"cup of country 1, stage 2 second leg",
     {.game = G::Season, .kind = K::Cup, .stage = 2, .leg = 1, .country = 1},
     655},
    {"cup of country 1, stage 4 in language 4",
     {.game = G::Season, .kind = K::Cup, .stage = 4, .country = 1, .language = 4},
     693},
    {"cup of country 1, stage 5", {.game = G::Season, .kind = K::Cup, .stage = 5, .country = 1}, 656},
    {"cup of country 1, quarter-final second leg in language 1",
     {.game = G::Season, .kind = K::Cup, .stage = 6, .leg = 1, .country = 1, .language = 1},
     692},
    {"cup of country 1, quarter-final first leg", {.game = G::Season, .kind = K::Cup, .stage = 6, .country = 1}, 650},
    {"cup of country 1, semi second leg", {.game = G::Season, .kind = K::Cup, .stage = 7, .leg = 1, .country = 1}, 659},
    {"cup of country 1, final", {.game = G::Season, .kind = K::Cup, .stage = 8, .country = 1}, 649},
    {"cup of country 1, group has none", {.game = G::Season, .kind = K::Cup, .stage = 1, .country = 1}, -1},
    {"cup of country 2, stage 2 second leg",
     {.game = G::Season, .kind = K::Cup, .stage = 2, .leg = 1, .country = 2},
     668},
    {"cup of country 2, stage 2 first leg in language 2",
     {.game = G::Season, .kind = K::Cup, .stage = 2, .country = 2, .language = 2},
     630},
    {"cup of country 2, stage 4 first leg", {.game = G::Season, .kind = K::Cup, .stage = 4, .country = 2}, 667},
    {"cup of country 2, stage 3 second leg",
     {.game = G::Season, .kind = K::Cup, .stage = 3, .leg = 1, .country = 2},
     670},
    {"cup of country 2, stage 5 first leg", {.game = G::Season, .kind = K::Cup, .stage = 5, .country = 2}, 694},
    {"cup of country 2, quarter-final second leg in language 2",
     {.game = G::Season, .kind = K::Cup, .stage = 6, .leg = 1, .country = 2, .language = 2},
     692},
    {"cup of country 2, quarter-final second leg",
     {.game = G::Season, .kind = K::Cup, .stage = 6, .leg = 1, .country = 2},
     664},
    {"cup of country 2, final", {.game = G::Season, .kind = K::Cup, .stage = 8, .country = 2}, 688},
    {"a cup of another country", {.game = G::Season, .kind = K::Cup, .stage = 8, .country = 3}, 690},
};

TEST_F(CompetitionLines, IntroducesTheCompetition) {
    for (const IntroCase& c : kIntroCases) {
        SCOPED_TRACE(c.name);
        // A restart for each row drops the phrases and crowd starts of the row before; otherwise
        // the exact comparisons below would fail from the second row on.
        start();
        setUp(c.setup);
        COMMENT_introcompetition();
        // Comparing the whole vector checks two things: the level is 55 and the crowd is started
        // exactly once, whatever the competition.
        EXPECT_EQ(crowdStarts, std::vector<int32_t>{55});
        std::vector<int32_t> expected{1075};
        // A missing competition line does not remove the frame around it. The super league final
        // expects {1075, 679, 524}, while its quarter-final, with -1, expects {1075, 524}.
        if (c.line >= 0) {
            expected.push_back(c.line);
        }
        expected.push_back(524);
        EXPECT_EQ(captured.phrases, expected);
    }
}

TEST_F(CompetitionLines, FallsBackToTheGeneralLine) {
    // 630 is the line a friendly asks for first, so failing it forces the second choice; 690 is
    // not in the set and succeeds.
    failingIntros = {630};
    setUp({.game = G::Friendly});
    COMMENT_introcompetition();
    // 630 appears because the hook records attempts. The closing 524 still follows, so a failed
    // line does not cut the introduction short.
    EXPECT_EQ(captured.phrases, (std::vector<int32_t>{1075, 630, 690, 524}));
}

// Unlike a competition with no line of its own, which still gets the closing 524, this game type
// stops after 1075.
TEST_F(CompetitionLines, IntroducesATargetScoreGameWithTheSeparatorAlone) {
    setUp({.game = G::TargetScore});
    COMMENT_introcompetition();
    EXPECT_EQ(captured.phrases, std::vector<int32_t>{1075});
}

TEST_F(CompetitionLines, CheersAMarkedMatchInsteadOfIntroducingIt) {
    setUp({.game = G::Season, .kind = K::Cup, .stage = 8});
    matchsettings.singleMatchInContext = true;
    COMMENT_introcompetition();
    EXPECT_EQ(captured.phrases, std::vector<int32_t>{1075});
    EXPECT_EQ(captured.reactions, std::vector<CrowdReaction>{CrowdReaction::Celebration});
    // Drops the 1075 of the first call, so that the check below is about COMMENT_introlines()
    // alone.
    captured = {};
    COMMENT_introlines();
    EXPECT_TRUE(captured.phrases.empty());
}

// The opening pair of a competition: the opening line, then the second line, or 285 for a short introduction.
struct PairCase {
    const char* name;
    LineSetup setup;
    int32_t opening;  // -1: none
    // Used when the match is not shortened; with opening at -1 it is not read at all.
    int32_t second;
};
// In the rows of a cup with another language, the opening can change while the second line stays
// with the cup. Country 2's final in language 2 opens with 863 like a custom cup final, but goes
// on with 322, where the custom cup has 316.
const PairCase kPairCases[] = {
    {"super league group, middle round", {.game = G::SuperLeague, .stage = 1, .round = 1}, 875, 328},
    {"super league semi, second leg", {.game = G::SuperLeague, .stage = 7, .leg = 1}, 877, 330},
    {"super league final", {.game = G::SuperLeague, .stage = 8}, 872, 325},
    {"super league stage 4 has none", {.game = G::SuperLeague, .stage = 4}, -1, -1},
    {"custom league, last round", {.game = G::Season, .kind = K::CustomLeague, .round = 2}, 880, 319},
    {"league, first round", {.game = G::Season, .kind = K::League, .round = 0}, 878, 331},
    {"custom cup at its reference stage",
     {.game = G::Season, .kind = K::CustomCup, .stage = 5, .firstStage = 5},
     865,
     318},
    {"custom cup group, last round", {.game = G::Season, .kind = K::CustomCup, .stage = 1, .round = 2}, 866, 319},
    {"custom cup stage 4, second leg", {.game = G::Season, .kind = K::CustomCup, .stage = 4, .leg = 1}, 834, 287},
    {"custom cup stage 3, first leg", {.game = G::Season, .kind = K::CustomCup, .stage = 3}, 835, 288},
    {"custom cup semi, second leg in language 2",
     {.game = G::Season, .kind = K::CustomCup, .stage = 7, .leg = 1, .language = 2},
     871,
     321},
    {"custom cup final", {.game = G::Season, .kind = K::CustomCup, .stage = 8}, 863, 316},
    {"cup of country 1, stage 2", {.game = G::Season, .kind = K::Cup, .stage = 2, .country = 1}, 833, 286},
    {"cup of country 0, quarter-final second leg", {.game = G::Season, .kind = K::Cup, .stage = 6, .leg = 1}, 850, 303},
    {"cup of country 0, qualifying second leg", {.game = G::Season, .kind = K::Cup, .stage = 0, .leg = 1}, 848, 301},
    {"cup of country 0, group, last round in language 3",
     {.game = G::Season, .kind = K::Cup, .stage = 1, .round = 2, .language = 3},
     866,
     306},
    {"cup of country 0, final", {.game = G::Season, .kind = K::Cup, .stage = 8}, 851, 304},
    {"cup of country 1, semi first leg in language 4",
     {.game = G::Season, .kind = K::Cup, .stage = 7, .country = 1, .language = 4},
     867,
     314},
    {"cup of country 2, final in language 2",
     {.game = G::Season, .kind = K::Cup, .stage = 8, .country = 2, .language = 2},
     863,
     322},
    {"cup of country 2, group has none", {.game = G::Season, .kind = K::Cup, .stage = 1, .country = 2}, -1, -1},
};

TEST_F(CompetitionLines, OpensACompetitionMatchWithItsPair) {
    for (const PairCase& c : kPairCases) {
        // Each row runs twice. For a competition the derby flag alone shortens the introduction,
        // without the chance that a friendly has.
        for (const bool shortened : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (shortened ? ", short" : ""));
            start();
            setUp(c.setup);
            matchsettings.derby = shortened;
            // Any fixed seed would do. The first value is noted, then the generator is set back to
            // the same point, so the value drawn after the call shows whether the call took one.
            srnd(3);
            const uint32_t first = rnd();
            srnd(3);
            COMMENT_introlines();
            std::vector<int32_t> expected;
            if (c.opening >= 0) {
                // Shortening replaces the second line and keeps the opening: the super league
                // final gives {872, 325}, or {872, 285} when short. A row without a pair stays
                // silent in both runs.
                expected = {c.opening, shortened ? 285 : c.second};
            }
            EXPECT_EQ(captured.phrases, expected);
            // If the call drew even once, this would return the second value of the sequence
            // instead of the first.
            EXPECT_EQ(rnd(), first) << "a competition draws nothing";
        }
    }
}

// One target score and the single line it opens with.
struct TargetCase {
    uint32_t target;
    int32_t line;
};
// Targets 2, 3, 5 and 9 follow 822 + target, so 5 gives 827. 1 and 10 break the pattern with 822
// and 823, and a target outside 1 to 10, tested with 0 and 11, falls to 832. A plain offset over
// the whole range would be wrong at both ends.
constexpr TargetCase kTargets[] = {{1, 822}, {2, 824}, {3, 825}, {5, 827}, {9, 831}, {10, 823}, {0, 832}, {11, 832}};

TEST_F(CompetitionLines, OpensATargetScoreGameWithItsTarget) {
    for (const TargetCase& c : kTargets) {
        SCOPED_TRACE(c.target);
        start();
        setUp({.game = G::TargetScore});
        // Set after setUp(), which does not touch this field.
        matchsettings.targetscore = c.target;
        COMMENT_introlines();
        EXPECT_EQ(captured.phrases, std::vector<int32_t>{c.line});
    }
}

// Other games open on the weather: one draw, whose two low bits at 0 (or a dusk or night match in clear or hot weather)
// give the plain pair.
TEST_F(CompetitionLines, OpensAFriendlyOnTheWeather) {
    // In the first two rows the weather pair equals the plain pair, so the phrases are the same
    // whatever is drawn. The rain and snow rows at night or dusk show that the hour matters just
    // for clear and hot weather.
    struct {
        const char* name;
        Weather weather;
        TimeOfDay time;
        std::pair<int32_t, int32_t> pair;  // when the draw's low bits are not 0
    } cases[] = {
        {"clear at night", Weather::Clear, TimeOfDay::Night, {857, 310}},
        {"hot at dusk", Weather::Hot, TimeOfDay::Dusk, {857, 310}},
        {"clear by day", Weather::Clear, TimeOfDay::Day, {881, 334}},
        {"hot by day", Weather::Hot, TimeOfDay::Day, {883, 336}},
        {"rain at night", Weather::Rain, TimeOfDay::Night, {884, 337}},
        {"heavy rain by day", Weather::HeavyRain, TimeOfDay::Day, {885, 338}},
        {"snow at dusk", Weather::Snow, TimeOfDay::Dusk, {886, 339}},
    };
    for (const auto& c : cases) {
        // Several seeds vary the draw, since one seed would test a single outcome of the chance
        // for each row.
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            start();
            setUp({.game = G::Friendly});
            matchsettings.weather = c.weather;
            matchsettings.timeofday = c.time;
            // With derby set, a draw for shortening would come first and shift the one that is
            // predicted here.
            matchsettings.derby = false;
            srnd(seed);
            // Predicts the call's own draw by making it first from the same seed. A multiple of 4
            // is plain: a draw of 8 gives 857 and 310, while a draw of 6 leaves 2 in the low bits
            // and gives the weather's pair.
            const bool plain = (rnd() & 3) == 0;
            const uint32_t next = rnd();
            srnd(seed);
            COMMENT_introlines();
            const auto [opening, second] = plain ? std::pair{857, 310} : c.pair;
            EXPECT_EQ(captured.phrases, (std::vector<int32_t>{opening, second}));
            // Holds for the clear night and hot dusk rows too: the draw is taken even where it
            // cannot change the lines, so the random sequence does not depend on the weather.
            EXPECT_EQ(rnd(), next) << "one draw";
        }
    }
}

TEST_F(CompetitionLines, ShortensAFriendlyByASecondDraw) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        start();
        setUp({.game = G::Friendly});
        // Snow by day has a pair that differs from the plain one in both lines, so each of the two
        // draws can be seen in the result.
        matchsettings.weather = Weather::Snow;
        matchsettings.timeofday = TimeOfDay::Day;
        matchsettings.derby = true;
        srnd(seed);
        // This draw comes before the weather draw, and swapping the two would break the
        // prediction. Remainders 31 to 99 shorten, which is 69 of 100: a draw of 130 leaves 30 and
        // does not shorten, 131 leaves 31 and does.
        const bool shortened = rnd() % 100 > 30;
        const bool plain = (rnd() & 3) == 0;
        const uint32_t next = rnd();
        srnd(seed);
        COMMENT_introlines();
        const int32_t opening = plain ? 857 : 886;
        // The two draws are independent, because 285 replaces either second line and leaves the
        // opening alone. Draws of 131 and then 6 give {886, 285}.
        const int32_t second = shortened ? 285 : (plain ? 310 : 339);
        EXPECT_EQ(captured.phrases, (std::vector<int32_t>{opening, second}));
        EXPECT_EQ(rnd(), next) << "two draws";
    }
}

// The end of a cup tie, for the chosen side: the one side with human players, or else the winner.
// Reading: the rules' match winner is the side of the final result. The tournament sets no win thresholds, so the
// special win rule alone never decides, and read that narrowly no cup result would ever be spoken of; the final
// result takes the rule's winner whenever it decides, and the winner on the score or the shoot-out otherwise.
struct CupEndCase {
    const char* name;
    LineSetup setup;
    // Number of human players on side 0 and side 1. Only whether a count is zero is varied here.
    std::array<int32_t, 2> humans;
    // Side 0 or 1, or kNoTeam for an undecided tie; the test writes it straight into
    // enginestate.resultSide.
    int32_t winner;
    int32_t line;  // -1: none
};
// With humans {1, 0} and winner 1, the chosen side is 0 and it has lost, so the super league final
// gives 753. With {1, 1} or {0, 0} the winner is chosen, so the line is that of a win, 754. Before
// the final, the rows that speak are defeats: a lost quarter-final gives 755, a won one nothing.
const CupEndCase kCupEnds[] = {
    {"a super league final lost by the human side", {.game = G::SuperLeague, .stage = 8}, {1, 0}, 1, 753},
    {"a super league final won by the human side", {.game = G::SuperLeague, .stage = 8}, {1, 0}, 0, 754},
    {"a super league final with humans on both sides", {.game = G::SuperLeague, .stage = 8}, {1, 1}, 0, 754},
    {"a super league final with nobody human", {.game = G::SuperLeague, .stage = 8}, {0, 0}, 1, 754},
    {"a super league quarter-final lost", {.game = G::SuperLeague, .stage = 6}, {1, 0}, 1, 755},
    {"a super league quarter-final won says nothing", {.game = G::SuperLeague, .stage = 6}, {1, 0}, 0, -1},
    {"a group match says nothing", {.game = G::SuperLeague, .stage = 1}, {1, 0}, 1, -1},
    {"an undecided tie says nothing", {.game = G::SuperLeague, .stage = 8}, {1, 0}, kNoTeam, -1},
    {"a custom cup final won", {.game = G::Season, .kind = K::CustomCup, .stage = 8}, {0, 1}, 1, 748},
    {"a custom cup final lost", {.game = G::Season, .kind = K::CustomCup, .stage = 8}, {0, 1}, 0, 747},
    {"a custom cup semi lost", {.game = G::Season, .kind = K::CustomCup, .stage = 7}, {0, 1}, 0, 749},
    {"the final of country 0's cup won", {.game = G::Season, .kind = K::Cup, .stage = 8}, {1, 0}, 0, 742},
    {"the final of country 0's cup won in language 3",
     {.game = G::Season, .kind = K::Cup, .stage = 8, .language = 3},
     {1, 0},
     0,
     748},
    {"the final of country 0's cup lost", {.game = G::Season, .kind = K::Cup, .stage = 8}, {1, 0}, 1, 741},
    {"a tie of country 0's cup lost in language 3",
     {.game = G::Season, .kind = K::Cup, .stage = 5, .language = 3},
     {1, 0},
     1,
     749},
    {"the final of country 1's cup won in language 4",
     {.game = G::Season, .kind = K::Cup, .stage = 8, .country = 1, .language = 4},
     {1, 0},
     0,
     748},
    {"the final of country 1's cup lost",
     {.game = G::Season, .kind = K::Cup, .stage = 8, .country = 1},
     {1, 0},
     1,
     744},
    {"a tie of country 1's cup lost", {.game = G::Season, .kind = K::Cup, .stage = 6, .country = 1}, {1, 0}, 1, 746},
    {"the final of country 2's cup won", {.game = G::Season, .kind = K::Cup, .stage = 8, .country = 2}, {1, 0}, 0, 751},
    {"a tie of country 2's cup lost in language 2",
     {.game = G::Season, .kind = K::Cup, .stage = 6, .country = 2, .language = 2},
     {1, 0},
     1,
     749},
    {"the final of another country's cup says nothing",
     {.game = G::Season, .kind = K::Cup, .stage = 8, .country = 3},
     {1, 0},
     1,
     -1},
};

TEST_F(CompetitionLines, SaysWhatACupResultMeans) {
    for (const CupEndCase& c : kCupEnds) {
        SCOPED_TRACE(c.name);
        start();
        setUp(c.setup);
        // Both counts are written for every row, because the choice of side depends on the pair
        // and not on one count alone.
        matchteams[0].humancount = c.humans[0];
        matchteams[1].humancount = c.humans[1];
        enginestate.resultSide = c.winner;
        // Reset so that the check below shows this call setting the flag, and not a row before it.
        commentary.resultSaid = false;
        const bool said = COMMENT_outcomeline();
        EXPECT_EQ(said, c.line >= 0);
        // The flag must follow the return value: a call that finds no line has to leave it false.
        EXPECT_EQ(commentary.resultSaid, c.line >= 0);
        if (c.line >= 0) {
            EXPECT_EQ(captured.phrases, std::vector<int32_t>{c.line});
        } else {
            EXPECT_TRUE(captured.phrases.empty());
        }
        // The crowd reacts exactly once whether or not a line is spoken. A spoken line brings
        // Celebration even when it is about a defeat, and silence brings FinalWhistle.
        EXPECT_EQ(captured.reactions,
                  std::vector<CrowdReaction>{c.line >= 0 ? CrowdReaction::Celebration : CrowdReaction::FinalWhistle});
    }
}

// A league's last match: for the chosen side, by the result and the places that it makes certain.
struct LeagueEndCase {
    const char* name;
    std::array<uint32_t, 2> score;
    // Bits telling which place becomes certain with which result, as the cases use them. First
    // place: 0x01 on a win, 0x04 on a draw, 0x02 on a loss. Second: 0x40, 0x100, 0x80. Last: 0x08,
    // 0x20, 0x10. The value 0x100 does not fit in eight bits, so the field must stay wider than a
    // byte.
    uint16_t stakes;
    int32_t teams;
    bool lastMatch;
    // Every phrase expected, in order; empty when nothing is to be said.
    std::vector<int32_t> lines;
};

TEST_F(CompetitionLines, SaysWhatALeaguesLastResultMeans) {
    // Only the bits of the actual result count: 0x08 gives 756 on a win, but 757 on a draw. When
    // several apply, last place goes before second and second before first, so 0x49, which is
    // 0x01, 0x08 and 0x40 together, gives 756. In a league of two, a certain first place is
    // preceded by the neutral 757; with three teams it is not.
    const LeagueEndCase cases[] = {
        {"a win that makes last place certain", {1, 0}, 0x08, 8, true, {756}},
        {"a win that makes second certain", {1, 0}, 0x40, 8, true, {758}},
        {"a win that makes first certain", {1, 0}, 0x01, 8, true, {759}},
        {"a win: last before second before first", {1, 0}, 0x49, 8, true, {756}},
        {"a win: second before first", {1, 0}, 0x41, 8, true, {758}},
        {"a draw that makes last certain", {1, 1}, 0x20, 8, true, {756}},
        {"a draw that makes second certain", {1, 1}, 0x100, 8, true, {758}},
        {"a draw that makes first certain", {1, 1}, 0x04, 8, true, {759}},
        {"a draw is not read as a win", {1, 1}, 0x08, 8, true, {757}},
        {"a loss that makes last certain", {0, 1}, 0x10, 8, true, {756}},
        {"a loss that makes second certain", {0, 1}, 0x80, 8, true, {758}},
        {"a loss that makes first certain", {0, 1}, 0x02, 8, true, {759}},
        {"nothing certain", {1, 0}, 0, 8, true, {757}},
        {"a league of two first", {1, 0}, 0x01, 2, true, {757, 759}},
        {"a league of two with nothing certain says it once", {1, 0}, 0, 2, true, {757}},
        {"a league of three", {1, 0}, 0x01, 3, true, {759}},
        {"not the last match says nothing", {1, 0}, 0x01, 8, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        setUp({.game = G::Season, .kind = K::CustomLeague});
        // One human side makes side 0 the chosen one, so the score {1, 0} reads as a win and {0,
        // 1} as a loss.
        matchteams[0].humancount = 1;
        matchteams[1].humancount = 0;
        matchlog.score = c.score;
        // The stakes belong to a side, so they must be set on the chosen side, 0, to be read.
        MatchSide& side = matchsettings.sides[0];
        side.stakes = c.stakes;
        side.groupSize = c.teams;
        side.lastLeagueMatch = c.lastMatch;
        commentary.resultSaid = false;
        const bool said = COMMENT_outcomeline();
        EXPECT_EQ(captured.phrases, c.lines);
        // Two lines still count as one success, and a match that is not the last must return
        // false.
        EXPECT_EQ(said, !c.lines.empty());
    }
}

// The final's result cue: the separator and the result line of the competition.
struct CueCase {
    const char* name;
    LineSetup setup;
    std::vector<int32_t> lines;
};

TEST_F(CompetitionLines, AnnouncesTheFinalsWinner) {
    // The stage opens the cue and the competition picks the line: a league at stage 8 still gets
    // the separator, a semi-final not even that. 521 is the shared line, used for a custom cup,
    // for country 2's cup and for the rows where the language sets aside the competition's own, as
    // with 520 in language 3.
    const CueCase cases[] = {
        {"the super league", {.game = G::SuperLeague, .stage = 8}, {1075, 520}},
        {"the super league in language 3", {.game = G::SuperLeague, .stage = 8, .language = 3}, {1075, 521}},
        {"a custom cup", {.game = G::Season, .kind = K::CustomCup, .stage = 8}, {1075, 521}},
        {"country 1's cup", {.game = G::Season, .kind = K::Cup, .stage = 8, .country = 1}, {1075, 519}},
        {"country 1's cup in language 4",
         {.game = G::Season, .kind = K::Cup, .stage = 8, .country = 1, .language = 4},
         {1075, 521}},
        {"country 0's cup", {.game = G::Season, .kind = K::Cup, .stage = 8}, {1075, 518}},
        {"country 0's cup in language 3", {.game = G::Season, .kind = K::Cup, .stage = 8, .language = 3}, {1075, 521}},
        {"another country's cup", {.game = G::Season, .kind = K::Cup, .stage = 8, .country = 2}, {1075, 521}},
        {"a league has the separator alone", {.game = G::Season, .kind = K::League, .stage = 8}, {1075}},
        {"a semi-final says nothing", {.game = G::SuperLeague, .stage = 7}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        setUp(c.setup);
        // The cue needs a decided match. Either side would do, as the expected lines do not name
        // one.
        enginestate.resultSide = 0;
        COMMENT_cue23();
        EXPECT_EQ(captured.phrases, c.lines);
    }
    // Repeats the setup of the first row with the winner as the one difference, so the silence can
    // come from nothing else. The separator must be missing too.
    start();
    setUp({.game = G::SuperLeague, .stage = 8});
    enginestate.resultSide = kNoTeam;
    COMMENT_cue23();
    EXPECT_TRUE(captured.phrases.empty()) << "without a winner";
}

}  // namespace
