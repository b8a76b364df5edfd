// The draws: "egroup" shows the super league's two groups of ten, "scgroup" the groups of an own cup, and "scpbrack"
// the first round of a cup. Each lets the player draw the groups again, up to a limit.
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "game/data/database/database.h"
#include "game/data/database/list_sorting.h"
#include "game/data/language_strings.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/screens/competition/competition_parts.h"
#include "game/screens/competition/screen_kit.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr int kSuperLeagueGroupRows = 10;
constexpr int kGroupListRows = 16;
constexpr int kNamedGroups = 8;

// Replies of the questions and notices.
constexpr int32_t kSuperLeagueRefusalReply = 545;
constexpr int32_t kRefusalReply = 2;
constexpr int32_t kSuperLeagueQuitReply = 1;
constexpr int32_t kSuperLeagueMainMenuReply = 2;
constexpr int32_t kQuitReply = 0;
constexpr int32_t kMainMenuReply = 1;

struct DrawScreens {
    std::array<int32_t, kSuperLeagueGroupRows> groupAColours{};
    std::array<int32_t, kSuperLeagueGroupRows> groupBColours{};
};

DrawScreens draws;

std::string groupTextId(char table, int entry) {
    return formattext("G%c%02d", table, entry);
}

// The group's teams, sorted by name.
std::vector<TeamId> sortedGroup(const TMCUP& state, int group) {
    TOURN_listgroup(state, group);
    KddbList& work = KDDB_list(KddbListId::TeamIds);
    KDDB_listsort(work, KddbSortKind::Name);
    const std::vector<uint16_t> ids = KDDB_listids(work);
    return {ids.begin(), ids.end()};
}

// The group's teams in the tournament's own order: a tie's home side first.
std::vector<TeamId> groupInDrawOrder(const TMCUP& state, int group) {
    TOURN_listgroup(state, group);
    const std::vector<uint16_t> ids = KDDB_listids(KDDB_list(KddbListId::TeamIds));
    return {ids.begin(), ids.end()};
}

// An own cup's group lists its teams by the short names it shows, so that the list reads in their order. They sort as
// every name list of the game does, an accented first letter among its plain one.
std::vector<TeamId> groupByShownName(const TMCUP& state, int group) {
    std::vector<TeamId> teams = groupInDrawOrder(state, group);
    std::ranges::stable_sort(teams, std::less<>{}, [](TeamId team) { return collatedName(shortName(team)); });
    return teams;
}

void rememberColours(const FEScreen& screen) {
    for (int entry = 0; entry < kSuperLeagueGroupRows; ++entry) {
        draws.groupAColours[entry] = FeWidget(screen, groupTextId('A', entry)).textColour();
        draws.groupBColours[entry] = FeWidget(screen, groupTextId('B', entry)).textColour();
    }
}

void fillSuperLeagueTable(const FEScreen& screen, const TMCUP& state, char table, const std::vector<TeamId>& teams,
                          const std::array<int32_t, kSuperLeagueGroupRows>& colours) {
    for (int entry = 0; entry < kSuperLeagueGroupRows; ++entry) {
        const FeWidget text(screen, groupTextId(table, entry));
        const TeamId team = entry < std::ssize(teams) ? teams[entry] : kNoTeamId;
        text.setText(team == kNoTeamId ? std::string() : longName(team).substr(0, 19));
        text.setTextColour(team != kNoTeamId && TOURN_hasteam(state, team) ? kUserColour : colours[entry]);
    }
}

}  // namespace

void TRNSCR_fillgroups(const FEScreen& screen, bool redraw) {
    TMCUP* state = shownTournament();
    if (!state) return;
    if (redraw) TOURN_shufflegroups(*state);
    std::vector<TeamId> groupA = sortedGroup(*state, 0);
    std::vector<TeamId> groupB;
    for (int group = 1; group < TOURN_groupcount(*state); ++group) {
        for (const TeamId team : sortedGroup(*state, group)) groupB.push_back(team);
    }
    fillSuperLeagueTable(screen, *state, 'A', groupA, draws.groupAColours);
    fillSuperLeagueTable(screen, *state, 'B', groupB, draws.groupBColours);
}

