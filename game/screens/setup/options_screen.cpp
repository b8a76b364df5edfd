/*
 * Shows the options in three pages of rows and lets the player change them on a working copy,
 * which OPT_commit writes back to the record it came from. Messages come in through OPT_handler;
 * Enter must arrive first, because it fills the one shared state that the other functions read.
 * Entry copies the source record, filters the row tables into the rows offered now, and then fills
 * and shows the widgets. Arrows change the working copy at once, while sliders are read back only
 * just before a comparison or a commit. Volume and language take effect while still uncommitted,
 * so discarding has to undo them.
 */
#include "game/screens/setup/options_screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <string>

#include "game/data/database/database.h"
#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/data/saves/save_system.h"
#include "game/fe/core/drawing.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/net/net_match.h"
#include "game/net/net_sync.h"
#include "game/screens/setup/save_with_status.h"
#include "game/shell/controls/controls.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr int kPageCount = 3;
// Also the upper limit for each page table: buildPage counts rows without checking, and the match
// page already uses all twelve.
constexpr int kRowsPerPage = 12;
// Position is the page number, here and in kValuePrefixes, and buildTable fills the pages in the
// same order.
constexpr std::array<std::string_view, kPageCount> kPageTabs = {"MACH", "GAME", "ADVD"};
constexpr std::array<std::string_view, kPageCount> kValuePrefixes = {"MH", "GH", "AH"};

// These three are bits of RowDefinition::flags and are tested with a mask, so a further flag needs
// the next free bit, 8.
constexpr uint8_t kStepTens = 1;
constexpr uint8_t kSliderRow = 2;
constexpr uint8_t kLanguageRow = 4;

// The language that a database may fix; otherwise it is never offered.
constexpr auto kFixableLanguage = static_cast<uint8_t>(Language::Italian);
// An index into kHalfLengths: 6 is the seventh text, HundredTwentyMinutes. The ordinary row has a
// count of 6 and steps through 0 to 5, so the arrows never reach it.
constexpr uint8_t kFixedHalfLength = 6;

// Selects in display() how a stored number becomes text or a slider position, and which side
// effects go with showing it.
enum class Display {
    OffOn,
    ClockMode,
    HalfLength,
    Language,
    Level,
    Substitutes,
    GameSpeed,
    Weather,
    Camera,
    RefereeMode,
    Percent,
    Slider,
};

// Where a row is offered.
enum class Place { FrontEnd, Everywhere, NotTraining };

using Setting = uint8_t OptionsRecord::*;

// One line of a page table. The order in a table is the order on screen, but the row number is
// given only when the page is built, since rows that are not offered leave no gap.
struct RowDefinition {
    Setting setting;
    LangString label;
    // Number of values, so the setting runs from 0 to count - 1; a percentage needs 101 to reach
    // 100. With 0 the value is shown without arrows and step() refuses it.
    uint8_t count;
    uint8_t flags;
    Display display;
    Place place;
    bool ownerOnly = false;
    bool only2d = false;
};

// clang-format off
constexpr std::array<RowDefinition, 12> kMatchPage = {{
    {&OptionsRecord::halfLength, LangString::HalfLengthOption, 6, 0, Display::HalfLength, Place::FrontEnd},
    {&OptionsRecord::language, LangString::LanguageOption, 8, kLanguageRow, Display::Language, Place::FrontEnd},
    {&OptionsRecord::autoReplay, LangString::ReplaysAfterGoalsOption, 2, 0, Display::OffOn, Place::NotTraining},
    {&OptionsRecord::clockStopsDead, LangString::MatchClockOption, 2, 0, Display::ClockMode, Place::FrontEnd},
    {&OptionsRecord::showClock, LangString::ShowClockOption, 2, 0, Display::OffOn, Place::Everywhere, true},
    {&OptionsRecord::showScore, LangString::ShowScoreOption, 2, 0, Display::OffOn, Place::Everywhere, true},
    {&OptionsRecord::showTakerMark, LangString::MarkKickTakerOption, 2, 0, Display::OffOn, Place::Everywhere, true},
    {&OptionsRecord::showRadar, LangString::ShowRadarOption, 2, 0, Display::OffOn, Place::NotTraining, true},
    {&OptionsRecord::showPlayerNames, LangString::ShowPlayerNamesOption, 2, 0, Display::OffOn, Place::Everywhere, true},
    {&OptionsRecord::weather, LangString::WeatherOption, 6, 0, Display::Weather, Place::FrontEnd},
    {&OptionsRecord::camera, LangString::CameraOption, 8, 0, Display::Camera, Place::FrontEnd, true},
    {&OptionsRecord::ceremonies, LangString::CeremoniesOption, 2, 0, Display::OffOn, Place::NotTraining},
}};

