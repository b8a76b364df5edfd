/*
 * Takes the user's files through saving, damage and loading again, with real files in the user
 * folder. The first half describes the stored formats to the shared DamagedFile tests: each format
 * has a sample made in a season under way, and a loader that goes on to use the data after the
 * load. The tests after that write or spoil a file, restart the data or rebuild a slot list, and
 * then look at the results, the override lists and the damaged files that the front end was told
 * of. A restart stands for leaving the game and starting it again, so what must survive has to be
 * saved before it.
 */
#include "game/data/data_files.h"
#include "game/data/database/team_sheets.h"
#include "game/data/saves/exchange_block.h"
#include "game/data/saves/user_records.h"
#include "lib/cmn/file/lz_pack.h"
#include "tests/game/data/football_data_test.h"
#include "tests/support/damaged_file.h"

namespace {

constexpr PlayerId kEditedPlayer = 42;

// Leaves one entry in each of the four override lists: a custom team, a custom player, a transfer
// and a team sheet.
void editAllFourParts() {
    KddbTeamInfo club = *KDDB_getteaminfo(kKingsmere);
    club.fullName.assign("Edited FC");
    KDDB_putteaminfo(club, kKingsmere);
    KddbPlayerInfo player = *KDDB_getplayer(kEditedPlayer);
    player.name.assign("Edited");
    KDDB_putplayer(player, kEditedPlayer);
    KDDB_transferplayer(club.players().back(), kKingsmere, kHarrowgate);
    // The sheet is put back as it was read. Storing it is enough to make an entry, and reading it
    // after the transfer gives the sheet of the squad as it now stands.
    KddbTeamSheet sheet = *KDDB_getteamsheet(kKingsmere);
    KDDB_putteamsheet(sheet, kKingsmere);
}

// The counts follow the order of kKddbOverrideLists, so a test can tell which list lost its entry
// and not just that one did.
std::vector<int> overrideCounts() {
    std::vector<int> counts;
    for (const KddbListId list : kKddbOverrideLists) counts.push_back(KDDB_list(list).count);
    return counts;
}

// The edits come before the competition is made, so that a sample holds both the user's changes
// and a season that has been advanced once.
void beginSeason() {
    editAllFourParts();
    TOURN_create(*TOURN_current(), describeTournament(TournKind::PairedCup, {KDDB_groupteams(kPairedCupGroup)[0]}));
    TOURN_advance(*TOURN_current());
}

// Each case starts the data afresh and stops it when it ends, as the football data's fixture does.
StoredFormat withData(std::string name, std::function<Bytes()> sample, std::function<bool(ByteSpan)> load) {
    // The lambdas take sample and load by copy, since they are called long after withData has
    // returned.
    const auto startedSample = [sample] {
        beginSeason();
        return sample();
    };
    // The data are used after a refused load as well as after an accepted one. Damage that slipped
    // through, or a load that stopped halfway, then has a chance to show in the team sheets, the
    // player lists or the start of a match.
    const auto loadAndUse = [load](ByteSpan bytes) {
        const bool accepted = load(bytes);
        KDDB_getteamsheet(kKingsmere);
        KDDB_listgroupplayers(kAlbria);
        TOURN_startmatch();
        return accepted;
    };
    // The shared_ptr<void> hides the type from the DamagedFile tests but still destroys the
    // started data properly when the last copy goes.
    const auto start = [] { return std::shared_ptr<void>(std::make_shared<StartedFootballData>()); };
    return {std::move(name), startedSample, loadAndUse, start};
}

// Packing and check sums stop most damage early, so the contents are also tried without them.
const StoredFormat kUserFormats[] = {
    withData(
        "ExchangeFile", [] { return KDDB_writeblock(kAllKddbParts); },
        [](ByteSpan bytes) { return KDDB_readblock(bytes, kAllKddbParts); }),
    withData(
        "ExchangeContents", [] { return unpackedBytes(KDDB_writeblock(kAllKddbParts), TournImage::kSize); },
        [](ByteSpan bytes) { return KDDB_readblock(lzpacked(bytes), kAllKddbParts); }),
    withData(
        "SavedGame", [] { return SAVE_buildgame(*TOURN_current()); },
        [](ByteSpan bytes) { return SAVE_applygame(bytes) == SaveResult::Done; }),
    withData(
        "SavedTournament", [] { return lzpacked(TOURN_save(*TOURN_current(), OPTIONS_current()).bytes()); },
        [](ByteSpan bytes) {
            // The image must accept the unpacked bytes before the tournament is loaded from it. If
            // it does not, TOURN_load is not called and the result is false.
            TournImage image;
            return image.assign(unpackedBytes(bytes, TournImage::kSize)) && TOURN_load(*TOURN_current(), image);
        }),
    withData(
        "Options", [] { return SAVE_saveoptions(), readFileBytes("user/options.sav"); },
        [](ByteSpan bytes) {
            // Options are loaded from their file and not from memory, so the damaged bytes have to
            // be written there first.
            writeFileBytes("user/options.sav", bytes);
            return SAVE_loadoptions() == SaveResult::Done;
        }),
};

}  // namespace

