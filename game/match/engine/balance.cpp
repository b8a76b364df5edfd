// Evens out two teams of different strength, and helps a team that leads late in the match.

#include <algorithm>
#include <cstdlib>

#include "game/match/engine/engine.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/management.h"

namespace {

constexpr int32_t kRespectableRating = 10;
constexpr uint32_t kSecondsBetweenLeadChecks = 16;
constexpr int32_t kCommandingLead = 3;
// A spell, in 256ths of the period: a one-goal lead is helped from two spells before the end until one spell before.
constexpr int32_t kLeadSpellShare = 13;

void setBonuses() {
    const std::array ratings = {ATTR_teamrating(0), ATTR_teamrating(1)};
    const int32_t standard = std::max({ratings[0], ratings[1], kRespectableRating});
    for (int team = 0; team < kTeamCount; ++team) {
        teamattributes[team].bonus = matchsettings.ratingbalance == 1 ? standard - ratings[team] : 0;
    }
}

void deriveAttributes(const MatchTeam& team, bool form, bool spread) {
    ATTR_derive(team.index, {.form = form, .leadBoost = team.teamflags.has(TeamFlag::LeadBoost), .spread = spread});
}

void setLeadBoost(MatchTeam& team, bool boosted) {
    if (team.teamflags.has(TeamFlag::LeadBoost) == boosted) return;
    team.teamflags.assign(TeamFlag::LeadBoost, boosted);
    deriveAttributes(team, matchsettings.ratingbalance == 0, matchsettings.balancemode != 0);
    TEAM_setailevels(team);
}

// A lead of one goal earns it for a spell near the end, a lead of two for an earlier spell twice as long.
bool leadEarnsBoost(int32_t lead) {
    const auto length = static_cast<int32_t>(matchclock.periodlength);
    const int32_t spell = lead * (kLeadSpellShare * length / 256);
    const int32_t remaining = length - static_cast<int32_t>(matchclock.periodseconds);
    return lead >= kCommandingLead || (remaining > spell && remaining < 2 * spell);
}

}  // namespace

void updateteambalance(bool spread) {
    setBonuses();
    for (const MatchTeam& team : matchteams) deriveAttributes(team, matchsettings.ratingbalance != 1, spread);
    for (MatchTeam& team : matchteams) TEAM_setailevels(team);
}

void ENG_leadboost() {
    if (!ruleIsOn(kRuleLeadBoost) || matchsettings.gametype == GameType::TargetScore ||
        matchclock.periodkind != PeriodKind::SecondHalf || matchclock.periodseconds % kSecondsBetweenLeadChecks != 0) {
        return;
    }
    const int32_t lead = goalDifference(0);
    if (leadEarnsBoost(std::abs(lead))) {
        setLeadBoost(matchteams[lead > 0 ? 0 : 1], true);
    } else {
        for (MatchTeam& team : matchteams) setLeadBoost(team, false);
    }
}
