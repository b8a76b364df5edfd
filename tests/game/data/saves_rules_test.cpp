// The user's files as their formats read: the exchange block's header, what makes a saved game's header valid, the
// options file's magics, and the save system's refusals.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/data_files.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/saves/exchange_block.h"
#include "game/data/saves/saved_game.h"
#include "game/data/saves/user_records.h"
#include "tests/game/data/football_data_test.h"
#include "tests/support/folders.h"

namespace {

// Joins four bytes into a number, lowest byte first: 00 00 01 00 gives 0x10000. The top byte is
// made unsigned before its shift because a byte is promoted to int, and a value of 0x80 or more
// moved up 24 bits would not fit one. The span must hold at least at + 4 bytes, so the tests
// settle the size first.
uint32_t longAt(ByteSpan bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

using UserFiles = FootballData;

// Asks for the custom teams alone and reads the 32-byte header back from the unpacked block. The
// four numbers from offset 16 are the section sizes in a fixed order, and a part that was not
// asked for must have size 0 there.
TEST_F(UserFiles, ABlockOfOnePartHasOnlyThatSectionAfterItsHeader) {
    const Bytes packed = KDDB_writeblock(kKddbCustomTeamsPart);
    const Bytes block = unpackedBytes(packed, 1 << 20);
    ASSERT_GE(block.size(), 32u);
    EXPECT_EQ(asText(ByteSpan(block).first(4)), "KDDB");
    EXPECT_EQ(longAt(block, 4), 0x10000u);
    // The size at offset 8 is that of the unpacked block and counts the header too.
    EXPECT_EQ(longAt(block, 8), block.size());
    EXPECT_EQ(longAt(block, 12), 32u);
    EXPECT_EQ(longAt(block, 16), 0u);  // transfers
    EXPECT_EQ(longAt(block, 20), 0u);  // team sheets
    // With the other three sections at 0, all that follows the header belongs to this one.
    EXPECT_EQ(longAt(block, 24), block.size() - 32);
    EXPECT_EQ(longAt(block, 28), 0u);  // custom players
}

// Builds one good saved game of a super league before each test. The tests damage copies of it, so
// the original stays good for comparison within a test.
class SavedGameHeader : public FootballData {
protected:
    SavedGameHeader() {
        // A constructor cannot use the ASSERT macros, which return from the function, so a failure
        // here is recorded and the test goes on.
        EXPECT_TRUE(TOURN_create(cup(), describeTournament(TournKind::SuperLeague, {kKingsmere})));
        game = SAVE_buildgame(cup());
    }
    Bytes game;
};

TEST_F(SavedGameHeader, CarriesTheMagicsTheSizesAndTheCompetitionsName) {
    ASSERT_GT(game.size(), kSaveHeaderSize);
    EXPECT_EQ(asText(ByteSpan(game).subspan(136, 4)), "tnaV");
    EXPECT_EQ(asText(ByteSpan(game).subspan(140, 4)), "cp31");
    // The sizes at 152 and 156 are those of the two parts after the header. Together with the
    // header they must account for the whole file, with nothing left over.
    EXPECT_EQ(kSaveHeaderSize + longAt(game, 152) + longAt(game, 156), game.size());
    EXPECT_EQ(longAt(game, 100), 16u);
    // A super league is named by language string 779.
    EXPECT_EQ(SAVE_makeheader(cup()).competition.view(), KDLG_text(static_cast<LangString>(779)));
    EXPECT_TRUE(SAVE_checkheader(game).has_value());
}

// One byte to change in a good game. The value is xored in, so it must not be 0, or the byte would
// stay as it was.
struct HeaderDamage {
    const char* name;
    size_t at;
    uint8_t value;     // xored in
    bool headerValid;  // and so the game loads, or is refused as missing
};

constexpr HeaderDamage kHeaderDamage[] = {
    {"the first team's first letter", 0, 0x01, false},
    {"the last byte under the header check", 135, 0x01, false},
    {"the first magic", 136, 0x20, false},
    {"the second magic", 143, 0x01, false},
    {"the stored header check", 148, 0x01, false},
};

TEST_F(SavedGameHeader, AnyChangeToWhatTheHeaderCheckCoversMakesTheGameMissing) {
    for (const HeaderDamage& c : kHeaderDamage) {
        SCOPED_TRACE(c.name);
        Bytes damaged = game;
        damaged[c.at] ^= c.value;
        EXPECT_EQ(SAVE_checkheader(damaged).has_value(), c.headerValid);
        // A bad header counts as no game at all, hence Missing here and not the Unusable that a
        // bad body gives.
        EXPECT_EQ(SAVE_applygame(damaged), SaveResult::Missing);
    }
}

TEST_F(SavedGameHeader, ASizeOfZeroMakesTheHeaderInvalid) {
    // The sizes are cleared one at a time, which shows that either of them alone is enough to
    // refuse the header.
    for (const size_t at : {152u, 156u}) {
        SCOPED_TRACE(at);
        Bytes damaged = game;
        std::fill_n(damaged.begin() + static_cast<ptrdiff_t>(at), 4, 0);
        EXPECT_FALSE(SAVE_checkheader(damaged).has_value());
    }
}

// The header's check does not reach the body. With the first or the last body byte changed the
// header still passes, and the damage comes out only when the game is applied.
TEST_F(SavedGameHeader, AChangedBodyIsRefusedAsUnusable) {
    for (const size_t at : {kSaveHeaderSize, game.size() - 1}) {
        SCOPED_TRACE(at);
        Bytes damaged = game;
        damaged[at] ^= 0x10;
        EXPECT_TRUE(SAVE_checkheader(damaged).has_value());
        EXPECT_EQ(SAVE_applygame(damaged), SaveResult::Unusable);
    }
    // The unchanged game loads, so the refusals above came from the changed byte and from nothing
    // else in the setup.
    EXPECT_EQ(SAVE_applygame(game), SaveResult::Done);
}

// Makes an options file from the current options with another half length. A brokenMagicByte of 0
// means that nothing is broken, so byte 0 itself cannot be chosen.
Bytes optionsFileWith(uint8_t halfLength, size_t brokenMagicByte = 0) {
    OptionsRecord record = OPTIONS_current();
    record.halfLength = halfLength;
    const auto recordBytes = optionsAsBytes(record);
    Bytes bytes(recordBytes.begin(), recordBytes.end());
    if (brokenMagicByte != 0) bytes[brokenMagicByte] ^= 0x20;
    return bytes;
}

TEST_F(UserFiles, AnOptionsFileIsTakenOnlyWithBothMagics) {
    ASSERT_EQ(OPTIONS_current().halfLength, 0);  // 4 minutes by default
    // A half length of 3 differs from the default of 0, so the value after the restart tells
    // whether the file was taken. Bytes 3 and 4 lie on either side of the border between the two
    // magics.
    writeFileBytes("user/options.sav", optionsFileWith(3, 4));
    data.restart();
    EXPECT_EQ(OPTIONS_current().halfLength, 0) << "the second magic broken";
    writeFileBytes("user/options.sav", optionsFileWith(3, 3));
    data.restart();
    EXPECT_EQ(OPTIONS_current().halfLength, 0) << "the first magic broken";
    writeFileBytes("user/options.sav", optionsFileWith(3));
    EXPECT_EQ(data.restart(), SaveResult::Missing);  // the options load, so the result is the missing defaults'
    EXPECT_EQ(OPTIONS_current().halfLength, 3);
}

TEST_F(UserFiles, AFreshStartHasTheDefaultOptions) {
    const OptionsRecord& options = OPTIONS_current();
    EXPECT_EQ(options.halfLength, 0);
    EXPECT_EQ(options.weather, 0);
    EXPECT_EQ(options.substitutions, 0);
    EXPECT_EQ(options.refereeStrictness, 50);
    EXPECT_EQ(options.musicVolume, 80);         // channel 1
    EXPECT_EQ(options.commentaryVolume, 70);    // channel 2
    EXPECT_EQ(options.matchEffectsVolume, 80);  // channel 3
    EXPECT_EQ(options.menuEffectsVolume, 80);   // channel 0
    EXPECT_EQ(options.valid, 1);
    EXPECT_EQ(options.viewSize, 10);
}

TEST_F(UserFiles, ACompetitionThatChangedTheDatabaseLocksTheSavesUntilTheUsersFilesAreBack) {
    // The file is removed first, so that its presence later can only come from a save made in this
    // test.
    std::filesystem::remove("user/custom.db");
    OPTIONS_setgamemode(GameMode::CustomCup);
    EXPECT_TRUE(optionsdirty());
    EXPECT_EQ(SAVE_savecustomteams(), SaveResult::Locked);
    EXPECT_EQ(SAVE_saveteammanagement(), SaveResult::Locked);
    EXPECT_EQ(SAVE_savecustomplayers(), SaveResult::Locked);
    EXPECT_FALSE(std::filesystem::exists("user/custom.db"));
    // Reading the user's own files again clears the dirty mark, and with it the lock on saving.
    reloadoptionsifdirty();
    EXPECT_FALSE(optionsdirty());
    EXPECT_EQ(SAVE_savecustomteams(), SaveResult::Done);
    EXPECT_TRUE(std::filesystem::exists("user/custom.db"));
}

TEST_F(UserFiles, AClosedSaveSystemRefusesEverything) {
    SAVE_close();
    EXPECT_TRUE(SAVE_notopen());
    EXPECT_EQ(SAVE_loadoptionfiles(), SaveResult::Unusable);
    EXPECT_EQ(SAVE_saveoptions(), SaveResult::Unusable);
    EXPECT_EQ(SAVE_savedefaults(), SaveResult::Unusable);
    EXPECT_EQ(SAVE_savecustomteams(), SaveResult::Unusable);
    EXPECT_EQ(SAVE_syncpoint(), SaveResult::Unusable);
    EXPECT_TRUE(SAVE_open());
    EXPECT_FALSE(SAVE_open());  // open already
}

}  // namespace
