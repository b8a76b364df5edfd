// The fixture list of a running competition, with a check box for each visible fixture that says whether a person
// plays it, the user's next match, and the way to let the computer play it.
#include <algorithm>
#include <array>

#include "game/data/language_strings.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/screens/competition/competition_parts.h"
#include "game/screens/competition/screen_kit.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr int kCheckBoxes = 10;
constexpr int kScrollMargin = 5;

constexpr int32_t kQuitReply = 0;
constexpr int32_t kPlayNextReply = 1;
constexpr int32_t kMainMenuReply = 2;
constexpr int32_t kResultShownReply = 3;

struct FixtureScreen {
    int count = 0;
    int current = 0;
    int lastTopRow = -1;
    TournRound lastGroupKind = TournRound::None;
};

FixtureScreen fixtures;

std::string_view monthName(int month) {
    return KDLG_text(competition_text::kMonthNames[std::clamp(month, 0, 11)]);
}

std::string_view weekdayName(Weekday day) {
    return KDLG_text(competition_text::kWeekdayNames[std::min<size_t>(static_cast<size_t>(day), 6)]);
}

int teamColour(const TMCUP& state, TeamId team) {
    return TOURN_hasteam(state, team) ? kUserColour : kOtherColour;
}

std::string fixtureLine(const TMCUP& state, const TournFixture& fixture) {
    const std::string home = middleName(fixture.home);
    const std::string away = middleName(fixture.away);
    const std::string homeGoals = fixture.played ? formattext("%d", fixture.homeGoals) : std::string();
    const std::string awayGoals = fixture.played ? formattext("%d", fixture.awayGoals) : std::string();
    const int homeColour = teamColour(state, fixture.home);
    const int awayColour = teamColour(state, fixture.away);
    const int day = fixture.date.day;
    const std::string_view month = monthName(fixture.date.month);
    switch (currentLanguage()) {
        case Language::Dutch:
        case Language::Italian:
            return formattext("%2d %s;%2d.%02d;{c%d}%s;{c4}%s-%s;{c%d}%s", day, month, fixture.hour, fixture.minute,
                              homeColour, home, homeGoals, awayGoals, awayColour, away);
        case Language::English:
            return formattext("%s %2d;%2d:%02d;{c%d}%s;{c4}%s-%s;{c%d}%s", month, day, fixture.hour, fixture.minute,
                              homeColour, home, homeGoals, awayGoals, awayColour, away);
        case Language::German:
            return formattext("%2d. %s;%2d.%02d;{c%d}%s;{c4}%s-%s;{c%d}%s", day, month, fixture.hour, fixture.minute,
                              homeColour, home, homeGoals, awayGoals, awayColour, away);
        default:
            return formattext("%2d %s;%2d:%02d;{c%d}%s;{c4}%s-%s;{c%d}%s", day, month, fixture.hour, fixture.minute,
                              homeColour, home, homeGoals, awayGoals, awayColour, away);
    }
}

void fillRow(FEObject& list, int32_t item) {
    const TMCUP* state = shownTournament();
    if (!state) return;
    FeList(&list).setItem(item, fixtureLine(*state, TOURN_fixture(*state, item)));
}

// Where the current fixture stands in date order.
int currentNumber(const TMCUP& state) {
    const TournStage& stage = state.competition.stage;
    const auto found = std::ranges::find(stage.dateOrder, stage.currentFixture);
    return found == stage.dateOrder.end() ? 0 : static_cast<int>(found - stage.dateOrder.begin());
}

void scrollToCurrent(const FeList& list) {
    const int c = fixtures.current;
    const int n = fixtures.count;
    int row = 0;
    if (c - kScrollMargin <= 0) {
        row = 0;
    } else if (c + kScrollMargin >= n - 1) {
        row = std::max(n - 1, 0);
    } else {
        row = c > list.firstRow() ? c - kScrollMargin : c + kScrollMargin;
    }
    list.setCursor(row);
}

