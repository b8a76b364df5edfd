// What is said of the occasion before a match.

#include <gmock/gmock.h>

#include <set>
#include <span>

#include "game/audio/audio.h"
#include "lib/cmn/core/random.h"
#include "tests/game/audio/commentary/listening.h"

namespace {

using enum StageType;

// Writes the occasion of a match into the global settings, runs the commentary's calls for its
// introduction, its outcome or the trophy, and compares what was heard with lists of phrase
// numbers. An Occasion is one such setting together with the lines expected of it. introduce puts
// one into the settings and makes the two introduction calls, and expectHeard does so for a list
// of them and checks each; the tests of the weather, the outcome and the trophy write the settings
// themselves. The language is global as well, so the fixture puts it back at the end.
struct Occasion {
    const char* name;
    // A field left out of a row takes the default given here, but a field written as {} takes its
    // type's zero value, because an empty initializer still counts as one. So {} in a row does not
    // ask for this default: it gives whichever enumerator is numbered zero.
    GameType game = GameType::Season;
    CompetitionType kind = CompetitionType::Cup;
    uint32_t table = 0;  // the cup, the league or the target score
    StageType stage = QualifyingTie;
    TieLeg leg = TieLeg::First;
    MatchDayPosition day = MatchDayPosition::First;
    StageType firstStage = RoundOf32;  // of the user's first match
    std::vector<int32_t> lines;        // after the breath
    uint32_t language = 0;
    // Can change the reply alone: a play-off league's final opens with 872 either way, but is
    // answered by 325 as a rule and by 285 in a derby.
    bool derby = false;
};

// Plain phrase numbers.
class Introductions : public CommentaryMatch {
protected:
    // Runs after the base fixture's constructor, so the base cannot overwrite this choice.
    Introductions() { matchsettings.commentaryVariants = {false, false}; }
    ~Introductions() override { commentarylanguage = 0; }

    // Leaves the lines in heard.phrases. The callers compare that whole list, so the record has to
    // start afresh with each occasion; the match is therefore set up anew each time, before its
    // settings are written.
    void introduce(const Occasion& occasion) {
        listenToOpenPlay();
        matchclock.matchseconds = 1;
        matchsettings.gametype = occasion.game;
        matchsettings.competitionType = occasion.kind;
        // The one number goes into all three places, and the game and the competition's kind
        // decide which of them counts. With table 3, a league is welcomed with 703, and a
        // target-score game opens with 825.
        matchsettings.cupIndex = matchsettings.leagueIndex = matchsettings.targetscore = occasion.table;
        matchsettings.stage = occasion.stage;
        matchsettings.leg = occasion.leg;
        matchsettings.matchDay = occasion.day;
        matchsettings.firstMatchStage = occasion.firstStage;
        // A clear night keeps the weather out of a friendly's opening, which is otherwise left to
        // a draw, so the friendly's row can name 857 as its one opening.
        matchsettings.timeofday = TimeOfDay::Night;
        matchsettings.weather = Weather::Clear;
        matchsettings.derby = occasion.derby;
        commentarylanguage = occasion.language;
        // The expected lists hold the lines of both calls together, in the order in which they are
        // heard, so the two calls must stay in this order.
        COMMENT_introcompetition();
        COMMENT_introlines();
    }

