// What the competition screens share: names of teams and groups, the game mode, and the icon bar's questions.
// Main thread only.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/data/ids.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/string_numbers.h"
#include "game/data/tournament/records.h"
#include "game/fe/objects/widgets.h"

// The month and weekday names of the fixture dates.
namespace competition_text {
constexpr std::array<LangString, 12> kMonthNames = {LangString::January, LangString::February, LangString::March,
                                                    LangString::April,   LangString::May,      LangString::June,
                                                    LangString::July,    LangString::August,   LangString::September,
                                                    LangString::October, LangString::November, LangString::December};
// From Sunday.
constexpr std::array<LangString, 7> kWeekdayNames = {LangString::Sunday,    LangString::Monday,   LangString::Tuesday,
                                                     LangString::Wednesday, LangString::Thursday, LangString::Friday,
                                                     LangString::Saturday};
}  // namespace competition_text

// "Group A" for 0, then one a group.
constexpr LangString groupNameText(int group) {
    return static_cast<LangString>(static_cast<int>(LangString::GroupA) + group);
}

// List colours: a team that a person controls, and any other.
constexpr int kUserColour = 2;
constexpr int kOtherColour = 4;
constexpr int kChartColour = 9;

GameMode currentGameMode();
Language currentLanguage();

std::string groupName(int group);
std::string longName(TeamId team);
std::string middleName(TeamId team);  // at most 11 characters
std::string shortName(TeamId team);   // at most 5 characters

void hideObjects(const FEScreen& screen, std::initializer_list<std::string_view> ids);
void showObjects(const FEScreen& screen, std::initializer_list<std::string_view> ids, bool shown = true);

// The icon labels that must not cover a message box.
void hideIconLabels(const FEScreen& screen);

// Whether an answer came from the first button of the box that was opened with `reply`.
bool answeredYes(const FeMessage& message, int32_t reply);
bool isAnswer(const FeMessage& message, int32_t reply);

// The tournament that the screens show; null when there is none.
TMCUP* shownTournament();