// In a match to a target score the half length is fixed.
constexpr RowDefinition kFixedHalfLengthRow = {&OptionsRecord::halfLength, LangString::HalfLengthOption, 0, 0, Display::HalfLength, Place::FrontEnd};

// The strictness slider has no label of its own and stands below the referee row, whose value
// decides whether the slider is visible.
constexpr std::array<RowDefinition, 10> kGamePage = {{
    {&OptionsRecord::difficulty, LangString::LevelOption, 3, 0, Display::Level, Place::Everywhere},
    {&OptionsRecord::offside, LangString::OffsideOption, 2, 0, Display::OffOn, Place::NotTraining},
    {&OptionsRecord::injuries, LangString::InjuriesOption, 2, 0, Display::OffOn, Place::NotTraining},
    {&OptionsRecord::randomReferee, LangString::RefereeOption, 2, 0, Display::RefereeMode, Place::FrontEnd},
    {&OptionsRecord::refereeStrictness, LangString::None, 101, kSliderRow, Display::Slider, Place::NotTraining},
    {&OptionsRecord::cards, LangString::BookingsOption, 2, 0, Display::OffOn, Place::NotTraining},
    {&OptionsRecord::substitutions, LangString::SubstitutesOption, 3, 0, Display::Substitutes, Place::FrontEnd},
    {&OptionsRecord::fatigue, LangString::FatigueOption, 2, 0, Display::OffOn, Place::FrontEnd},
    {&OptionsRecord::gameSpeed, LangString::GameSpeedOption, 4, 0, Display::GameSpeed, Place::Everywhere},
    {&OptionsRecord::teamBalancing, LangString::TeamBalancingOption, 2, 0, Display::OffOn, Place::FrontEnd},
}};

constexpr std::array<RowDefinition, 7> kAdvancedPage = {{
    {&OptionsRecord::pitchDetail, LangString::PitchDetailOption, 2, 0, Display::OffOn, Place::Everywhere, true, true},
    {&OptionsRecord::stadiumDetail, LangString::StadiumDetailOption, 2, 0, Display::OffOn, Place::Everywhere, true, true},
    {&OptionsRecord::viewSize, LangString::ViewSizeOption, 11, kSliderRow, Display::Slider, Place::Everywhere, true, true},
    {&OptionsRecord::musicVolume, LangString::MusicOption, 101, kStepTens, Display::Percent, Place::Everywhere, true},
    {&OptionsRecord::commentaryVolume, LangString::CommentaryOption, 101, kStepTens, Display::Percent, Place::Everywhere, true},
    {&OptionsRecord::matchEffectsVolume, LangString::MatchSoundsOption, 101, kStepTens, Display::Percent, Place::Everywhere, true},
    {&OptionsRecord::menuEffectsVolume, LangString::MenuSoundsOption, 101, kStepTens, Display::Percent, Place::Everywhere, true},
}};
// clang-format on

