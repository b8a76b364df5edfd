// The tournament's own random generator, worked by hand from its six words (the last a counter), and the screen that a
// tournament match returns to.
#include <gtest/gtest.h>

#include <memory>

#include "game/data/tournament/match.h"
#include "game/data/tournament/records.h"
#include "game/data/tournament/tournament.h"

namespace {

struct DrawCase {
    const char* name;
    TournRandomState before;
    std::vector<uint16_t> draws;
    TournRandomState after;
};

const DrawCase kDraws[] = {
    // s = w5 + w4, then each word takes the word after it (already new), the carry and itself; w5 counts on.
    // 1 + 0 = 1 for every word; then 2 + 1 = 3, 3 + 1 = 4, 4 + 1 = 5, 5 + 1 = 6, 6 + 1 = 7; then 3 + 3 = 6, 6 + 4 = 10,
    // 10 + 5 = 15, 15 + 6 = 21, 21 + 7 = 28.
    {"from a counter of 1", {0, 0, 0, 0, 0, 1}, {1, 7, 28}, {28, 21, 15, 10, 6, 4}},
    {"a carry out of the fifth word", {0, 0, 0, 0, 0xffff, 1}, {1}, {1, 1, 1, 1, 0, 2}},
    // w4 = 0xffff + 1 = 0 with a carry, the rest 1. The counter wraps and carries into w4 only.
    {"the counter wraps into the fifth word", {0, 0, 0, 0, 1, 0xffff}, {1, 5}, {5, 4, 3, 2, 1, 1}},
    // Every word becomes 0xffff, then the counter's carry runs through them all and the draw is the new w0.
    {"the counter's carry reaches the first word", {0, 0, 0, 0, 0, 0xffff}, {0}, {0, 0, 0, 0, 0, 0}},
    {"words carry into each other",
     {0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000},
     {0x0002},
     // w4 = 0x8000 + 0x8000 = 0 carry 1; w3 = 0 + 1 + 0x8000 = 0x8001; w2 = 0x8001 + 0x8000 = 0x0001 carry 1;
     // w1 = 1 + 1 + 0x8000 = 0x8002; w0 = 0x8002 + 0x8000 = 0x0002 carry 1... the result is the new w0.
     {0x0002, 0x8002, 0x0001, 0x8001, 0x0000, 0x8001}},
};

TEST(TournamentGeneratorCases, DrawsFromTheSixWords) {
    for (const DrawCase& c : kDraws) {
        auto state = std::make_unique<TMCUP>();
        state->random = c.before;
        std::vector<uint16_t> draws;
        for (size_t i = 0; i < c.draws.size(); ++i) draws.push_back(TOURN_random(*state));
        EXPECT_EQ(draws, c.draws) << c.name;
        EXPECT_EQ(state->random, c.after) << c.name;
    }
}

struct ScreenCase {
    const char* name;
    TournKind kind;
    TournFormat format;
    bool finished;
    std::string_view expected;
};

using enum TournKind;
constexpr TournFormat League = TournFormat::League;
constexpr TournFormat Groups = TournFormat::Groups;
constexpr TournFormat KnockOut = TournFormat::KnockOut;
constexpr TournFormat QualifyingTies = TournFormat::QualifyingTies;

const ScreenCase kScreens[] = {
    {"a league under way", AlbriaLeague, League, false, "sleastnd"},
    {"a finished league", BrevantLeague, League, true, "sflestnd"},
    {"a finished custom league", CustomLeague, League, true, "sflestnd"},
    {"the super league's groups", SuperLeague, Groups, false, "estand"},
    {"the super league's groups, finished", SuperLeague, Groups, true, "efinstnd"},
    {"the super league's knock-out", SuperLeague, KnockOut, false, "estdplay"},
    {"the super league's knock-out, finished", SuperLeague, KnockOut, true, "efstplay"},
    {"the continental cup's groups", ChampionsCup, Groups, false, "scupstnd"},
    {"the continental cup's groups, finished", ChampionsCup, Groups, true, "scpfstnd"},
    {"the continental cup's qualifying ties", ChampionsCup, QualifyingTies, false, "scpknoc"},
    {"the continental cup's qualifying ties, finished", ChampionsCup, QualifyingTies, true, "scpfknoc"},
    {"a cup's knock-out", OpenCup, KnockOut, false, "scpknoc"},
    {"a cup's knock-out, finished", PairedCup, KnockOut, true, "scpfknoc"},
    {"a custom cup's groups", CustomCup, Groups, false, "scupstnd"},
    {"a custom cup's groups, finished", CustomCup, Groups, true, "scpfstnd"},
    {"a custom cup's knock-out", CustomCup, KnockOut, false, "scpknoc"},
    {"a custom cup's knock-out, finished", CustomCup, KnockOut, true, "scpfknoc"},
    {"a friendly", Friendly, TournFormat::Friendly, false, "matchsel"},
    {"a match to a target score", TargetScore, TournFormat::Friendly, false, "matchsel"},
    {"the match after a competition", Celebration, TournFormat::Celebration, false, "matchsel"},
};

TEST(TournamentGeneratorCases, ScreenAfterAMatch) {
    for (const ScreenCase& c : kScreens) {
        auto state = std::make_unique<TMCUP>();
        state->kind = c.kind;
        state->description.kind = c.kind;
        state->competition.stage.format = c.format;
        state->finished = c.finished;
        state->competition.finished = c.finished;
        EXPECT_EQ(screenAfterMatch(*state), c.expected) << c.name;
    }
}

}  // namespace
