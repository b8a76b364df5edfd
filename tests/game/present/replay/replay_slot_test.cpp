// Replay files written whole and read back, damaged files refused with their error while the slot and the loaded set-up
// stay as they were, and the replay camera's list of presets. Expected values are worked by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "game/data/match_setup.h"
#include "game/data/saves/user_records.h"
#include "game/match/engine/engine_state.h"
#include "game/present/camera/camera.h"
#include "game/present/replay/delta.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/replay.h"
#include "game/present/replay/replay_camera.h"
#include "game/present/replay/snapshot.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/crc16.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/win/file/file_ops.h"
#include "tests/support/filmed_match/filmed_match.h"
#include "tests/support/folders.h"

namespace {

// The check takes four bytes, 32 to 35, low byte first. It holds a 16-bit CRC, so the upper two
// bytes must be 0.
constexpr size_t kCheckOffset = 32;
// The check covers everything from here to the end of the file: 68348 - 36 = 68312 bytes.
constexpr size_t kDataOffset = 36;
// The frame area has a fixed 65536 bytes, so the snapshot starts at 36 + 65536 = 65572 however few
// frames were saved.
constexpr size_t kSnapshotOffset = 65572;

// Gives each test a user folder and an empty recorder, with helpers to film frames whose clocks
// are known and to damage a saved file and seal it again.
class ReplaySlotTest : public FilmedMatchTest {
protected:
    // As a member it is built before the constructor body makes the user folder, and it goes only
    // after the destructor body has run the exit functions.
    ScratchFolder folder_;

    ReplaySlotTest() {
        FILE_init();
        PATH_init();
        std::filesystem::create_directory("user");
        // The frame counts expected below are exact only if no earlier frame is left in the
        // recorder.
        RPLREC_reset();
    }
    ~ReplaySlotTest() override { runexitfunctions(); }

