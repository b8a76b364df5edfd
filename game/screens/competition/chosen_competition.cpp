/*
 * Turns the marks of a team choice screen into a tournament description and has the tournament
 * created from it. COMPSET_build picks the path by screen: the super league and the ready-made
 * competitions take the controlled teams from the current category, while an own competition
 * gathers teams from all categories and its rules from the season set-up. The description is
 * filled completely, random seed included, before TOURN_create sees it. Building can change the
 * choice state, since a focused team may be marked on the way.
 */
#include "game/screens/competition/chosen_competition.h"

#include <algorithm>
#include <array>

#include "game/data/tournament/description.h"
#include "game/data/tournament/tournament.h"
#include "game/match/engine/random.h"
#include "game/screens/competition/screen_kit.h"
#include "game/screens/competition/season_setup.h"
#include "game/screens/setup/match_setup.h"

namespace {

constexpr std::array<TournKind, 3> kReadyCupKinds = {TournKind::ChampionsCup, TournKind::PairedCup, TournKind::OpenCup};
// The league of each base row of the group table.
constexpr std::array<TournKind, 13> kLeagueKindOfBaseRow = {
    TournKind::BrevantLeague,  TournKind::CostaverdeLeague, TournKind::AlbriaLeague,   TournKind::ValmontLeague,
    TournKind::HochmarkLeague, TournKind::AuseniaLeague,    TournKind::PolderenLeague, TournKind::LusaraLeague,
    TournKind::StratheyLeague, TournKind::SolaraLeague,     TournKind::NorrvikLeague,  TournKind::WestmereLeague,
    TournKind::BrevantLeague};

TournRandomState drawSeed() {
    TournRandomState seed{};
    for (uint16_t& word : seed) word = gamerandom();
    return seed;
}

void setControlled(TournDescription& description, const std::vector<TeamId>& teams) {
    // Capped before narrowing, so the count fits both the byte and the array; teams past the limit
    // are dropped.
    description.userTeamCount = static_cast<uint8_t>(std::min<size_t>(teams.size(), kMaxTournTeams));
    std::copy_n(teams.begin(), description.userTeamCount, description.userTeams.begin());
}

// Every team with at least `least` as its mark, the current category first.
std::vector<TeamId> gather(const TeamChoiceState& state, TeamMark least) {
    std::vector<TeamId> teams;
    const auto take = [&](const ChoiceCategory& category) {
        for (size_t at = 0; at < category.teams.size(); ++at) {
            // Relies on the order of the marks: a higher one satisfies a lower `least`.
            const bool wanted = category.marks[at] != TeamMark::None && category.marks[at] >= least;
            // A team may stand in several categories but must enter the tournament once.
            if (wanted && std::ranges::find(teams, category.teams[at]) == teams.end())
                teams.push_back(category.teams[at]);
        }
    };
    // Going first matters when the list is later cut to kMaxTournTeams, as the teams at the end
    // are the ones lost.
    if (hasCurrentCategory(state)) take(state.categories.at(state.current));
    for (int at = 0; at < std::ssize(state.categories); ++at) {
        if (at != state.current) take(state.categories[at]);
    }
    return teams;
}

// Nobody chose a team: the one whose details are shown becomes his.
std::vector<TeamId> controlledOrFocused(TeamChoiceState& state) {
    std::vector<TeamId> teams;
    if (!hasCurrentCategory(state)) return teams;
    ChoiceCategory& category = state.categories.at(state.current);
    for (size_t at = 0; at < category.teams.size(); ++at) {
        // Any mark counts as control here, unlike in an own competition, where only
        // TeamMark::Controlled does.
        if (category.marks[at] != TeamMark::None) teams.push_back(category.teams[at]);
    }
    if (teams.empty() && state.focused >= 0 && state.focused < std::ssize(category.teams)) {
        // Written back to the state together with its count, so that both agree with the
        // tournament being built.
        category.marks[state.focused] = TeamMark::Chosen;
        ++state.controlled;
        teams.push_back(category.teams[state.focused]);
    }
    return teams;
}

TournKind readyMadeKind(const TeamChoiceState& state) {
    // Clamped to the three cups, so a current of 5 gives the last one. The league table below is
    // not clamped: a row outside its 13 entries throws from at().
    if (state.display == ChoiceDisplay::ReadyCups) return kReadyCupKinds.at(std::clamp(state.current, 0, 2));
    return kLeagueKindOfBaseRow.at(FESETUP_grouprow(state.categories.at(state.current).displayRow));
}

TournDescription ownCompetition(TeamChoiceState& state) {
    const SeasonSetup& setup = SEASCR_setup();
    const bool league = currentGameMode() == GameMode::CustomLeague;
    // Comes before the marks are gathered, so that teams it adds are included.
    if (state.chosen < state.required) COMPSET_randomfill();
    TournDescription description{.kind = league ? TournKind::CustomLeague : TournKind::CustomCup};
    description.seed = drawSeed();

    const std::vector<TeamId> teams = gather(state, TeamMark::Chosen);
    std::vector<TeamId> controlled = gather(state, TeamMark::Controlled);
    // If no team is controlled, one of the entrants is drawn for the user. With no entrants there
    // is none to draw, and the modulo by zero is avoided.
    if (controlled.empty() && !teams.empty()) controlled.push_back(teams[gamerandom() % teams.size()]);
    setControlled(description, controlled);
    description.teamCount = static_cast<uint8_t>(std::min<size_t>(teams.size(), kMaxTournTeams));
    std::copy_n(teams.begin(), description.teamCount, description.teams.begin());
    if (league) {
        description.shape = CustomShape::League;
        description.meetings = static_cast<uint8_t>(setup.leagueMeetings);
        description.startMonth = static_cast<uint8_t>(setup.leagueStartMonth);
        description.name.assign(setup.leagueName.substr(0, kCompetitionNameLength));
        // A league stops here and leaves the group, qualifier and leg fields at their defaults.
        return description;
    }
    description.shape = setup.cupKnockOutOnly ? CustomShape::KnockOut : CustomShape::GroupsThenKnockOut;
    description.groups = static_cast<uint8_t>(setup.cupGroups);
    description.qualifiers = static_cast<uint8_t>(setup.cupQualifiers);
    description.tieLegs = static_cast<uint8_t>(setup.cupTieLegs);
    description.finalLegs = static_cast<uint8_t>(setup.cupFinalLegs);
    description.meetings = static_cast<uint8_t>(setup.cupMeetings);
    description.startMonth = static_cast<uint8_t>(setup.cupStartMonth);
    description.name.assign(setup.cupName.substr(0, kCompetitionNameLength));
    return description;
}

}  // namespace

bool COMPSET_build(ChoiceScreen screen, TeamChoiceState& state) {
    TournDescription description;
    switch (screen) {
        case ChoiceScreen::SuperLeague:
            description = {.kind = TournKind::SuperLeague, .seed = drawSeed()};
            setControlled(description, controlledOrFocused(state));
            break;
        case ChoiceScreen::ReadyMade:
            // readyMadeKind looks up the current category for a league, so there must be one. The
            // super league has a fixed kind and goes ahead without, with no controlled teams.
            if (!hasCurrentCategory(state)) return false;
            description = {.kind = readyMadeKind(state), .seed = drawSeed()};
            setControlled(description, controlledOrFocused(state));
            break;
        case ChoiceScreen::OwnCompetition: description = ownCompetition(state); break;
    }
    return TOURN_create(TOURN_alloc(), description);
}
