/*
 * Treats the options record as a row of bytes, so that a test can fill it with a marker or change
 * one byte and see exactly where that byte ends up. Options move between several shared records:
 * the current ones, a snapshot, a competition's and those in force. A valid byte decides whether a
 * snapshot or a competition's record counts, and applying the options writes them into the match
 * settings. The last tests follow options, chosen teams and replays through the save files, which
 * can be used only while the save system is open.
 */
#include <bit>
#include <set>

#include "game/data/match_setup.h"
#include "game/data/saves/user_records.h"
#include "tests/game/data/football_data_test.h"
#include "tests/support/football_data/competition_entered_count.h"

namespace {

using OptionBytes = std::array<uint8_t, kOptionsRecordSize>;

OptionBytes bytesOf(const OptionsRecord& options) {
    return optionsAsBytes(options);
}

// The bit cast compiles only if the record is exactly kOptionsRecordSize bytes long and trivially
// copyable, so a field that changes the size stops the build here.
OptionsRecord recordOf(const OptionBytes& bytes) {
    return std::bit_cast<OptionsRecord>(bytes);
}

// Kept outside the test because the hook is a plain function and has nowhere else to leave what it
// hears. A test must empty it before use.
std::vector<std::pair<VolumeChannel, int>> heardLevels;

void hearLevel(VolumeChannel channel, int level) {
    heardLevels.emplace_back(channel, level);
}

}  // namespace

TEST_F(FootballData, DefaultOptionsSetTheirBytesAndLeaveTheOthers) {
    OptionBytes bytes;
    // The marker 0xee is no default value, so a byte that still holds it afterwards was not
    // written.
    bytes.fill(0xee);
    OptionsRecord options = recordOf(bytes);
    // Set beforehand so that the check below proves that setting the defaults drops the snapshot.
    OPTIONS_snapshot().valid = 1;
    OPTIONS_setdefaults(options);
    EXPECT_EQ(OPTIONS_snapshot().valid, 0);

    std::array<int, kOptionsRecordSize> expected;
    expected.fill(0xee);
    // Pairs of offset and value. Offsets with no row, such as 8, 24, 33 and 34, are expected to
    // keep the marker, so a default that starts or stops being written fails the test at its own
    // offset.
    constexpr std::pair<int, int> kDefaults[] = {
        {0, 'T'},
        {1, 'N'},
        {2, 'A'},
        {3, 'V'},
        {4, 'T'},
        {5, 'N'},
        {6, 'A'},
        {7, 'V'},
        {9, 1},
        {10, 0},
        {11, 1},
        {12, 1},
        {13, 1},
        {14, 1},
        {15, 50},
        {16, 0},
        {17, 1},
        {18, 0},
        {19, 1},
        {20, 1},
        {21, 1},
        {22, 1},
        {23, 10},
        {25, 1},
        {26, 80},
        {27, 1},
        {28, 70},
        {29, 1},
        {30, 80},
        {31, 1},
        {32, 80},
        {35, 0},
        {37, 1},
        {38, 0},
        {39, 1},
        {40, 1},
        {41, 1},
        {42, 0},
        {43, 0},
        {44, 1},
        {45, 0},
        {46, 0},
        {36, static_cast<int>(Language::English)},
    };
    for (const auto& [offset, value] : kDefaults) expected[offset] = value;
    const OptionBytes set = bytesOf(options);
    for (size_t offset = 0; offset < kOptionsRecordSize; ++offset) EXPECT_EQ(set[offset], expected[offset]) << offset;
}

// Every weather and each of the 31 levels, at both ends, over many draws; the order and count of the draws for one
// seed are pinned beside the match's own options.
TEST_F(FootballData, ARandomWeatherAndRefereeAreDrawnAnewEachTimeWithinTheirRanges) {
    OptionsRecord options = OPTIONS_current();
    options.weather = kRandomWeatherOption;
    options.randomReferee = 1;
    // Lies outside the random range of 50 to 80, so if the stored level slipped through, the
    // smallest level seen would be 10 and not 50.
    options.refereeStrictness = 10;
    std::set<Weather> weathers;
    std::set<uint32_t> strictness;
    // Over 31 levels, 600 draws give about 19 for each, enough for every level to turn up.
    for (int draw = 0; draw < 600; ++draw) {
        OPTIONS_applytomatch(options);
        weathers.insert(matchsettings.weather);
        strictness.insert(matchsettings.refereestrictness);
    }
    EXPECT_EQ(weathers.size(), kWeatherCount);
    EXPECT_EQ(*weathers.rbegin(), Weather::Snow);
    // With 50 the lowest and 80 the highest, 31 different levels leave no gap, as 80 - 50 + 1 =
    // 31.
    EXPECT_EQ(strictness.size(), 31u);
    EXPECT_EQ(*strictness.begin(), 50u);
    EXPECT_EQ(*strictness.rbegin(), 80u);
}