constexpr std::array<LangString, 2> kOffOn = {LangString::Off, LangString::On};
constexpr std::array<LangString, 2> kClockModes = {LangString::AlwaysRunningClock, LangString::ClockStopsForDeadBall};
// Seven texts for a row of six steps: the last is reached only through kFixedHalfLength.
constexpr std::array<LangString, 7> kHalfLengths = {
    LangString::FourMinutes,   LangString::SixMinutes,       LangString::EightMinutes,        LangString::TenMinutes,
    LangString::TwentyMinutes, LangString::FortyFiveMinutes, LangString::HundredTwentyMinutes};
// Indexed by the stored language, which OPT_changelanguage also casts to Language, so the order
// here has to follow that enumeration.
constexpr std::array<LangString, 8> kLanguages = {LangString::DutchLanguage,   LangString::EnglishLanguage,
                                                  LangString::FrenchLanguage,  LangString::GermanLanguage,
                                                  LangString::ItalianLanguage, LangString::PortugueseLanguage,
                                                  LangString::SpanishLanguage, LangString::SwedishLanguage};
constexpr std::array<LangString, 3> kLevels = {LangString::AmateurLevel, LangString::ProfessionalLevel,
                                               LangString::WorldClassLevel};
constexpr std::array<LangString, 3> kSubstitutes = {LangString::ThreeSubstitutes, LangString::FiveSubstitutes,
                                                    LangString::UnlimitedSubstitutes};
constexpr std::array<LangString, 4> kGameSpeeds = {LangString::NormalSpeed, LangString::FastSpeed,
                                                   LangString::FasterSpeed, LangString::FastestSpeed};
constexpr std::array<LangString, 6> kWeathers = {LangString::ClearWeather, LangString::HotWeather,
                                                 LangString::RainWeather,  LangString::StormWeather,
                                                 LangString::SnowWeather,  LangString::Random};
constexpr std::array<LangString, 8> kCameras = {
    LangString::BroadcastCamera, LangString::HighStandCamera, LangString::LowStandCamera, LangString::BehindGoalCamera,
    LangString::TrackingCamera,  LangString::PlayerCamera,    LangString::OverheadCamera, LangString::DirectorCamera};

constexpr FeId kDiscardReply = "IC02"_id;
// Serves twice: as the id of the button that sends the message and as the reply number of the
// question it opens.
constexpr FeId kDefaultsReply = "IC18"_id;
constexpr int32_t kQuitReply = 0;
// Sent with the defaults button's id, this value asks for the focus to move to \"IC05\" instead of
// for the defaults.
constexpr int32_t kFocusSaveValue = 4;
constexpr FeId kStrictnessSlider = "SLI2"_id;
constexpr FeId kViewSlider = "SLI1"_id;

struct OptionRow {
    const RowDefinition* definition = nullptr;  // none: an empty row
    // For a slider row this is the slider's own id, not the numbered value object, so findRow can
    // look up either kind by its sender.
    FeId valueId = kNoFeId;
    FeId labelId = kNoFeId;

    bool used() const { return definition != nullptr; }
    bool slider() const { return definition && (definition->flags & kSliderRow) != 0; }
};

// Reset as a whole on each Enter, so nothing carries over from an earlier visit.
struct OptionsScreen {
    FEScreen* screen = nullptr;
    bool pause = false;
    OptionsRecord working;
    std::array<std::array<OptionRow, kRowsPerPage>, kPageCount> rows{};
    int page = 0;
    // The row that last reported a change on this page. selectPage gives it the focus again, and
    // clears it when the page changes.
    FeId currentRow = kNoFeId;
};

OptionsScreen state;

// Returns a reference because OPT_commit also writes through it. It depends on state.pause, which
// enter() must set before the first call.
OptionsRecord& source() {
    return state.pause ? OPTIONS_inforce() : OPTIONS_current();
}

// Gives direct access to the setting in the working copy; the row must be used, since the
// definition is followed without a check.
uint8_t& valueOf(const OptionRow& row) {
    return state.working.*(row.definition->setting);
}

