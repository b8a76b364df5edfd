/*
 * Keeps the program's copies of the options in one static state and carries their settings into
 * the match, the sound and the language. Before a match, OPTIONS_applyformatch picks the
 * competition copy or the current one, stores it as the copy in force and writes that to
 * `matchsettings`. Screens hand their edits back through OPTIONS_mergechanged, which depends on
 * the snapshot set beforehand. A change of game mode invalidates every copy but the current one.
 */
#include "game/data/options.h"

#include "game/data/database/database.h"
#include "game/data/host.h"
#include "game/data/match_setup.h"
#include "game/data/saves/save_system.h"
#include "game/match/engine/random.h"
#include "game/net/net_sync.h"

namespace {

using Options = OptionsRecord;
using Setting = uint8_t Options::*;

// Shared by OPTIONS_copymatchrules and OPTIONS_mergechanged. The stadium, time of day and game
// mode are in neither this list nor the next, so only a whole copy carries them.
constexpr Setting kMatchRuleSettings[] = {
    &Options::difficulty,    &Options::offside,           &Options::injuries,      &Options::cards,
    &Options::randomReferee, &Options::refereeStrictness, &Options::substitutions, &Options::fatigue,
    &Options::gameSpeed,     &Options::teamBalancing,     &Options::spareRule,     &Options::halfLength,
    &Options::autoReplay,    &Options::clockStopsDead,    &Options::ceremonies,    &Options::weather,
};

// What each machine's owner decides for himself.
constexpr Setting kPersonalSettings[] = {
    &Options::pitchDetail,        &Options::stadiumDetail, &Options::viewSize,          &Options::musicOn,
    &Options::musicVolume,        &Options::commentaryOn,  &Options::commentaryVolume,  &Options::matchEffectsOn,
    &Options::matchEffectsVolume, &Options::menuEffectsOn, &Options::menuEffectsVolume, &Options::language,
    &Options::showClock,          &Options::showScore,     &Options::showTakerMark,     &Options::showRadar,
    &Options::showPlayerNames,    &Options::camera,
};

// Ties an on/off setting to its bit in `matchsettings.rulebits`.
struct RuleSwitch {
    Setting setting;
    uint16_t bit;
};

constexpr RuleSwitch kRuleSwitches[] = {
    {&Options::cards, kRuleCards},           {&Options::offside, kRuleOffside},
    {&Options::injuries, kRuleInjuries},     {&Options::autoReplay, kRuleAutoReplay},
    {&Options::ceremonies, kRuleCeremonies},
};

// Indexed by the substitutions setting: 0 gives 3, 1 gives 5 and 2 gives no limit.
constexpr std::array<uint32_t, 3> kSubstitutionLimits = {3, 5, kUnlimitedSubstitutions};
// Added to the usual strictness of 50, a draw of 0..30 gives a referee between 50 and 80.
constexpr uint32_t kRandomStrictnessLevels = 31;
constexpr uint8_t kUsualVolume = 80;
constexpr uint8_t kUsualCommentaryVolume = 70;

// The `valid` byte inside each record tells whether that copy counts; clearing it leaves the other
// settings in place.
struct OptionsState {
    Options current;
    Options snapshot;
    Options competition;
    Options inForce;
    OptionsAudioHook audioHook = nullptr;
    bool accelerated = false;
};

OptionsState state;

void applyConditions(const Options& options) {
    // A value beyond the table leaves the half length as it was; 0 gives 4 minutes and 6 gives
    // 120.
    if (options.halfLength < kHalfLengthMinutes.size())
        matchsettings.halflength = kHalfLengthMinutes[options.halfLength];
    if (options.weather < kWeatherCount) matchsettings.weather = static_cast<Weather>(options.weather);
    // The draw goes to the match alone. The record keeps the random choice, so applying it again
    // may bring other weather.
    if (options.weather == kRandomWeatherOption)
        matchsettings.weather = static_cast<Weather>(gamerandom() % kWeatherCount);
    // A season's fixtures have their own kick-off times.
    if (!isSeasonMode(options.gameMode)) matchsettings.timeofday = static_cast<TimeOfDay>(options.timeOfDay);
}

void applyRules(const Options& options) {
    for (const auto& [setting, bit] : kRuleSwitches) {
        // Clears the switch's own bit before setting it, so bits without a switch survive: with
        // cards off, 0x0009 becomes 0x0008. Only the lowest bit of the setting counts.
        matchsettings.rulebits =
            static_cast<uint16_t>((matchsettings.rulebits & ~bit) | (options.*setting & 1 ? bit : 0));
    }
    matchsettings.clockstopsdead = options.clockStopsDead;
    matchsettings.aimode = options.difficulty;
    // While the random referee is on, the strictness in the record is ignored.
    matchsettings.refereestrictness =
        options.randomReferee ? kUsualStrictness + gamerandom() % kRandomStrictnessLevels : options.refereeStrictness;
    if (options.substitutions < kSubstitutionLimits.size()) {
        matchsettings.sublimit = kSubstitutionLimits[options.substitutions];
    }
    matchsettings.fatigue = options.fatigue;
    matchsettings.gamespeed = options.gameSpeed;
}

}  // namespace

