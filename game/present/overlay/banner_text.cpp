/*
 * Turns the codes in a pop-up's layout into the words to draw, reading the request, the match
 * settings, the match log and the language texts. IGBANNER_text is the way in: it sends the
 * standings codes to one table lookup and picks the others case by case, with small helpers that
 * choose the text for the competition, its stage and its leg. Nothing is kept here between calls,
 * but fitting a name changes the text library's current font.
 */
#include "game/present/overlay/banner_text.h"

#include <algorithm>
#include <array>

#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/event_log.h"
#include "game/match/rules/shootout.h"
#include "game/present/ground/team_flags.h"
#include "game/present/overlay/game_text.h"
#include "game/present/overlay/host.h"

namespace {

constexpr int kHome = 0;
constexpr int kAway = 1;
constexpr int kNameWidth = 86;
constexpr int kTableNameWidth = 76;
constexpr int kSecondsPerMinute = 60;
constexpr int kTwoDigits = 100;

// Text ids: one each for 0 to 3, and the last for all other numbers.
constexpr int kFirstOrdinalText = 5344;
constexpr int kUsualOrdinal = 4;
constexpr auto kCompetitionWithPlainOrdinals = static_cast<CompetitionType>(6);

constexpr uint32_t kChampionsCupIndex = 0;
constexpr uint32_t kLastCupIndex = 2;
constexpr uint32_t kSmallCupTeams = 16;

// In the order of the codes from HomeRank on, each of which the away team's follows.
constexpr std::array kTableColumns = {&MatchStanding::position, &MatchStanding::played, &MatchStanding::won,
                                      &MatchStanding::drawn,    &MatchStanding::lost,   &MatchStanding::goalsAgainst,
                                      &MatchStanding::goalsFor, &MatchStanding::points};

// The font has to be selected first, because the name is measured in whichever font is current. It
// stays selected afterwards.
std::string fittedName(int side, int width, const PopupObject& object) {
    IGTEXT_setfont(object.fontId);
    return IGTEXT_teamname(side, width);
}

// The number is used twice: to pick the format for its ending, then as the value printed in it, so
// 22 takes the text for 2 and prints 22.
std::string ordinalOf(int number) {
    return formatCheckedText(IGTEXT_ordinal(number), std::array{TextArgument{number}});
}

// Codes come in home and away pairs, so the distance from HomeRank gives both the column and the
// side: 5 / 2 = 2 is the won column and 5 % 2 = 1 the away team. The column index is not checked
// here, so the caller must pass only codes from HomeRank to AwayPoints. A position gets a full
// stop, as in "3.".
std::string tableFigure(PopupText code) {
    const int place = static_cast<int>(code) - static_cast<int>(PopupText::HomeRank);
    const auto column = kTableColumns[place / kTeamCount];
    const std::string figure = std::to_string(matchsettings.sides[place % kTeamCount].standing.*column);
    return column == &MatchStanding::position ? figure + "." : figure;
}

// The same pair of codes means a different figure in each pop-up, so the slot decides. Corners and
// shots keep their last two digits (104 shows as "4"); possession and penalties are printed whole.
std::string teamFigure(PopupSlot slot, int team) {
    switch (slot) {
        case PopupSlot::Corners: return std::to_string(teamattributes[team].corners % kTwoDigits);
        case PopupSlot::Possession: return std::to_string(IGPOP_possession()[team]) + "%";
        case PopupSlot::Shots: return std::to_string(COMMENT_shotcount(team) % kTwoDigits);
        case PopupSlot::Penalties: return std::to_string(shootout.goals[team]);
        default: return {};
    }
}

LangString competitionName() {
    switch (matchsettings.gametype) {
        case GameType::Training: return LangString::TrainingMatch;
        case GameType::SuperLeague: return LangString::SuperLeagueMatch;
        case GameType::Season: return LangString::SeasonMatch;
        case GameType::TargetScore: return LangString::TargetScoreMatch;
        default: return LangString::FriendlyMatch;
    }
}

bool isCup() {
    return matchsettings.competitionType == CompetitionType::CustomCup ||
           matchsettings.competitionType == CompetitionType::Cup;
}

// A custom cup ignores cupIndex. Of the other cups only those with index 0 to 2 have stage names,
// and only index 0 names its qualifying ties and group stage.
LangString cupStageName() {
    const bool custom = matchsettings.competitionType == CompetitionType::CustomCup;
    const bool championsCup = !custom && matchsettings.cupIndex == kChampionsCupIndex;
    if (!custom && matchsettings.cupIndex > kLastCupIndex) return LangString::None;
    switch (matchsettings.stage) {
        case StageType::QualifyingTie: return championsCup ? LangString::QualifyingTie : LangString::None;
        case StageType::League: return custom || championsCup ? LangString::GroupStage : LangString::None;
        case StageType::RoundOf32: return LangString::FirstRound;
        case StageType::RoundOf16:
            // A custom cup of 16 teams has no earlier knockout round, so its round of 16 is the
            // first; elsewhere it is the second, after the round of 32.
            return custom && matchsettings.participants == kSmallCupTeams ? LangString::FirstRound
                                                                          : LangString::SecondRound;
        case StageType::QuarterFinal: return LangString::QuarterFinal;
        case StageType::SemiFinal: return LangString::SemiFinal;
        case StageType::Final: return LangString::Final;
    }
    return LangString::None;
}

// Cup stages are named only within a season. A Super League match names just its semi-final and
// final, and every other game type has no stage text.
LangString stageName() {
    if (matchsettings.gametype == GameType::Season && isCup()) return cupStageName();
    if (matchsettings.gametype != GameType::SuperLeague) return LangString::None;
    if (matchsettings.stage == StageType::SemiFinal) return LangString::SemiFinal;
    return matchsettings.stage == StageType::Final ? LangString::Final : LangString::None;
}

LangString legName() {
    if (matchsettings.leg == TieLeg::First) return LangString::FirstLeg;
    return matchsettings.leg == TieLeg::Later ? LangString::SecondLeg : LangString::None;
}

// isCup looks only at competitionType, so the game type is tested as well: a Super League match
// takes the season's wording whatever that field holds.
LangString competitionGoalFormat() {
    return matchsettings.gametype != GameType::SuperLeague && isCup() ? LangString::GoalInCup
                                                                      : LangString::GoalOfSeason;
}

}  // namespace

