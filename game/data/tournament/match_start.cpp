/*
 * Fills the global match settings from the tournament's state before a match is played. The teams
 * are loaded first, because derby, stadium and standings are read from the loaded sides; then come
 * defaults for a match outside any tie, and last the details of the current fixture, which
 * override them. The settings outlive a match, so a value that is set only in some cases must be
 * reset here or it carries over. A finished competition can also be turned into a single
 * celebration match, which goes through the same setup.
 */
#include "game/data/database/players.h"
#include "game/data/database/statistics.h"
#include "game/data/database/team_sheets.h"
#include "game/data/database/teams.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/qualification.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/match/engine/random.h"

namespace {

constexpr uint32_t kDemonstrationHalfMinutes = 2;
constexpr uint32_t kDemonstrationStadiums = 16;
constexpr uint32_t kTimesOfDay = 3;

// The least stored random word that picks each commentary variant: one time in two, and seven in ten.
constexpr std::array<uint16_t, 2> kVariantThresholds = {32767, 19660};

void drawDemonstrationConditions() {
    matchsettings.halflength = kDemonstrationHalfMinutes;
    matchsettings.weather = static_cast<Weather>(gamerandom() % kWeatherCount);
    matchsettings.stadium = gamerandom() % kDemonstrationStadiums;
    matchsettings.timeofday = static_cast<TimeOfDay>(gamerandom() % kTimesOfDay);
    // The drawn time is written to the options snapshot too, so both hold the same value.
    OPTIONS_snapshot().timeOfDay = static_cast<uint8_t>(matchsettings.timeofday);
}

// A fixture goes before a celebrating team, and that before the teams the user chose. A
// celebration and a training session put the same team on both sides.
std::array<TeamId, 2> teamsOfMatch(const TMCUP& state) {
    const TournStage& stage = state.competition.stage;
    if (stage.hasFixtures()) return {TOURN_currentfixture(state).home, TOURN_currentfixture(state).away};
    if (state.celebratingTeam != kNoTeamId) return {state.celebratingTeam, state.celebratingTeam};
    const auto& chosen = state.description.userTeams;
    return {chosen[0], chosen[stage.format == TournFormat::Training ? 0 : 1]};
}

void setUpSides(const TMCUP& state) {
    auto& [home, away] = matchsettings.sides;
    const std::array<TeamId, 2> teams = teamsOfMatch(state);
    TOURN_loadside(home, teams[0]);
    TOURN_loadside(away, teams[1]);
    // Either team naming the other as its rival makes a derby. The check for no team keeps a
    // missing rival from matching a side whose own id is blank.
    const auto isRivalOf = [](const MatchSide& side, const MatchSide& other) {
        return other.team.rival != kNoTeamId && other.team.rival == side.team.id;
    };
    matchsettings.derby = isRivalOf(home, away) || isRivalOf(away, home);
    matchsettings.stadium = home.team.stadium;
}

// Acts only on the group's last fixture, so earlier legs keep the rule that `TOURN_setupmatch` set
// as the default.
void setTieRule(const TMCUP& state, const TournGroup& group) {
    if (!group.onLastFixture()) return;
    if (group.decider == TournDecider::SingleLeg) matchsettings.tieRule = TieRule::SingleLeg;
    if (group.decider == TournDecider::PlayOn) matchsettings.tieRule = TieRule::PlayOn;
    if (group.decider != TournDecider::Aggregate) return;
    matchsettings.tieRule = TieRule::Aggregate;
    // The fixture played just before this one in the group, so at least one must have been played.
    const TournFixture firstLeg =
        TOURN_groupfixture(state, state.competition.stage.currentGroup, group.fixturesPlayed - 1);
    // The teams have changed ends since the first leg, so its goals are crossed over: after a 2-1
    // first leg, today's home side brings 1 goal and the away side 2.
    matchsettings.sides[0].firstLegGoals = firstLeg.awayGoals;
    matchsettings.sides[1].firstLegGoals = firstLeg.homeGoals;
}

void setStanding(const TMCUP& state, const TournGroup& group, MatchSide& side) {
    const TournTableRow* row = TOURN_findrow(group, side.team.id);
    // Without a row the side keeps the blank standing that `TOURN_loadside` gave it.
    if (!row) return;
    side.standing = {.position = TOURN_rowposition(group, side.team.id),
                     .points = row->points,
                     .goalsAgainst = row->goalsAgainst,
                     .goalsFor = row->goalsFor,
                     .played = row->played,
                     .won = row->won,
                     .lost = row->lost,
                     .drawn = row->drawn};
    if (!isLeagueKind(state.kind)) return;
    side.groupSize = group.size;
    // True when this match completes the team's programme: with 38 matches each, when 37 have been
    // played.
    side.lastLeagueMatch = row->played == group.matchesPerTeam() - 1;
}

StageType TOURN_roundtype(const TMCUP& state) {
    switch (TOURN_groupkind(state)) {
        case TournRound::RoundOf32: return StageType::RoundOf32;
        case TournRound::RoundOf16: return StageType::RoundOf16;
        case TournRound::QuarterFinal: return StageType::QuarterFinal;
        case TournRound::SemiFinal: return StageType::SemiFinal;
        // A round not listed above counts as a final.
        default: return StageType::Final;
    }
}

// Standings are filled only for a table, and the leg is set only for a tie, where it depends on
// whether the group has played a fixture yet.
void setStageAndLeg(const TMCUP& state, const TournGroup& group) {
    const StageDisplay display = TOURN_stageformat(state);
    if (display == StageDisplay::Table) {
        matchsettings.stage = StageType::League;
        for (MatchSide& side : matchsettings.sides) setStanding(state, group, side);
    } else {
        matchsettings.stage = display == StageDisplay::Ties ? StageType::QualifyingTie : TOURN_roundtype(state);
        matchsettings.leg = group.fixturesPlayed == 0 ? TieLeg::First : TieLeg::Later;
    }
    // The stage is remembered while `codeIndex` is still 0; later matches leave the remembered
    // value alone.
    if (state.codeIndex == 0) matchsettings.firstMatchStage = matchsettings.stage;
}

void setDate(const TMCUP& state, const TournFixture& fixture) {
    matchsettings.timeofday = fixture.light;
    matchsettings.month = fixture.date.month;
    matchsettings.day = fixture.date.day;
    // The first date is tested before the last, so when both are the same day the match counts as
    // the first.
    if (fixture.date == TOURN_fixture(state, 0).date) {
        matchsettings.matchDay = MatchDayPosition::First;
    } else if (fixture.date == TOURN_fixture(state, TOURN_fixturecount(state) - 1).date) {
        matchsettings.matchDay = MatchDayPosition::Last;
    } else {
        matchsettings.matchDay = MatchDayPosition::Middle;
    }
}

// Runs after the defaults are set, because it replaces the tie rule, the leg and the stage where
// the fixture calls for it.
void setUpFixture(TMCUP& state) {
    const TournStage& stage = state.competition.stage;
    const TournGroup& group = stage.groups[stage.currentGroup];
    const TournFixture fixture = TOURN_currentfixture(state);
    setTieRule(state, group);
    setStageAndLeg(state, group);
    setDate(state, fixture);
    // True for the last fixture: with 380 in the stage, when 379 have been played.
    if (std::ssize(stage.fixtures) == state.competition.fixturesPlayed + 1) TOURN_topscorer(state);
    TOURN_setstakes(state);
    // On a replay this code makes the fixture take its score from the saved results instead of
    // being simulated.
    TOURN_pushcode(state, FixtureCode::Stored);
    TOURN_markrecorded(state, fixture.home);
    TOURN_markrecorded(state, fixture.away);
}

void TOURN_setleagueindex(const TMCUP& state) {
    if (isNationalLeague(state.kind)) matchsettings.leagueIndex = nationalLeagueOf(state.kind).leagueIndex;
    if (isCupKind(state.kind) && !isCustomKind(state.kind)) {
        // Counts from the Champions Cup, which gets 0, so the cup kinds must keep their order.
        // Other kinds leave the index as it was.
        matchsettings.cupIndex = static_cast<uint32_t>(state.kind) - static_cast<uint32_t>(TournKind::ChampionsCup);
    }
}

// The custom kinds are tested first; whatever is neither custom nor a national league counts as a
// cup.
CompetitionType competitionTypeOf(TournKind kind) {
    if (kind == TournKind::CustomLeague) return CompetitionType::CustomLeague;
    if (kind == TournKind::CustomCup) return CompetitionType::CustomCup;
    return isNationalLeague(kind) ? CompetitionType::League : CompetitionType::Cup;
}

void TOURN_setgametype(const TMCUP& state) {
    GameType& type = matchsettings.gametype;
    switch (state.kind) {
        case TournKind::Friendly: type = GameType::Friendly; break;
        case TournKind::ShootOut: type = GameType::ShootOut; break;
        case TournKind::Training: type = GameType::Training; break;
        case TournKind::TargetScore: type = GameType::TargetScore; break;
        case TournKind::Demonstration: type = GameType::Demonstration; break;
        case TournKind::SuperLeague: type = GameType::SuperLeague; break;
        case TournKind::Celebration: break;  // keeps its competition's
        default: type = GameType::Season; break;
    }
    // An inactive tournament leaves the earlier competition type in place.
    if (TOURN_isactive(state)) matchsettings.competitionType = competitionTypeOf(state.kind);
}

void TOURN_setstagetype(TournFormat format) {
    matchsettings.stage = format == TournFormat::League ? StageType::League : StageType::Final;
}

}  // namespace

