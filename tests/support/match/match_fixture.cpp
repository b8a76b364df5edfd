/*
 * Sets up the match engine with two made-up squads and brings it to the point where a test wants
 * to begin. The constructor reads the engine's tables and fills the global matchsettings, which a
 * test may still change before the engine starts. loadMatch, startMatch and startOpenPlay each
 * build on the one before, so a test calls just one of them. The destructor shuts the engine down
 * while the memory system and the tables, being members, still exist.
 */
#include "tests/support/match/match_fixture.h"

#include <array>

#include "game/match/engine/placement.h"
#include "game/match/rules/rules.h"

namespace {

constexpr uint8_t kFourFourTwo = 5;
// The first eleven must differ, because each marks its own slot of the team sheet as used. The
// five substitutes repeat places of the starters.
constexpr std::array<uint8_t, 16> kPreferredPlaces = {0, 2, 3, 5, 6, 7, 8, 10, 11, 13, 15, 0, 3, 8, 10, 13};

void fillSide(MatchSide& side, PlayerId firstId) {
    side.team.formation = kFourFourTwo;
    side.onpitch = kPlayersPerTeam;
    side.squadsize = kPreferredPlaces.size();
    for (size_t entry = 0; entry < kPreferredPlaces.size(); ++entry) {
        KddbPlayerInfo& info = side.players[entry];
        // Ids run on from the first: the two sides have 100 to 115 and 200 to 215, so no id occurs
        // twice.
        info.id = static_cast<PlayerId>(firstId + entry);
        info.clubPosition = info.nationalPosition = kPreferredPlaces[entry];
        info.skills.values.fill(kPlainSkill);
    }

    side.sheet.players = kPlayersPerTeam;
    // Every set gets the same formation and players, so switching between sets changes nobody's
    // place.
    for (TacticSet& set : side.sheet.sets) {
        set.formation = MentalityBalanced;
        set.style = kFormationDefaults[kFourFourTwo];
        for (int entry = 0; entry < kPlayersPerTeam; ++entry) {
            set.slots[kPreferredPlaces[entry]] = {.used = true, .player = side.players[entry].id};
        }
    }
    // Takers are counted back from the last starter: on the first side role 0 goes to player 110
    // and role 1 to 109.
    for (int role = 0; role < kSheetTakerCount; ++role)
        side.sheet.takers[role] = side.players[kPlayersPerTeam - 1 - role].id;
}

}  // namespace

MatchSettings plainMatchSettings() {
    MatchSettings settings{.halflength = 4,
                           .sublimit = 3,
                           .aimode = 1,
                           .refereestrictness = 50,
                           .rulebits = kRuleCards | kRuleOffside | kRuleInjuries};
    fillSide(settings.sides[0], 100);
    fillSide(settings.sides[1], 200);
    return settings;
}

MatchTest::MatchTest()
    : formations_(readFileBytes(gameFolder() / "data/cmn/ai/gen4tbls.t")),
      motions_(readFileBytes(gameFolder() / "data/cmn/ai/moai.viv")),
      moveTable_(readFileBytes(gameFolder() / "data/cmn/ai/aiseqs.tbi")) {
    matchsettings = plainMatchSettings();
}

MatchTest::~MatchTest() {
    exitmatchengine();
}

void MatchTest::loadMatch(uint32_t seed) {
    ASSERT_TRUE(initmatchengine(formations_, motions_, moveTable_, kMemLow));
    resetmatch(seed);
}

void MatchTest::startMatch(uint32_t seed) {
    loadMatch(seed);
    // The schedule is set before the period starts, so that period 0 begins under it.
    setperiodschedule(0, ScheduleKind::GoldenGoalMatch);
    startmatchperiod(0);
}

void MatchTest::startOpenPlay(uint32_t seed) {
    startMatch(seed);
    RULES_startperiod(PeriodKind::FirstHalf);  // forgets the kick-off that is being prepared
    // Comes after the rules' start of the period, so that these places are the ones that stay.
    for (MatchPlayer& each : matchplayers) PLAYER_place(each, PlayState::KickOff);
    enginestate.playstate = PlayState::InPlay;
    matchclock.matchflags = {};
    matchclock.stepticks = 1;
}
