#include <algorithm>
#include <array>
#include <vector>

#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/screens/competition/screen_kit.h"
#include "game/screens/competition/season_setup.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr std::array<LangString, 2> kFormatNames = {LangString::GroupsThenKnockOut, LangString::KnockOutOnly};
constexpr std::array<LangString, 2> kEntrantNames = {LangString::ClubTeams, LangString::NationalTeams};

constexpr std::array<int32_t, 3> kMeetingChoices = {1, 2, 4};
constexpr std::array<int32_t, 4> kGroupChoices = {1, 2, 4, 8};
constexpr int32_t kFewestLeagueTeams = 2;
constexpr int32_t kMostLeagueTeams = 24;
constexpr int32_t kFewestTeamsToMeetOnce = 4;

// Replies of the icon bar's questions.
constexpr int32_t kQuitReply = 0;
constexpr int32_t kMainMenuReply = 1;

struct CreationScreens {
    SeasonSetup setup;
    int32_t leagueTeamsShown = 20;
};

CreationScreens creation;

using Choices = std::vector<int32_t>;

Choices cupTeamChoices(bool knockOutOnly) {
    if (knockOutOnly) return {4, 8, 16, 32};
    return {4, 8, 16, 24, 32};
}

Choices groupChoices(int32_t teams) {
    Choices choices;
    for (const int32_t groups : kGroupChoices) {
        if (groups < teams) choices.push_back(groups);
    }
    return choices;
}

// What may go on from each group, by the teams in it.
Choices qualifierChoices(int32_t teams, int32_t groups) {
    const int32_t perGroup = groups > 0 ? teams / groups : 0;
    Choices choices;
    if (groups > 1) choices.push_back(1);
    if (perGroup > 3) choices.push_back(2);
    if (perGroup > 7) choices.push_back(4);
    if (perGroup > 15) choices.push_back(8);
    return choices;
}

Choices leagueMeetingChoices(int32_t teams) {
    if (teams >= kFewestTeamsToMeetOnce) return {1, 2, 4};
    return {2, 4};
}

int32_t entryOf(const Choices& choices, int32_t value) {
    const auto found = std::ranges::find(choices, value);
    return found == choices.end() ? 0 : static_cast<int32_t>(found - choices.begin());
}

int32_t valueAt(const Choices& choices, int32_t entry) {
    if (choices.empty()) return 0;
    return choices[std::clamp<size_t>(static_cast<size_t>(std::max(entry, 0)), 0, choices.size() - 1)];
}

void fillNumbers(const FeList& picker, const Choices& choices, int32_t selected) {
    picker.clear();
    picker.setCursor(0);
    for (const int32_t value : choices) picker.append(formattext("%d", value));
    picker.setCursor(selected);
}

template <size_t Count>
void fillStrings(const FeList& picker, const std::array<LangString, Count>& strings, int32_t selected) {
    picker.clear();
    picker.setCursor(0);
    for (const LangString string : strings) picker.append(string);
    picker.setCursor(selected);
}

int32_t entry(const FEScreen& screen, std::string_view picker) {
    return std::max(FeList(screen, picker).cursor(), 0);
}

void enablePicker(const FEScreen& screen, std::string_view picker, std::string_view back, std::string_view forward,
                  bool on) {
    FeWidget(screen, picker).enable(on);
    showObjects(screen, {back, forward}, on);
}

std::string cutName(std::string_view name) {
    return std::string(name.substr(0, kCompetitionNameLength));
}

// The cup screen.