// Starts from a blank side, so that nothing of the last match's table, first leg or thresholds is left. The deciding
// leg of an early round gets no win threshold either: a level leg won by threshold would store a level score, and the
// tie-breaks could then put the other team through; it goes to extra time, so the stored score shows who went through.
void TOURN_loadside(MatchSide& side, TeamId id) {
    side = {.team = KDDB_getteaminfo(id).value_or(KddbTeamInfo{}),
            .sheet = KDDB_teamsheetfor(id, SideSize::Eleven, 0).value_or(KddbTeamSheet{}),
            .standing = {},
            .winThresholds = {}};
    side.national = !side.team.isClub;
    side.onpitch = side.sheet.players;
    for (int entry = 0; entry < side.team.squadCount; ++entry) {
        const PlayerId player = side.team.squad[entry];
        // Players who may not play are left out without a gap: if entry 2 is skipped, entry 3 goes
        // into slot 2 but keeps the shirt number of entry 3.
        if (!KDDB_playerusable(player, side.sheet)) continue;
        side.players[side.squadsize] = KDDB_getplayer(player).value_or(KddbPlayerInfo{});
        // Must follow the line above, which overwrites the whole player record.
        side.players[side.squadsize].shirtNumber = side.team.shirtNumbers[entry];
        // The count goes up only here, after the player, shirt number and statistics have all used
        // the same slot.
        side.stats[side.squadsize++] = KDDB_getplayerstats(player);
    }
}

