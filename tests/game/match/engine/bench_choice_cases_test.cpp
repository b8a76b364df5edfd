// Whom the computer takes off: below-average players on the pitch, booked ones early and tired ones later, never the
// goalkeeper, with the answers read from the rules.
#include <gtest/gtest.h>

#include "game/match/control/sheet.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/management.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Starts one match and reuses it for all the rows, so each row has to put the team back to an even
// state before it marks its player.
class BenchChoiceCases : public MatchTest {
protected:
    BenchChoiceCases() { startMatch(); }
    // Brings everyone on the pitch, the goalkeeper included, to the same values and clears their
    // bookings. Lowering a single skill afterwards is then enough to put one player below the
    // average, and nothing from the previous row lingers in these fields.
    static void evenTeam(MatchTeam& team) {
        for (MatchPlayer* each : team.onPitch()) {
            PlayerAttributes& record = *each->attributes;
            for (int32_t* skill :
                 {&record.skill1, &record.skill2, &record.skill3, &record.skill4, &record.skill5, &record.skill6,
                  &record.skill7, &record.skill8, &record.skill9, &record.skill10, &record.skill11, &record.skill12,
                  &record.skill13, &record.skill14, &record.skill15, &record.skill16, &record.skill17}) {
                *skill = 10;
            }
            record.speed = 10;
            record.stamina = 10;
            record.attrflags.clear(AttrFlag::Booked);
        }
    }
};

TEST_F(BenchChoiceCases, TheWeakBookedEarlyTheWeakTiredLater) {
    MatchTeam& team = matchteams[0];
    // Substitutions must be left and nobody may be injured, or the choice could turn on something
    // other than the booking, weakness and stamina that the rows vary.
    ASSERT_EQ(SHEET_subsleft(0), static_cast<int32_t>(matchsettings.sublimit)) << "no substitution made yet";
    ASSERT_EQ(team.injuries, 0);
    MatchPlayer* keeper = nullptr;
    MatchPlayer* marked = nullptr;
    for (MatchPlayer* each : team.onPitch()) {
        if (each->isGoalkeeper()) {
            keeper = each;
        } else if (marked == nullptr) {
            // Only the first outfield player found is kept, so the same man is marked in each
            // outfield row.
            marked = each;
        }
    }
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(marked, nullptr);
    enum Who { Outfield, Keeper };
    struct Row {
        const char* name;
        uint32_t period;
        Who who;
        bool booked, weak;
        int32_t stamina;
        bool chosen;
    };
    // Weak: skill 1 at 5, so his total is below the team's average. Tired: stamina at most 4 - (draw & 1).
    const Row rows[] = {
        {"first half: a weak booked player", 0, Outfield, true, true, 10, true},
        {"first half: booked but as good as the rest", 0, Outfield, true, false, 10, false},
        {"first half: weak but not booked", 0, Outfield, false, true, 10, false},
        {"first half: weak and tired but not booked", 0, Outfield, false, true, 3, false},
        {"first half: never the goalkeeper", 0, Keeper, true, true, 10, false},
        {"second half: weak and tired", 1, Outfield, false, true, 3, true},
        {"second half: weak and booked", 1, Outfield, true, true, 10, true},
        {"second half: weak but fresh", 1, Outfield, false, true, 5, false},
        {"extra time: weak and tired", 2, Outfield, false, true, 3, true},
        {"extra time: bookings no longer count", 2, Outfield, true, true, 10, false},
        {"the shoot-out: nobody", 4, Outfield, true, true, 3, false},
    };
    for (const Row& row : rows) {
        evenTeam(team);
        matchlog.score = {0, 0};
        // Index 0 is the first half, 1 the second, 2 extra time and 4 the shoot-out.
        matchclock.periodindex = row.period;
        matchclock.periodseconds = 10;
        matchclock.periodlength = 240;
        MatchPlayer& target = row.who == Keeper ? *keeper : *marked;
        target.attributes->attrflags.assign(AttrFlag::Booked, row.booked);
        if (row.weak) target.attributes->skill1 = 5;
        // The limit for being tired is 4 or 3 depending on a draw, so the rows use 3, which is
        // tired either way, and 5, which never is. The outcome then does not hang on the random
        // numbers.
        target.attributes->stamina = row.stamina;
        SubstituteKind kind = SubstituteKind::LikeForLike;  // as the bench check starts it
        MatchPlayer* chosen = SUBS_choose(team, kind);
        SCOPED_TRACE(row.name);
        // A null result means that nobody is to come off. Since the others are all even, the
        // marked player is the only one who may be chosen.
        EXPECT_EQ(chosen, row.chosen ? &target : nullptr);
        if (row.chosen) {
            EXPECT_EQ(kind, SubstituteKind::LikeForLike) << "level: like for like";
        }
    }
}

}  // namespace
