/*
 * Settles fixtures that nobody plays on the pitch. TOURN_simulate turns two random draws into a
 * score, and TOURN_simulatestats uses more draws to share out goals, a booking and perhaps an
 * injury among each side's players. TOURN_forfeit awards a user's match when a side is short of
 * players and stores the result in the save image. Both ways book players through
 * TOURN_addplayerstats, which also counts down bans and injuries. The generator in the state is
 * shared by all draws, so their number and order must be the same in a replay.
 */
#include "game/data/tournament/simulation.h"

#include "game/data/database/statistics.h"
#include "game/data/database/team_sheets.h"
#include "game/data/database/teams.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/save_image.h"
#include "game/data/tournament/team_strength.h"
#include "game/data/tournament/tournament.h"
#include "game/match/engine/event_log.h"

namespace {

// Out of a hundred: rolls below the first are drawn, and those between the two are upsets.
struct Odds {
    // With kUserOdds, rolls 0 to 39 are draws, 41 to 59 are upsets, and 40 and everything from 60
    // go to the stronger side.
    int drawBelow;
    int upsetBelow;
};
constexpr Odds kUserOdds = {40, 60};
constexpr Odds kEvenOdds = {50, 70};
constexpr Odds kUnevenOdds = {20, 35};
// Strengths of 5 and 7 still count as even; 5 and 8 do not.
constexpr int kTellingStrengthGap = 3;
constexpr int kForcedUpsetBelow = 10;

// Limits on a draw of 0..65535.
constexpr uint16_t kLastLowScoring = 40960;
constexpr uint16_t kLastMiddleScoring = 61440;
constexpr uint16_t kTwoGoalMarginBelow = 4096;
constexpr uint16_t kThreeGoalMarginBelow = 1024;
constexpr uint16_t kOneInTwenty = 3276;

enum class Outcome { WeakerWins, Draw, StrongerWins };

// A user's match has its own odds, whatever the difference in strength.
Outcome outcomeOf(const SimulatedFixture& fixture, int roll) {
    const bool even = std::abs(fixture.homeStrength - fixture.awayStrength) < kTellingStrengthGap;
    const Odds odds = fixture.userInvolved ? kUserOdds : even ? kEvenOdds : kUnevenOdds;
    if (roll < odds.drawBelow) {
        if (!fixture.needsWinner) return Outcome::Draw;
        // A draw is not allowed here, so its rolls are divided: 0 to 9 go to the weaker side, the
        // rest to the stronger.
        return roll < kForcedUpsetBelow ? Outcome::WeakerWins : Outcome::StrongerWins;
    }
    return roll > odds.drawBelow && roll < odds.upsetBelow ? Outcome::WeakerWins : Outcome::StrongerWins;
}

bool involvesUser(const TMCUP& state, const TournFixture& fixture) {
    return TOURN_hasteam(state, fixture.home) || TOURN_hasteam(state, fixture.away);
}

struct SideDraws {
    uint16_t booking = 0;
    std::vector<uint16_t> scorers;
    uint16_t injury = 0;  // decides whether, who and for how long
    std::array<uint16_t, kMaxSquadSize> bySquadEntry{};
};

// Draws for every possible squad entry, even for a smaller squad. The number of draws thus depends
// on the goals alone, and a replay can repeat it without looking at the team.
SideDraws drawForSide(TMCUP& state, int goals) {
    SideDraws draws;
    draws.booking = TOURN_random(state);
    for (int goal = 0; goal < goals; ++goal) draws.scorers.push_back(TOURN_random(state));
    draws.injury = TOURN_random(state);
    for (uint16_t& draw : draws.bySquadEntry) draw = TOURN_random(state);
    return draws;
}

std::vector<PlayerId> midfieldAndAttack(const KddbTeamInfo& team) {
    std::vector<PlayerId> players;
    const KddbTeamSheet sheet = KDDB_getteamsheet(team);
    for (const FormationSlot& slot : std::span(sheet.sets[0].slots).subspan(kFirstMidfieldPlace)) {
        if (slot.player != kNoPlayerId) players.push_back(slot.player);
    }
    return players;
}

void bookSide(const TMCUP& state, const KddbTeamInfo& team, const SideDraws& draws) {
    const std::vector<PlayerId> candidates = midfieldAndAttack(team);
    for (int entry = 0; entry < team.squadCount; ++entry) {
        const auto picksHim = [&](uint16_t draw) {
            // With no candidates nobody is picked, and the side's goals are credited to no one. A
            // player picked by several draws gets a goal for each.
            return !candidates.empty() && candidates[draw % candidates.size()] == team.squad[entry];
        };
        PlayerMatchDeeds deeds{.goals = static_cast<int>(std::ranges::count_if(draws.scorers, picksHim))};
        // One draw picks the side's only booked player; his own draw then decides between red,
        // about once in twenty, and yellow.
        if (picksHim(draws.booking))
            (draws.bySquadEntry[entry] < kOneInTwenty ? deeds.redCards : deeds.yellowCards) = 1;
        // The same draw decides three things: below 3276 there is an injury, its remainder by the
        // number of candidates picks the player, and its remainder by three gives the length.
        // Remainders 0 and 1 give 1, and 2 gives 2.
        if (draws.injury < kOneInTwenty && picksHim(draws.injury)) deeds.injury = std::max(draws.injury % 3, 1);
        // Called for the whole squad, also for those without deeds, because this is where bans and
        // injuries run down.
        TOURN_addplayerstats(state, team.squad[entry], team.id, deeds);
    }
}

// An awarded match still counts towards suspensions and injuries.
void bookUnplayedSide(const TMCUP& state, TeamId id) {
    const KddbTeamInfo team = KDDB_getteaminfo(id).value_or(KddbTeamInfo{});
    for (const PlayerId player : team.players()) TOURN_addplayerstats(state, player, id, {});
}

}  // namespace