void storeCup(const FEScreen& screen) {
    SeasonSetup& setup = creation.setup;
    setup.kind = SetUpKind::Cup;
    setup.cupKnockOutOnly = entry(screen, "LST1") == 1;
    setup.cupNational = entry(screen, "LST2") == 1;
    setup.cupTeams = valueAt(cupTeamChoices(setup.cupKnockOutOnly), entry(screen, "LST3"));
    setup.cupGroups = static_cast<int16_t>(valueAt(groupChoices(setup.cupTeams), entry(screen, "LST4")));
    setup.cupMeetings =
        static_cast<int16_t>(valueAt({kMeetingChoices.begin(), kMeetingChoices.end()}, entry(screen, "LST5")));
    setup.cupQualifiers =
        static_cast<int16_t>(valueAt(qualifierChoices(setup.cupTeams, setup.cupGroups), entry(screen, "LST6")));
    setup.cupTieLegs = static_cast<int16_t>(entry(screen, "LST7") + 1);
    setup.cupFinalLegs = static_cast<int16_t>(entry(screen, "LST8") + 1);
    setup.cupStartMonth = static_cast<int16_t>(entry(screen, "LST9"));
    if (const FeEditField name(screen, "LS10"); name) setup.cupName = name.text();
}

bool onlyAFinalFollows(const SeasonSetup& setup) {
    return !setup.cupKnockOutOnly && setup.cupGroups * setup.cupQualifiers == 2;
}

void checkTieLegs(const FEScreen& screen) {
    enablePicker(screen, "LST7", "AR13", "AR14", !onlyAFinalFollows(creation.setup));
}

// A qualifier picker with one entry offers no choice.
void checkSingleChoice(const FEScreen& screen) {
    if (creation.setup.cupKnockOutOnly) return;
    const bool choice = FeList(screen, "LST6").count() >= 2;
    for (const std::string_view id : {"LST6", "AR11", "AR12"}) FeWidget(screen, id).enable(choice);
}

void refillQualifiers(const FEScreen& screen) {
    const SeasonSetup& setup = creation.setup;
    const Choices choices = qualifierChoices(setup.cupTeams, setup.cupGroups);
    fillNumbers(FeList(screen, "LST6"), choices, choices.size() > 1 ? 1 : 0);
    storeCup(screen);
}

void refillGroups(const FEScreen& screen) {
    if (creation.setup.cupKnockOutOnly) return;
    const int32_t teams = creation.setup.cupTeams;
    const int32_t byTeams = teams / 8;
    fillNumbers(FeList(screen, "LST4"), groupChoices(teams), byTeams > 2 ? byTeams - 1 : byTeams);
    storeCup(screen);
    refillQualifiers(screen);
    checkTieLegs(screen);
}

void showFormat(const FEScreen& screen) {
    const bool groups = !creation.setup.cupKnockOutOnly;
    enablePicker(screen, "LST4", "AR07", "AR08", groups);
    enablePicker(screen, "LST5", "AR09", "AR10", groups);
    enablePicker(screen, "LST6", "AR11", "AR12", groups);
}

void enterCup(const FEScreen& screen) {
    const SeasonSetup& setup = creation.setup;
    fillStrings(FeList(screen, "LST1"), kFormatNames, setup.cupKnockOutOnly);
    fillStrings(FeList(screen, "LST2"), kEntrantNames, setup.cupNational);
    const Choices teams = cupTeamChoices(setup.cupKnockOutOnly);
    fillNumbers(FeList(screen, "LST3"), teams, entryOf(teams, setup.cupTeams));
    const Choices groups = groupChoices(setup.cupTeams);
    fillNumbers(FeList(screen, "LST4"), groups, entryOf(groups, setup.cupGroups));
    fillNumbers(FeList(screen, "LST5"), {kMeetingChoices.begin(), kMeetingChoices.end()},
                entryOf({kMeetingChoices.begin(), kMeetingChoices.end()}, setup.cupMeetings));
    const Choices qualifiers = qualifierChoices(setup.cupTeams, setup.cupGroups);
    fillNumbers(FeList(screen, "LST6"), qualifiers, entryOf(qualifiers, setup.cupQualifiers));
    fillNumbers(FeList(screen, "LST7"), {1, 2}, setup.cupTieLegs - 1);
    fillNumbers(FeList(screen, "LST8"), {1, 2}, setup.cupFinalLegs - 1);
    fillStrings(FeList(screen, "LST9"), competition_text::kMonthNames, setup.cupStartMonth);
    FeEditField(screen, "LS10").setText(setup.cupName);
    if (setup.cupKnockOutOnly) showFormat(screen);
    if (onlyAFinalFollows(setup)) checkTieLegs(screen);
    hideIconLabels(screen);
}