    // Each occasion is introduced with the breath and then its own lines.
    void expectHeard(std::span<const Occasion> occasions) {
        for (const Occasion& occasion : occasions) {
            SCOPED_TRACE(occasion.name);
            introduce(occasion);
            // A copy, because the occasion is const and the breath has to go in front: a custom
            // cup's qualifier, with {524}, is expected as {1075, 524}.
            std::vector<int32_t> lines = occasion.lines;
            lines.insert(lines.begin(), static_cast<int32_t>(Phrase::Breath));
            // Compares length and order as well as numbers, so an extra line fails too. A mismatch
            // does not stop the loop, and the occasions after it are still tried.
            EXPECT_EQ(heard.phrases, lines);
        }
    }
};

// The welcome and the opening, with its reply, by game, competition, stage, leg and match day.
TEST_F(Introductions, WelcomeAndOpenByTheOccasion) {
    // clang-format off
    const Occasion occasions[] = {
        {"a friendly", GameType::Friendly, {}, 0, {}, {}, {}, {}, {630, 524, 857, 310}},
        {"a play-off league's middle day", GameType::SuperLeague, {}, 0, League, {}, MatchDayPosition::Middle, {}, {682, 524, 875, 328}},
        {"a play-off league's semi-final return", GameType::SuperLeague, {}, 0, SemiFinal, TieLeg::Later, {}, {}, {684, 524, 877, 330}},
        {"a play-off league's final", GameType::SuperLeague, {}, 0, Final, {}, {}, {}, {679, 524, 872, 325}},
        {"a named league's first day", GameType::Season, CompetitionType::League, 3, League, {}, {}, {}, {703, 524, 878, 331}},
        {"another named league's first day", GameType::Season, CompetitionType::League, 1, League, {}, {}, {}, {697, 524, 878, 331}},
        {"a named league's last day", GameType::Season, CompetitionType::League, 1, League, {}, MatchDayPosition::Last, {}, {698, 524, 880, 333}},
        {"a custom league's first day", GameType::Season, CompetitionType::CustomLeague, 0, League, {}, {}, {}, {629, 524, 864, 317}},
        {"a custom league's last day", GameType::Season, CompetitionType::CustomLeague, 0, League, {}, MatchDayPosition::Last, {}, {628, 524, 880, 319}},
        {"a custom cup's qualifier", GameType::Season, CompetitionType::CustomCup, 0, QualifyingTie, {}, {}, RoundOf32, {524}},
        {"a custom cup's last 32", GameType::Season, CompetitionType::CustomCup, 0, RoundOf32, {}, {}, {}, {693, 524, 833, 286}},
        {"a custom cup's last 16 return", GameType::Season, CompetitionType::CustomCup, 0, RoundOf16, TieLeg::Later, {}, {}, {694, 524, 836, 289}},
        {"a custom cup's quarter-final return", GameType::Season, CompetitionType::CustomCup, 0, QuarterFinal, TieLeg::Later, {}, {}, {692, 524, 850, 303}},
        {"a custom cup's semi-final", GameType::Season, CompetitionType::CustomCup, 0, SemiFinal, {}, {}, {}, {695, 524, 867, 320}},
        {"a custom cup's final", GameType::Season, CompetitionType::CustomCup, 0, Final, {}, {}, {}, {688, 524, 863, 316}},
        {"a custom cup's group, middle day", GameType::Season, CompetitionType::CustomCup, 0, League, {}, MatchDayPosition::Middle, {}, {631, 524, 865, 318}},
        {"a custom cup's group, last day", GameType::Season, CompetitionType::CustomCup, 0, League, {}, MatchDayPosition::Last, {}, {631, 524, 866, 319}},
        {"a custom cup entered at the last 16", GameType::Season, CompetitionType::CustomCup, 0, RoundOf16, {}, {}, RoundOf16, {630, 524, 865, 318}},
        {"the first cup's qualifier return", GameType::Season, CompetitionType::Cup, 0, QualifyingTie, TieLeg::Later, {}, {}, {646, 524, 848, 301}},
        {"the first cup's group, last day", GameType::Season, CompetitionType::Cup, 0, League, {}, MatchDayPosition::Last, {}, {640, 524, 853, 306}},
        {"the first cup's quarter-final return", GameType::Season, CompetitionType::Cup, 0, QuarterFinal, TieLeg::Later, {}, {}, {644, 524, 850, 303}},
        {"the first cup's final", GameType::Season, CompetitionType::Cup, 0, Final, {}, {}, {}, {638, 524, 851, 304}},
        {"the first cup entered at the semi-final", GameType::Season, CompetitionType::Cup, 0, SemiFinal, {}, {}, SemiFinal, {630, 524, 854, 307}},
        {"the second cup's last 32 return", GameType::Season, CompetitionType::Cup, 1, RoundOf32, TieLeg::Later, {}, {}, {655, 524, 834, 287}},
        {"the second cup's last 16 return", GameType::Season, CompetitionType::Cup, 1, RoundOf16, TieLeg::Later, {}, {}, {657, 524, 836, 289}},
        {"the second cup's quarter-final return", GameType::Season, CompetitionType::Cup, 1, QuarterFinal, TieLeg::Later, {}, {}, {651, 524, 850, 303}},
        {"the second cup's semi-final", GameType::Season, CompetitionType::Cup, 1, SemiFinal, {}, {}, {}, {658, 524, 861, 314}},
        {"the second cup's final", GameType::Season, CompetitionType::Cup, 1, Final, {}, {}, {}, {649, 524, 860, 313}},
        {"the third cup's last 16", GameType::Season, CompetitionType::Cup, 2, RoundOf16, {}, {}, {}, {694, 524, 835, 288}},
        {"the third cup's quarter-final return", GameType::Season, CompetitionType::Cup, 2, QuarterFinal, TieLeg::Later, {}, {}, {664, 524, 850, 303}},
        {"the third cup's semi-final return", GameType::Season, CompetitionType::Cup, 2, SemiFinal, TieLeg::Later, {}, {}, {696, 524, 871, 324}},
        {"the third cup's final", GameType::Season, CompetitionType::Cup, 2, Final, {}, {}, {}, {688, 524, 869, 322}},
        {"a cup without lines of its own", GameType::Season, CompetitionType::Cup, 3, Final, {}, {}, {}, {690, 524, 857, 310}},
        {"a play-off league's last 16, a derby", GameType::SuperLeague, {}, 0, RoundOf16, {}, {}, {}, {524}, 0, true},
        {"a play-off league's final, a derby", GameType::SuperLeague, {}, 0, Final, {}, {}, {}, {679, 524, 872, 285}, 0, true},
        {"a game to three goals", GameType::TargetScore, {}, 3, {}, {}, {}, {}, {825}},
        {"a game to eight goals", GameType::TargetScore, {}, 8, {}, {}, {}, {}, {830}},
    };
    // clang-format on
    expectHeard(occasions);
}

// A language without some of a competition's own recordings welcomes and opens with those of any cup where it has
// them, and keeps the competition's reply.
TEST_F(Introductions, WelcomeAndOpenInALanguageWithoutTheCompetitionsLines) {
    // clang-format off
    const Occasion occasions[] = {
        {"a play-off league's first day", GameType::SuperLeague, {}, 0, League, {}, {}, {}, {631, 524, 873, 326}, 3},
        {"a play-off league's semi-final", GameType::SuperLeague, {}, 0, SemiFinal, {}, {}, {}, {695, 524, 876, 329}, 3},
        {"a play-off league's quarter-final", GameType::SuperLeague, {}, 0, QuarterFinal, {}, {}, {}, {524}, 3},
        {"a custom cup's last 32", GameType::Season, CompetitionType::CustomCup, 0, RoundOf32, {}, {}, {}, {630, 524, 833, 286}, 3},
        {"a custom cup's last 16", GameType::Season, CompetitionType::CustomCup, 0, RoundOf16, {}, {}, {}, {630, 524, 835, 288}, 1},
        {"a custom cup's semi-final return", GameType::Season, CompetitionType::CustomCup, 0, SemiFinal, TieLeg::Later, {}, {}, {696, 524, 871, 321}, 2},
        {"the first cup's first group day", GameType::Season, CompetitionType::Cup, 0, League, {}, {}, {}, {631, 524, 864, 305}, 3},
        {"the first cup's qualifier", GameType::Season, CompetitionType::Cup, 0, QualifyingTie, {}, {}, {}, {630, 524, 847, 300}, 3},
        {"the first cup's final", GameType::Season, CompetitionType::Cup, 0, Final, {}, {}, {}, {688, 524, 863, 304}, 3},
        {"the first cup entered at the semi-final", GameType::Season, CompetitionType::Cup, 0, SemiFinal, {}, {}, SemiFinal, {630, 524, 865, 307}, 3},
        {"the first cup's last 16", GameType::Season, CompetitionType::Cup, 0, RoundOf16, {}, {}, {}, {524}, 3},
        {"the second cup's last 32", GameType::Season, CompetitionType::Cup, 1, RoundOf32, {}, {}, {}, {693, 524, 833, 286}, 1},
        {"the second cup's last 16", GameType::Season, CompetitionType::Cup, 1, RoundOf16, {}, {}, {}, {630, 524, 835, 288}, 4},
        {"the second cup's semi-final", GameType::Season, CompetitionType::Cup, 1, SemiFinal, {}, {}, {}, {695, 524, 867, 314}, 1},
        {"the second cup's quarter-final", GameType::Season, CompetitionType::Cup, 1, QuarterFinal, {}, {}, {}, {691, 524, 849, 302}, 4},
        {"the second cup's quarter-final return", GameType::Season, CompetitionType::Cup, 1, QuarterFinal, TieLeg::Later, {}, {}, {692, 524, 850, 303}, 1},
        {"the second cup's group", GameType::Season, CompetitionType::Cup, 1, League, {}, {}, {}, {524}, 1},
        {"the third cup's last 32, first leg", GameType::Season, CompetitionType::Cup, 2, RoundOf32, {}, {}, {}, {630, 524, 833, 286}, 2},
        {"the third cup's last 32, one match", GameType::Season, CompetitionType::Cup, 2, RoundOf32, TieLeg::NotATie, {}, {}, {667, 524, 833, 286}, 2},
        {"the third cup's last 16", GameType::Season, CompetitionType::Cup, 2, RoundOf16, {}, {}, {}, {630, 524, 835, 288}, 1},
        {"the third cup's last 16 return", GameType::Season, CompetitionType::Cup, 2, RoundOf16, TieLeg::Later, {}, {}, {670, 524, 836, 289}, 1},
        {"the third cup's quarter-final return", GameType::Season, CompetitionType::Cup, 2, QuarterFinal, TieLeg::Later, {}, {}, {692, 524, 850, 303}, 2},
        {"the third cup's semi-final", GameType::Season, CompetitionType::Cup, 2, SemiFinal, {}, {}, {}, {695, 524, 867, 323}, 2},
    };
    // clang-format on
    expectHeard(occasions);
}

// Every cup's welcome and opening at every stage and leg (or group day), where the user's side joined the cup at
// another stage; the reply is the opening's, 547 before it.
TEST_F(Introductions, WelcomeAndOpenEveryCupAtEveryStage) {
    constexpr int32_t x = -1;  // nothing said
    struct Cup {
        const char* name;
        GameType game;
        CompetitionType kind;
        uint32_t index;
    };
    // The order matters: Lines::cup counts positions in this array, not cup indices. The third
    // cup, whose index is 2, is row 4 here.
    const Cup cups[] = {{"the play-off league", GameType::SuperLeague, CompetitionType::League, 0},
                        {"a custom cup", GameType::Season, CompetitionType::CustomCup, 0},
                        {"the first cup", GameType::Season, CompetitionType::Cup, 0},
                        {"the second cup", GameType::Season, CompetitionType::Cup, 1},
                        {"the third cup", GameType::Season, CompetitionType::Cup, 2}};
    // One row for a cup at one stage. Five cups at seven stages make 35 rows, and with three
    // columns each the test introduces 105 occasions.
    struct Lines {
        size_t cup;
        StageType stage;
        // The columns follow the numbers of the enumerators. For a tie, column 1 is the return, as
        // in the second cup's last 16 with 657 between two 656s. For a group they run first,
        // middle and last day, which is why the play-off league has 680, 682, 681.
        std::array<int32_t, 3> welcomes;  // by leg, or by group day
        // Replies are not listed, because they can be worked out from these: opening 873 is
        // answered by 873 - 547 = 326.
        std::array<int32_t, 3> openings;
    };
    // clang-format off
    const Lines rows[] = {
        {0, QualifyingTie, {x, x, x}, {x, x, x}},          {0, League, {680, 682, 681}, {873, 875, 874}},
        {0, RoundOf32, {x, x, x}, {x, x, x}},              {0, RoundOf16, {x, x, x}, {x, x, x}},
        {0, QuarterFinal, {x, x, x}, {x, x, x}},           {0, SemiFinal, {683, 684, 683}, {876, 877, 876}},
        {0, Final, {679, 679, 679}, {872, 872, 872}},
        {1, QualifyingTie, {x, x, x}, {x, x, x}},          {1, League, {630, 631, 631}, {864, 865, 866}},
        {1, RoundOf32, {693, 693, 693}, {833, 834, 833}},  {1, RoundOf16, {694, 694, 694}, {835, 836, 835}},
        {1, QuarterFinal, {691, 692, 691}, {849, 850, 849}}, {1, SemiFinal, {695, 696, 695}, {867, 868, 867}},
        {1, Final, {688, 688, 688}, {863, 863, 863}},
        {2, QualifyingTie, {645, 646, 645}, {847, 848, 847}}, {2, League, {640, 640, 640}, {852, 854, 853}},
        {2, RoundOf32, {x, x, x}, {x, x, x}},              {2, RoundOf16, {x, x, x}, {x, x, x}},
        {2, QuarterFinal, {643, 644, 643}, {849, 850, 849}}, {2, SemiFinal, {647, 648, 647}, {855, 856, 855}},
        {2, Final, {638, 638, 638}, {851, 851, 851}},
        {3, QualifyingTie, {x, x, x}, {x, x, x}},          {3, League, {x, x, x}, {x, x, x}},
        {3, RoundOf32, {654, 655, 654}, {833, 834, 833}},  {3, RoundOf16, {656, 657, 656}, {835, 836, 835}},
        {3, QuarterFinal, {650, 651, 650}, {849, 850, 849}}, {3, SemiFinal, {658, 659, 658}, {861, 862, 861}},
        {3, Final, {649, 649, 649}, {860, 860, 860}},
        {4, QualifyingTie, {x, x, x}, {x, x, x}},          {4, League, {x, x, x}, {x, x, x}},
        {4, RoundOf32, {667, 668, 667}, {833, 834, 833}},  {4, RoundOf16, {694, 670, 694}, {835, 836, 835}},
        {4, QuarterFinal, {691, 664, 691}, {849, 850, 849}}, {4, SemiFinal, {695, 696, 695}, {870, 871, 870}},
        {4, Final, {688, 688, 688}, {869, 869, 869}},
    };
    // clang-format on
    for (const Lines& row : rows) {
        // The same number is cast to a leg and to a match day. That works because a row's stage
        // uses one of them at most: League goes by the day, the ties by the leg, and a final has
        // the same lines in all three columns.
        for (size_t leg = 0; leg < 3; ++leg) {
            const Cup& cup = cups[row.cup];
            SCOPED_TRACE(testing::Message() << cup.name << " at stage " << static_cast<int>(row.stage) << ", " << leg);
            // The fields not named keep their defaults: language 0, no derby, and no lines, since
            // the expected list is built below. The first stage matters because a cup entered at
            // the very stage being played is introduced differently: a custom cup entered at the
            // last 16 gets 630 and 865, where the row here has 694 and 835.
            Occasion occasion{.name = cup.name,
                              .game = cup.game,
                              .kind = cup.kind,
                              .table = cup.index,
                              .stage = row.stage,
                              .leg = static_cast<TieLeg>(leg),
                              .day = static_cast<MatchDayPosition>(leg),
                              .firstStage = static_cast<StageType>(3)};
            introduce(occasion);
            // Built in the order of speaking: the breath, a welcome if there is one, the hand-over
            // in any case, then an opening with its reply. The second cup's last 32 return gives
            // 1075, 655, 524, 834, 287; a stage without lines of its own gives just 1075, 524.
            std::vector<int32_t> lines = {static_cast<int32_t>(Phrase::Breath)};
            if (row.welcomes[leg] != x) lines.push_back(row.welcomes[leg]);
            lines.push_back(static_cast<int32_t>(Phrase::HandOver));
            // The opening and its reply go in together, so a stage without an opening must have no
            // reply either.
            if (row.openings[leg] != x) lines.insert(lines.end(), {row.openings[leg], row.openings[leg] - 547});
            EXPECT_EQ(heard.phrases, lines);
        }
    }
}

// Each named league's welcome by its match day, and a target-score game's opening by its target.
TEST_F(Introductions, WelcomeEveryLeagueAndOpenEveryTarget) {
    // The position is the league's index, and the inner order is first, middle and last day, so
    // the numbers in a row do not simply rise. The size of the table is used again below as the
    // first index beyond it.
    const std::array<int32_t, 3> welcomes[] = {{675, 677, 676}, {697, 699, 698}, {712, 714, 713}, {703, 705, 704},
                                               {685, 687, 686}, {709, 711, 710}, {700, 702, 701}, {715, 717, 716},
                                               {625, 627, 626}, {635, 637, 636}, {632, 634, 633}, {706, 708, 707}};
    for (uint32_t league = 0; league < std::size(welcomes); ++league) {
        for (size_t day = 0; day < 3; ++day) {
            SCOPED_TRACE(testing::Message() << "league " << league << ", day " << day);
            // The game is left at its default, Season, which a named league needs. The day has to
            // be set together with the League stage to have a meaning.
            introduce({.name = "",
                       .kind = CompetitionType::League,
                       .table = league,
                       .stage = League,
                       .day = static_cast<MatchDayPosition>(day)});
            // The opening depends on the day alone and not on the league: 878, 879 or 880,
            // answered by 331, 332 or 333.
            const int32_t opening = 878 + static_cast<int32_t>(day);
            // 1075 is the breath and 524 the hand-over, written as plain numbers here. League 1 on
            // its last day must give 1075, 698, 524, 880, 333.
            EXPECT_EQ(heard.phrases, (std::vector<int32_t>{1075, welcomes[league][day], 524, opening, opening - 547}));
        }
    }
    // A league index past the table of named leagues is welcomed as a league of the player's own making, never read
    // from beyond the table.
    introduce({.name = "", .kind = CompetitionType::League, .table = std::size(welcomes), .stage = League});
    // Stops the test if the list is too short, since the next line reads its second entry, the
    // welcome. The 629 expected there is also what a custom league's first day is welcomed with.
    ASSERT_GE(heard.phrases.size(), 2u);
    EXPECT_EQ(heard.phrases[1], 629);
    // The position is the target. Targets 1 to 10 have an opening each, though not in rising
    // order: 1 has 822, 2 has 824 and 10 has 823. The targets on either side of them, 0 and 11,
    // share 832.
    const int32_t targets[] = {832, 822, 824, 825, 826, 827, 828, 829, 830, 831, 823, 832};
    for (uint32_t target = 0; target < std::size(targets); ++target) {
        SCOPED_TRACE(testing::Message() << "to " << target);
        // Such a game has no welcome, no hand-over and no reply, so the breath and the opening are
        // the whole of what is heard.
        introduce({.name = "", .game = GameType::TargetScore, .table = target});
        EXPECT_EQ(heard.phrases, (std::vector<int32_t>{1075, targets[target]}));
    }
}

// A friendly opens now and then with the weather, but not at dusk or at night unless it rains or snows.
TEST_F(Introductions, OpenAFriendlyWithTheWeatherWhenItShows) {
    struct Row {
        TimeOfDay time;
        Weather weather;
        // What all the seeds together must bring out, and nothing else: a weather opening that
        // never came up would fail the row just as one that came up at the wrong hour would.
        std::set<int32_t> openings;
    };
    // By day the weather's opening can be heard even under a clear sky, as 881. Heat is mentioned
    // by day as 883 but not at night, while rain at night and snow at dusk still bring 884 and
    // 886.
    const Row rows[] = {{TimeOfDay::Day, Weather::Clear, {857, 881}},  {TimeOfDay::Day, Weather::Hot, {857, 883}},
                        {TimeOfDay::Night, Weather::Hot, {857}},       {TimeOfDay::Dusk, Weather::Clear, {857}},
                        {TimeOfDay::Night, Weather::Rain, {857, 884}}, {TimeOfDay::Dusk, Weather::Snow, {857, 886}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.time) << " " << static_cast<int>(row.weather));
        std::set<int32_t> openings;
        // The opening is drawn at random, so one introduction proves little. Twenty fixed seeds
        // give the same draws on each run and are enough for both openings to turn up where two
        // are possible.
        for (uint32_t seed = 0; seed < 20; ++seed) {
            // The settings are written out here instead of by introduce, which fixes a clear night
            // and leaves no place for a seed between the setup and the calls.
            listenToOpenPlay();
            // Seeded after the setup, so that a draw made there cannot shift those of the
            // introduction. The product wraps at 32 bits and spreads neighbouring seeds far apart:
            // seed 2 becomes 1013904226.
            srnd(seed * 2654435761u);
            matchclock.matchseconds = 1;
            matchsettings.gametype = GameType::Friendly;
            matchsettings.timeofday = row.time;
            matchsettings.weather = row.weather;
            matchsettings.derby = false;
            COMMENT_introcompetition();
            COMMENT_introlines();
            // The fourth line is read next, so a shorter list must stop the test first.
            ASSERT_GE(heard.phrases.size(), 4u);
            // A friendly's lines are the breath, the welcome, the hand-over and then the opening,
            // which puts the opening at position 3.
            openings.insert(heard.phrases[3]);
        }
        EXPECT_EQ(openings, row.openings);
    }
}

