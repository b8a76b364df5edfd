// The longer spoken names, played straight from their file: found at the match's load for everyone on either team
// sheet, forgotten at its unload, and left out, never a crash, when their index or their recordings are damaged.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/audio/audio.h"
#include "game/audio/commentary/hooks.h"
#include "game/audio/players.h"
#include "game/audio/speech_files.h"
#include "game/data/match_setup.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/byte_writer.h"
#include "tests/support/folders.h"
#include "tests/support/sound/started_sound.h"
#include "tools/mkdata/sound/sound_files.h"

namespace {

// Builds a small speech folder for each test, loads it through the speech player and checks which
// names can be said in which form. The fixture starts the audio, writes the calm and excited names
// and fills both team sheets; each test then writes its own stitched index and recordings before
// calling load(), which reads them against those sheets. say() reports whether a name was accepted
// and empties the queue again, so that one check does not affect the next.
constexpr int32_t kSoundMemory = 0x280000;
// All four have calm and excited recordings; they differ in whether they are on a team sheet and
// whether a test gives them a stitched name.
constexpr uint32_t kHome = 500, kLastOnSheet = 501, kUnstitched = 502, kOffTheSheet = 503;

Bytes nameRecording() {
    return mkdata::writeSoundStream({.samples = sineWave(300, 2000)});
}

// One index record, eight bytes as written: the player, then where his recording starts in
// stitched.str. No length is stored.
struct StitchedEntry {
    uint32_t player;
    uint32_t offset;
};

class StitchedSpeech : public testing::Test, protected StartedSound {
protected:
    void SetUp() override {
        std::filesystem::create_directory_symlink(gameFolder() / "data", "data");
        PATH_init();
        // The settings are global and outlive a test, so the sheets are cleared before they are
        // filled.
        matchsettings = {};
        SNDrestore();  // the game starts the engine in its own way
        AUD_setsndsyssize(kSoundMemory);
        ASSERT_TRUE(AUD_init(200'000'000));
        std::filesystem::create_directory("voices");
        for (const char* file : {"speech.inf", "speech.str"})
            std::filesystem::create_symlink(gameFolder() / "data/audio/speech" / file,
                                            std::filesystem::path("voices") / file);
        SPEECH_setprefix("voices\\");
        writePlayers();
        // The home side's first, and the visitors' seventeenth and last on the sheet; one more on the home sheet.
        matchsettings.sides[0].team.nameId = kNoTeamId;
        matchsettings.sides[1].team.nameId = kNoTeamId;
        matchsettings.sides[0].squadsize = 2;
        matchsettings.sides[0].players[0].nameId = static_cast<PlayerId>(kHome);
        matchsettings.sides[0].players[1].nameId = static_cast<PlayerId>(kUnstitched);
        // Seventeen players make index 16 the last valid one, so a search that stops early on the
        // visitors' sheet misses kLastOnSheet.
        matchsettings.sides[1].squadsize = 17;
        matchsettings.sides[1].players[16].nameId = static_cast<PlayerId>(kLastOnSheet);
    }
    void TearDown() override {
        SPEECH_close();
        SPEECH_setprefix("");
        AUD_exit();
    }

    // Every name's calm and excited recordings, whole.
    static void writePlayers() {
        constexpr uint32_t kPlayers[] = {kHome, kLastOnSheet, kUnstitched, kOffTheSheet};
        ByteWriter index;
        index.u32(std::size(kPlayers));
        index.u32(kPlayerSampleCount);
        for (const uint32_t player : kPlayers) index.u32(player);
        Bytes recordings;
        for (size_t sample = 0; sample < std::size(kPlayers) * kPlayerSampleCount; ++sample) {
            index.u32(static_cast<uint32_t>(recordings.size()));
            const Bytes recording = nameRecording();
            recordings.insert(recordings.end(), recording.begin(), recording.end());
        }
        // One offset more than there are samples: a sample ends where the next one starts, and
        // this closes the last.
        index.u32(static_cast<uint32_t>(recordings.size()));
        writeFileBytes("voices/players.off", index.take());
        writeFileBytes("voices/players.str", recordings);
        ByteWriter teams;
        // An index of no teams still carries its sample count and the closing offset, here 0.
        teams.u32(0);
        teams.u32(kTeamSampleCount);
        teams.u32(0);
        writeFileBytes("voices/teams.off", teams.take());
        writeFileBytes("voices/teams.str", Bytes{});
    }

    // Three stitched names one after another, and an index of them.
    static Bytes stitchedRecordings() {
        Bytes recordings;
        for (int name = 0; name < 3; ++name) {
            const Bytes recording = nameRecording();
            recordings.insert(recordings.end(), recording.begin(), recording.end());
        }
        return recordings;
    }
    // The count is passed apart from the entries so that a test can make the two disagree.
    static Bytes stitchedIndex(uint32_t count, std::initializer_list<StitchedEntry> entries) {
        ByteWriter index;
        index.u32(count);
        for (const StitchedEntry& entry : entries) {
            index.u32(entry.player);
            index.u32(entry.offset);
        }
        return index.take();
    }
    // Every recording is made from the same input and has the same length, so the name at position
    // n starts at n * oneName().
    static uint32_t oneName() { return static_cast<uint32_t>(nameRecording().size()); }

