#include <cstring>
#include <memory>
#include <vector>

#include "game/data/data_files.h"
#include "game/data/options.h"
#include "game/match/engine/match_team.h"
#include "game/match/rules/referee.h"
#include "game/present/ground/stadium.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/replay.h"
#include "game/present/replay/replay_camera.h"
#include "game/present/replay/snapshot.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/crc16.h"
#include "lib/cmn/core/memory.h"
#include "tests/support/damaged_file.h"
#include "tests/support/filmed_match/filmed_match.h"
#include "tests/support/memory_taken_during_load.h"
#include "tests/support/ordinary_user.h"

namespace {

constexpr int kSlot = 7;
constexpr const char* kPath = "user/replay07.sav";
constexpr size_t kSnapshotAt = 65572;

void sealAgain(Bytes& file) {
    const uint16_t check = crc16(ByteSpan(file).subspan(36));
    file[32] = check & 0xFF;
    file[33] = check >> 8;
}

class ReplayFiles : public FilmedMatchTest {
protected:
    ReplayFiles() {
        FILE_init();
        PATH_init();
        std::filesystem::create_directory("user");
        R3DSTAD_setfiles(5, 2, 1);
        matchsettings.sides[1].team.fullName.assign("Visitors");
        header.name.assign("Late winner");
    }
    ~ReplayFiles() override { runexitfunctions(); }

    Bytes save() {
        RPLREC_recordframe();
        RPLREC_recordframe();
        EXPECT_EQ(RPL_savefile(header, replayPath(kSlot)), SaveResult::Done);
        return readFileBytes(kPath);
    }

