/*
 * Four screen names share one handler and one set of choices. Entering fills `state` from the
 * options bytes, the home stadium and, in a competition, the next fixture, then moves the
 * selectors to match. After that an accepted step changes `state`, writes the matching options
 * byte, and the labels are redrawn. `state` holds table rows and selector positions, while the
 * options hold stadium codes and a time of day counted from 1, so the two must not be mixed. The
 * game mode picks the screens before and after.
 */
#include "game/screens/setup/stadium_screen.h"

#include <array>
#include <string_view>

#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/tournament/calendar.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/sound.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/text_format.h"

namespace {

// `state.stadium` is an index into the table, `code` is what the options and the home stadium use,
// and `movie` numbers the film. The three differ: row 0 has movie 8 and code 5.
struct Stadium {
    LangString name;
    int16_t movie;
    uint8_t code;
};

// Row order must match the shapes that follow P001 and the frames of STA1, because both are
// reached by one step per row; moving a row alone would put a name beside another stadium's
// picture. Codes 0 to 18 occur once each, so a lookup by code finds at most one row.
constexpr std::array<Stadium, 19> kStadiums = {{
    {LangString::BeaconPark, 8, 5},       {LangString::CopperBowl, 22, 18},      {LangString::DroversField, 10, 7},
    {LangString::GarlandRoad, 17, 14},    {LangString::GlasshouseArena, 16, 13}, {LangString::IronworksGround, 20, 16},
    {LangString::KestrelHeights, 19, 15}, {LangString::LanternStadium, 13, 10},  {LangString::LarkspurLane, 3, 0},
    {LangString::LighthousePark, 11, 8},  {LangString::MarbleRing, 7, 4},        {LangString::MeridianStadium, 4, 1},
    {LangString::MillraceMeadow, 6, 3},   {LangString::MonsoonArena, 15, 12},    {LangString::NorthQuay, 9, 6},
    {LangString::PioneerField, 14, 11},   {LangString::RivermouthOval, 12, 9},   {LangString::TwinBridges, 21, 17},
    {LangString::TwoCrownsPark, 5, 2},
}};

constexpr std::array<LangString, 7> kWeekdays = {LangString::Sunday,    LangString::Monday,   LangString::Tuesday,
                                                 LangString::Wednesday, LangString::Thursday, LangString::Friday,
                                                 LangString::Saturday};
// Indexed by a month counted from 0, so 0 is January and 11 is December.
constexpr std::array<LangString, 12> kMonths = {LangString::January, LangString::February, LangString::March,
                                                LangString::April,   LangString::May,      LangString::June,
                                                LangString::July,    LangString::August,   LangString::September,
                                                LangString::October, LangString::November, LangString::December};

constexpr int kHalfLengthChoices = 6;
constexpr int kWeatherChoices = 6;
constexpr int kLevelChoices = 3;
constexpr int kSpeedChoices = 4;
constexpr int kStadiumChoices = static_cast<int>(kStadiums.size());
// Index 6 is the seventh text. Stepping stays within 0 to 5, so this length is reached only
// through `enter` in target score mode.
constexpr uint8_t kTargetScoreHalfLength = 6;
constexpr GroupId kClubs = 0;

// What each selector's label shows for its values; the stadium's name shows beside its picture instead.
constexpr std::array<LangString, 7> kHalfLengthTexts = {
    LangString::FourMinutes,   LangString::SixMinutes,       LangString::EightMinutes,        LangString::TenMinutes,
    LangString::TwentyMinutes, LangString::FortyFiveMinutes, LangString::HundredTwentyMinutes};
constexpr std::array<LangString, 6> kWeatherTexts = {LangString::ClearWeather, LangString::HotWeather,
                                                     LangString::RainWeather,  LangString::StormWeather,
                                                     LangString::SnowWeather,  LangString::Random};
constexpr std::array<LangString, 2> kLightTexts = {LangString::DayMatch, LangString::NightMatch};
constexpr std::array<LangString, 3> kLevelTexts = {LangString::AmateurLevel, LangString::ProfessionalLevel,
                                                   LangString::WorldClassLevel};
constexpr std::array<LangString, 4> kSpeedTexts = {LangString::NormalSpeed, LangString::FastSpeed,
                                                   LangString::FasterSpeed, LangString::FastestSpeed};

// The question box is given one of these numbers and the Answer message brings it back in its
// data, which is how `answer` tells the two questions apart.
constexpr int32_t kQuitReply = 0;
constexpr int32_t kMainMenuReply = 1;

// The choices as the selectors show them.
struct StadiumChoices {
    int32_t halfLength = 0;
    int32_t speed = 0;
    int32_t night = 0;
    int32_t level = 0;
    int32_t stadium = -1;
    int32_t weather = 0;
};

// Outlives the screen, so `STADSEL_chosenmovie` can still answer after the user has moved on. Only
// registering resets it.
StadiumChoices state;

// Converted straight from the parameter of a Changed message, so the numbers must stay equal to
// what the selectors send.
enum class Step { Forward = 0, Back = 1, Repeat = 2 };

// The mode comes from the current options, not from the copy that `working` returns and the
// selectors write.
GameMode gameMode() {
    return OPTIONS_current().gameMode;
}

OptionsRecord& working() {
    return OPTIONS_competition();
}

// Steps the selector forward `value` times, so it lands right only if it stands on its first frame
// beforehand. The help text is advanced with each frame to stay level with the picture: a value of
// 3 sends three of both.
void setSelector(const FEScreen& screen, FeName id, int32_t value) {
    const FeButton selector(screen, id);
    for (int32_t step = 0; step < value; ++step) {
        selector.nextFrame();
        selector.send(FeMsg::NextHelp);
    }
}

// The remainder keeps the index inside the table whatever its size. Half length 6 stays 6 of 7 and
// shows the last text.
template <size_t N>
void label(const FEScreen& screen, FeName id, const std::array<LangString, N>& texts, int32_t value) {
    const LangString text = texts[static_cast<size_t>(value) % N];
    FeButton(screen, id).send(FeMsg::SetLabelString, {}, text);
}

// Our selectors have one picture for all their values, so their labels name the value.
void labelSelectors(const FEScreen& screen) {
    label(screen, "HF04", kHalfLengthTexts, state.halfLength);
    label(screen, "HOT1", kWeatherTexts, state.weather);
    label(screen, "DAY1", kLightTexts, state.night);
    label(screen, "DIF1", kLevelTexts, state.level);
    label(screen, "SPD1", kSpeedTexts, state.speed);
}

void hideLabels(const FEScreen& screen) {
    for (int icon = 1; icon <= 4; ++icon) {
        FeWidget(screen, formattext("IL%02d", icon)).hide();
        FeWidget(screen, formattext("IC%02d", icon)).send(FeMsg::FocusLost);
    }
}

// Answers a step that is refused. The sound is requested on STA1 whichever selector was stepped.
void selectorSound(const FEScreen& screen) {
    FESND_request(FEOBJ_find(screen, "STA1"), FeSound::Refused);
    debugprintf("XEDIT_playSound\n");
    FE_clearfirstpress();
}

// Falls back to row 0 when no stadium has been chosen yet, so the result is always a valid row.
const Stadium& chosenStadium() {
    return kStadiums[state.stadium >= 0 && state.stadium < kStadiumChoices ? state.stadium : 0];
}

// Starts again from the first shape each time, since the picture is only ever moved forward: row 3
// takes three steps from P001. That also makes wrapping from the last row to the first come out
// right.
void showStadium(const FEScreen& screen) {
    const FePicture picture(screen, "PICT");
    picture.selectId("P001");
    for (int32_t step = 0; step < state.stadium; ++step) picture.send(FeMsg::NextShape);
    const FeWidget name(screen, "STAD");
    name.show();
    name.setText(chosenStadium().name);
}

void showMatch(const FEScreen& screen) {
    const FeWidget next(screen, "NEXT");
    next.show();
    next.setText(formattext("%s %s %s", FESETUP_teamname(0), KDLG_text(LangString::Versus), FESETUP_teamname(1)));
    const TMCUP* tournament = TOURN_current();
    const TournFixture fixture = tournament ? TOURN_currentfixture(*tournament) : TournFixture{};
    FeWidget(screen, "STTX").setText(STADSEL_datetext(fixture, working().language));
}

// Puts the fixture's teams into the match set-up. The home team alone decides the group for both
// sides, and a home team without information counts as national. Without a tournament the sides
// stay as they were.
void takeNextFixture() {
    TMCUP* tournament = TOURN_current();
    if (!tournament) return;
    const TournFixture fixture = TOURN_nextfixture(*tournament);
    const std::optional<KddbTeamInfo> home = KDDB_getteaminfo(fixture.home);
    const GroupId group = home && home->isClub ? kClubs : kNationalTeamsGroup;
    FESETUP_setkit2(0, group);
    FESETUP_setkit2(1, group);
    FESETUP_setteam2(0, fixture.home);
    FESETUP_setteam2(1, fixture.away);
}

// A competition takes the light from its fixture, and without a tournament it is day; other modes
// use the stored option.
bool nightKickOff() {
    if (isCompetitionMode(gameMode())) {
        const TMCUP* tournament = TOURN_current();
        return tournament && TOURN_currentfixture(*tournament).light == TimeOfDay::Night;
    }
    return working().timeOfDay == static_cast<uint8_t>(TimeOfDay::Night);
}

// The fixture must be taken before the light and the team names are read, since both depend on it.
// `state` has to be complete before the stadium, match and labels are drawn at the end.
void enter(FEScreen& screen) {
    OPTIONS_mergechanged(OPTIONS_current(), working());
    OPTIONS_setoverride(OPTIONS_current());
    if (isCompetitionMode(gameMode())) takeNextFixture();
    state.stadium = -1;
    for (int row = 0; row < kStadiumChoices; ++row) {
        if (kStadiums[row].code == FESETUP_homestadium()) {
            state.stadium = row;
            break;
        }
    }
    // A home stadium that the table lacks plays in the first one.
    if (state.stadium < 0) state.stadium = 0;
    // Stores the code, not the row: a home stadium with code 7 is found in row 2, and 7 is
    // written.
    working().stadium = chosenStadium().code;
    hideLabels(screen);
    // Target score has a fixed length, so the byte is overwritten and the HF04 selector is left
    // unstepped; its label still names the length.
    if (gameMode() == GameMode::TargetScore) {
        state.halfLength = kTargetScoreHalfLength;
        working().halfLength = kTargetScoreHalfLength;
    } else {
        // The remainder brings a stored byte into the selector's range, so 8 would show as
        // position 2. Weather, level and speed are treated the same way below.
        state.halfLength = working().halfLength % kHalfLengthChoices;
        setSelector(screen, "HF04", state.halfLength);
    }
    state.weather = working().weather % kWeatherChoices;
    state.night = nightKickOff() ? 1 : 0;
    // The option counts from 1 while the selector counts from 0: day is stored as 1 and night as
    // 2. In a competition this replaces the stored choice with the fixture's light.
    working().timeOfDay = static_cast<uint8_t>(state.night + 1);
    state.level = working().difficulty % kLevelChoices;
    state.speed = working().gameSpeed % kSpeedChoices;
    setSelector(screen, "HOT1", state.weather);
    setSelector(screen, "DAY1", state.night);
    setSelector(screen, "STA1", state.stadium);
    setSelector(screen, "DIF1", state.level);
    setSelector(screen, "SPD1", state.speed);
    showStadium(screen);
    showMatch(screen);
    labelSelectors(screen);
}

// Wraps at both ends. Adding `count - 1` steps back without going below zero: with six choices, 0
// back gives (0 + 5) % 6 = 5, and 5 forward gives 0.
int32_t stepped(int32_t value, int32_t count, bool forward) {
    return forward ? (value + 1) % count : (value + count - 1) % count;
}

// Only Forward steps forward; for half length, level and speed both other values step back.
// Weather and stadium refuse Repeat, and the light accepts Forward alone. A sender that is not
// listed changes nothing.
void step(const FEScreen& screen, FeId sender, Step step) {
    const bool forward = step == Step::Forward;
    switch (sender) {
        case "HF04"_id:
            state.halfLength = stepped(state.halfLength % kHalfLengthChoices, kHalfLengthChoices, forward);
            working().halfLength = static_cast<uint8_t>(state.halfLength);
            return;
        case "HOT1"_id:
            if (step == Step::Repeat) return selectorSound(screen);
            state.weather = stepped(state.weather, kWeatherChoices, forward);
            working().weather = static_cast<uint8_t>(state.weather);
            return;
        case "DAY1"_id:
            if (!forward) return selectorSound(screen);
            state.night ^= 1;
            working().timeOfDay = static_cast<uint8_t>(state.night + 1);
            return;
        case "STA1"_id:
            if (step == Step::Repeat) return selectorSound(screen);
            state.stadium = stepped(state.stadium, kStadiumChoices, forward);
            // `state.stadium` must be updated first, because the code and the picture are both
            // looked up from it.
            working().stadium = chosenStadium().code;
            return showStadium(screen);
        case "DIF1"_id:
            state.level = stepped(state.level, kLevelChoices, forward);
            working().difficulty = static_cast<uint8_t>(state.level);
            return;
        case "SPD1"_id:
            state.speed = stepped(state.speed, kSpeedChoices, forward);
            working().gameSpeed = static_cast<uint8_t>(state.speed);
            return;
        default: return;
    }
}

void changed(const FEScreen& screen, FeId sender, Step direction) {
    step(screen, sender, direction);
    labelSelectors(screen);
}

// Any answer other than Yes changes no screen and only clears the icon labels.
void answer(const FEScreen& screen, const FeMessage& message) {
    if (message.param.as<FeAnswer>() == FeAnswer::Yes) {
        if (message.data.number() == kQuitReply) FE_setresult(FeResult::Quit);
        if (message.data.number() == kMainMenuReply) FE_gotoscreen("matchsel");
    }
    hideLabels(screen);
}

}  // namespace