// The options are applied before the save, and the save is made before the setup changes the
// tournament. Without a current tournament nothing happens.
void TOURN_startmatch() {
    TMCUP* state = TOURN_current();
    if (!state) return;
    OPTIONS_applyformatch();
    if (OPTIONS_current().gameMode == GameMode::Demonstration) drawDemonstrationConditions();
    TOURN_save(*state, OPTIONS_current());
    TOURN_setupmatch(*state);
}

void TOURN_setupmatch(TMCUP& state) {
    const TournStage& stage = state.competition.stage;
    // Lets `TOURN_recordplayerstats` book the coming match.
    state.resultRecorded = false;
    setUpSides(state);
    TOURN_setleagueindex(state);
    TOURN_setgametype(state);

    MatchSettings& settings = matchsettings;
    // In competitions a draw stands unless `setTieRule` finds that this fixture has to produce a
    // winner.
    settings.tieRule = stage.format == TournFormat::Friendly ? TieRule::Friendly : TieRule::DrawStands;
    settings.leg = TieLeg::NotATie;
    settings.leadingScorer = {};  // named for a competition's last match only, and not at the next
    settings.tournamentGoals = state.totalGoals;
    settings.participants = static_cast<uint32_t>(state.participants.size());
    for (size_t variant = 0; variant < kVariantThresholds.size(); ++variant) {
        // A stored word of 20000 is below the first threshold and above the second, so it picks
        // only the second variant.
        settings.commentaryVariants[variant] = state.storedRandom >= kVariantThresholds[variant];
    }
    settings.singleMatchInContext = state.celebratingTeam != kNoTeamId;
    if (settings.singleMatchInContext) {
        settings.celebrationPlace = state.celebratingSide == 0 ? CelebrationPlace::Winner : CelebrationPlace::RunnerUp;
    }
    if (stage.hasFixtures()) setUpFixture(state);
}

// The stage, league index and game type are taken from the competition while its format and kind
// are still known; both are overwritten just below. The later setup then leaves the game type
// alone for a celebration.
void TOURN_setupsinglematch(TMCUP& state, TeamId team, int side) {
    TOURN_setstagetype(state.competition.stage.format);
    TOURN_setleagueindex(state);
    TOURN_setgametype(state);
    state.competition.stage.format = TournFormat::Celebration;
    state.kind = TournKind::Celebration;
    state.celebratingTeam = team;
    state.celebratingSide = side;

    // A ban is lifted for everybody who scored or was booked; a player who did neither keeps his injury.
    const KddbTeamInfo summary = KDDB_getteaminfo(team).value_or(KddbTeamInfo{});
    for (const PlayerId player : summary.players()) {
        KddbPlayerStats stats = KDDB_getplayerstats(player);
        if (stats.goals == 0 && stats.yellowCards == 0 && stats.redCards == 0) continue;
        stats.suspension = stats.injury = 0;
        stats.blocked = false;
        // The statistics were changed in a local copy, so they have to be written back.
        KDDB_putplayerstats(stats, player);
    }
}