FeId valueObjectId(int page, int row) {
    return FEOBJ_makeid(formattext("%s%02d", kValuePrefixes[page], row));
}

// Labels count from 1 but value objects from 0: the first row of the match page has \"TX01\"
// beside \"MH00\".
FeId labelObjectId(int row) {
    return FEOBJ_makeid(formattext("TX%02d", row + 1));
}

FeId arrowId(int number) {
    return FEOBJ_makeid(formattext("AR%02d", number));
}

// Every slider row other than strictness gets the view slider, so a third slider setting would
// need its own case here.
FeId sliderOf(const RowDefinition& definition) {
    return definition.setting == &OptionsRecord::refereeStrictness ? kStrictnessSlider : kViewSlider;
}

bool databaseFixesLanguage() {
    // The database of this edition fixes no language, so the fixable one is never offered.
    return false;
}

// Reads the working copy, so that must be loaded before the table is built.
bool inTraining() {
    return state.pause && state.working.gameMode == GameMode::Training;
}

// Asked only while the table is built, so a row does not come or go while the screen stays open.
// In a paused match the half length, language and clock rows drop out; with replays offered, that
// row then moves from third place to first and uses \"MH00\".
bool offered(const RowDefinition& definition) {
    switch (definition.place) {
        case Place::FrontEnd:
            if (state.pause) return false;
            break;
        case Place::NotTraining:
            if (inTraining()) return false;
            break;
        case Place::Everywhere: break;
    }
    if (definition.ownerOnly && CTRL_op(ControlsOp::OwnRecord) != NETSYNC_ownid()) return false;
    if (definition.only2d && OPTIONS_get3dmode()) return false;
    if ((definition.flags & kLanguageRow) && databaseFixesLanguage()) return false;
    return true;
}

void buildPage(int page, std::span<const RowDefinition> specs) {
    int row = 0;
    for (const RowDefinition& definition : specs) {
        if (!offered(definition)) continue;
        OptionRow& built = state.rows[page][row];
        // Keeps the address of the table entry, so the tables passed in must outlive the state;
        // the ones used here are constants of this file.
        built.definition = &definition;
        built.valueId = definition.flags & kSliderRow ? sliderOf(definition) : valueObjectId(page, row);
        built.labelId = labelObjectId(row);
        // Advances only for an offered row, which closes the gaps and leaves the unused entries at
        // the end with a null definition.
        ++row;
    }
}

void buildTable() {
    state.rows = {};
    if (databaseFixesLanguage()) state.working.language = kFixableLanguage;
    buildPage(0, kMatchPage);
    buildPage(1, kGamePage);
    buildPage(2, kAdvancedPage);
}

// Searches all three pages, not just the visible one, and returns null when the setting is not
// offered now.
const OptionRow* findRow(FeId valueId) {
    for (auto& page : state.rows) {
        for (const OptionRow& row : page) {
            if (row.used() && row.valueId == valueId) return &row;
        }
    }
    return nullptr;
}

const OptionRow* sliderRow(FeId slider) {
    return findRow(slider);
}

template <size_t N>
LangString pick(const std::array<LangString, N>& texts, uint8_t value) {
    // A stored value outside the table shows the first text instead of reading past the end: a
    // level of 5 appears as AmateurLevel. The setting itself is not corrected.
    return texts[value < N ? value : 0];
}

// Shows the slider of the referee's strictness only while the referee is not random.
void showStrictness() {
    const OptionRow* row = sliderRow(kStrictnessSlider);
    const FeSlider slider(*state.screen, kStrictnessSlider);
    // The row is null when strictness is not offered, as in training, and the slider then stays
    // hidden on every page.
    const bool shown = row && state.page == 1 && state.working.randomReferee == 0;
    slider.show(shown);
    slider.enable(shown);
}

