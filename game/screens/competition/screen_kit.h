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

constexpr LangString langString(int number) {
    return static_cast<LangString>(number);
}

// The language strings that these screens name.
namespace competition_text {
constexpr LangString kFirstGroupName = langString(1018);
constexpr LangString kRedrawRefused = langString(2582);
constexpr LangString kNoChartEntries = langString(1606);
constexpr LangString kConfirmSimulation = langString(287);
constexpr std::array<LangString, 12> kMonthNames = {
    langString(1238), langString(908), langString(1387), langString(272),  langString(1410), langString(1251),
    langString(1249), langString(322), langString(2189), langString(1656), langString(1625), langString(714)};
// From Sunday.
constexpr std::array<LangString, 7> kWeekdayNames = {langString(2311), langString(1456), langString(2464),
                                                     langString(2530), langString(2411), langString(990),
                                                     langString(2083)};
}  // namespace competition_text

// "Group A" for 0, then one a group.
constexpr LangString groupNameText(int group) {
    return langString(static_cast<int>(competition_text::kFirstGroupName) + group);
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

void hideObjects(const FEScreen& screen, std::initializer_list<std::string_view> ids);
void showObjects(const FEScreen& screen, std::initializer_list<std::string_view> ids, bool shown = true);

// The icon labels that must not cover a message box.
void hideIconLabels(const FEScreen& screen);

// Whether an answer came from the first button of the box that was opened with `reply`.
bool answeredYes(const FeMessage& message, int32_t reply);
bool isAnswer(const FeMessage& message, int32_t reply);

// The tournament that the screens show; null when there is none.
TMCUP* shownTournament();