    ScratchFolder folder;
    ReplayHeader header;
};

TEST_F(ReplayFiles, ASavedReplayRestoresItsSetUp) {
    Bytes file = save();
    ASSERT_EQ(file.size(), 68348u);
    MatchSnapshot saved = std::exchange(matchsnapshot, {});
    saved.loadedFromFile = true;
    EXPECT_EQ(file[kSnapshotAt + 2656], 5);
    EXPECT_EQ(asText(ByteSpan(file).subspan(kSnapshotAt + 1328 + 8, 8)), "Visitors");
    EXPECT_EQ(file[kSnapshotAt + 204], 1) << "the goalkeeper's flag";
    EXPECT_EQ(std::memcmp(&file[kSnapshotAt + 952], &saved.sides[0].sheet, sizeof(KddbTeamSheet)), 0);
    ByteReader tail = ByteReader(file).at(kSnapshotAt + 2708);
    EXPECT_EQ(tail.i32(), 11) << "players a side";
    EXPECT_EQ(tail.i32(), 0) << "taken from the running match";
    for (const int32_t setting : {3, 0, 1, 1, 3, 0}) EXPECT_EQ(tail.i32(), setting) << "display settings";
    EXPECT_EQ(tail.i32(), 0) << "no run-time reference";

    std::fill_n(file.begin(), 16, 'x');
    writeFileBytes(kPath, file);
    R3DSTAD_setfiles(0, 0, 0);
    ASSERT_EQ(RPL_loadslot(kSlot), SaveResult::Done);
    EXPECT_EQ(matchsnapshot, saved);
    EXPECT_EQ(R3DSTAD_current().stadium, 5);
    EXPECT_EQ(RPL_getmode(), ReplayMode::FromFile);
    EXPECT_EQ(RPL_name(), std::string(16, 'x'));
    EXPECT_EQ(RPLREC_startplayback(ByteSpan(file).subspan(36), kAnyReplayOwner), 2);
}

// The loaded file's own players are drawn, not the empty frame of the recorder that the new match has just reset.
TEST_F(ReplayFiles, TheReplayViewOfALoadedFileShowsItsNewestFrame) {
    player(0, 2).mover.fixedPos = toFixed({-700, 0, 300});
    ball.position = {-680, 10, 310};
    save();
    RPLREC_reset();
    player(0, 2).mover.fixedPos = toFixed({0, 0, 0});
    ball.position = {};
    ASSERT_EQ(RPL_loadslot(kSlot), SaveResult::Done);
    RPL_allocbuffer();

    RPL_showview();
    const ShownPositions shown = RPLFRAME_positions();
    EXPECT_EQ(shown.players[0][2].position, Vec3(-700, 0, 300));
    EXPECT_EQ(shown.playerCounts, (std::array{kPlayersPerTeam, kPlayersPerTeam}));
    EXPECT_EQ(shown.ball, Vec3(-680, 10, 310));
    RPL_hideview();
    EXPECT_EQ(RPLFRAME_positions().ball, Vec3{});
}

TEST_F(ReplayFiles, ADamagedReplayChangesNothing) {
    const struct {
        const char* name;
        size_t offset;
        uint8_t value;
        bool sealed;
        SaveResult result;
    } cases[] = {
        {"changed snapshot", kSnapshotAt + 9, 1, false, SaveResult::Unusable},
        {"changed padding", 68347, 1, false, SaveResult::Unusable},
        {"upper half of the check", 34, 1, false, SaveResult::Unusable},
        {"magic", 28, 'X', false, SaveResult::Failed},
        {"stadium", kSnapshotAt + 2656, 20, true, SaveResult::Failed},
        {"kind", kSnapshotAt + 2660, 4, true, SaveResult::Failed},
        {"player count", kSnapshotAt + 4, 12, true, SaveResult::Failed},
        {"shirt pattern", kSnapshotAt + 8 + 128, kShirtPatternCount, true, SaveResult::Failed},
        {"shirt colour", kSnapshotAt + 8 + 129, kKitColourCount, true, SaveResult::Failed},
        {"shorts style", kSnapshotAt + 8 + 132, kShortsStyleCount, true, SaveResult::Failed},
        {"socks style", kSnapshotAt + 8 + 135, kSocksStyleCount, true, SaveResult::Failed},
        {"skin", kSnapshotAt + 208 + 11, kSkinToneCount, true, SaveResult::Failed},
        {"pitch length", kSnapshotAt + 2671, 0x80, true, SaveResult::Failed},
    };
    const Bytes sound = save();
    matchsnapshot = {};
    for (const auto& c : cases) {
        Bytes file = sound;
        file[c.offset] = c.value;
        if (c.sealed) sealAgain(file);
        writeFileBytes(kPath, file);
        EXPECT_EQ(RPL_loadslot(kSlot), c.result) << c.name;
    }
    writeFileBytes(kPath, ByteSpan(sound).first(sound.size() - 1));
    EXPECT_EQ(RPL_loadslot(kSlot), SaveResult::Failed);
    EXPECT_EQ(RPL_loadslot(kSlot + 1), SaveResult::Failed);
    EXPECT_EQ(matchsnapshot, MatchSnapshot{});
    EXPECT_EQ(RPL_getmode(), ReplayMode::None);
}

// A replay whose data finds no room once its file has been read loads nothing and is called unusable, as a damaged
// one is; with the room given back it loads.
TEST_F(ReplayFiles, AReplayWithoutRoomForItsDataLoadsNothing) {
    save();
    matchsnapshot = {};
    // Room for the file as it is read (68348 bytes) and not for its data (68312 more) beside it.
    void* room = reservememadrquiet("room", 100000, kMemLow);
    ASSERT_NE(room, nullptr);
    std::vector<void*> fillers;
    while (void* filler = availmem() > 1024 ? reservememadrquiet("filler", availmem() - 512, kMemLow) : nullptr) {
        fillers.push_back(filler);
    }
    purgememadr(room);
    EXPECT_EQ(RPL_loadslot(kSlot), SaveResult::Unusable);
    EXPECT_EQ(matchsnapshot, MatchSnapshot{});
    EXPECT_EQ(RPL_getmode(), ReplayMode::None);
    for (void* filler : fillers) purgememadr(filler);
    EXPECT_EQ(RPL_loadslot(kSlot), SaveResult::Done);
}

// In the special match each player's skin tells his team and whether he keeps goal; otherwise it is his own.
// The layout is fixed and its check ends with it, so bytes after it (a copy that gained some) leave the replay intact.
// Every other damage fails the load and names the file with what is wrong, and the file stays as it was.
TEST_F(ReplayFiles, AReplayThatCannotBeLoadedIsNamedWithWhatIsWrong) {
    const Bytes sound = save();
    Bytes appended = sound;
    appended.resize(sound.size() + 100, 'z');
    Bytes flipped = sound;
    flipped[kSnapshotAt + 9] ^= 0x20;
    const struct {
        const char* name;
        std::function<void()> make;
        SaveResult result;
        FileFault fault;
    } cases[] = {
        {"bytes appended", [&] { writeFileBytes(kPath, appended); }, SaveResult::Done, FileFault::None},
        {"truncated", [&] { writeFileBytes(kPath, ByteSpan(sound).first(40000)); }, SaveResult::Failed,
         FileFault::Damaged},
        {"bytes flipped", [&] { writeFileBytes(kPath, flipped); }, SaveResult::Unusable, FileFault::Damaged},
        {"empty", [&] { writeFileBytes(kPath, {}); }, SaveResult::Failed, FileFault::Empty},
        {"a folder", [&] { std::filesystem::create_directories(std::string(kPath) + "/inside"); }, SaveResult::Failed,
         FileFault::Folder},
        {"missing", [] {}, SaveResult::Failed, FileFault::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(kPath);
        c.make();
        const auto contents = []() -> Bytes {
            return std::filesystem::is_directory(kPath) ? Bytes{1} : readFileBytes(kPath);
        };
        const Bytes before = contents();
        forgetFileFault();
        EXPECT_EQ(RPL_loadslot(kSlot), c.result);
        EXPECT_EQ(lastFileFault(), c.fault);
        if (c.fault != FileFault::None) {
            EXPECT_EQ(lastFileFaultLine().rfind("user\\replay07.sav: ", 0), 0u) << lastFileFaultLine();
        }
        EXPECT_EQ(contents(), before);
    }

    std::filesystem::remove_all(kPath);
    writeFileBytes(kPath, sound);
    makeUnreadable(kPath);
    forgetFileFault();
    SaveResult result = SaveResult::Done;
    const std::string cannot = asOrdinaryUser([&] { result = RPL_loadslot(kSlot); }, {"user"});
    std::filesystem::permissions(kPath, std::filesystem::perms::owner_all);
    if (!cannot.empty()) GTEST_SKIP() << cannot;
    EXPECT_EQ(result, SaveResult::Failed);
    EXPECT_EQ(lastFileFault(), FileFault::Unreadable);
}

// A replay that is there and intact but did not load, its block taken while the load tried, is named as one that
// cannot be read rather than with nothing wrong, and stays as it was.
TEST_F(ReplayFiles, AnIntactReplayThatDidNotLoadIsNamedAsUnreadable) {
    const Bytes sound = save();
    forgetFileFault();
    {
        const MemoryTakenDuringTheLoad pressure;
        EXPECT_EQ(RPL_loadslot(kSlot), SaveResult::Failed);
        EXPECT_GT(pressure.tries, MemoryTakenDuringTheLoad::kTriesOfTheLoad) << "the load never failed";
    }
    EXPECT_EQ(lastFileFault(), FileFault::Unreadable);
    EXPECT_EQ(lastFileFaultLine().rfind("user\\replay07.sav: ", 0), 0u) << lastFileFaultLine();
    EXPECT_EQ(readFileBytes(kPath), sound);
    EXPECT_EQ(RPL_loadslot(kSlot), SaveResult::Done);
}

// A disk that fills during the save keeps the earlier replay, and says that the disk is full.
TEST_F(ReplayFiles, AFullDiskKeepsTheEarlierReplayAndSaysSo) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no full device to write to here";
    const Bytes earlier = save();
    std::filesystem::create_symlink("/dev/full", std::string(kPath) + ".new");
    EXPECT_EQ(RPL_savefile(header, replayPath(kSlot)), SaveResult::Failed);
    EXPECT_EQ(lastFileFault(), FileFault::DiskFull);
    EXPECT_EQ(readFileBytes(kPath), earlier);
}

TEST_F(ReplayFiles, TheSpecialMatchMarksEverySkin) {
    for (const bool special : {false, true}) {
        OPTIONS_inforce().specialFlags = special ? kOptionSpecialMatch : 0;
        MATCH_takesnapshot();
        for (int team = 0; team < kTeamCount; ++team) {
            for (const int number : {0, 5}) {
                const uint8_t skin = matchsnapshot.sides[team].players[number].info.appearance.skin;
                const uint8_t own = player(team, number).info->appearance.skin;
                EXPECT_EQ(skin, special ? 2 * team + (number == 0) : own) << special << team << number;
            }
        }
    }
    OPTIONS_inforce().specialFlags = 0;
}

// The demonstration cycles every camera but the last, and the other games every one, always from the first again.
TEST_F(ReplayFiles, TheCameraPresetsGoRoundFromTheFirst) {
    RPLCAM_init();
    for (const GameType type : {GameType::Demonstration, GameType::Friendly}) {
        matchsettings.gametype = type;
        std::vector<int32_t> labels;
        for (int step = 0; step < 10; ++step) {
            EXPECT_TRUE(RPLCAM_nextpreset());
            labels.push_back(RPLCAM_label());
        }
        const std::vector<int32_t> shown =
            type == GameType::Demonstration
                ? std::vector<int32_t>{1239, 119, 1297, 1298, 1237, 1245, 111, 117, 1239, 119}
                : std::vector<int32_t>{1297, 1298, 1237, 1245, 111, 3450, 117, 1239, 119, 1297};
        EXPECT_EQ(labels, shown);
    }
    RPLCAM_free();
}

TEST_F(ReplayFiles, AFailedSaveLeavesTheEarlierFile) {
    const Bytes earlier = save();
    EXPECT_EQ(RPL_savefile(header, "user\\replay07.sav\\inside"), SaveResult::Failed);
    RPLREC_reset();
    EXPECT_EQ(RPL_savefile(header, replayPath(kSlot)), SaveResult::Unusable);
    EXPECT_EQ(readFileBytes(kPath), earlier);
}

// The sample is filmed on a pitch that no match has used. A filmed case before it leaves its players and referee
// holding motion states in the memory that its fixture has freed, and the recorder reads those.
std::shared_ptr<void> clearPitch() {
    matchplayers = {};
    matchteams = {};
    refereefigure = {};
    return nullptr;
}

// Without the check value, which would turn away nearly every damaged copy before anything had read it.
Bytes sampleContents() {
    ByteWriter out;
    writeMatchSnapshot(out, {.stadium = 3,
                             .pitchLength = 9,
                             .pitchWidth = 8,
                             .penaltyAreaDepth = 3,
                             .penaltyAreaWidth = 5,
                             .goalAreaDepth = 1,
                             .goalAreaWidth = 3,
                             .centreCircleRadius = 1});
    const StartedMemory memory;
    RPLREC_alloc(kReplayRingSize, kMemLow);
    for (ball.position.x = 0; ball.position.x < 2000; ball.position.x += 200) RPLREC_recordframe();
    out.bytes(RPLREC_copy(RPLREC_framecount()));
    RPLREC_free();
    return out.take();
}

bool playContents(ByteSpan bytes) {
    ByteReader in(bytes);
    if (!readMatchSnapshot(in)) return false;
    const StartedMemory memory;
    RPLREC_alloc(kReplayRingSize, kMemLow);
    const bool plays = RPLREC_startplayback(in.rest(), kAnyReplayOwner) > 0;
    while (RPLREC_stepback(0x8000) == ReplayStep::Moved) RPLFRAME_positions();
    RPLREC_free();
    return plays;
}

INSTANTIATE_TEST_SUITE_P(Replays, DamagedFile,
                         testing::Values(StoredFormat{"Replay", sampleContents, playContents, clearPitch}),
                         storedFormatName);

}  // namespace