std::string_view stageName(TournRound round) {
    if (round == TournRound::SemiFinal) return KDLG_text(LangString::SemiFinalLabel);
    if (round == TournRound::Final) return KDLG_text(LangString::FinalLabel);
    return KDLG_text(LangString::NextMatchLabel);
}

void showNext(const FEScreen& screen, TMCUP& state) {
    const TournFixture next = TOURN_nextfixture(state);
    const FeWidget text(screen, "NEXT");
    if (next.home == kNoTeamId) return text.setText("");
    const std::string_view stage = stageName(TOURN_groupkind(state));
    const std::string_view weekday = weekdayName(next.date.weekday);
    const std::string_view month = monthName(next.date.month);
    const std::string home = longName(next.home);
    const std::string away = longName(next.away);
    const std::string_view versus = KDLG_text(LangString::Versus);
    const int day = next.date.day;
    switch (currentLanguage()) {
        case Language::English:
            return text.setText(formattext("%s %s, %s %d %s %s %s", stage, weekday, month, day, home, versus, away));
        case Language::German:
            return text.setText(formattext("%s %s, %d. %s %s %s %s", stage, weekday, day, month, home, versus, away));
        case Language::Spanish:
            return text.setText(formattext("%s %s, %d %s %s %s %s", stage, weekday, day, month, home, versus, away));
        default:
            return text.setText(formattext("%s %s %d %s %s %s %s", stage, weekday, day, month, home, versus, away));
    }
}

std::string boxId(int line) {
    return formattext("CK%02d", line + 1);
}

void fillBoxes(const FEScreen& screen, const TMCUP& state) {
    const FeList list(screen, "LIST");
    for (int line = 0; line < kCheckBoxes; ++line) FeCheckBox(screen, boxId(line)).setChecked(false);
    const int top = list.firstRow();
    const int lines = std::min({list.visibleLines(), fixtures.count, kCheckBoxes});
    for (int line = 0; line < lines; ++line) {
        const TournFixture fixture = TOURN_fixture(state, top + line);
        if (!fixture.played) FeCheckBox(screen, boxId(line)).setChecked(fixture.user);
    }
    fixtures.lastTopRow = top;
}

void boxChanged(const FEScreen& screen, TMCUP& state, int line) {
    const FeCheckBox box(screen, boxId(line));
    const int number = FeList(screen, "LIST").firstRow() + line;
    if (number >= fixtures.count || TOURN_fixture(state, number).played) return box.setChecked(false);
    TOURN_setfixtureflag(state, number, box.checked());
}

void refreshList(const FEScreen& screen, TMCUP& state) {
    const FeList list(screen, "LIST");
    fixtures.count = TOURN_fixturecount(state);
    fixtures.current = currentNumber(state);
    list.setFillCallback(fillRow);
    list.setCount(fixtures.count);
    list.clear();
    list.setCount(fixtures.count);
    scrollToCurrent(list);
    showNext(screen, state);
    fillBoxes(screen, state);
}

void enter(const FEScreen& screen) {
    FESETUP_setcompetition(CompetitionState::None);
    hideIconLabels(screen);
    TMCUP* state = shownTournament();
    if (!state) return;
    TOURN_playtonext(*state);
    refreshList(screen, *state);
}

// Where the user goes once a stage or the competition is over, or he asks to leave. False when he stays.
bool leave(bool asked) {
    TMCUP* state = shownTournament();
    if (!state) {
        FE_gotoreturnscreen();
        return true;
    }
    const bool finished = TOURN_isfinished(*state);
    const StageDisplay format = TOURN_stageformat(*state);
    const bool newRound = format == StageDisplay::Bracket && TOURN_groupkind(*state) != fixtures.lastGroupKind;
    if (!finished && !state->waiting && !newRound) {
        if (asked) FE_gotoreturnscreen();
        return asked;
    }
    std::string_view target;
    switch (currentGameMode()) {
        case GameMode::SuperLeague:
            target = format == StageDisplay::Bracket && finished ? "efstplay" : "efinstnd";
            break;
        case GameMode::CustomCup:
        case GameMode::Cup: target = finished && format != StageDisplay::Table ? "scpfknoc" : "scpfstnd"; break;
        case GameMode::CustomLeague:
        case GameMode::League: FE_gotoscreen("sflestnd"); return true;
        default: return false;
    }
    if (finished) {
        FE_gotoscreen(target);
    } else {
        FE_gotoreturnscreen();
    }
    return true;
}