// Resetting puts the stadium back to -1, which `STADSEL_chosenmovie` reports as no choice.
void STADSEL_register() {
    state = {};
    for (const std::string_view name : {"gstadium", "fstadium", "estadium", "sstadium"}) {
        FE_registerscreen(name, STADSEL_handler);
    }
}

// A mode that is neither listed nor a season mode stays on this screen.
void STADSEL_next() {
    switch (gameMode()) {
        case GameMode::Friendly: return FE_gotoscreen("fcontrol");
        case GameMode::SuperLeague: return FE_gotoscreen("econtrol");
        case GameMode::TargetScore: return FE_gotoscreen("gcontrol");
        case GameMode::Training: return FE_gotoscreen("tcontrol");
        default:
            if (isSeasonMode(gameMode())) FE_gotoscreen("scontrol");
            return;
    }
}

// Friendly, super league and target score have their own way back. For the rest a bracket or ties
// format wins over the mode, and a missing tournament counts as a table.
void STADSEL_back() {
    const TMCUP* tournament = TOURN_current();
    const StageDisplay format = tournament ? TOURN_stageformat(*tournament) : StageDisplay::Table;
    switch (gameMode()) {
        case GameMode::Friendly: return FE_gotoscreen("fteam");
        case GameMode::SuperLeague: return FE_gotoscreen(format == StageDisplay::Bracket ? "estdplay" : "estand");
        case GameMode::TargetScore: return FE_gotoscreen("gteam");
        default: break;
    }
    if (format == StageDisplay::Bracket || format == StageDisplay::Ties) return FE_gotoscreen("scpknoc");
    if (gameMode() == GameMode::CustomCup || gameMode() == GameMode::Cup) return FE_gotoscreen("scupstnd");
    if (gameMode() == GameMode::CustomLeague || gameMode() == GameMode::League) FE_gotoscreen("sleastnd");
}