// Runs the DamagedFile tests once for each of the five formats above.
INSTANTIATE_TEST_SUITE_P(UserFiles, DamagedFile, testing::ValuesIn(kUserFormats), storedFormatName);

TEST_F(FootballData, EditsSurviveARestartWithoutOptionsAndADamagedFileCostsOnlyItsOwn) {
    editAllFourParts();
    const KddbTeamInfo edited = team(kKingsmere);
    // Three saves cover the four lists, because team management stores the transfers and the team
    // sheets together.
    for (const auto save : {SAVE_saveteammanagement, SAVE_savecustomteams, SAVE_savecustomplayers}) {
        ASSERT_EQ(save(), SaveResult::Done);
    }
    // No options were saved, so the restart reports Missing although the edits themselves load.
    EXPECT_EQ(data.restart(), SaveResult::Missing);
    EXPECT_EQ(team(kKingsmere), edited);
    EXPECT_EQ(KDDB_getplayer(kEditedPlayer)->name.view(), "Edited");
    EXPECT_THAT(recordedFrontEnd.damagedFiles, testing::IsEmpty());

    // The user is told, and the damaged file is kept where the next save of custom teams cannot overwrite it.
    const std::string_view notABlock = "not a block";
    writeFileBytes("user/custom.db", asBytes(notABlock));
    data.restart();
    // The custom teams' entry is gone, while the other three lists keep theirs from their own
    // files.
    EXPECT_THAT(overrideCounts(), testing::ElementsAre(0, 1, 1, 1));
    EXPECT_THAT(recordedFrontEnd.damagedFiles, testing::ElementsAre("user\\custom.db.bad"));
    // The save writes a new custom.db beside the .bad copy. The next restart reads the new file
    // and has nothing to report.
    ASSERT_EQ(SAVE_savecustomteams(), SaveResult::Done);
    EXPECT_EQ(asText(readFileBytes("user/custom.db.bad")), notABlock);
    data.restart();
    EXPECT_THAT(recordedFrontEnd.damagedFiles, testing::IsEmpty());
}

TEST_F(FootballData, ACompetitionsChangesCannotBeSavedAsTheUsersOwnAndAreUndone) {
    OPTIONS_setgamemode(GameMode::CustomCup);
    editAllFourParts();
    // The edits are in the lists now, but they were made under a competition's mode, so the save
    // is refused. The reload empties all four lists, and saving is allowed again.
    EXPECT_EQ(SAVE_savecustomteams(), SaveResult::Locked);
    reloadoptionsifdirty();
    EXPECT_THAT(overrideCounts(), testing::Each(0));
    EXPECT_EQ(SAVE_savecustomteams(), SaveResult::Done);
    // Without its folder the file cannot be written, which gives Failed. Once the system is closed
    // the answer is Unusable, although the folder is still gone: being closed is what counts
    // first.
    std::filesystem::remove_all("user");
    EXPECT_EQ(SAVE_savecustomteams(), SaveResult::Failed);
    SAVE_close();
    EXPECT_EQ(SAVE_savecustomteams(), SaveResult::Unusable);
}