void playNextMatch(FEScreen& screen, TMCUP& state) {
    if (TOURN_stageformat(state) == StageDisplay::Bracket) fixtures.lastGroupKind = TOURN_groupkind(state);
    const TournFixture next = TOURN_nextfixture(state);
    TOURN_advance(state);
    TOURN_playtonext(state);
    const std::vector<TournFixture>& played = state.competition.stage.fixtures;
    const auto same = std::ranges::find_if(played, [&](const TournFixture& fixture) {
        return fixture.played && fixture.home == next.home && fixture.away == next.away && fixture.date == next.date;
    });
    const std::string_view versus = KDLG_text(LangString::Versus);
    const std::string text = same == played.end()
                                 ? formattext("%s %s %s", middleName(next.home), versus, middleName(next.away))
                                 : formattext("%s %s %s %d - %d", middleName(next.home), versus, middleName(next.away),
                                              same->homeGoals, same->awayGoals);
    FEMSG_show(&screen, text, {.kind = FeBoxKind::Ok, .reply = kResultShownReply});
}

void afterMatch(const FEScreen& screen, TMCUP& state) {
    if (!leave(false)) refreshList(screen, state);
}

void answer(FEScreen& screen, const FeMessage& message) {
    hideIconLabels(screen);
    if (message.param.as<FeAnswer>() != FeAnswer::Yes) return;
    TMCUP* state = shownTournament();
    switch (message.data.number()) {
        case kQuitReply: return FE_setresult(FeResult::Quit);
        case kPlayNextReply:
            if (state) playNextMatch(screen, *state);
            return;
        case kMainMenuReply: return FE_gotoscreen("matchsel");
        case kResultShownReply:
            if (state) afterMatch(screen, *state);
            return;
        default: return;
    }
}

void goOn() {
    if (TMCUP* state = shownTournament()) TOURN_playtonext(*state);
    (void)leave(true);
}

std::optional<int> boxLine(FeId sender) {
    for (int line = 0; line < kCheckBoxes; ++line) {
        if (sender == FEOBJ_makeid(boxId(line))) return line;
    }
    return std::nullopt;
}

void handle(FEScreen& screen, const FeMessage& message) {
    const FeId sender = message.senderId();
    TMCUP* state = shownTournament();
    switch (message.kind) {
        case FeMsg::Enter:
            fixtures = {};
            enter(screen);
            break;
        case FeMsg::Leave: FESETUP_setcompetition(CompetitionState::FixtureLeft); break;
        case FeMsg::Tick:
            if (state && FeList(screen, "LIST").firstRow() != fixtures.lastTopRow) fillBoxes(screen, *state);
            break;
        case FeMsg::Answer: return answer(screen, message);
        case FeMsg::Accept:
        case FeMsg::Back: return goOn();
        case FeMsg::Changed:
            if (const std::optional<int> line = boxLine(sender); line && state) {
                boxChanged(screen, *state, *line);
                return showNext(screen, *state);
            }
            break;
        case FeMsg::Activated:
            if (sender == "IC01"_id) return FEMSG_ask284(screen, kQuitReply);
            if (sender == "IC03"_id) return goOn();
            if (sender == "IC04"_id) return FEMSG_ask277(screen, kMainMenuReply);
            if (sender == "SIMU"_id && state && !TOURN_isfinished(*state) && !state->waiting) {
                return FEMSG_show(&screen, KDLG_text(LangString::AskComputerPlaysNext),
                                  {.kind = FeBoxKind::YesNo, .reply = kPlayNextReply});
            }
            if (sender == "SIMU"_id) break;
            return;
        default: break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

void FIXTURES_register() {
    FE_registerscreen("efixture", handle);
    FE_registerscreen("sfixture", handle);
}