// The side of the only humans says how the match leaves it: in a cup by the result, in a league by the place it makes
// certain. Side 0 has the humans; the away side scored the only goal.
// The rules' match winner is read as the side that the final result names: a tournament match has no outright win
// scores, so the win rule alone would name nobody and no cup's result would ever be said.
TEST_F(Introductions, SayWhatTheResultMeansInTheCompetition) {
    const struct {
        const char* name;
        GameType game;
        CompetitionType kind;
        uint32_t cup;
        StageType stage;
        // Goes into the engine's result as it is. Side 0 is the human one, so 0 means won and 1
        // means lost, while kNoTeam leaves the match undecided and expects no line.
        int32_t winner;
        // Left empty where nothing is to be said, which also changes the expected return value and
        // the expected reaction of the crowd.
        std::vector<int32_t> lines;
        // Flags joined with |, each telling a place that one result makes certain. The league
        // cases are lost, so only the flags for a loss count: second on a loss with first on a win
        // gives 758, the runners-up. Last on a loss outweighs second on a loss and gives 756, and
        // flags for a win and a draw alone give 757, nothing settled.
        uint16_t stakes = 0;
        // Matters in a very small league: with first place certain on a loss, a group of three
        // hears 759 alone, but a group of two hears 757 and then 759.
        int32_t groupSize = 10;
        // Another language may lack a cup's own line and take the one of a custom cup: in language
        // 3 the first cup's final won is 748 instead of 742, while the final lost stays 741.
        uint32_t language = 0;
    } cases[] = {
        {"a play-off final won", GameType::SuperLeague, {}, 0, Final, 0, {754}},
        {"a play-off final lost", GameType::SuperLeague, {}, 0, Final, 1, {753}},
        {"a play-off semi-final lost", GameType::SuperLeague, {}, 0, SemiFinal, 1, {755}},
        {"a play-off semi-final won", GameType::SuperLeague, {}, 0, SemiFinal, 0, {}},
        {"a play-off group match", GameType::SuperLeague, {}, 0, League, 1, {}},
        {"a play-off final undecided", GameType::SuperLeague, {}, 0, Final, kNoTeam, {}},
        {"a custom cup's final won", GameType::Season, CompetitionType::CustomCup, 0, Final, 0, {748}},
        {"a custom cup's final lost", GameType::Season, CompetitionType::CustomCup, 0, Final, 1, {747}},
        {"knocked out of a custom cup", GameType::Season, CompetitionType::CustomCup, 0, QuarterFinal, 1, {749}},
        {"the first cup's final won", GameType::Season, CompetitionType::Cup, 0, Final, 0, {742}},
        {"the first cup's final lost", GameType::Season, CompetitionType::Cup, 0, Final, 1, {741}},
        {"knocked out of the first cup", GameType::Season, CompetitionType::Cup, 0, RoundOf16, 1, {743}},
        {"the second cup's final won", GameType::Season, CompetitionType::Cup, 1, Final, 0, {745}},
        {"the second cup's final lost", GameType::Season, CompetitionType::Cup, 1, Final, 1, {744}},
        {"knocked out of the second cup", GameType::Season, CompetitionType::Cup, 1, SemiFinal, 1, {746}},
        {"the third cup's final won", GameType::Season, CompetitionType::Cup, 2, Final, 0, {751}},
        {"the third cup's final lost", GameType::Season, CompetitionType::Cup, 2, Final, 1, {750}},
        {"knocked out of the third cup", GameType::Season, CompetitionType::Cup, 2, RoundOf32, 1, {752}},
        {"a cup without lines of its own", GameType::Season, CompetitionType::Cup, 3, Final, 1, {}},
        {"a play-off final won, in another language", GameType::SuperLeague, {}, 0, Final, 0, {754}, 0, 10, 3},
        {"the first cup's final won, in another language",
         GameType::Season,
         CompetitionType::Cup,
         0,
         Final,
         0,
         {748},
         0,
         10,
         3},
        {"the first cup's final lost, in another language",
         GameType::Season,
         CompetitionType::Cup,
         0,
         Final,
         1,
         {741},
         0,
         10,
         3},
        {"knocked out of the second cup, in another language",
         GameType::Season,
         CompetitionType::Cup,
         1,
         RoundOf16,
         1,
         {749},
         0,
         10,
         4},
        {"the third cup's final lost, in another language",
         GameType::Season,
         CompetitionType::Cup,
         2,
         Final,
         1,
         {750},
         0,
         10,
         2},
        {"a league's last match lost, still champions",
         GameType::Season,
         CompetitionType::League,
         0,
         League,
         1,
         {759},
         kStakeFirstOnLoss},
        {"a league's last match lost, runners-up",
         GameType::Season,
         CompetitionType::League,
         0,
         League,
         1,
         {758},
         kStakeSecondOnLoss | kStakeFirstOnWin},
        {"a league's last match lost, bottom",
         GameType::Season,
         CompetitionType::League,
         0,
         League,
         1,
         {756},
         kStakeLastOnLoss | kStakeSecondOnLoss},
        {"a league's last match, nothing settled",
         GameType::Season,
         CompetitionType::League,
         0,
         League,
         1,
         {757},
         kStakeFirstOnWin | kStakeFirstOnDraw},
        {"a league of three",
         GameType::Season,
         CompetitionType::CustomLeague,
         0,
         League,
         1,
         {759},
         kStakeFirstOnLoss,
         3},
        {"a league of two",
         GameType::Season,
         CompetitionType::CustomLeague,
         0,
         League,
         1,
         {757, 759},
         kStakeFirstOnLoss,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listenToOpenPlay();
        matchsettings.gametype = c.game;
        matchsettings.competitionType = c.kind;
        matchsettings.cupIndex = c.cup;
        matchsettings.stage = c.stage;
        // No case plays a qualifying tie, so none of the cups is entered at the very stage being
        // played.
        matchsettings.firstMatchStage = QualifyingTie;
        // Both sides get the same stakes, and the last-match mark is set for the cup cases too;
        // their expected lines show that a cup still goes by its result and not by these.
        for (MatchSide& side : matchsettings.sides) {
            side.lastLeagueMatch = true;
            side.stakes = c.stakes;
            side.groupSize = c.groupSize;
        }
        // With the humans on side 0 alone, the outcome is told from that side's view, so winner 1
        // calls for the losing lines.
        matchteams[0].humancount = 1;
        matchteams[1].humancount = 0;
        // The score is the same in each case, even where side 0 is the winner. A cup's line taken
        // from the score would therefore come out as lost in the cases that are won.
        matchlog.score = {0, 1};
        enginestate.resultSide = c.winner;
        commentarylanguage = c.language;
        // Cleared after the setup, so that the lines and the reactions checked below come from the
        // one call that follows.
        heard = {};
        // The return value must agree with what was heard: true exactly when at least one line was
        // said.
        EXPECT_EQ(COMMENT_outcomeline(), !c.lines.empty());
        EXPECT_EQ(heard.phrases, c.lines);
        // Reading the last reaction of an empty list would be undefined, so the case stops here if
        // the crowd was silent.
        ASSERT_FALSE(heard.reactions.empty());
        // The crowd celebrates whenever a line is said, also when that line tells of a defeat,
        // such as 753 for a play-off final lost. Without a line it is left with the final whistle.
        EXPECT_EQ(heard.reactions.back(), c.lines.empty() ? CrowdReaction::FinalWhistle : CrowdReaction::Celebration);
    }
}

// With humans on both sides or on neither, the winner is the side spoken of: only a final's winning line is said.
TEST_F(Introductions, SpeakOfTheWinnerUnlessOnlyOneSideIsHuman) {
    // The humans of each side, the winner and the line. Equal counts speak of the winner,
    // whichever side that is, and so give 754. In the last case only side 1 is human and side 0
    // wins, so the final is told as lost, with 753.
    for (const auto& [humans, winner, line] :
         {std::tuple(std::array{1, 1}, 1, 754), std::tuple(std::array{0, 0}, 1, 754),
          std::tuple(std::array{0, 0}, 0, 754), std::tuple(std::array{0, 1}, 0, 753)}) {
        SCOPED_TRACE(testing::Message() << humans[0] << humans[1] << " won by " << winner);
        listenToOpenPlay();
        matchsettings.gametype = GameType::SuperLeague;
        matchsettings.stage = Final;
        for (MatchTeam& team : matchteams) team.humancount = humans[team.index];
        // The comparisons give 1 to the winner and 0 to the other side, so here the score and the
        // named result agree.
        matchlog.score = {winner == 0, winner == 1};
        enginestate.resultSide = winner;
        COMMENT_outcomeline();
        EXPECT_THAT(heard.phrases, testing::ElementsAre(line));
        // The line has to carry the name of the first player of the side spoken of: the winner's
        // where the human counts are equal, otherwise side 1's, the only human side in the one
        // case with unequal counts.
        EXPECT_EQ(heard.speakers.front(), matchteams[humans[0] == humans[1] ? winner : 1].players[0]->info->nameId);
    }
}

// A final's winner lifts the trophy with the words of its competition.
TEST_F(Introductions, LiftTheTrophyWithTheCompetitionsWords) {
    const struct {
        const char* name;
        GameType game;
        CompetitionType kind;
        uint32_t cup;
        StageType stage;
        int32_t winner;
        // Tells three outcomes apart: the breath with the competition's words, the breath alone
        // for a league, and nothing at all before the final or without a winner.
        std::vector<int32_t> lines;
        // In some languages a competition's own words give way to the general ones: the first cup
        // has 518 in language 0 but 521 in language 3. The third cup has 521 already in language
        // 0.
        uint32_t language = 0;
    } cases[] = {
        {"the play-off league", GameType::SuperLeague, {}, 0, Final, 0, {1075, 520}},
        {"the play-off league in another language", GameType::SuperLeague, {}, 0, Final, 0, {1075, 521}, 3},
        {"the first cup in another language", GameType::Season, CompetitionType::Cup, 0, Final, 0, {1075, 521}, 3},
        {"the second cup in another language", GameType::Season, CompetitionType::Cup, 1, Final, 0, {1075, 521}, 4},
        {"a custom cup", GameType::Season, CompetitionType::CustomCup, 0, Final, 1, {1075, 521}},
        {"the first cup", GameType::Season, CompetitionType::Cup, 0, Final, 0, {1075, 518}},
        {"the second cup", GameType::Season, CompetitionType::Cup, 1, Final, 0, {1075, 519}},
        {"the third cup", GameType::Season, CompetitionType::Cup, 2, Final, 0, {1075, 521}},
        {"a cup without lines of its own", GameType::Season, CompetitionType::Cup, 3, Final, 0, {1075, 521}},
        {"a league", GameType::Season, CompetitionType::League, 0, Final, 0, {1075}},
        {"before the final", GameType::Season, CompetitionType::Cup, 0, SemiFinal, 0, {}},
        {"without a winner", GameType::Season, CompetitionType::Cup, 0, Final, kNoTeam, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listenToOpenPlay();
        matchsettings.gametype = c.game;
        matchsettings.competitionType = c.kind;
        matchsettings.cupIndex = c.cup;
        matchsettings.stage = c.stage;
        // Needed for anything to be heard: with kNoTeam here, even a cup's final passes without
        // the breath.
        enginestate.resultSide = c.winner;
        commentarylanguage = c.language;
        COMMENT_cue23();
        // The whole list is compared, so a second line after the trophy's words would fail as
        // well.
        EXPECT_EQ(heard.phrases, c.lines);
    }
}

}  // namespace
