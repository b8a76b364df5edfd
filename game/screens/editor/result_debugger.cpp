/*
 * Lets the user type in a match result by hand instead of playing it. Entering the screen works
 * out the two teams and builds one row per fielded player; the arrows then edit goals, card and
 * injury in those rows, which live in one shared state together with the scores. Nothing reaches
 * the match log or the player attributes until the entries are applied, which also moves the
 * tournament on to its next screen. The tournament state is freed on entry and allocated again on
 * applying, so the two steps belong together.
 */
#include "game/screens/editor/result_debugger.h"

#include "game/data/database/players.h"
#include "game/data/database/team_sheets.h"
#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/event_log.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_management.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/text_format.h"

namespace {

// The order is the numeric order of DebugCard: a list cursor is cast straight to the enum, and
// setCardFlags does arithmetic on it.
constexpr std::array<std::string_view, 5> kCardRows = {"None", "Yellow", "2xYellow", "Red", "Yellow+Red"};
constexpr int kMostRows = kFormationPlaceCount;

struct SideObjects {
    FeId name, players, goals, cards, injuries, score;
    std::array<FeId, 2> playerArrows, goalArrows, cardArrows, injuryArrows;
};
// Each arrow id appears once across both sides, so the sender of a change identifies both the side
// and the list that moved.
constexpr std::array<SideObjects, 2> kSides = {{
    {"TEM1"_id,
     "PLY1"_id,
     "GOL1"_id,
     "CRD1"_id,
     "INJ1"_id,
     "SCR1"_id,
     {"AR01"_id, "AR02"_id},
     {"AR09"_id, "AR10"_id},
     {"AR13"_id, "AR14"_id},
     {"AR05"_id, "AR06"_id}},
    {"TEM2"_id,
     "PLY2"_id,
     "GOL2"_id,
     "CRD2"_id,
     "INJ2"_id,
     "SCR2"_id,
     {"AR03"_id, "AR04"_id},
     {"AR11"_id, "AR12"_id},
     {"AR15"_id, "AR16"_id},
     {"AR07"_id, "AR08"_id}},
}};

struct DebuggerScreen {
    std::array<DebugSide, 2> sides;
};
DebuggerScreen debugger;

// The two teams of the coming match, by where the game mode keeps them.
std::array<TeamId, 2> comingTeams() {
    const GameMode mode = OPTIONS_current().gameMode;
    // Tested before the other modes, so a loaded replay takes its teams from here whatever the
    // game mode says.
    if (FE_replayloaded() || mode == GameMode::Demonstration) return {FESETUP_team2(0), FESETUP_team2(1)};
    if (mode == GameMode::Friendly || mode == GameMode::TargetScore) return {FESETUP_team(0), FESETUP_team(1)};
    if (mode == GameMode::Training) return {FESETUP_team2(0), kNoTeamId};
    const TMCUP* state = TOURN_current();
    if (!state) return {kNoTeamId, kNoTeamId};
    const TournFixture fixture = TOURN_currentfixture(*state);
    return {fixture.home, fixture.away};
}

// The position is counted in the match side's squad, not in the formation, because teamattributes
// is indexed that way when the result is applied. Only the first squadsize entries are searched,
// and never more than kMaxSquadSize.
int32_t squadIndexOf(int side, PlayerId player) {
    const MatchSide& match = matchsettings.sides[side];
    const auto squad = std::span(match.players).first(std::min<size_t>(match.squadsize, kMaxSquadSize));
    const auto found = std::ranges::find(squad, player, &KddbPlayerInfo::id);
    return found == squad.end() ? 0 : static_cast<int32_t>(found - squad.begin());
}

void showScores(const FEScreen& screen) {
    for (int side = 0; side < 2; ++side) {
        FeWidget(screen, kSides[side].score).setText(formattext("%02d", debugger.sides[side].score));
    }
}

// Rebuilds one side from the team's current tactic set. The rows and the list items are appended
// in step, so list row n always describes rows[n]; skipping a player must skip both. Without team
// info or a team sheet the side keeps an empty list, as on the second side in training.
void fillSide(const FEScreen& screen, int side, TeamId team) {
    DebugSide& entered = debugger.sides[side];
    entered = {.team = team};
    const FeList players(screen, kSides[side].players);
    players.clear();
    const std::optional<KddbTeamInfo> info = KDDB_getteaminfo(team);
    const std::optional<KddbTeamSheet> sheet = KDDB_getteamsheet(team);
    if (!info || !sheet) return;
    FeWidget(screen, kSides[side].name).setText(info->fullName.view());
    // The remainder keeps the set number inside the array.
    const TacticSet& set = sheet->sets[sheet->currentSet % kTacticSetCount];
    for (int slot = 0; slot < kMostRows; ++slot) {
        const FormationSlot& place = set.slots[slot];
        const std::optional<KddbPlayerInfo> player = place.used ? KDDB_getplayer(place.player) : std::nullopt;
        if (!player) continue;
        entered.rows.push_back({.player = player->id, .squadIndex = squadIndexOf(side, player->id)});
        players.append(formattext("%s-%s", player->name.view(), KDLG_text(TMSCR_positiontext(slot))));
    }
}

void enter(FEScreen& screen) {
    for (const SideObjects& side : kSides) {
        FeList(screen, side.injuries).fill({LangString::AnswerNo, LangString::AnswerYes});
        const FeList goals(screen, side.goals);
        goals.clear();
        for (int count = 0; count <= kDebugMostGoals; ++count) goals.append(formattext("%d", count));
        FeList(screen, side.cards).fill(kCardRows);
    }
    const std::array<TeamId, 2> teams = comingTeams();
    for (int side = 0; side < 2; ++side) fillSide(screen, side, teams[side]);
    showScores(screen);
    // Must come after comingTeams, which may read the current fixture from the tournament state.
    TOURN_free();
}

// Null when the cursor is outside the rows, as with an empty side. The pointer goes into the
// vector, so it must not be kept across a refill of the side.
DebugPlayerRow* selectedRow(const FEScreen& screen, int side) {
    const int32_t row = FeList(screen, kSides[side].players).cursor();
    std::vector<DebugPlayerRow>& rows = debugger.sides[side].rows;
    return row >= 0 && row < std::ssize(rows) ? &rows[row] : nullptr;
}

bool isOneOf(FeId sender, const std::array<FeId, 2>& arrows) {
    return sender == arrows[0] || sender == arrows[1];
}

// Moving the player arrows loads that player's stored values into the other three lists; moving
// one of those lists stores its cursor back into the selected player's row. Without the first step
// the lists would go on showing the previous player's values.
void changed(const FEScreen& screen, FeId sender) {
    for (int side = 0; side < 2; ++side) {
        const SideObjects& ids = kSides[side];
        DebugPlayerRow* row = selectedRow(screen, side);
        if (!row) continue;
        if (isOneOf(sender, ids.playerArrows)) {
            FeList(screen, ids.goals).setCursor(row->goals);
            FeList(screen, ids.injuries).setCursor(row->injured);
            FeList(screen, ids.cards).setCursor(static_cast<int32_t>(row->card));
        } else if (isOneOf(sender, ids.goalArrows)) {
            // The cursor is the number of goals itself, since the list was filled from 0 upwards.
            row->goals = std::clamp(FeList(screen, ids.goals).cursor(), 0, kDebugMostGoals);
            // Summed afresh over the side rather than adjusted, so lowering a player's goals works
            // too: rows with 2 and 1 goals give 3, shown as "03".
            int32_t score = 0;
            for (const DebugPlayerRow& each : debugger.sides[side].rows) score += each.goals;
            debugger.sides[side].score = score;
            showScores(screen);
        } else if (isOneOf(sender, ids.cardArrows)) {
            row->card = static_cast<DebugCard>(
                std::clamp<int32_t>(FeList(screen, ids.cards).cursor(), 0, static_cast<int32_t>(kCardRows.size()) - 1));
        } else if (isOneOf(sender, ids.injuryArrows)) {
            row->injured = FeList(screen, ids.injuries).cursor() == 1;
        }
    }
}

// "Yellow" is a booking, "2xYellow" two, "Red" a red card and "Yellow+Red" a booking and a red card.
void setCardFlags(Flags<AttrFlag>& flags, DebugCard card) {
    // Peels the value apart from the top. 4 sets RedCard and leaves 1, which sets Booked; 3 sets
    // RedCard and leaves 0; 2 sets Unpunished and leaves 1, so Booked as well; 1 sets Booked
    // alone. It only sets flags, so the caller clears the old ones first.
    auto left = static_cast<int32_t>(card);
    if (left > 2) {
        flags.set(AttrFlag::RedCard);
        left -= 3;
    }
    if (left > 1) {
        flags.set(AttrFlag::Unpunished);
        left -= 1;
    }
    if (left > 0) flags.set(AttrFlag::Booked);
}

void handleDebugger(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: return enter(screen);
        case FeMsg::Changed: return changed(screen, message.senderId());
        case FeMsg::Activated:
            if (message.senderId() == "BTN1"_id) return DEBUGGER_apply();
            if (message.senderId() == "BTN2"_id) return FE_setresult(FeResult::StartMatch);
            break;
        case FeMsg::Tick:
            // After kDebugIdleTicks without input the screen leaves by itself with the same result
            // as BTN2, and the entries are not applied. An open overlay holds this back.
            if (!FE_hasoverlay() && FE_ticks() - FE_lastinputtick() > kDebugIdleTicks)
                FE_setresult(FeResult::StartMatch);
            break;
        case FeMsg::Leave: return;
        default: break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

const std::array<DebugSide, 2>& DEBUGGER_sides() {
    return debugger.sides;
}

// Writes the entered scores, goals, injuries and cards over what the log and the attributes held,
// then hands over to the tournament code. Players without a row keep their record as it was.
void DEBUGGER_apply() {
    for (int side = 0; side < 2; ++side) {
        const DebugSide& entered = debugger.sides[side];
        matchlog.score[side] = static_cast<uint32_t>(entered.score);
        for (const DebugPlayerRow& row : entered.rows) {
            PlayerAttributes& record = teamattributes[side].players[row.squadIndex];
            record.goalstat = row.goals;
            // All four flags go first, so a card or injury left from before cannot mix with the
            // entered one.
            record.attrflags.clear(AttrFlag::Injured, AttrFlag::Booked, AttrFlag::Unpunished, AttrFlag::RedCard);
            record.attrflags.assign(AttrFlag::Injured, row.injured);
            setCardFlags(record.attrflags, row.card);
        }
    }
    CTRL_resetports();
    TOURN_initstats();
    // Brings back the tournament state that entering the screen freed, before the next screen is
    // chosen.
    TOURN_alloc();
    TOURN_nextscreen(MatchEnding::Played);
}

void DEBUGGER_register() {
    FE_registerscreen("debugger", handleDebugger);
}