// Copies one setting from the working copy to its widget. It does not look at which page is
// visible; selectPage decides that.
void display(const OptionRow& row) {
    const FeWidget value(*state.screen, row.valueId);
    const uint8_t v = valueOf(row);
    switch (row.definition->display) {
        // Only 1 counts as on, whereas the clock mode below treats any value but 0 as its second
        // text.
        case Display::OffOn: return value.setText(pick(kOffOn, v == 1 ? 1 : 0));
        case Display::ClockMode: return value.setText(kClockModes[v == 0 ? 0 : 1]);
        case Display::HalfLength: return value.setText(pick(kHalfLengths, v));
        case Display::Language: return value.setText(pick(kLanguages, v));
        case Display::Level: return value.setText(pick(kLevels, v));
        case Display::Substitutes: return value.setText(pick(kSubstitutes, v));
        case Display::GameSpeed: return value.setText(pick(kGameSpeeds, v));
        case Display::Weather: return value.setText(pick(kWeathers, v));
        case Display::Camera: return value.setText(pick(kCameras, v));
        case Display::RefereeMode:
            // The referee's mode controls the slider in the next row, so each change of it also
            // refreshes the slider's position and visibility.
            value.setText(v == 0 ? LangString::StrictnessSet : LangString::Random);
            FeSlider(*state.screen, kStrictnessSlider).setValue(state.working.refereeStrictness);
            return showStrictness();
        case Display::Percent:
            if (v == 0) {
                value.setText(LangString::Off);
            } else {
                // Two digits are padded, so 5 reads \"05%\" and 70 reads \"70%\"; 100 has its own
                // text.
                value.setText(v >= 100 ? std::string("100%") : formattext("%02d%%", v));
            }
            // Applies the volumes from the working copy each time one is shown, so a step is
            // audible before it is committed.
            return OPTIONS_applyaudio(state.working);
        case Display::Slider: return FeSlider(value.object()).setValue(v);
    }
}

void displayAll() {
    for (const auto& page : state.rows) {
        for (const OptionRow& row : page) {
            if (row.used()) display(row);
        }
    }
}

// A slider stands in its row's place, whichever row that is on this screen.
void placeSlider(const OptionRow& row, int page, int index) {
    // The numbered value object stays hidden for a slider row and serves only to mark the
    // position. Its place depends on how many rows before it were offered.
    const FeWidget place(*state.screen, valueObjectId(page, index));
    const FeWidget slider(*state.screen, row.valueId);
    if (!place || !slider) return;
    FePosition at = place.position();
    // Only the position across the screen is taken over; the slider keeps its own depth.
    at.z = slider.position().z;
    slider.moveTo(at);
}

// Sets visibility for all twelve rows, and does not write the values, which displayAll has already
// filled for every page. A value of 1 also moves the focus; enter() and the defaults pass 0 and
// leave it alone.
void selectPage(int page, int32_t value) {
    if (page != state.page) state.currentRow = kNoFeId;
    // Must be set before showStrictness below, which reads it to decide whether the slider belongs
    // on this page.
    state.page = page;
    const FEScreen& screen = *state.screen;
    for (int index = 0; index < kRowsPerPage; ++index) {
        const OptionRow& row = state.rows[page][index];
        // A slider is moved by itself and a row with a count of 0 is fixed, so neither gets
        // arrows.
        const bool arrows = row.used() && !row.slider() && row.definition->count > 0;
        // Row 0 owns arrows 1 and 2, row 5 owns 11 and 12; changed() reverses this sum.
        for (const int number : {2 * index + 1, 2 * index + 2}) {
            const FeWidget arrow(screen, arrowId(number));
            arrow.show(arrows);
            arrow.enable(arrows);
        }
        const FeWidget label(screen, labelObjectId(index));
        const bool labelled = row.used() && row.definition->label != LangString::None;
        if (labelled) label.setText(row.definition->label);
        label.show(labelled);
        label.enable(labelled);
        // Value objects of all pages exist side by side, so those of the other two pages are
        // hidden in the same pass.
        for (int other = 0; other < kPageCount; ++other) {
            const FeWidget object(screen, valueObjectId(other, index));
            const OptionRow& thatRow = state.rows[other][index];
            const bool shown = other == page && thatRow.used() && !thatRow.slider();
            object.show(shown);
            object.enable(shown);
        }
        if (row.slider()) placeSlider(row, page, index);
    }
    const OptionRow* view = sliderRow(kViewSlider);
    const FeSlider viewSlider(screen, kViewSlider);
    viewSlider.show(view && page == 2);
    viewSlider.enable(view && page == 2);
    showStrictness();
    for (int tab = 0; tab < kPageCount; ++tab) FeButton(screen, kPageTabs[tab]).setFrame(tab == page ? 0 : 1);
    if (value == 1) {
        // After a change of page no row is remembered, so the focus goes to the first one, for
        // example \"GH00\" on the second page.
        const FeId target = state.currentRow != kNoFeId ? state.currentRow : valueObjectId(page, 0);
        FeWidget(screen, target).focus();
    }
}