// In training the sides are called attackers and defenders, and the width is not applied to those
// two texts.
std::string IGTEXT_teamname(int side, int width) {
    if (side != kHome && side != kAway) return {};
    if (inTraining())
        return std::string(KDLG_text(side == kHome ? LangString::TrainingAttackers : LangString::TrainingDefenders));
    return std::string(R3DTEAM_name(side, width));
}

std::string_view IGTEXT_ordinal(int number) {
    // Numbers below 4 still go on to their own texts in this competition.
    if (matchsettings.competitionType == kCompetitionWithPlainOrdinals && number >= kUsualOrdinal) {
        return KDLG_text(LangString::PlainOrdinal);
    }
    // The teens end as "11th" does, in every hundred: reducing by tens alone would say "11st" and "112nd".
    const bool endsInTensOrTeens = number > 0 && (number % 10 == 0 || number % kTwoDigits / 10 == 1);
    // The last digit picks the form, with 4 and above sharing the last one: 21 gives 1, 7 gives 4.
    // Without the test above, 20 would give form 0 and 112 form 2. A negative number is clamped to
    // form 0.
    const int form = endsInTensOrTeens ? kUsualOrdinal : std::clamp(number % 10, 0, kUsualOrdinal);
    return KDLG_text(KDLG_textindex(kFirstOrdinalText + form));
}

std::string IGBANNER_text(const PopupRequest& request, const PopupObject& object, PopupText code) {
    // These codes must be taken out first, since the switch below has no cases for them and would
    // return an empty text.
    if (code >= PopupText::HomeRank && code <= PopupText::AwayPoints) return tableFigure(code);
    const int nameWidth = request.slot == PopupSlot::Standings ? kTableNameWidth : kNameWidth;
    const LangString format = KDLG_textindex(object.textId);
    switch (code) {
        case PopupText::HomeTeam: return fittedName(kHome, nameWidth, object);
        case PopupText::AwayTeam: return fittedName(kAway, nameWidth, object);
        case PopupText::HomeScore: return std::to_string(matchlog.score[kHome] % kTwoDigits);
        case PopupText::AwayScore: return std::to_string(matchlog.score[kAway] % kTwoDigits);
        case PopupText::HomeFigure: return teamFigure(request.slot, kHome);
        case PopupText::AwayFigure: return teamFigure(request.slot, kAway);
        case PopupText::Player: return std::string(request.text.view());
        case PopupText::SideTeam:
            // The top scorer's team comes as a name in the request, so it is neither looked up by
            // side nor shortened to a width.
            if (request.slot == PopupSlot::TopScorer) return std::string(request.teamName.view());
            return fittedName(request.side, kNameWidth, object);
        case PopupText::SideTeamInText: return KDLG_format(format, IGTEXT_teamname(request.side, -1));
        case PopupText::Time: return KDLG_format(format, request.time / kSecondsPerMinute);
        case PopupText::Count: return std::to_string(request.matchCount);
        case PopupText::CountInText: return KDLG_format(format, request.matchCount);
        case PopupText::Offsides: return request.slot == PopupSlot::Offside ? std::to_string(request.offsides) : "";
        case PopupText::MatchGoalOrdinal: return KDLG_format(format, ordinalOf(request.matchCount));
        case PopupText::CompetitionGoalOrdinal:
            // Unlike the goal count within the match, this takes its format from the kind of
            // competition and not from the layout's text id.
            return KDLG_format(competitionGoalFormat(), ordinalOf(request.competitionCount));
        case PopupText::Competition: return std::string(KDLG_text(competitionName()));
        case PopupText::Stage: return std::string(KDLG_text(stageName()));
        case PopupText::Leg: return std::string(KDLG_text(legName()));
        default: return {};
    }
}