namespace {

void fillOwnCupGroups(const FEScreen& screen) {
    const FeList left(screen, "GRA1");
    const FeList right(screen, "GRE5");
    left.clear();
    right.clear();
    const TMCUP* state = shownTournament();
    if (!state) return;
    const int groups = TOURN_groupcount(*state);
    const bool oneLongGroup = groups > 0 && TOURN_groupsize(*state, groups - 1) > kGroupListRows;
    for (int group = 0; group < groups; ++group) {
        const std::vector<TeamId> teams = groupByShownName(*state, group);
        for (int k = 0; k < std::ssize(teams); ++k) {
            const std::string label = k == 0 && group < kNamedGroups ? groupName(group) : " ";
            const int colour = TOURN_hasteam(*state, teams[k]) ? kUserColour : kOtherColour;
            const std::string line = formattext("%s;{c%d}%s", label, colour, shortName(teams[k]));
            const bool toRight = oneLongGroup ? k % 2 == 1 : group % 2 == 1;
            (toRight ? right : left).append(line);
        }
    }
}

std::string bracketLabelId(int group) {
    if (group % 2 == 0) return formattext("BR0%d", group / 2 + 1);
    return formattext("BR%02d", 8 + (group + 1) / 2);
}

void fillFirstRound(const FEScreen& screen) {
    const FeList left(screen, "TXT1");
    const FeList right(screen, "TXT2");
    left.clear();
    right.clear();
    const TMCUP* state = shownTournament();
    if (!state) return;
    const int groups = TOURN_groupcount(*state);
    for (int group = 0; group < groups; ++group) {
        for (const TeamId team : groupInDrawOrder(*state, group)) {
            const int colour = TOURN_hasteam(*state, team) ? kUserColour : kOtherColour;
            (group % 2 == 1 ? right : left).append(formattext("{c%d}%s", colour, shortName(team)));
        }
    }
    for (int group = 0; group < std::min(groups, 2 * kNamedGroups); ++group) {
        FeWidget(screen, bracketLabelId(group)).setText(groupName(group));
    }
}

constexpr int kMostRedraws = 100;

// Each tournament may be drawn again only so often.
void redraw(FEScreen& screen, int32_t refusalReply, void (*fill)(const FEScreen&)) {
    TMCUP* state = shownTournament();
    if (!state) return;
    if (state->shuffleCount >= kMostRedraws) {
        return FEMSG_show(&screen, KDLG_text(LangString::GroupsDrawnTooOften),
                          {.kind = FeBoxKind::Ok, .reply = refusalReply});
    }
    TOURN_shufflegroups(*state);
    fill(screen);
}

void fillSuperLeague(const FEScreen& screen) {
    TRNSCR_fillgroups(screen, false);
}

void superLeagueDraw(FEScreen& screen, const FeMessage& message) {
    const FeId sender = message.senderId();
    switch (message.kind) {
        case FeMsg::Enter:
            FeWidget(screen, "RND1").send(FeMsg::SetEffectSound, {}, FeSound::Spare);
            rememberColours(screen);
            fillSuperLeague(screen);
            break;
        case FeMsg::Accept: return FE_gotoscreen("estand");
        case FeMsg::Back: return FE_gotoscreen("eteam");
        case FeMsg::Changed: return redraw(screen, kSuperLeagueRefusalReply, fillSuperLeague);
        case FeMsg::Activated:
            if (sender == "RND1"_id) return FE_gotoscreen("matchsel");
            if (sender == "IC03"_id) return FE_gotoscreen("estand");
            if (sender == "IC02"_id) return FE_gotoscreen("eteam");
            if (sender == "IC01"_id || sender == "IC04"_id) {
                hideObjects(screen, {"IL04", "IL01", "IL02", "IL03"});
                if (sender == "IC01"_id) return FEMSG_ask284(screen, kSuperLeagueQuitReply);
                return FEMSG_ask277(screen, kSuperLeagueMainMenuReply);
            }
            break;
        case FeMsg::Answer:
            if (answeredYes(message, kSuperLeagueQuitReply)) exitprogram();
            if (answeredYes(message, kSuperLeagueMainMenuReply)) return FE_gotoscreen("matchsel");
            return;
        default: break;
    }
    FE_defaulthandler(screen, message);
}

enum class CupDraw { Groups, FirstRound };

void cupDraw(FEScreen& screen, const FeMessage& message, CupDraw which) {
    const FeId sender = message.senderId();
    void (*const fill)(const FEScreen&) = which == CupDraw::Groups ? fillOwnCupGroups : fillFirstRound;
    const auto forward = [&] { FE_gotoscreen(which == CupDraw::Groups ? "scupstnd" : "scpknoc"); };
    const auto back = [&] {
        const TMCUP* state = shownTournament();
        const bool readyMade = state && isCupKind(state->kind) && state->kind != TournKind::CustomCup;
        FE_gotoscreen(which == CupDraw::FirstRound && readyMade ? "spfteam" : "steam");
    };
    switch (message.kind) {
        case FeMsg::Enter:
            FeWidget(screen, "RND1").send(FeMsg::SetEffectSound, {}, FeSound::Spare);
            fill(screen);
            hideIconLabels(screen);
            break;
        case FeMsg::Accept: return forward();
        case FeMsg::Back: return back();
        case FeMsg::Changed:
            if (sender == "RND1"_id) return redraw(screen, kRefusalReply, fill);
            if (sender == "IC01"_id) return FEMSG_ask284(screen, kQuitReply);
            break;
        case FeMsg::Activated:
            if (sender == "IC03"_id) return forward();
            if (sender == "IC02"_id) return back();
            if (sender == "IC04"_id) return FEMSG_ask277(screen, kMainMenuReply);
            break;
        case FeMsg::Answer:
            if (message.param.as<FeAnswer>() != FeAnswer::Yes) return hideIconLabels(screen);
            if (isAnswer(message, kQuitReply)) return FE_setresult(FeResult::Quit);
            if (isAnswer(message, kMainMenuReply)) return FE_gotoscreen("matchsel");
            return;
        default: break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

void TRNSCR_registergroups() {
    FE_registerscreen("egroup", superLeagueDraw);
}

void SEASCR_registergroups() {
    FE_registerscreen("scgroup",
                      [](FEScreen& screen, const FeMessage& message) { cupDraw(screen, message, CupDraw::Groups); });
}

void SEASCR_registerbracket() {
    FE_registerscreen(
        "scpbrack", [](FEScreen& screen, const FeMessage& message) { cupDraw(screen, message, CupDraw::FirstRound); });
}