TEST_F(FootballData, TheAudioLevelsGoToTheirChannelsInOrder) {
    OptionsRecord options = OPTIONS_current();
    // Four different levels, so that two channels exchanged by mistake would show.
    options.menuEffectsVolume = 11;
    options.musicVolume = 22;
    options.commentaryVolume = 33;
    options.matchEffectsVolume = 44;
    heardLevels.clear();
    OPTIONS_sethook(hearLevel);
    OPTIONS_applyaudio(options);
    // The hook is global; left in place, it would go on adding to the list during later tests.
    OPTIONS_sethook(nullptr);
    using enum VolumeChannel;
    EXPECT_THAT(heardLevels, testing::ElementsAre(std::pair(MenuEffects, 11), std::pair(Music, 22),
                                                  std::pair(Commentary, 33), std::pair(MatchEffects, 44)));
}

// Changing one byte of the source reaches the destination only where the merge, or the rules shared by a network
// game, take that byte.
TEST_F(FootballData, MergingTakesOnlyTheChangedSettingsAndAGuestOnlyTheRules) {
    const OptionBytes snapshot = bytesOf(OPTIONS_current());
    OptionBytes destination;
    destination.fill(0xc5);
    // The offsets that a merge may carry over. The rule offsets below all lie within them, so the
    // merge covers more than a network guest takes.
    const auto merges = [](size_t offset) {
        return (offset >= 10 && offset <= 23) || (offset >= 25 && offset <= 32) || (offset >= 35 && offset <= 46);
    };
    const auto isRule = [](size_t offset) {
        return (offset >= 10 && offset <= 20) || offset == 35 || offset == 37 || offset == 38 || offset == 44 ||
               offset == 45;
    };
    for (size_t offset = 0; offset < kOptionsRecordSize; ++offset) {
        SCOPED_TRACE(offset);
        OptionBytes changed = snapshot;
        // Flipping the lowest bit always gives a value other than the snapshot's, whatever the
        // byte held.
        changed[offset] ^= 1;

        // The snapshot holds the unflipped bytes, so the source differs from it at this one offset
        // and the merge has one change at most to find.
        OPTIONS_setoverride(recordOf(snapshot));
        OPTIONS_snapshot().valid = 1;
        OptionsRecord merged = recordOf(destination);
        OPTIONS_mergechanged(recordOf(changed), merged);
        EXPECT_EQ(bytesOf(merged)[offset], merges(offset) ? changed[offset] : 0xc5);
        // Counting the untouched markers catches a merge that also writes somewhere else: all of
        // them must remain, less one where the offset is merged.
        EXPECT_EQ(std::ranges::count(bytesOf(merged), 0xc5), kOptionsRecordSize - (merges(offset) ? 1 : 0));

        OptionsRecord rules = recordOf(destination);
        OPTIONS_copymatchrules(recordOf(changed), rules);
        EXPECT_EQ(bytesOf(rules)[offset] == changed[offset], isRule(offset));
    }
    // With no snapshot to compare against, the merge cannot tell what changed and takes the whole
    // record.
    OPTIONS_dropsnapshot();
    OptionsRecord copied = recordOf(destination);
    OPTIONS_mergechanged(OPTIONS_current(), copied);
    EXPECT_EQ(copied, OPTIONS_current());
}