    // The sheets and the files must be in place before this runs. The speech is opened first, then
    // the teams and players are loaded.
    static void load() {
        SPEECH_open();
        SPEECH_loadteams();
        SPEECH_loadplayers();
    }

    // The answer is taken before the stop. Without the stop, accepted names would pile up in the
    // queue, and a later refusal could mean a full queue and not a missing name.
    static bool say(uint32_t player, NameForm form) {
        const bool said = SPEECH_sayname(static_cast<int32_t>(player), form);
        SPEECH_stop();
        return said;
    }
};

TEST_F(StitchedSpeech, AreFoundForEveryoneOnEitherTeamSheet) {
    // The records are not in player order (503, 500, 501), and the player on no sheet has the
    // first recording, so both names to be found start past offset 0.
    writeFileBytes("voices/stitched.off",
                   stitchedIndex(3, {{kOffTheSheet, 0}, {kHome, oneName()}, {kLastOnSheet, 2 * oneName()}}));
    writeFileBytes("voices/stitched.str", stitchedRecordings());
    load();
    ASSERT_TRUE(SPEECH_isopen());
    const struct {
        const char* name;
        uint32_t player;
        bool said;
    } cases[] = {
        {"the home side's first", kHome, true},
        {"the visitors' seventeenth", kLastOnSheet, true},
        {"one on the sheet without a stitched name", kUnstitched, false},
        {"one with a stitched name but not on a sheet", kOffTheSheet, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(say(c.player, NameForm::Stitched), c.said);
    }
    EXPECT_TRUE(say(kUnstitched, NameForm::Calm)) << "his other names are his still";
}

TEST_F(StitchedSpeech, AreForgottenAtTheUnloadAndFoundAgainAtTheNextLoad) {
    writeFileBytes("voices/stitched.off", stitchedIndex(1, {{kHome, 0}}));
    writeFileBytes("voices/stitched.str", stitchedRecordings());
    load();
    ASSERT_TRUE(say(kHome, NameForm::Stitched));
    // Only the players are freed. The speech stays open and the files stay on disk, which is why
    // the second load below needs no SPEECH_open().
    SPEECH_freeplayers();
    for (const NameForm form : {NameForm::Calm, NameForm::Excited, NameForm::Stitched}) {
        SCOPED_TRACE(static_cast<int>(form));
        EXPECT_FALSE(say(kHome, form));
    }
    SPEECH_loadteams();
    SPEECH_loadplayers();
    EXPECT_TRUE(say(kHome, NameForm::Stitched));
    EXPECT_TRUE(say(kHome, NameForm::Calm));
}

// A damaged index or recording file leaves the stitched names out and the rest of the speech as it was.
TEST_F(StitchedSpeech, DamagedFilesLeaveThemOutAndTheGameGoesOn) {
    const Bytes whole = stitchedRecordings();
    // An absent value means the file is not written at all, unlike empty Bytes, which give a file
    // of no length. Every index with a whole record names kHome, the player whose stitched name is
    // then asked for. The offset whole.size() is the first one outside the recordings, and
    // 0x7FFFFFF0 is so near the signed 32-bit limit that adding 16 to it overflows.
    const struct {
        const char* name;
        std::optional<Bytes> index;
        std::optional<Bytes> recordings;
    } cases[] = {
        {"an empty index", Bytes{}, whole},
        {"an index cut inside its count", Bytes{1, 0}, whole},
        {"an index that counts more than it holds", stitchedIndex(2, {{kHome, 0}}), whole},
        {"an index that counts beyond memory", stitchedIndex(0xFFFFFFFF, {{kHome, 0}}), whole},
        {"an index cut inside a record",
         [] {
             Bytes index = stitchedIndex(1, {{kHome, 0}});
             // A count and one record take 12 bytes; the 10 that are left end halfway through the
             // offset.
             index.resize(index.size() - 2);
             return index;
         }(),
         whole},
        {"a name past the end of the recordings", stitchedIndex(1, {{kHome, static_cast<uint32_t>(whole.size())}}),
         whole},
        {"a name far past it", stitchedIndex(1, {{kHome, 0x7FFFFFF0}}), whole},
        {"no index", std::nullopt, whole},
        {"no recordings", stitchedIndex(1, {{kHome, 0}}), std::nullopt},
        {"recordings that are no sound", stitchedIndex(1, {{kHome, 0}}), Bytes(4096, 'Q')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Files of the round before must go first, or the cases without an index or recordings
        // would find the old ones. Removing a file that does not exist is no error, so the first
        // round passes too.
        std::filesystem::remove("voices/stitched.off");
        std::filesystem::remove("voices/stitched.str");
        if (c.index) writeFileBytes("voices/stitched.off", *c.index);
        if (c.recordings) writeFileBytes("voices/stitched.str", *c.recordings);
        // Whatever the load prints about the damage is caught and dropped. The capture ends before
        // the first ASSERT, since a return with it still open would leave stderr redirected.
        testing::internal::CaptureStderr();
        load();
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(SPEECH_isopen());
        EXPECT_FALSE(say(kHome, NameForm::Stitched));
        EXPECT_TRUE(say(kHome, NameForm::Calm));
        EXPECT_TRUE(say(kLastOnSheet, NameForm::Excited));
        // Closed in each round so that the next load() opens the speech afresh on the new files.
        // After the last round TearDown closes it a second time.
        SPEECH_close();
    }
}

}  // namespace
