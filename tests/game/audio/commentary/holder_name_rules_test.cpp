// Naming the man on the ball: calmly or excitedly by where he stands and whether he was the last one named, never twice
// alike, and with room between names; worked out by hand from the commentary's naming rules.
#include <optional>

#include "game/match/ai/team_frame.h"
#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

enum class Place { TheirArea, WideInTheirThird, Midfield, WideInOwnThird, OwnArea };

class HolderName : public TriggerTest {
protected:
    void startPlay() {
        listen();
        matchclock.periodlength = 2700;
        matchclock.periodseconds = 600;
    }

    static MatchPlayer& holding(int number, Place place) {
        const int32_t deep = pitch.halflength - 300;
        switch (place) {
            case Place::TheirArea: return standing(0, number, 0, deep);
            case Place::WideInTheirThird: return standing(0, number, pitch.penaltyhalfwidth + 200, deep);
            case Place::Midfield: return standing(0, number, 0, 0);
            case Place::WideInOwnThird: return standing(0, number, pitch.penaltyhalfwidth + 200, -deep);
            case Place::OwnArea: break;
        }
        return standing(0, number, 0, -deep);
    }
};

// Each hold of the ball, some ticks after the one before, and the form in which the name is then asked for, if at all.
struct Hold {
    int number;  // of team 0; 0 is the keeper
    Place place;
    uint32_t after;
    std::optional<NameForm> asked;
};

}  // namespace

// Excited in a penalty area outside his own third, nothing in his own area, calm elsewhere; the man named last is
// excited anywhere in his attacking third. The same form is not asked for twice running for the man last spoken of, a
// calm name waits 180 ticks after the last name, and a name that is not taken leaves him unnamed.
TEST_F(HolderName, AHolderIsNamedInANewFormOrForANewMan) {
    using enum Place;
    constexpr NameForm kCalm = NameForm::Calm;
    constexpr NameForm kExcited = NameForm::Excited;
    struct Row {
        const char* name;
        std::vector<Hold> holds;
        bool taken = true;  // the speech player takes the names
    };
    const Row rows[] = {
        {"kept in their area, named once", {{9, TheirArea, 0, kExcited}, {9, TheirArea, 1000, {}}}},
        {"back out of their area after 180 ticks, named calmly",
         {{9, TheirArea, 0, kExcited}, {9, Midfield, 180, kCalm}}},
        {"back out of their area after 179 ticks", {{9, TheirArea, 0, kExcited}, {9, Midfield, 179, {}}}},
        {"kept calm in midfield, named once",
         {{9, TheirArea, 0, kExcited}, {9, Midfield, 200, kCalm}, {9, Midfield, 1000, {}}}},
        {"named calmly, then wide in their third: excited again",
         {{9, TheirArea, 0, kExcited}, {9, Midfield, 200, kCalm}, {9, WideInTheirThird, 200, kExcited}}},
        {"named calmly, then into their area within 180 ticks",
         {{9, TheirArea, 0, kExcited}, {9, Midfield, 200, kCalm}, {9, TheirArea, 179, {}}}},
        {"in his own area", {{9, OwnArea, 0, {}}}},
        {"the keeper in their area", {{0, TheirArea, 0, {}}}},
        {"a new man in their area straight after a name", {{9, TheirArea, 0, kExcited}, {8, TheirArea, 10, kExcited}}},
        {"a new man in midfield 179 ticks after a name", {{9, TheirArea, 0, kExcited}, {8, Midfield, 179, {}}}},
        {"the man last spoken of, back on the ball after one left unnamed, is not named calmly again",
         {{9, TheirArea, 0, kExcited}, {8, OwnArea, 1000, {}}, {9, Midfield, 1000, {}}}},
        {"a name not taken is asked for again", {{9, TheirArea, 0, kExcited}, {9, TheirArea, 1000, kExcited}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startPlay();
        srnd(0);
        namesAreHeard = row.taken;
        for (size_t step = 0; step < row.holds.size(); ++step) {
            const Hold& hold = row.holds[step];
            SCOPED_TRACE(step);
            matchclock.ticks += hold.after;
            MatchPlayer& holder = holding(hold.number, hold.place);
            ASSERT_EQ(holder.isGoalkeeper(), hold.number == 0);
            captured.names.clear();
            COMMENT_sayholder(holder);
            EXPECT_LE(captured.names.size(), 1u);
            const std::optional<NameForm> asked =
                captured.names.empty() ? std::nullopt : std::optional{captured.names.back().form};
            EXPECT_EQ(asked, hold.asked);
        }
    }
}

// A new man out of the areas, in either end's third or between them, is named calmly, except 15 times in 100: the
// first draw of the generator, at 85 or more of 100, keeps him unnamed.
TEST_F(HolderName, ANewManOutOfTheAreasIsNamedCalmlyOnADraw) {
    for (const Place place : {Place::WideInTheirThird, Place::Midfield, Place::WideInOwnThird}) {
        SCOPED_TRACE(static_cast<int>(place));
        int32_t named = 0;
        for (uint32_t seed = 0; seed < 40; ++seed) {
            SCOPED_TRACE(seed);
            startPlay();
            srnd(seed * 2654435761u);
            const bool draws = rnd() % 100 < 85;
            named += draws ? 1 : 0;
            srnd(seed * 2654435761u);
            COMMENT_sayholder(holding(9, place));
            ASSERT_EQ(captured.names.size(), draws ? 1u : 0u);
            if (draws) {
                EXPECT_EQ(captured.names[0].form, NameForm::Calm);
            }
        }
        EXPECT_GT(named, 0);
        EXPECT_LT(named, 40);
    }
}