TEST_F(FootballData, OnlyTheModesThatChangeTheDatabaseLockItsParts) {
    for (int mode = 0; mode <= 11; ++mode) {
        SCOPED_TRACE(mode);
        // All three are raised first, so that the sum of 0 below shows that changing the mode
        // cleared each of them.
        OPTIONS_snapshot().valid = OPTIONS_competition().valid = OPTIONS_inforce().valid = 1;
        // The counter keeps running across modes, so only its growth during this one is compared.
        const int entered = competitionsEntered;
        OPTIONS_setgamemode(static_cast<GameMode>(mode));
        EXPECT_EQ(OPTIONS_current().gameMode, static_cast<GameMode>(mode));
        EXPECT_EQ(optionsdirty(), mode == 3 || mode >= 8);
        EXPECT_EQ(competitionsEntered - entered, mode == 3 || mode >= 8 ? 1 : 0) << "the set-up record is told";
        EXPECT_EQ(OPTIONS_snapshot().valid + OPTIONS_competition().valid + OPTIONS_inforce().valid, 0);
        // Also readies the next round: the mark set by mode 3 would otherwise still stand when
        // mode 4 expects none.
        reloadoptionsifdirty();
        EXPECT_FALSE(optionsdirty());
    }
}

TEST_F(FootballData, AMatchTakesTheCompetitionsOptionsOnlyWhileTheyAreValid) {
    // halfLength is an index into the table of minutes, not a number of minutes: 1 stands for 6
    // minutes and 2 for 8.
    OPTIONS_current().halfLength = 1;
    OPTIONS_competition() = OPTIONS_current();
    OPTIONS_competition().halfLength = 2;
    OPTIONS_applyformatch();
    EXPECT_EQ(OPTIONS_inforce().halfLength, 2);
    EXPECT_EQ(matchsettings.halflength, kHalfLengthMinutes[2]);
    // Only the valid byte changes; the competition's record still says 2, so the return to index 1
    // shows that the flag alone decides.
    OPTIONS_competition().valid = 0;
    OPTIONS_applyformatch();
    EXPECT_EQ(OPTIONS_inforce(), OPTIONS_current());
    EXPECT_EQ(matchsettings.halflength, kHalfLengthMinutes[1]);
}

TEST_F(FootballData, ReloadingTheUsersFilesEmptiesTheStatisticsOnlyAfterACompetition) {
    KddbPlayerStats stats{.goals = 2};
    KDDB_putplayerstats(stats, reserveOf(kKingsmere));
    // Nothing has marked the options as changed yet, so this call must leave the statistics alone.
    reloadoptionsifdirty();
    EXPECT_EQ(KDDB_statscount(), 1);
    setoptionsdirty();
    reloadoptionsifdirty();
    EXPECT_EQ(KDDB_statscount(), 0);
}

// The user's teams and edits do not wait for an options file: a user who never saved his options keeps them.
TEST_F(FootballData, TheChosenTeamsComeBackWithoutAnOptionsFileAndTheFirstMissingFileIsTheResult) {
    const std::array<ChosenTeam, 2> chosen = {{{kAlbria, kHarrowgate}, {kAlbria, kKingsmere}}};
    recordedFrontEnd.chosenTeams = chosen;
    ASSERT_EQ(SAVE_savedefaults(), SaveResult::Done);
    // The result reports the absent options file, yet the teams must have been restored by the
    // same restart.
    EXPECT_EQ(data.restart(), SaveResult::Missing);
    EXPECT_EQ(recordedFrontEnd.chosenTeams, chosen);
    ASSERT_EQ(SAVE_saveoptions(), SaveResult::Done);
    EXPECT_EQ(data.restart(), SaveResult::Done);
    // Now the other file is the absent one, and the result is Missing although the options file is
    // there.
    std::filesystem::remove("user/default.sav");
    EXPECT_EQ(data.restart(), SaveResult::Missing);

    // Without the check that the game now writes after it, as an older file has none.
    Bytes foreign = readFileBytes("user/options.sav");
    // Cutting the file to the bare record removes what follows it, so the altered first byte below
    // is not caught by the check.
    foreign.resize(kOptionsRecordSize);
    // A default record begins with 'T'. With another letter there the load still reports Done, but
    // the radar setting made in memory just before it must survive.
    foreign[0] = 'X';
    writeFileBytes("user/options.sav", foreign);
    OPTIONS_current().showRadar = 1;
    EXPECT_EQ(SAVE_loadoptions(), SaveResult::Done);
    EXPECT_EQ(OPTIONS_current().showRadar, 1);

    SAVE_close();
    EXPECT_EQ(SAVE_loadoptionfiles(), SaveResult::Unusable);
    EXPECT_EQ(SAVE_saveoptions(), SaveResult::Unusable);
    EXPECT_EQ(SAVE_savedefaults(), SaveResult::Unusable);
    EXPECT_EQ(SAVE_syncpoint(), SaveResult::Unusable);
    // The one call here that still reports Done while the save system is closed.
    EXPECT_EQ(SAVE_syncpoint2(), SaveResult::Done);
    EXPECT_TRUE(SAVE_open());
    EXPECT_FALSE(SAVE_open());
}

