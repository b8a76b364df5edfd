#include "game/match/control/formations.h"
#include "game/match/control/sheet.h"
#include "tests/game/match/control/formation_points.h"

namespace {

constexpr int32_t kInsideLeftBack = 3;

// Spread across the pitch by lane, so that the short lines close up.
int8_t acrossOf(int32_t place) {
    constexpr std::array<int8_t, kPlacesPerLine> kByLane = {-40, -28, 0, 28, 40};
    return place < kFirstDefencePlace ? 0 : kByLane[laneOfPlace(place)];
}

class FormationCache : public FormationPoints {
protected:
    void SetUp() override {
        FormationPoints::SetUp();
        matchteams[0].teamflags.assign(TeamFlag::InPossession, false);  // so that the blend plays no part
        for (const int32_t cell : {kTestCell, kOtherTestCell}) {
            for (int32_t place = 0; place < kFormationPlaceCount; ++place)
                putOpenPlay(place, cell, acrossOf(place), 40);
        }
        FORM_resetcache();
    }

    static Vec3 cached(MatchPlayer& player, int32_t cell, TargetPlace place = TargetPlace::Current) {
        Vec3 target;
        FORM_cachedtarget(FORM_openplay, player, target, cell, place);
        return target;
    }

    static Vec3 computed(MatchPlayer& player, int32_t cell) {
        Vec3 target;
        FORM_openplay(player, target, cell, 0);
        return target;
    }
};

// An answer serves until the cell, the team's shape or the number holding its lines changes; a request for the same
// cell is not asked again.
TEST_F(FormationCache, ReusesAnAnswerUntilItIsOutOfDate) {
    MatchTeam& team = matchteams[0];
    MatchPlayer& back = inPlace(0, kInsideLeftBack);
    cached(back, kTestCell);
    FORM_tick();
    const Vec3 answer = cached(back, kTestCell);

    putOpenPlay(kInsideLeftBack, kTestCell, -20, 40);
    putOpenPlay(kInsideLeftBack, kOtherTestCell, -20, 40);
    cached(back, kTestCell);
    FORM_tick();
    EXPECT_EQ(cached(back, kTestCell), answer) << "asked again without cause";

    cached(back, kOtherTestCell);
    FORM_tick();
    EXPECT_EQ(cached(back, kOtherTestCell), computed(back, kOtherTestCell)) << "a new cell";

    putOpenPlay(kInsideLeftBack, kOtherTestCell, -24, 40);
    team.defendersLeft -= 1;
    FORM_tick();
    cached(back, kOtherTestCell);
    FORM_tick();
    EXPECT_EQ(cached(back, kOtherTestCell), computed(back, kOtherTestCell)) << "a defender gone";

    putOpenPlay(kInsideLeftBack, kOtherTestCell, -16, 40);
    FORM_selectset(team.index, team.teamsheet.currentSet);
    cached(back, kOtherTestCell);
    FORM_tick();
    EXPECT_EQ(cached(back, kOtherTestCell), computed(back, kOtherTestCell)) << "a new shape";
}

// The team with the ball keeps back by its mentality's share for the line, less for a player who likes to get forward,
// and by the share of all-out attack while a player breaks through or the team attacks down a wing.
TEST_F(FormationCache, TheTeamWithTheBallStaysBackByItsMentality) {
    constexpr struct {
        const char* name;
        int32_t share;
        int32_t breakingShare;
        uint8_t forwardness;
        bool breaking;
        int32_t targetX;  // eight units for each 128th
    } kCases[] = {
        {"a share of 48 for a middling player", 48, 0, 10, false, 352},
        {"none, for the keenest", 0, 0, 19, false, 0},
        {"a share above the whole", 120, 0, 0, false, 1024},
        {"breaking through", 48, 8, 10, true, 32},
    };
    MatchTeam& team = matchteams[0];
    MatchPlayer& back = inPlace(0, kInsideLeftBack);
    team.teamflags.assign(TeamFlag::InPossession, true);
    team.mentality = MentalityBalanced;
    team.defendersLeft = kPlacesPerLine;  // no squeeze
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        formationtables.openPlay[kInsideLeftBack][kTestCell] = {{0, 40}, {32, 40}};
        formationtables.attackBlend[MentalityBalanced][LineDefence] = c.share;
        formationtables.attackBlend[MentalityAllOutAttack][LineDefence] = c.breakingShare;
        back.attributes->skill7 = c.forwardness;
        team.throughPlayer = c.breaking ? &back : nullptr;
        FORM_resetcache();
        cached(back, kTestCell);
        FORM_tick();
        const Vec3 target = cached(back, kTestCell);
        EXPECT_EQ(target.x, c.targetX);
        EXPECT_EQ(target.y, 0);
    }
}

}  // namespace
