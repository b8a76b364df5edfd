// The front end's files and interface sounds: which folder a load reads, what the load counters count, how a set
// numbers the files registered with it, and how the one sound of a frame is chosen and handed to the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fe/core/resources.h"
#include "game/fe/core/sound.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

class ResourceSets : public FrontEndTest {};

// Folder "common" reads the common path, "save" the save path and any other the art path; only what is found counts.
TEST_F(ResourceSets, LoadsEachFolderFromItsOwnPath) {
    writeFileBytes("common/probe.bin", asBytes(std::string_view("common")));
    writeFileBytes("user/probe.bin", asBytes(std::string_view("saved!!")));
    writeFileBytes("art/probe.bin", asBytes(std::string_view("art")));
    const struct {
        const char* name;
        FeFolder folder;
        std::string text;
    } cases[] = {
        {"common", FeFolder::Common, "common"},
        {"save", FeFolder::Save, "saved!!"},
        {"art", FeFolder::Art, "art"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FeLoadCounters before = FERES_counters();
        const std::span<uint8_t> data = FERES_load(c.folder, "probe.bin");
        EXPECT_EQ(std::string(data.begin(), data.end()), c.text);
        EXPECT_EQ(FERES_counters().files, before.files + 1);
        EXPECT_EQ(FERES_counters().bytes, before.bytes + static_cast<int64_t>(c.text.size()));
        FERES_free(data.data());
    }
    const FeLoadCounters before = FERES_counters();
    EXPECT_EQ(FERES_load(FeFolder::Common, "missing.bin").data(), nullptr);
    EXPECT_EQ(FERES_counters().files, before.files);
    EXPECT_EQ(FERES_counters().bytes, before.bytes);
}

// A handle is the file's number in its set (from 1) times 16, plus the set's place; no name, or the empty picture,
// registers nothing, and a handle with its top bit set, or one nobody registered, takes nothing.
TEST_F(ResourceSets, NumbersTheFilesOfASet) {
    writeArt("global/one.bin", asBytes(std::string_view("1")));
    writeArt("global/two.bin", asBytes(std::string_view("2")));
    FERES_openset("first");
    const FeFileHandle one = FERES_registerfile("one.bin");
    const FeFileHandle two = FERES_registerfile("two.bin");
    EXPECT_EQ(one >> 4, 1);
    EXPECT_EQ(two >> 4, 2);
    EXPECT_EQ(one & 15, two & 15);
    EXPECT_EQ(FERES_registerfile(""), kNoFeFile);
    EXPECT_EQ(FERES_registerfile("NULL.FSH"), kNoFeFile);
    EXPECT_EQ(FERES_registerfile("null.fsh"), kNoFeFile);
    EXPECT_EQ(FERES_registerfile("Two.BIN"), two);
    FERES_openset("second");
    const FeFileHandle next = FERES_registerfile("one.bin");
    EXPECT_EQ(next >> 4, 1) << "each set numbers its own files";
    EXPECT_EQ(next & 15, ((one & 15) + 1) & 15) << "a set's place follows the one before";
    FERES_loadset();
    FERES_closeset();
    FERES_loadset();
    const std::span<uint8_t> taken = FERES_takeloaded(two);
    EXPECT_EQ(std::string(taken.begin(), taken.end()), "2");
    EXPECT_EQ(FERES_takeloaded(two | 0x8000).data(), nullptr);
    EXPECT_EQ(FERES_takeloaded((9 << 4) | (one & 15)).data(), nullptr);
    FERES_closeset();
    FERES_freeclosedsets();
}

std::vector<int32_t> played;
void recordId(int32_t id) {
    played.push_back(id);
}
void fixturesHook(int32_t id) {
    frontEndRecord.sounds.push_back(static_cast<FeSound>(id - kFirstFeSoundId));
}

class SoundChoice : public FrontEndTest {
protected:
    void SetUp() override {
        played.clear();
        FESND_sethook(FeSoundHook::Play, recordId);
        FESND_start();
    }
    void TearDown() override { FESND_sethook(FeSoundHook::Play, fixturesHook); }
};

// Sounds 0..6 reach the game as ids 80..86; of equal bids the later is chosen.
TEST_F(SoundChoice, HandsEachSoundToTheGameAsItsId) {
    for (int sound = 0; sound <= 6; ++sound) {
        FESND_request(nullptr, static_cast<FeSound>(sound));
        FESND_play();
    }
    EXPECT_EQ(played, (std::vector<int32_t>{80, 81, 82, 83, 84, 85, 86}));
    played.clear();
    FESND_request(nullptr, FeSound::Move);
    FESND_request(nullptr, FeSound::Refused);
    FESND_request(nullptr, FeSound::None, FeSoundPriority::High);
    FESND_play();
    EXPECT_EQ(played, (std::vector<int32_t>{86})) << "among equals the later, and a negative number is no sound";
}

// Silence wins like any sound but plays nothing, and stays chosen, so that a weaker sound after it is not heard;
// a number past 7 is no sound at all.
TEST_F(SoundChoice, SilenceOutbidsAndStaysChosen) {
    FESND_request(nullptr, FeSound::Select);
    FESND_request(nullptr, FeSound::Silence, FeSoundPriority::Wired);
    FESND_play();
    EXPECT_TRUE(played.empty());
    FESND_request(nullptr, FeSound::Accept);
    FESND_play();
    EXPECT_TRUE(played.empty()) << "the silence was forgotten";
    FESND_request(nullptr, FeSound::Accept, FeSoundPriority::Wired);
    FESND_request(nullptr, static_cast<FeSound>(8), FeSoundPriority::High);
    FESND_play();
    EXPECT_EQ(played, (std::vector<int32_t>{83}));
}

// A chosen sound is played once; turning sounds off forgets it and refuses new ones, and turning them on forgets too.
TEST_F(SoundChoice, PlaysOnceAndForgetsWhenSwitched) {
    FESND_request(nullptr, FeSound::Move, FeSoundPriority::High);
    FESND_play();
    FESND_play();
    EXPECT_EQ(played, (std::vector<int32_t>{84}));

    played.clear();
    FESND_request(nullptr, FeSound::Move, FeSoundPriority::High);
    FESND_enable(false);
    FESND_request(nullptr, FeSound::Back);
    FESND_play();
    FESND_enable(true);
    FESND_play();
    EXPECT_TRUE(played.empty());

    FESND_request(nullptr, FeSound::Focus, FeSoundPriority::High);
    FESND_enable(true);
    FESND_request(nullptr, FeSound::Back);
    FESND_play();
    EXPECT_EQ(played, (std::vector<int32_t>{80})) << "switching on kept the strong choice";

    played.clear();
    FESND_request(nullptr, FeSound::Silence, FeSoundPriority::High);
    FESND_start();
    FESND_request(nullptr, FeSound::Back);
    FESND_play();
    EXPECT_EQ(played, (std::vector<int32_t>{80})) << "a start kept the old choice";
}

int32_t notified = -1;
TEST_F(SoundChoice, PassesTheOptionNoticeToItsHook) {
    FESND_sethook(FeSoundHook::Notify, [](int32_t value) { notified = value; });
    FESND_notify(73);
    EXPECT_EQ(notified, 73);
    FESND_sethook(FeSoundHook::Notify, nullptr);
}

}  // namespace