bool isAmong(FeId sender, std::initializer_list<FeId> ids) {
    return std::ranges::find(ids, sender) != ids.end();
}

void cupChanged(const FEScreen& screen, FeId sender, int32_t param) {
    const bool moveOn = param != 0;
    if (isAmong(sender, {"LST1"_id, "AR01"_id, "AR02"_id})) {
        if (moveOn) return;
        storeCup(screen);
        showFormat(screen);
        fillNumbers(FeList(screen, "LST3"), cupTeamChoices(creation.setup.cupKnockOutOnly), 2);
        storeCup(screen);
        if (creation.setup.cupKnockOutOnly) {
            checkTieLegs(screen);
        } else {
            refillGroups(screen);
        }
        return checkSingleChoice(screen);
    }
    if (isAmong(sender, {"LST2"_id, "AR03"_id, "AR04"_id})) return storeCup(screen);
    if (isAmong(sender, {"LST3"_id, "AR05"_id, "AR06"_id})) {
        if (moveOn) return FeWidget(screen, creation.setup.cupKnockOutOnly ? "LST7" : "LST4").focus();
        storeCup(screen);
        refillGroups(screen);
        return checkSingleChoice(screen);
    }
    if (isAmong(sender, {"LST4"_id, "AR07"_id, "AR08"_id})) {
        storeCup(screen);
        refillQualifiers(screen);
        checkTieLegs(screen);
        return checkSingleChoice(screen);
    }
    if (isAmong(sender, {"LST6"_id, "AR11"_id, "AR12"_id})) {
        storeCup(screen);
        checkTieLegs(screen);
        return checkSingleChoice(screen);
    }
    if (isAmong(sender, {"LST7"_id, "AR13"_id, "AR14"_id})) {
        if (moveOn) return FeWidget(screen, creation.setup.cupKnockOutOnly ? "LST3" : "LST6").focus();
        storeCup(screen);
        return checkSingleChoice(screen);
    }
    if (isAmong(sender,
                {"LST5"_id, "LST8"_id, "LST9"_id, "AR09"_id, "AR10"_id, "AR15"_id, "AR16"_id, "AR17"_id, "AR18"_id})) {
        storeCup(screen);
        return checkSingleChoice(screen);
    }
}

// Both screens answer the icon bar alike.
bool iconBar(FEScreen& screen, const FeMessage& message, void (*store)(const FEScreen&)) {
    const FeId sender = message.senderId();
    switch (message.kind) {
        case FeMsg::Answer:
            if (message.param.as<FeAnswer>() != FeAnswer::Yes) {
                hideIconLabels(screen);
            } else if (isAnswer(message, kQuitReply)) {
                FE_setresult(FeResult::Quit);
            } else if (isAnswer(message, kMainMenuReply)) {
                FE_gotoscreen("matchsel");
            }
            return true;
        case FeMsg::Accept:
            store(screen);
            FE_gotoscreen("steam");
            return true;
        case FeMsg::Back: FE_gotoscreen("seasmenu"); return true;
        case FeMsg::Changed:
            if (sender != "IC01"_id) return false;
            FEMSG_ask284(screen, kQuitReply);
            return true;
        case FeMsg::Activated:
            if (sender == "IC03"_id) {
                store(screen);
                FE_gotoscreen("steam");
            } else if (sender == "IC02"_id) {
                FE_gotoscreen("seasmenu");
            } else if (sender == "IC04"_id) {
                FEMSG_ask277(screen, kMainMenuReply);
            }
            return true;
        default: return false;
    }
}

// The league screen.