// Moves a setting one step and wraps at the ends. For a volume, 95 goes up to 105 and is clamped
// to 100, the next step up gives 0, and a step down from 0 gives 100.
void step(int index, bool up) {
    const OptionRow& row = state.rows[state.page][index];
    if (!row.used() || row.definition->count == 0) return;
    const int count = row.definition->count;
    const int stepSize = row.definition->flags & kStepTens ? 10 : 1;
    uint8_t& value = valueOf(row);
    // Repeats only for the language row, to pass over the language that is not offered; every
    // other row goes through once.
    do {
        int next = 0;
        if (up) {
            next = value < count - 1 ? value + stepSize : 0;
        } else {
            next = value < 1 ? count - 1 : value - stepSize;
        }
        // A step of ten stops at either end, which it would otherwise pass: a volume above 100, or below 0.
        value = static_cast<uint8_t>(std::clamp(next, 0, count - 1));
    } while ((row.definition->flags & kLanguageRow) && value == kFixableLanguage && !databaseFixesLanguage());
    display(row);
    // The new language is used at once, before any commit, and every screen is redrawn with it.
    if (row.definition->flags & kLanguageRow) OPT_changelanguage();
}

// A slider is read back only where its row is in use, or a hidden one would write its zero over the setting.
void readSliders() {
    for (const FeId id : {kStrictnessSlider, kViewSlider}) {
        const OptionRow* row = sliderRow(id);
        if (!row) continue;
        const FeSlider slider(*state.screen, id);
        // If the widget is missing from the screen, the setting keeps its value.
        if (slider) valueOf(*row) = static_cast<uint8_t>(slider.value());
    }
}

// Both calls read the working copy, so the caller must first put the restored values there.
void restoreAudioAndLanguage() {
    OPTIONS_applyaudio(state.working);
    OPT_changelanguage();
}

void applyToMatchKeepingTheClock(const OptionsRecord& options) {
    // The running match keeps its half length, weather and time of day: changing them mid-match breaks its clock.
    OptionsRecord rules = options;
    rules.halfLength = 0xFF;
    rules.weather = 0xFF;
    const TimeOfDay timeOfDay = matchsettings.timeofday;
    OPTIONS_applytomatch(rules);
    // Put back after the call, so whatever OPTIONS_applytomatch does to the time of day does not
    // last.
    matchsettings.timeofday = timeOfDay;
}

