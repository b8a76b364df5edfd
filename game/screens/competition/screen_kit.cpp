/*
 * Gives the competition screens short ways to reach options, team names, widgets and message
 * answers. It keeps no state of its own: a name is looked up again on each call, and the
 * tournament is whichever one TOURN_current reports at that moment.
 */
#include "game/screens/competition/screen_kit.h"

#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/message_box.h"

GameMode currentGameMode() {
    return OPTIONS_current().gameMode;
}

Language currentLanguage() {
    return static_cast<Language>(OPTIONS_current().language);
}

std::string groupName(int group) {
    return std::string(KDLG_text(groupNameText(group)));
}

// A team that the database does not know gives an empty string, so callers need no check. The
// result is a copy because info, which the view comes from, ends with this function.
std::string longName(TeamId team) {
    const std::optional<KddbTeamInfo> info = KDDB_getteaminfo(team);
    return info ? std::string(info->fullName.view()) : std::string();
}

// Where a competition screen wants a team's short name it shows this one: the six-letter short name reads as a code.
std::string middleName(TeamId team) {
    const std::optional<KddbTeamInfo> info = KDDB_getteaminfo(team);
    return info ? std::string(info->middleName.view()) : std::string();
}

std::string shortName(TeamId team) {
    const std::optional<KddbTeamInfo> info = KDDB_getteaminfo(team);
    return info ? std::string(info->shortName.view()) : std::string();
}

void showObjects(const FEScreen& screen, std::initializer_list<std::string_view> ids, bool shown) {
    for (const std::string_view id : ids) FeWidget(screen, id).show(shown);
}

void hideObjects(const FEScreen& screen, std::initializer_list<std::string_view> ids) {
    showObjects(screen, ids, false);
}

void hideIconLabels(const FEScreen& screen) {
    hideObjects(screen, {"IL01", "IL02", "IL03", "IL04"});
}

// The kind is tested first, so the number is read only from an answer. The reply number shows
// which question it belongs to.
bool isAnswer(const FeMessage& message, int32_t reply) {
    return message.kind == FeMsg::Answer && message.data.number() == reply;
}

bool answeredYes(const FeMessage& message, int32_t reply) {
    return isAnswer(message, reply) && message.param.as<FeAnswer>() == FeAnswer::Yes;
}

TMCUP* shownTournament() {
    return TOURN_current();
}