SimulatedScore scoreFromDraws(const SimulatedFixture& fixture, uint16_t outcomeDraw, uint16_t goalsDraw) {
    const int odd = goalsDraw & 1;
    // The losing side's goals, or both sides' in a draw: 0 or 1 up to 40960, 0 or 2 up to 61440,
    // and 1 or 3 above that.
    const auto fewer =
        static_cast<uint8_t>(goalsDraw <= kLastLowScoring ? odd : 2 * odd + (goalsDraw > kLastMiddleScoring));
    // The margin is one goal, two below 4096 and three below 1024. Such low draws are also low
    // scoring, so 1023 gives 4-1.
    const auto more =
        static_cast<uint8_t>(fewer + 1 + (goalsDraw < kTwoGoalMarginBelow) + (goalsDraw < kThreeGoalMarginBelow));
    const Outcome outcome = outcomeOf(fixture, outcomeDraw % 100);
    if (outcome == Outcome::Draw) return {fewer, fewer};
    // With equal strengths the away side counts as the stronger.
    const bool homeWins = (outcome == Outcome::StrongerWins) == (fixture.homeStrength > fixture.awayStrength);
    return homeWins ? SimulatedScore{more, fewer} : SimulatedScore{fewer, more};
}

void TOURN_simulate(TMCUP& state, TournFixture& fixture) {
    if (state.hook) state.hook();
    // Taken in separate statements, since the order in which function arguments are evaluated is
    // not fixed and the outcome must be drawn first.
    const uint16_t outcomeDraw = TOURN_random(state);
    const uint16_t goalsDraw = TOURN_random(state);
    const SimulatedScore score = scoreFromDraws({.homeStrength = TOURN_teamstrength(fixture.home),
                                                 .awayStrength = TOURN_teamstrength(fixture.away),
                                                 .userInvolved = involvesUser(state, fixture),
                                                 .needsWinner = TOURN_group(state, fixture.group).onLastFixture()},
                                                outcomeDraw, goalsDraw);
    fixture.homeGoals = score.home;
    fixture.awayGoals = score.away;
    TOURN_simulatestats(state, fixture);
}

void TOURN_simulatestats(TMCUP& state, const TournFixture& fixture) {
    for (const auto& [id, goals] :
         {std::pair(fixture.home, fixture.homeGoals), std::pair(fixture.away, fixture.awayGoals)}) {
        const SideDraws draws = drawForSide(state, goals);
        // The draws above are made even in a replay, to bring the generator to the same state.
        // Only the booking is left out.
        if (state.replaying) continue;
        state.storedRandom = draws.bySquadEntry[0];
        if (const std::optional<KddbTeamInfo> team = KDDB_getteaminfo(id)) bookSide(state, *team, draws);
    }
}

bool TOURN_addplayerstats(const TMCUP& state, PlayerId player, TeamId team, const PlayerMatchDeeds& deeds) {
    KddbPlayerStats stats = KDDB_getplayerstats(player);
    if (stats.blocked) return false;
    stats.team = team;
    const bool played = stats.available();
    if (played) {
        // Must be worked out before the new card is added: in a cup, a card on top of 1 or 3
        // earlier ones brings a ban, on top of 0 or 2 it does not.
        const bool secondYellowOfCup = isCupKind(state.kind) && deeds.yellowCards > 0 && stats.yellowCards % 2 == 1;
        stats.suspension = deeds.redCards > 0 || secondYellowOfCup;
        stats.injury = static_cast<uint8_t>(deeds.injury);
        stats.goals += deeds.goals;
        stats.yellowCards += deeds.yellowCards;
        stats.redCards += deeds.redCards;
    } else {
        // He misses this match, so any deeds passed in are dropped, and a ban and an injury both
        // get shorter by one.
        if (stats.suspension > 0) --stats.suspension;
        if (stats.injury > 0) --stats.injury;
    }
    KDDB_putplayerstats(stats, player);
    return played;
}

// Counts the filled places in the first set of the team sheet; a team without a sheet has 0.
int TOURN_squadcount(TeamId team) {
    const KddbTeamSheet sheet = KDDB_getteamsheet(team).value_or(KddbTeamSheet{});
    return static_cast<int>(std::ranges::count_if(
        sheet.sets[0].slots, [](const FormationSlot& slot) { return slot.player != kNoPlayerId; }));
}

bool TOURN_forfeit(TMCUP& state, TournFixture& fixture) {
    if (!involvesUser(state, fixture)) return false;
    const bool homeCanPlay = TOURN_squadcount(fixture.home) >= kFewestPlayers;
    const bool awayCanPlay = TOURN_squadcount(fixture.away) >= kFewestPlayers;
    if (homeCanPlay && awayCanPlay) return false;
    // The side that can play gets the goals. If neither can, the result is 0-0.
    fixture.homeGoals = homeCanPlay ? kGoalsForForfeit : 0;
    fixture.awayGoals = awayCanPlay ? kGoalsForForfeit : 0;
    // TOURN_storeresult reads the score from the match log, so it has to be set first.
    matchlog.score = {fixture.homeGoals, fixture.awayGoals};
    TOURN_pushcode(state, FixtureCode::Stored);
    TOURN_storeresult();
    bookUnplayedSide(state, fixture.home);
    bookUnplayedSide(state, fixture.away);
    return true;
}