// Commits first, so the save includes the current slider positions. From a pause, the commit goes
// to the record in force, and the front end's record has to be filled separately below.
void saveOptions(FEScreen& screen) {
    OPT_commit();
    if (!state.pause) return SAVE_savewithmessage(screen, SaveKind::Options);
    // Saved from a match, the file would restore a competition that no longer exists at the next start.
    OptionsRecord& live = OPTIONS_current();
    const OptionsRecord kept = live;
    live = state.working;
    // These two fields belong to the front end's record and must survive the copy from the match's
    // record.
    live.magics = kept.magics;
    live.valid = kept.valid;
    live.gameMode = GameMode::None;
    SAVE_savewithmessage(screen, SaveKind::Options);
    // Only the mode is put back; the other settings stay, so the front end goes on with the
    // options chosen during the match.
    live.gameMode = kept.gameMode;
}

// The order matters: the pause flag selects the source record, the working copy supplies the game
// mode that offered() tests, and the rows must exist before they can be displayed or a page
// selected.
void enter(FEScreen& screen) {
    state = {};
    state.screen = &screen;
    state.pause = FE_ispausemode();
    for (int page = 0; page < kPageCount; ++page) {
        for (int row = 0; row < kRowsPerPage; ++row) FeWidget(screen, valueObjectId(page, row)).hide();
    }
    FeWidget(screen, kStrictnessSlider).hide();
    FeWidget(screen, kViewSlider).hide();
    state.working = source();
    buildTable();
    if (state.working.gameMode == GameMode::TargetScore) {
        state.working.halfLength = kFixedHalfLength;
        for (OptionRow& row : state.rows[0]) {
            // Only the definition is replaced, so the row keeps its place and its ids; the new
            // count of 0 takes its arrows away.
            if (row.used() && row.definition->display == Display::HalfLength) row.definition = &kFixedHalfLengthRow;
        }
    }
    displayAll();
    selectPage(0, 0);
    if (isCompetitionMode(state.working.gameMode)) FeWidget(screen, "IC05").hide();
}

// Handles the answers to all questions of this screen, told apart by the reply number. Anything
// but Yes leaves everything as it is.
void answer(FEScreen& screen, const FeMessage& message) {
    if (message.param.as<FeAnswer>() != FeAnswer::Yes) return;
    const int32_t reply = message.data.number();
    if (reply == kQuitReply) return FE_setresult(FeResult::Quit);
    if (reply == static_cast<int32_t>(kDiscardReply)) {
        // The working copy is reloaded first, because volume and language may already have been
        // changed and are restored from it.
        state.working = source();
        restoreAudioAndLanguage();
        return FE_gotoreturnscreen();
    }
    if (reply == static_cast<int32_t>(kDefaultsReply)) {
        // Changes only the working copy; the player must still accept or save.
        OPTIONS_setdefaults(state.working);
        restoreAudioAndLanguage();
        // Also sets the sliders to the defaults. Without this, the next readSliders would write
        // their old positions back over them.
        displayAll();
        selectPage(state.page, 0);
    }
    (void)screen;
}

// Asks before leaving if OPT_changed gives anything but 0; the sign makes no difference here.
void back(FEScreen& screen) {
    if (OPT_changed() == 0) return FE_gotoreturnscreen();
    FEMSG_show(&screen, KDLG_text(LangString::AskDiscardChanges),
               {.kind = FeBoxKind::YesNo,
                .reply = static_cast<int32_t>(kDiscardReply),
                .screenName = state.pause ? "pmopmess" : ""});
}

int pageOfTab(FeId id) {
    for (int page = 0; page < kPageCount; ++page) {
        if (FEOBJ_makeid(kPageTabs[page]) == id) return page;
    }
    return -1;
}

// The number of an arrow "AR01".."AR24", or 0.
int arrowNumber(FeId id) {
    // Starts at 1 so that 0 can mean that the sender is no arrow.
    for (int number = 1; number <= 2 * kRowsPerPage; ++number) {
        if (arrowId(number) == id) return number;
    }
    return 0;
}