TEST_F(FootballData, ADamagedSavedGameIsRefusedAndChangesNothing) {
    beginSeason();
    ASSERT_EQ(SAVE_savegameslot(3), SaveResult::Done);
    const Bytes good = readFileBytes("user/game0003.sav");
    data.restart();
    SAVE_buildgamelist();
    EXPECT_EQ(SAVE_copygameentry(3).value().competition.view(), "Meridian Cup");
    EXPECT_EQ(SAVE_copygameentry(4), std::nullopt);
    EXPECT_EQ(SAVE_loadgameslot(4), SaveResult::Missing);

    // A game built now serves as a picture of the whole state. Building it again after each
    // refused load must give the same bytes.
    const Bytes untouched = SAVE_buildgame(cup());
    // Bytes 0 and 135 lie under the header check, 138 in the first magic, 160 is the first byte of
    // the body, and the last offset is the end of the file. Below 160 the game is Missing, from
    // there on Unusable.
    for (const size_t offset : {size_t{0}, size_t{135}, size_t{138}, size_t{160}, good.size() - 1}) {
        Bytes damaged = good;
        damaged[offset] ^= 1;
        writeFileBytes("user/game0003.sav", damaged);
        EXPECT_EQ(SAVE_loadgameslot(3), offset < 160 ? SaveResult::Missing : SaveResult::Unusable) << offset;
        EXPECT_EQ(SAVE_buildgame(cup()), untouched);
    }
}

TEST_F(FootballData, ASlotWhoseFileIsNoSavedGameStaysTakenAndItsFileKept) {
    beginSeason();
    ASSERT_EQ(SAVE_savegameslot(3), SaveResult::Done);
    const Bytes good = readFileBytes("user/game0003.sav");
    Bytes badSummary = good;
    badSummary[0] ^= 1;
    Bytes noSizes = good;
    // Eight zero bytes from 152 clear both of the header's sizes at once.
    std::fill_n(noSizes.begin() + 152, 8, 0);
    const struct {
        std::string_view name;
        Bytes contents;
    } cases[] = {
        {"no bytes", {}},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 159)},
        {"summary changed", badSummary},
        {"sizes zero", noSizes},
        {"foreign", Bytes(200, 'x')},
    };
    // Each case overwrites the same slot 5 and builds the list anew. Slots 3 and 4 are looked at
    // too, since a bad file must not disturb a good neighbour or make an empty one look taken.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes("user/game0005.sav", c.contents);
        SAVE_buildgamelist();
        EXPECT_EQ(SAVE_gameslot(3), SlotContents::Used);
        EXPECT_EQ(SAVE_gameslot(4), SlotContents::Empty);
        EXPECT_EQ(SAVE_gameslot(5), SlotContents::Damaged);
        EXPECT_EQ(SAVE_copygameentry(5), std::nullopt);
        EXPECT_EQ(SAVE_loadgameslot(5), SaveResult::Missing);
        // The file must still hold the same bytes: neither listing it nor trying to load it may
        // move or change it.
        EXPECT_EQ(readFileBytes("user/game0005.sav"), c.contents);
    }
    // A damaged slot may be saved over, and the list shows it as used at once, without being built
    // again.
    ASSERT_EQ(SAVE_savegameslot(5), SaveResult::Done);
    EXPECT_EQ(SAVE_gameslot(5), SlotContents::Used);
    SAVE_freegamelist();
    // The file is still there. The slot reads as empty because the list, which the answer comes
    // from, has been freed.
    EXPECT_EQ(SAVE_gameslot(5), SlotContents::Empty);
}