// Checks the range itself instead of using `chosenStadium`, whose fallback to row 0 would hide
// that nothing was chosen.
int32_t STADSEL_chosenmovie() {
    return state.stadium >= 0 && state.stadium < kStadiumChoices ? kStadiums[state.stadium].movie : -1;
}

// The language picks word order and punctuation. For weekday 6, day 5, month 0 and 15 hours 5
// minutes, language 0 starts "Saturday 5 January" and ends "15.05", while language 1 starts
// "Saturday, January 5" and ends "15:05". Minutes are padded to two digits, hours are not.
std::string STADSEL_datetext(const TournFixture& fixture, uint8_t language) {
    if (fixture.date.day == 0) return " ";
    const std::string_view weekday = KDLG_text(kWeekdays[static_cast<size_t>(fixture.date.weekday) % kWeekdays.size()]);
    const std::string_view month = KDLG_text(kMonths[fixture.date.month % kMonths.size()]);
    const int day = fixture.date.day;
    const int year = kFirstCalendarYear + fixture.date.year;
    const int hour = fixture.hour;
    const int minute = fixture.minute;
    switch (language) {
        case 0:
        case 4: return formattext("%s %d %s %d, %d.%02d", weekday, day, month, year, hour, minute);
        case 1: return formattext("%s, %s %d, %d, %d:%02d", weekday, month, day, year, hour, minute);
        case 3: return formattext("%s, %d. %s %d, %d.%02d", weekday, day, month, year, hour, minute);
        case 6: return formattext("%s, %d %s, %d, %d:%02d", weekday, day, month, year, hour, minute);
        default: return formattext("%s %d %s %d, %d:%02d", weekday, day, month, year, hour, minute);
    }
}

// Enter sets up the choices before the default handler sees the message. The other kinds listed
// here are consumed, including an Activated from an unknown sender.
void STADSEL_handler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: enter(screen); return FE_defaulthandler(screen, message);
        case FeMsg::Answer: return answer(screen, message);
        case FeMsg::Accept: return STADSEL_next();
        case FeMsg::Back: return STADSEL_back();
        case FeMsg::Changed: return changed(screen, message.senderId(), message.param.as<Step>());
        case FeMsg::Activated:
            switch (message.senderId()) {
                case "IC01"_id: return FEMSG_ask284(screen, kQuitReply);
                case "IC02"_id: return STADSEL_back();
                case "IC03"_id: return STADSEL_next();
                case "IC04"_id: return FEMSG_ask277(screen, kMainMenuReply);
                default: return;
            }
        default: return FE_defaulthandler(screen, message);
    }
}