void storeLeague(const FEScreen& screen) {
    SeasonSetup& setup = creation.setup;
    setup.kind = SetUpKind::League;
    setup.leagueNational = entry(screen, "LST1") == 1;
    setup.leagueTeams = std::clamp(entry(screen, "LST2") + kFewestLeagueTeams, kFewestLeagueTeams, kMostLeagueTeams);
    setup.leagueMeetings =
        static_cast<int16_t>(valueAt(leagueMeetingChoices(setup.leagueTeams), entry(screen, "LST3")));
    setup.leagueStartMonth = static_cast<int16_t>(entry(screen, "LST4"));
    if (const FeEditField name(screen, "CPNM"); name) setup.leagueName = name.text();
}

Choices leagueTeamChoices() {
    Choices choices;
    for (int32_t teams = kFewestLeagueTeams; teams <= kMostLeagueTeams; ++teams) choices.push_back(teams);
    return choices;
}

void enterLeague(const FEScreen& screen) {
    const SeasonSetup& setup = creation.setup;
    fillStrings(FeList(screen, "LST1"), kEntrantNames, setup.leagueNational);
    fillNumbers(FeList(screen, "LST2"), leagueTeamChoices(), setup.leagueTeams - kFewestLeagueTeams);
    const Choices meetings = leagueMeetingChoices(setup.leagueTeams);
    fillNumbers(FeList(screen, "LST3"), meetings, entryOf(meetings, setup.leagueMeetings));
    fillStrings(FeList(screen, "LST4"), competition_text::kMonthNames, setup.leagueStartMonth);
    FeEditField(screen, "CPNM").setText(setup.leagueName);
    creation.leagueTeamsShown = setup.leagueTeams;
    hideIconLabels(screen);
}

// Once-only meetings come and go with the fourth team; the number of meetings chosen stays.
void leagueTeamsChanged(const FEScreen& screen) {
    const int32_t teams = entry(screen, "LST2") + kFewestLeagueTeams;
    const bool couldMeetOnce = creation.leagueTeamsShown >= kFewestTeamsToMeetOnce;
    const bool canMeetOnce = teams >= kFewestTeamsToMeetOnce;
    creation.leagueTeamsShown = teams;
    if (couldMeetOnce == canMeetOnce) return;
    const FeList meetings(screen, "LST3");
    const int32_t shifted = entry(screen, "LST3") + (canMeetOnce ? 1 : -1);
    fillNumbers(meetings, leagueMeetingChoices(teams), std::max(shifted, 0));
}

}  // namespace

SeasonSetup& SEASCR_setup() {
    return creation.setup;
}

void SEASCR_resetsetup() {
    creation.setup = {.leagueName = cutName(KDLG_text(LangString::MyLeague)),
                      .cupName = cutName(KDLG_text(LangString::MyCup))};
    creation.leagueTeamsShown = creation.setup.leagueTeams;
}

void SEASCR_storecup(const FEScreen& screen) {
    storeCup(screen);
}

void SEASCR_storeleague(const FEScreen& screen) {
    storeLeague(screen);
}

void SEASCR_cupcreatehandler(FEScreen& screen, const FeMessage& message) {
    if (message.kind == FeMsg::Enter) {
        enterCup(screen);
    } else if (message.kind == FeMsg::Changed && message.senderId() != "IC01"_id) {
        return cupChanged(screen, message.senderId(), message.param.number());
    } else if (iconBar(screen, message, storeCup)) {
        return;
    }
    FE_defaulthandler(screen, message);
}

void SEASCR_leaguecreatehandler(FEScreen& screen, const FeMessage& message) {
    const FeId sender = message.senderId();
    if (message.kind == FeMsg::Enter) {
        enterLeague(screen);
    } else if (message.kind == FeMsg::Changed && isAmong(sender, {"LST2"_id, "AR03"_id, "AR04"_id})) {
        return leagueTeamsChanged(screen);
    } else if (iconBar(screen, message, storeLeague)) {
        return;
    }
    FE_defaulthandler(screen, message);
}

void SEASCR_registercupcreate() {
    FE_registerscreen("scpcreat", SEASCR_cupcreatehandler);
}

void SEASCR_registerleaguecreate() {
    FE_registerscreen("slecreat", SEASCR_leaguecreatehandler);
}