TEST_F(FootballData, StoredChoicesComeBackUnlessTheyNameWhatDoesNotExist) {
    const std::array<ChosenTeam, 2> chosen = {{{kAlbria, kHarrowgate}, {kNationalTeamsGroup, kAlbriaNationalTeam}}};
    recordedFrontEnd.chosenTeams = chosen;
    OPTIONS_current().language = static_cast<uint8_t>(Language::Swedish);
    SAVE_saveoptions();
    SAVE_savedefaults();
    EXPECT_EQ(data.restart(), SaveResult::Done);
    EXPECT_EQ(recordedFrontEnd.chosenTeams, chosen);
    EXPECT_EQ(KDDB_language(), Language::Swedish);

    // Only the second choice is spoiled, yet the first comes back empty as well: one bad team
    // throws out both stored choices.
    recordedFrontEnd.chosenTeams[1].team = 999;
    // A language that does not exist falls back to English by itself. The radar setting saved
    // beside it survives, so the rest of the options file is still taken.
    OPTIONS_current().language = 8;
    OPTIONS_current().showRadar = 1;
    SAVE_saveoptions();
    SAVE_savedefaults();
    data.restart();
    EXPECT_EQ(recordedFrontEnd.chosenTeams[0], ChosenTeam{});
    EXPECT_EQ(KDDB_language(), Language::English);
    EXPECT_EQ(OPTIONS_current().showRadar, 1);

    Bytes foreign = readFileBytes("user/options.sav");
    foreign.resize(kOptionsRecordSize);  // as an older file, without the check that would catch it first
    // Byte 4 is in the second magic. The whole file is refused then, which the radar setting shows
    // by returning to 0.
    foreign[4] = 'X';
    writeFileBytes("user/options.sav", foreign);
    data.restart();
    EXPECT_EQ(OPTIONS_current().showRadar, 0);
    EXPECT_THAT(recordedFrontEnd.damagedFiles, testing::ElementsAre("user\\options.sav.bad"));
    EXPECT_EQ(readFileBytes("user/options.sav.bad"), foreign);
}

// A stored setting that would index past its table is brought to the largest that it may take.
TEST_F(FootballData, AStoredSettingOutOfItsRangeIsBroughtToItsLargest) {
    // Every byte is 0xFF and readOptions is called directly, so the values must be limited as the
    // record is read, without help from the check of the magics.
    std::array<uint8_t, kOptionsRecordSize> bytes;
    bytes.fill(0xFF);
    ByteReader in(bytes);
    const OptionsRecord options = readOptions(in);
    EXPECT_EQ(options.difficulty, 2);
    EXPECT_EQ(options.refereeStrictness, 100);
    EXPECT_EQ(options.substitutions, 2);
    EXPECT_EQ(options.gameSpeed, 3);
    EXPECT_EQ(options.viewSize, 10);
    EXPECT_EQ(options.musicVolume, 100);
    EXPECT_EQ(options.commentaryVolume, 100);
    EXPECT_EQ(options.matchEffectsVolume, 100);
    EXPECT_EQ(options.menuEffectsVolume, 100);
    EXPECT_EQ(options.camera, 7);
    EXPECT_LT(options.language, kLanguageCount);
}

TEST_F(FootballData, AReplaySlotListsTheMatchThatWasSavedInIt) {
    OPTIONS_setgamemode(GameMode::Friendly);
    // The header takes its group from the front end's chosen team and its team from the match
    // settings, so both are set for side 1.
    recordedFrontEnd.chosenTeams[1].group = kAlbria;
    matchsettings.sides[1].team.id = kHarrowgate;
    ASSERT_EQ(SAVE_savereplayslot(12, "Late winner"), SaveResult::Done);
    // Too few bytes for a replay make slot 13 Damaged, while slot 14, which has no file, is Empty.
    writeFileBytes("user/replay13.sav", asBytes("too short"));
    data.restart();
    SAVE_buildreplaylist();
    const ReplayHeader header = SAVE_copyreplayentry(12).value();
    EXPECT_EQ(std::tuple(header.name.view(), header.groups[1], header.teams[1]),
              std::tuple("Late winner", kAlbria, kHarrowgate));
    EXPECT_FALSE(SAVE_copyreplayentry(13));
    EXPECT_EQ(SAVE_replayslot(12), SlotContents::Used);
    EXPECT_EQ(SAVE_replayslot(13), SlotContents::Damaged);
    EXPECT_EQ(SAVE_replayslot(14), SlotContents::Empty);
}