TEST_F(FootballData, OnlyTheHundredSlotsAreUsedAndAReplayHeaderNamesBothSides) {
    // The nearest numbers outside the range on either side; valid slots run from 0 to
    // kSaveSlotCount - 1.
    for (const int slot : {-1, kSaveSlotCount}) {
        EXPECT_EQ(SAVE_loadgameslot(slot), SaveResult::Unusable) << slot;
        EXPECT_EQ(SAVE_savegameslot(slot), SaveResult::Unusable) << slot;
        EXPECT_EQ(SAVE_loadreplayslot(slot), SaveResult::Unusable) << slot;
        EXPECT_EQ(SAVE_savereplayslot(slot, "Nowhere"), SaveResult::Unusable) << slot;
    }

    // A match picked by hand names the groups that its teams were picked from; any other, its fixture's.
    recordedFrontEnd.chosenTeams = {{{kAlbria, kKingsmere}, {kNationalTeamsGroup, kHarrowgate}}};
    matchsettings.sides[0].team.id = kKingsmere;
    matchsettings.sides[1].team.id = kHarrowgate;
    const struct {
        GameMode mode;
        std::array<GroupId, 2> groups;
    } kCases[] = {
        {GameMode::Friendly, {kAlbria, kNationalTeamsGroup}},
        {GameMode::TargetScore, {kAlbria, kNationalTeamsGroup}},
        {GameMode::SingleMatch, {kNoGroupId, kNoGroupId}},
        {GameMode::Demonstration, {kNoGroupId, kNoGroupId}},
    };
    for (int slot = 0; slot < std::ssize(kCases); ++slot) {
        // The mode must be set before saving, because the header records it and chooses its groups
        // by it. Each row uses its own number as the slot.
        OPTIONS_setgamemode(kCases[slot].mode);
        ASSERT_EQ(SAVE_savereplayslot(slot, "Opening day"), SaveResult::Done);
        const ReplayHeader header = SAVE_copyreplayentry(slot).value();
        EXPECT_EQ(header.gameMode, kCases[slot].mode);
        EXPECT_EQ(header.groups, kCases[slot].groups) << slot;
        EXPECT_EQ(header.teams, (std::array{kKingsmere, kHarrowgate}));
        EXPECT_EQ(SAVE_loadreplayslot(slot), SaveResult::Done);
    }
    SAVE_close();
    // Slot 0 was filled by the first row, so for the replay it is the closed save system that
    // refuses and not an empty slot.
    EXPECT_EQ(SAVE_loadgameslot(0), SaveResult::Unusable);
    EXPECT_EQ(SAVE_loadreplayslot(0), SaveResult::Unusable);
}

// A stored setting that would index past a table is held to the table's last entry; a language past the last is the
// current one.
TEST_F(FootballData, AStoredSettingPastItsTableIsHeldToItsLastEntry) {
    OptionBytes bytes;
    // Every field reads as 255, past the end of each table. A half length of 255, for example,
    // comes back as 6, the last of seven entries.
    bytes.fill(0xff);
    ByteReader all(bytes);
    const OptionsRecord options = readOptions(all);
    EXPECT_EQ(options.stadium, kStadiumCodeCount - 1);
    EXPECT_EQ(options.timeOfDay, static_cast<uint8_t>(TimeOfDay::Night));
    EXPECT_EQ(options.halfLength, kHalfLengthMinutes.size() - 1);
    EXPECT_EQ(options.weather, kRandomWeatherOption);

    // The current language is not the one that the game starts in, so that a reader falling back to that one fails.
    KDDB_setlanguage(Language::German);
    ASSERT_NE(KDDB_startlanguage(), Language::German);
    bytes = bytesOf(OPTIONS_current());
    // The last language is accepted as it stands; the number one past it must give German, the
    // current language.
    for (const auto& [language, read] : {std::pair(kLanguageCount - 1, kLanguageCount - 1),
                                         std::pair(kLanguageCount, static_cast<int>(Language::German))}) {
        bytes[offsetof(OptionsRecord, language)] = static_cast<uint8_t>(language);
        ByteReader in(bytes);
        EXPECT_EQ(readOptions(in).language, read) << language;
    }
}