OptionsRecord& OPTIONS_current() {
    return state.current;
}

OptionsRecord& OPTIONS_snapshot() {
    return state.snapshot;
}

OptionsRecord& OPTIONS_competition() {
    return state.competition;
}

OptionsRecord& OPTIONS_inforce() {
    return state.inForce;
}

// Leaves the game mode, stadium, time of day and special flags as they were. Whichever record is
// passed, the shared snapshot is dropped, so the next merge copies the whole record instead of
// comparing it with values from before the reset.
void OPTIONS_setdefaults(OptionsRecord& options) {
    options.magics = {kUserFileMagic, kUserFileMagic};
    OPTIONS_setruledefaults(options);
    OPTIONS_setleveldefaults(options);
    OPTIONS_setmatchdefaults(options);
    options.valid = 1;
    OPTIONS_dropsnapshot();
}

void OPTIONS_setruledefaults(OptionsRecord& options) {
    options.difficulty = options.substitutions = options.gameSpeed = 0;
    options.offside = options.injuries = options.cards = options.fatigue = 1;
    options.randomReferee = options.teamBalancing = options.spareRule = 1;
    options.refereeStrictness = kUsualStrictness;
}

void OPTIONS_setleveldefaults(OptionsRecord& options) {
    options.pitchDetail = options.stadiumDetail = 1;
    options.viewSize = kFullViewSize;
    options.musicOn = options.commentaryOn = options.matchEffectsOn = options.menuEffectsOn = 1;
    options.musicVolume = options.matchEffectsVolume = options.menuEffectsVolume = kUsualVolume;
    options.commentaryVolume = kUsualCommentaryVolume;
}

void OPTIONS_setmatchdefaults(OptionsRecord& options) {
    // During a network session the record keeps the language it has.
    if (!NETSYNC_isactive()) options.language = static_cast<uint8_t>(KDDB_startlanguage());
    options.halfLength = options.clockStopsDead = options.weather = options.camera = 0;
    options.autoReplay = options.ceremonies = 1;
    options.showClock = options.showScore = options.showTakerMark = 1;
    options.showRadar = options.showPlayerNames = 0;
}

void OPTIONS_applytomatch(const OptionsRecord& options) {
    applyConditions(options);
    applyRules(options);
}

void OPTIONS_applyformatch() {
    // A copy, so edits to the options in force during a match do not reach the record that it was
    // started from.
    state.inForce = state.competition.valid ? state.competition : state.current;
    OPTIONS_applytomatch(state.inForce);
}

void OPTIONS_sethook(OptionsAudioHook hook) {
    state.audioHook = hook;
}

// Passes on the volumes only; the on/off settings are not looked at here. The menu volume also
// goes to the host, even when no hook is set.
void OPTIONS_applyaudio(const OptionsRecord& options) {
    if (state.audioHook) {
        state.audioHook(VolumeChannel::MenuEffects, options.menuEffectsVolume);
        state.audioHook(VolumeChannel::Music, options.musicVolume);
        state.audioHook(VolumeChannel::Commentary, options.commentaryVolume);
        state.audioHook(VolumeChannel::MatchEffects, options.matchEffectsVolume);
    }
    dataHostMenuVolumeChanged(options.menuEffectsVolume);
}

void OPTIONS_applylanguage(const OptionsRecord& options) {
    KDDB_setlanguage(static_cast<Language>(options.language));
}

// The record brings its own `valid` byte: one that is not valid leaves no snapshot to compare
// with, and the next merge copies everything.
void OPTIONS_setoverride(const OptionsRecord& options) {
    state.snapshot = options;
}

void OPTIONS_dropsnapshot() {
    state.snapshot.valid = 0;
}

void OPTIONS_copy(const OptionsRecord& source, OptionsRecord& destination) {
    destination = source;
}

// The destination keeps its personal settings, its game mode and its `valid` byte.
void OPTIONS_copymatchrules(const OptionsRecord& source, OptionsRecord& destination) {
    for (const Setting setting : kMatchRuleSettings) destination.*setting = source.*setting;
}

// A setting is copied only if the source has moved away from the snapshot. With a snapshot volume
// of 80 and a destination of 90, a source of 60 gives 60, while a source still at 80 leaves 90.
void OPTIONS_mergechanged(const OptionsRecord& source, OptionsRecord& destination) {
    if (!state.snapshot.valid) return OPTIONS_copy(source, destination);
    const auto merge = [&](Setting setting) {
        if (source.*setting != state.snapshot.*setting) destination.*setting = source.*setting;
    };
    std::ranges::for_each(kMatchRuleSettings, merge);
    std::ranges::for_each(kPersonalSettings, merge);
}

void OPTIONS_setgamemode(GameMode mode) {
    state.current.gameMode = mode;
    if (isCompetitionMode(mode)) {
        setoptionsdirty();
        dataHostCompetitionEntered();
    }
    // With the competition copy invalid, the next OPTIONS_applyformatch falls back on the current
    // options until a set-up makes that copy valid again.
    state.snapshot.valid = state.competition.valid = state.inForce.valid = 0;
}

void OPTIONS_set3dmode(bool accelerated) {
    state.accelerated = accelerated;
}

bool OPTIONS_get3dmode() {
    return state.accelerated;
}
