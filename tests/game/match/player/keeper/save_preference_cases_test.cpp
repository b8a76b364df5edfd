// Which of two rated save moves a goalkeeper prefers: a standing save that needs nothing of him wins over any dive,
// otherwise the lower score wins, the earlier of two alike stays, and a dive never displaces a standing save that he
// gets to. Worked out by hand from the rules.
#include <gtest/gtest.h>

#include <optional>

#include "game/match/player/keeper_moves.h"
#include "game/match/player/keeper_plans.h"
#include "tests/support/match/match_fixture.h"

namespace {

class SavePreference : public MatchTest {
protected:
    void SetUp() override { startMatch(); }
};

struct Rated {
    bool dive;
    int32_t gap;
    int32_t strain;  // with the gap, what it asks of him beyond the start point; both 0: it asks nothing
    int32_t score;
};

TEST_F(SavePreference, StandingSaveThatAsksNothingBeatsADiveAndLowerScoresWin) {
    const SaveMove& standing = keeperMoves().saveOf(static_cast<ActionId>(524));  // kind 2
    const SaveMove& dive = keeperMoves().saveOf(static_cast<ActionId>(525));      // kind 4
    ASSERT_FALSE(standing.isDive());
    ASSERT_TRUE(dive.isDive());
    struct Row {
        const char* name;
        Rated candidate;
        std::optional<Rated> best;
        bool replaces;
    };
    const Row rows[] = {
        {"first standing save", {false, 0, 0, 100}, std::nullopt, true},
        {"first dive", {true, 0, 0, 999}, std::nullopt, true},
        {"a standing save asking nothing beats a better dive", {false, 0, 0, 100}, Rated{true, 0, 0, 10}, true},
        {"but not a standing save with a better score", {false, 0, 0, 100}, Rated{false, 0, 6, 50}, false},
        {"one that asks a step does not beat a better dive", {false, 0, 1, 100}, Rated{true, 0, 0, 10}, false},
        {"lower score wins between standing saves", {false, 0, 6, 40}, Rated{false, 0, 6, 50}, true},
        {"of two alike the earlier stays", {false, 0, 6, 50}, Rated{false, 0, 6, 50}, false},
        {"a dive never displaces a standing save he gets to", {true, 0, 0, 10}, Rated{false, 0, 6, 50}, false},
        {"a dive displaces a standing save he cannot get to", {true, 0, 0, 10}, Rated{false, 20, 6, 50}, true},
        {"lower score wins between dives", {true, 0, 0, 40}, Rated{true, 0, 0, 50}, true},
        {"of two dives alike the earlier stays", {true, 0, 0, 50}, Rated{true, 0, 0, 50}, false},
        {"a standing save with a lower score beats a dive", {false, 0, 6, 40}, Rated{true, 0, 0, 50}, true},
        {"a standing save with a higher score does not", {false, 0, 6, 60}, Rated{true, 0, 0, 50}, false},
    };
    const auto rating = [&](const Rated& r) {
        return SaveRating{r.dive ? &dive : &standing, r.gap, r.strain, r.score};
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<SaveRating> best = row.best ? std::optional<SaveRating>(rating(*row.best)) : std::nullopt;
        EXPECT_EQ(isBetterSave(rating(row.candidate), best), row.replaces);
    }
}

}  // namespace