void changed(FEScreen& screen, const FeMessage& message) {
    const FeId sender = message.senderId();
    const int32_t value = message.param.number();
    // Must come before the general test for the same button below, which would open the question
    // about the defaults instead.
    if (sender == kDefaultsReply && value == kFocusSaveValue) {
        const FeWidget save(screen, "IC05");
        if (save.enabled()) save.focus();
        return;
    }
    // Odd arrows step down and even ones up: 7 gives row 3 down, and 8 gives row 3 up.
    if (const int arrow = arrowNumber(sender)) return step((arrow - 1) / 2, arrow % 2 == 0);
    if (sender == "IC05"_id) return saveOptions(screen);
    if (sender == kDefaultsReply) {
        return FEMSG_show(&screen, KDLG_text(LangString::AskDefaultOptions),
                          {.kind = FeBoxKind::YesNo, .reply = static_cast<int32_t>(kDefaultsReply)});
    }
    if (const int page = pageOfTab(sender); page >= 0) return selectPage(page, value);
    // Nothing is changed here: the row is only remembered for the focus. A moved slider is read
    // later by readSliders.
    if (findRow(sender) || valueObjectId(state.page, 0) == sender || sender == kStrictnessSlider ||
        sender == kViewSlider) {
        state.currentRow = sender;
    }
}

}  // namespace

void OPT_register() {
    FE_registerscreen("foption", OPT_handler);
}

// Reads the sliders before copying, or their latest positions would be lost. Must not run before
// the screen has been entered, since it would replace the current options with an unfilled working
// copy.
void OPT_commit() {
    readSliders();
    source() = state.working;
    if (state.pause) applyToMatchKeepingTheClock(source());
}

// Compares the records byte by byte, and the first difference gives the sign: 0 in the working
// copy against 1 in the source gives -1. More than a query: it updates the working copy from the
// sliders and may exchange data over the network.
int32_t OPT_changed() {
    readSliders();
    const auto working = std::bit_cast<std::array<uint8_t, kOptionsRecordSize>>(state.working);
    const auto original = std::bit_cast<std::array<uint8_t, kOptionsRecordSize>>(source());
    int32_t result = 0;
    for (size_t at = 0; at < working.size(); ++at) {
        if (working[at] != original[at]) {
            result = working[at] < original[at] ? -1 : 1;
            break;
        }
    }
    std::array<uint8_t, 4> shared{};
    std::memcpy(shared.data(), &result, shared.size());
    // When the call returns true, the four bytes it leaves become the result, which may then
    // differ from this machine's own comparison.
    if (NETM_shareblock(shared)) std::memcpy(&result, shared.data(), shared.size());
    return result;
}

void OPT_changelanguage() {
    KDDB_setlanguage(static_cast<Language>(state.working.language));
    debugprintf("Changing Language!\n");
    // Goes through every screen, not just this one, because the others may also show text in the
    // previous language.
    for (int index = 0; index < FE_screencount(); ++index) FEOBJ_redrawall(FE_screenat(index));
}

void OPT_handler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        // The screen's own setup runs before the default handling, which therefore finds the rows
        // and widgets already prepared.
        case FeMsg::Enter: enter(screen); return FE_defaulthandler(screen, message);
        case FeMsg::Answer: return answer(screen, message);
        // Accepting puts the options into use but does not save them; only \"IC05\" leads to a
        // save.
        case FeMsg::Accept: OPT_commit(); return FE_gotoreturnscreen();
        case FeMsg::Back: return back(screen);
        case FeMsg::Changed: return changed(screen, message);
        case FeMsg::Activated:
            // A Yes to this question comes back to answer() as kQuitReply and ends with the Quit
            // result.
            if (message.senderId() == "IC01"_id) FEMSG_ask284(screen, kQuitReply);
            return;
        case FeMsg::Leave:
        // Both end here on purpose of the switch: they do not reach the default handler, and
        // leaving neither commits nor discards anything.
        case FeMsg::Saved: return;
        default: return FE_defaulthandler(screen, message);
    }
}