    // Films one frame per tick and stamps it with that tick, so that a frame read back can be told
    // by its clock: recordTicks(3) films 100, 101 and 102. The match clock stays at the last tick.
    static void recordTicks(int count, uint32_t from = 100) {
        for (int i = 0; i < count; ++i) {
            matchclock.ticks = from + i;
            RPLREC_recordframe();
        }
    }
    static ReplayHeader header(const char* name) {
        ReplayHeader h;
        h.name.assign(name);
        return h;
    }
    // The path as the standard library opens it, with a forward slash and a slot below 10 padded
    // to two digits: 7 gives user/replay07.sav.
    static std::string file(int slot) {
        return "user/replay" + std::string(slot < 10 ? "0" : "") + std::to_string(slot) + ".sav";
    }
    // Writes the check anew over the present contents, so it has to come after the last change to
    // them. A load then gets past the check and meets the change itself.
    static void reseal(Bytes& bytes) {
        const uint16_t check = crc16(ByteSpan(bytes).subspan(kDataOffset));
        bytes[kCheckOffset] = static_cast<uint8_t>(check & 0xFF);
        bytes[kCheckOffset + 1] = static_cast<uint8_t>(check >> 8);
        bytes[kCheckOffset + 2] = 0;
        bytes[kCheckOffset + 3] = 0;
    }
};

TEST_F(ReplaySlotTest, ASlotNamesItsFileInTheUserFolder) {
    // The game's own name for the file, which the file layer finds as user/replay07.sav.
    EXPECT_EQ(replayPath(7), "user\\replay07.sav");
    EXPECT_EQ(replayPath(42), "user\\replay42.sav");
    recordTicks(2);
    ASSERT_EQ(RPL_savefile(header("SEVEN"), replayPath(7)), SaveResult::Done);
    EXPECT_EQ(readFileBytes(file(7)).size(), 68348u);
}

TEST_F(ReplaySlotTest, ASavedFileHoldsTheHeaderTheNewestFramesAndTheSnapshotUnderItsCheck) {
    recordTicks(3);
    ASSERT_EQ(RPL_savefile(header("BRAVO"), replayPath(7)), SaveResult::Done);
    const Bytes bytes = readFileBytes(file(7));
    ASSERT_EQ(bytes.size(), 68348u);
    // Six characters are compared, so the zero that ends the name is tested too.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 6), std::string("BRAVO\0", 6));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 28), 4), "TNAV");

    // All four bytes are read as one number, which equals the 16-bit CRC only if the upper half is
    // 0.
    ByteReader check(ByteSpan(bytes).subspan(kCheckOffset, 4));
    EXPECT_EQ(check.u32(), crc16(ByteSpan(bytes).subspan(kDataOffset))) << "over the last 68312 bytes, upper half 0";

    ByteReader data(ByteSpan(bytes).subspan(kDataOffset));
    // The count leaves out the newest frame, which is stored whole; the older ones follow as
    // records. Three frames therefore give 2.
    EXPECT_EQ(data.i32(), 2) << "three frames: the newest and two records";
    // The whole frame comes straight after the count and is the last one filmed: 100 + 2 = 102.
    EXPECT_EQ(readReplayFrame(data).clock, 102);

    ByteReader stored(ByteSpan(bytes).subspan(kSnapshotOffset, MATCH_snapshotsize()));
    const std::optional<MatchSnapshot> snapshot = readMatchSnapshot(stored);
    ASSERT_TRUE(snapshot.has_value());
    // The file stores the flag as false. It is the load that sets it, as
    // ALoadedFileRestoresItsNameAndSetUp shows.
    EXPECT_FALSE(snapshot->loadedFromFile);
    EXPECT_EQ(snapshot->playersPerSide, 11);
    // The measures of pitch type 0.
    EXPECT_EQ(snapshot->pitchLength, 5664);
    EXPECT_EQ(snapshot->pitchWidth, 4080);
    EXPECT_EQ(snapshot->penaltyAreaDepth, 864);
    EXPECT_EQ(snapshot->penaltyAreaWidth, 2112);
    EXPECT_EQ(snapshot->goalAreaDepth, 288);
    EXPECT_EQ(snapshot->goalAreaWidth, 960);
    EXPECT_EQ(snapshot->centreCircleRadius, 384);
}

TEST_F(ReplaySlotTest, AFullRecorderIsCutToTheNewestFramesThatFitTheDataArea) {
    recordTicks(2000, 10000);  // 666 frames in the ring, each record 97 bytes
    ASSERT_EQ(RPL_savefile(header("LONG"), replayPath(3)), SaveResult::Done);
    const Bytes bytes = readFileBytes(file(3));
    ASSERT_EQ(bytes.size(), 68348u);
    ByteReader data(ByteSpan(bytes).subspan(kDataOffset));
    // The ring holds 666 of the 2000 frames, one whole and 665 as records: 760 + 64505 = 65265
    // bytes, which leaves 271 of the area free.
    EXPECT_EQ(data.i32(), 665) << "760 + 665 * 97 bytes fit the 65536";
    // The newest frame must survive the cut, and its clock is 10000 + 1999. The oldest one kept is
    // then 11999 - 665 = 11334.
    EXPECT_EQ(readReplayFrame(data).clock, 11999);
}

// An empty recorder is refused as Unusable, not Failed, and the refusal comes without a file being
// left in the slot.
TEST_F(ReplaySlotTest, NothingRecordedWritesNothing) {
    EXPECT_EQ(RPL_savefile(header("EMPTY"), replayPath(5)), SaveResult::Unusable);
    EXPECT_FALSE(std::filesystem::exists(file(5)));
}

TEST_F(ReplaySlotTest, ALoadedFileRestoresItsNameAndSetUp) {
    recordTicks(4);
    ASSERT_EQ(RPL_savefile(header("ALPHA"), replayPath(1)), SaveResult::Done);
    // Saving leaves the mode alone, so the FromFile seen below can only come from the load.
    ASSERT_EQ(RPL_getmode(), ReplayMode::None);
    ASSERT_EQ(RPL_loadslot(1), SaveResult::Done);
    EXPECT_EQ(RPL_getmode(), ReplayMode::FromFile);
    EXPECT_EQ(RPL_name(), "ALPHA");
    EXPECT_TRUE(matchsnapshot.loadedFromFile);
    EXPECT_EQ(matchsnapshot.pitchLength, 5664);
    EXPECT_EQ(matchsnapshot.playersPerSide, 11);
}

TEST_F(ReplaySlotTest, ADamagedFileGivesItsErrorAndLeavesTheSlotAndTheLoadedReplay) {
    // Both saved from live play (the game offers no save while a loaded replay is shown), BRAVO in another period.
    recordTicks(4);
    ASSERT_EQ(RPL_savefile(header("ALPHA"), replayPath(1)), SaveResult::Done);
    recordTicks(2, 900);
    const uint32_t period = matchclock.periodindex;
    // The period is part of the set-up saved with BRAVO, and this makes it differ from ALPHA's.
    // Without it the last comparison of the test could not tell which file was loaded.
    matchclock.periodindex = period + 1;
    ASSERT_EQ(RPL_savefile(header("BRAVO"), replayPath(7)), SaveResult::Done);
    matchclock.periodindex = period;
    ASSERT_EQ(RPL_loadslot(1), SaveResult::Done);
    // A copy is needed because a successful load overwrites the global one.
    const MatchSnapshot loaded = matchsnapshot;
    ASSERT_TRUE(loaded.loadedFromFile);
    const Bytes good = readFileBytes(file(7));
    ASSERT_EQ(good.size(), 68348u);

    struct Row {
        const char* name;
        size_t offset;  // the byte changed
        bool resealed;  // the check written again afterwards
        SaveResult result;
    };
    // Bytes from 36 on fall under the check, and a change there gives Unusable, as does a check
    // value that is itself wrong. The magic at 28 to 31 lies before both and gives Failed.
    const Row rows[] = {
        {"a changed frame byte fails the check", kDataOffset + 10, false, SaveResult::Unusable},
        {"a changed snapshot byte fails the check", kSnapshotOffset + 100, false, SaveResult::Unusable},
        {"a changed byte of the final padding fails the check", 68340, false, SaveResult::Unusable},
        {"an upper half in the check value fails it", kCheckOffset + 2, false, SaveResult::Unusable},
        {"a broken magic is a failed read", 29, false, SaveResult::Failed},
    };
    for (const Row& row : rows) {
        // Each row starts from the good file, so the damages do not add up.
        Bytes damaged = good;
        // An exclusive or with a value other than 0 changes the byte whatever it held, so no row
        // can leave the file intact by chance.
        damaged[row.offset] ^= 0x5A;
        if (row.resealed) {
            reseal(damaged);
        }
        writeFileBytes(file(7), damaged);
        EXPECT_EQ(RPL_loadslot(7), row.result) << row.name;
        EXPECT_EQ(readFileBytes(file(7)), damaged) << row.name << ": the file stays in its slot";
        EXPECT_EQ(RPL_getmode(), ReplayMode::FromFile) << row.name;
        EXPECT_EQ(RPL_name(), "ALPHA") << row.name;
        EXPECT_EQ(matchsnapshot, loaded) << row.name << ": the loaded set-up stays";
        RPL_showview();
        // ALPHA was saved after ticks 100 to 103. Frames from BRAVO would show 901 here.
        EXPECT_EQ(RPLREC_displayed().frame.clock, 103) << row.name << ": the loaded frames stay too";
        RPL_hideview();
    }
    // The same slot loads once its bytes are restored, so the refusals above came from the damage
    // alone.
    writeFileBytes(file(7), good);
    ASSERT_EQ(RPL_loadslot(7), SaveResult::Done);
    EXPECT_NE(matchsnapshot, loaded) << "the undamaged file brings a set-up of its own";
    EXPECT_EQ(RPL_name(), "BRAVO");
}

TEST_F(ReplaySlotTest, TheCheckCoversTheContentsButNotTheHeader) {
    recordTicks(2);
    ASSERT_EQ(RPL_savefile(header("BRAVO"), replayPath(7)), SaveResult::Done);
    const Bytes good = readFileBytes(file(7));

    Bytes renamed = good;
    renamed[0] = 'C';  // the name, which the check does not cover
    writeFileBytes(file(7), renamed);
    EXPECT_EQ(RPL_loadslot(7), SaveResult::Done);
    EXPECT_EQ(RPL_name(), "CRAVO");

    Bytes padded = good;
    // This is the last byte of the file. An unsealed change in the padding is refused in the test
    // above; sealed again it loads, so only the check looks at the padding.
    padded[68347] ^= 0xFF;  // the final padding, sealed again
    reseal(padded);
    writeFileBytes(file(7), padded);
    EXPECT_EQ(RPL_loadslot(7), SaveResult::Done);
}

TEST_F(ReplaySlotTest, AMissingOrShortFileDoesNotLoad) {
    EXPECT_EQ(RPL_loadslot(9), SaveResult::Failed) << "nothing to read";
    EXPECT_EQ(RPL_getmode(), ReplayMode::None);

    recordTicks(2);
    ASSERT_EQ(RPL_savefile(header("SHORT"), replayPath(8)), SaveResult::Done);
    Bytes cut = readFileBytes(file(8));
    // The cut falls inside the frame area, well before the snapshot at 65572, while the header
    // stays whole.
    cut.resize(40000);
    writeFileBytes(file(8), cut);
    // Which result a short file gives is left open; it must not load, and the file stays.
    EXPECT_NE(RPL_loadslot(8), SaveResult::Done);
    EXPECT_EQ(RPL_getmode(), ReplayMode::None);
    EXPECT_EQ(readFileBytes(file(8)).size(), 40000u);
}

class ReplayCameraTest : public FilmedMatchTest {
protected:
    ReplayCameraTest() { RPLCAM_init(); }
    // The match settings are global and the tests here change the game type, so it is put back for
    // whatever runs next.
    ~ReplayCameraTest() override {
        RPLCAM_free();
        matchsettings.gametype = GameType::Friendly;
    }
};

TEST_F(ReplayCameraTest, PresetsCycleThroughAllNineOutsideTheDemonstration) {
    matchsettings.gametype = GameType::Friendly;
    enginestate.playstate = PlayState::GoalKick;  // a match camera that is not checked still switches
    // The camera starts on the last of the nine presets, so the first step wraps round to 1239 and
    // the ninth ends here again.
    EXPECT_EQ(RPLCAM_label(), 117);
    const struct {
        CameraKind kind;
        int32_t label;
    } presets[] = {{CameraKind::LowSide, 1239},  {CameraKind::BehindGoal, 119},   {CameraKind::CloseBehindGoal, 1297},
                   {CameraKind::Diagonal, 1298}, {CameraKind::LowDiagonal, 1237}, {CameraKind::End, 1245},
                   {CameraKind::HighSide, 111},  {CameraKind::Orbit, 3450},       {CameraKind::Side, 117}};
    for (const auto& preset : presets) {
        // Cleared before each step, so that a request found afterwards was made by that step and
        // not by the one before.
        MATCH_camera->request.reset();
        EXPECT_TRUE(RPLCAM_nextpreset()) << preset.label;
        EXPECT_EQ(RPLCAM_label(), preset.label);
        EXPECT_EQ(MATCH_camera->mode, preset.kind);
        ASSERT_TRUE(MATCH_camera->request.has_value());
        EXPECT_EQ(MATCH_camera->request->kind, preset.kind);
    }
}

TEST_F(ReplayCameraTest, TheDemonstrationSkipsTheOrbitAndStepsBackWhenRefused) {
    matchsettings.gametype = GameType::Demonstration;
    enginestate.playstate = PlayState::InPlay;
    // The same round as above without 3450, the orbit, so 111 is followed directly by 117.
    for (int32_t label : {1239, 119, 1297, 1298, 1237, 1245, 111, 117}) {
        EXPECT_TRUE(RPLCAM_nextpreset()) << label;
        EXPECT_EQ(RPLCAM_label(), label);
    }
    enginestate.playstate = PlayState::GoalKick;  // the director has the camera: the user's kinds are refused
    MATCH_camera->request.reset();
    EXPECT_FALSE(RPLCAM_nextpreset());
    // Still the label from before the refused step: the next preset, 1239, was not kept, and no
    // request was left for the camera.
    EXPECT_EQ(RPLCAM_label(), 117);
    EXPECT_FALSE(MATCH_camera->request.has_value());
}

TEST_F(ReplayCameraTest, ApplyingAPresetUnfreezesTheCamera) {
    CAM_setfrozen(true, *MATCH_camera);
    EXPECT_TRUE(RPLCAM_apply(CameraKind::End));
    EXPECT_FALSE(MATCH_camera->flags.has(CameraFlag::Frozen));
    EXPECT_EQ(MATCH_camera->mode, CameraKind::End);
}

// The replay view keeps a camera of its own: leaving gives the live camera back, and entering again gives the replay
// camera back.
TEST_F(ReplayCameraTest, EnteringAndLeavingSwapTheLiveAndReplayCameras) {
    // Taken once and used throughout, so the test relies on entering and leaving to change this
    // record's contents in place.
    CameraRecord& camera = *MATCH_camera;
    camera.kind = CameraKind::Side;
    RPLCAM_enter();
    EXPECT_EQ(camera.kind, CameraKind::Side) << "the first replay camera is the live one";
    camera.kind = CameraKind::Orbit;
    RPLCAM_leave();
    EXPECT_EQ(camera.kind, CameraKind::Side);
    camera.kind = CameraKind::Diagonal;
    // Diagonal is now put aside as the live camera, and the Orbit set before leaving comes back.
    RPLCAM_enter();
    EXPECT_EQ(camera.kind, CameraKind::Orbit);
    // A second entry without leaving keeps the replay camera and takes it as the live one.
    RPLCAM_enter();
    EXPECT_EQ(camera.kind, CameraKind::Orbit);
    // The second entry stored Orbit over the Diagonal put aside by the first, so leaving has only
    // Orbit to give back.
    RPLCAM_leave();
    EXPECT_EQ(camera.kind, CameraKind::Orbit);
}

}  // namespace
