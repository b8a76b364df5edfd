// The user's options and the four copies that the program keeps of them. Every setting is one byte, so that a screen
// can step any of them the same way. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

enum class GameMode : uint8_t {
    None = 0,
    Demonstration = 1,
    Friendly = 2,
    SuperLeague = 3,
    TargetScore = 4,
    Training = 5,
    SingleMatch = 6,
    Multiplayer = 7,
    CustomCup = 8,
    CustomLeague = 9,
    Cup = 10,
    League = 11,
};

constexpr bool isSeasonMode(GameMode mode) {
    return mode >= GameMode::CustomCup && mode <= GameMode::League;
}
// These modes change the database in memory, so their changes must not reach the user's own files.
constexpr bool isCompetitionMode(GameMode mode) {
    return mode == GameMode::SuperLeague || isSeasonMode(mode);
}

using UserFileMagic = std::array<char, 4>;
constexpr UserFileMagic kUserFileMagic = {'T', 'N', 'A', 'V'};

constexpr std::array<uint32_t, 7> kHalfLengthMinutes = {4, 6, 8, 10, 20, 45, 120};
constexpr uint8_t kRandomWeatherOption = 5;
// The referee's strictness, out of 100, when the options do not change it.
constexpr uint8_t kUsualStrictness = 50;
constexpr uint8_t kFullViewSize = 10;  // tenths of the screen
constexpr uint8_t kMostVolume = 100;

// Bits of OptionsRecord::specialFlags.
constexpr uint8_t kOptionForcedConditions = 0x40;
constexpr uint8_t kOptionSpecialMatch = 0x80;

struct OptionsRecord {
    std::array<UserFileMagic, 2> magics{};
    GameMode gameMode = GameMode::None;
    uint8_t valid = 0;

    uint8_t difficulty = 0;  // 0..2
    uint8_t offside = 0;
    uint8_t injuries = 0;
    uint8_t cards = 0;
    uint8_t randomReferee = 0;
    uint8_t refereeStrictness = 0;  // 0..100
    uint8_t substitutions = 0;      // three, five, unlimited
    uint8_t fatigue = 0;
    uint8_t gameSpeed = 0;  // 0..3
    uint8_t teamBalancing = 0;
    uint8_t spareRule = 0;

    uint8_t pitchDetail = 0;
    uint8_t stadiumDetail = 0;
    uint8_t viewSize = 0;  // tenths of the screen
    uint8_t spareDisplay = 0;

    uint8_t musicOn = 0;
    uint8_t musicVolume = 0;  // all four are 0..100
    uint8_t commentaryOn = 0;
    uint8_t commentaryVolume = 0;
    uint8_t matchEffectsOn = 0;
    uint8_t matchEffectsVolume = 0;
    uint8_t menuEffectsOn = 0;
    uint8_t menuEffectsVolume = 0;

    uint8_t stadium = 0;     // stadium code
    uint8_t timeOfDay = 0;   // a TimeOfDay
    uint8_t halfLength = 0;  // entry of kHalfLengthMinutes
    uint8_t language = 0;    // a Language
    uint8_t autoReplay = 0;
    uint8_t clockStopsDead = 0;
    uint8_t showClock = 0;
    uint8_t showScore = 0;
    uint8_t showTakerMark = 0;
    uint8_t showRadar = 0;
    uint8_t showPlayerNames = 0;
    uint8_t ceremonies = 0;
    uint8_t weather = 0;  // a Weather, or kRandomWeatherOption
    uint8_t camera = 0;   // 0..7
    uint8_t spareFlags = 0;
    uint8_t specialFlags = 0;
    std::array<uint8_t, 8> spare{};

    bool operator==(const OptionsRecord&) const = default;
};

constexpr size_t kOptionsRecordSize = 57;
static_assert(sizeof(OptionsRecord) == kOptionsRecordSize);
static_assert(offsetof(OptionsRecord, pitchDetail) == 21 && offsetof(OptionsRecord, stadium) == 33);
static_assert(offsetof(OptionsRecord, language) == 36 && offsetof(OptionsRecord, specialFlags) == 48);

// The record that "options.sav" holds.
OptionsRecord& OPTIONS_current();
// Taken when an options screen opens; while it is valid, merging copies only what differs from it.
OptionsRecord& OPTIONS_snapshot();
// The working copy of the set-up screens; while it is valid, matches use it instead of the current options.
OptionsRecord& OPTIONS_competition();
// What the running match was started with, and what its pause menus edit.
OptionsRecord& OPTIONS_inforce();

void OPTIONS_setdefaults(OptionsRecord& options);
void OPTIONS_setruledefaults(OptionsRecord& options);
void OPTIONS_setleveldefaults(OptionsRecord& options);
void OPTIONS_setmatchdefaults(OptionsRecord& options);

// Writes `matchsettings`; a random weather or referee is drawn anew each time.
void OPTIONS_applytomatch(const OptionsRecord& options);
void OPTIONS_applyformatch();

enum class VolumeChannel : uint8_t { MenuEffects = 0, Music = 1, Commentary = 2, MatchEffects = 3 };
using OptionsAudioHook = void (*)(VolumeChannel channel, int level);
void OPTIONS_sethook(OptionsAudioHook hook);
void OPTIONS_applyaudio(const OptionsRecord& options);
// A byte that names no language keeps the current one.
void OPTIONS_applylanguage(const OptionsRecord& options);

void OPTIONS_setoverride(const OptionsRecord& options);
void OPTIONS_dropsnapshot();
void OPTIONS_copy(const OptionsRecord& source, OptionsRecord& destination);
// Only what all machines of a network game must agree on.
void OPTIONS_copymatchrules(const OptionsRecord& source, OptionsRecord& destination);
void OPTIONS_mergechanged(const OptionsRecord& source, OptionsRecord& destination);

void OPTIONS_setgamemode(GameMode mode);
void OPTIONS_set3dmode(bool accelerated);
bool OPTIONS_get3dmode();
