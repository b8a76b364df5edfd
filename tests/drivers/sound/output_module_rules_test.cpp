// What the engine relies on in its output modules: the version, the entries by name, a caps word in the layout of the
// mode word, and a serve that runs the engine's server once and has the mixer fill the frames that are due.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/cmn/snd/sound.h"
#include "lib/mix/mixer.h"
#include "lib/win/snd/sound_module.h"
#include "platform/module.h"
#include "tests/support/folders.h"

namespace {

// Loads the sound output modules at run time and drives them through function pointers looked up
// by name. The Recorder fixture hands its module a table of callbacks, which write what they see
// into the global `heard`; the tests call start, serve and stop and compare `heard` with the
// frames and bytes they expect. Nothing waits for real time: 100 serves stand for one second.
// `heard` adds up over starts, so it is cleared in SetUp and again wherever a test measures a new
// run.
std::string recorderPath() {
    return (gameFolder().parent_path() / "bin/recorder.dll").string();
}

std::string cardModulePath() {
    return (gameFolder() / "oqksnd.dll").string();
}

// The cast is unchecked, so the caller must spell out the entry's exact signature; calling through
// a wrong one is undefined. A null from findEntry comes back as a null function pointer.
template <typename Entry>
Entry entry(platform::Module* module, const char* name) {
    return reinterpret_cast<Entry>(platform::findEntry(module, name));
}

constexpr uint32_t kFormatFlags = kSndMono8 | kSndStereo8 | kSndMono16 | kSndStereo16;
constexpr uint32_t kRateFlags = kSndRate11025 | kSndRate16000 | kSndRate22050 | kSndRate32000 | kSndRate44100;

TEST(OutputModuleEntries, BothModulesAnswerVersionEighteenPointOneAndExportEveryEntry) {
    constexpr const char* kNames[] = {
        "iSNDdllversion",         "iSNDdirectsetfunctions", "iSNDdirectcaps",    "iSNDdirectstart",
        "iSNDdirectstop",         "iSNDdirectmixlatency",   "iSNDdirectfxinit",  "iSNDdirectrecordstart",
        "iSNDdirectrecordpacket", "iSNDdirectrecordstop",   "iSNDdirectserve",   "iSNDdirectcreate3dbuf",
        "iSNDdirectremovebuf",    "iSNDdirectplay3d",       "iSNDdirectpos3d",   "iSNDdirectvol",
        "iSNDdirectfxlevel",      "iSNDdirectrate",         "iSNDdirectstopbuf",
    };
    for (const std::string& path : {recorderPath(), cardModulePath()}) {
        SCOPED_TRACE(path);
        platform::Module* module = platform::loadModule(path);
        ASSERT_NE(module, nullptr);
        for (const char* name : kNames) {
            EXPECT_NE(platform::findEntry(module, name), nullptr) << name;
        }
        // The high half is the major version and the low half the minor: 0x0012 is 18 and 0x0001
        // is 1.
        EXPECT_EQ(entry<uint32_t (*)()>(module, "iSNDdllversion")(), 0x00120001u);
        platform::freeModule(module);
    }
}

// What the recorder's callbacks saw.
struct Heard {
    int32_t serves = 0;
    int32_t mixCalls = 0;
    int32_t framesMixed = 0;
    std::vector<int16_t> output;  // left, right, as the recorder hands them over
    // Counts bytes in whatever format is playing, so it also measures the 8-bit modes, where
    // `output` would join two samples into one.
    size_t bytesPlayed = 0;
};
// Global because the callbacks are plain function pointers with no argument to carry a fixture.
Heard heard;

void countServe() {
    ++heard.serves;
}

// Fills stereo 16-bit frames with left 1000 and right -1000.
void fillStereo16(void* buffer, int32_t frames) {
    ++heard.mixCalls;
    heard.framesMixed += frames;
    // Writes four bytes a frame whatever mode was started, so the module must pass a buffer of 4 x
    // `frames` bytes even when it plays 8-bit mono.
    auto* samples = static_cast<int16_t*>(buffer);
    for (int32_t frame = 0; frame < frames; ++frame) {
        samples[2 * frame] = 1000;
        samples[2 * frame + 1] = -1000;
    }
}

void keepOutput(const uint8_t* bytes, size_t count) {
    heard.bytesPlayed += count;
    // Joins bytes low first: 1000 arrives as E8 03 and gives 0x03E8, -1000 as 18 FC and gives
    // 0xFC18, which the cast makes negative. Testing `at + 1 < count` rather than subtracting from
    // `count` keeps an empty block from wrapping round; an odd last byte is counted but not
    // stored.
    for (size_t at = 0; at + 1 < count; at += 2)
        heard.output.push_back(static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8)));
}

void ignoreChannel(int32_t) {}
void ignoreText(const char*) {}
void ignorePosition(int32_t, int32_t, float*) {}
int32_t ignoreConversion(const SndConversion&) {
    return 0;
}

class Recorder : public testing::Test {
protected:
    void SetUp() override {
        heard = {};
        module = platform::loadModule(recorderPath());
        ASSERT_NE(module, nullptr);
        entry<void (*)(void (*)(const uint8_t*, size_t))>(module, "iSNDdirectlisten")(keepOutput);
        // The table is a temporary that ends with this statement: the module may keep the function
        // pointers in it but not its address.
        entry<void (*)(const SndModuleCallbacks&)>(module,
                                                   "iSNDdirectsetfunctions")({.mix = fillStereo16,
                                                                              .freeChannel = ignoreChannel,
                                                                              .abort = ignoreText,
                                                                              .debug = ignoreText,
                                                                              .serve = countServe,
                                                                              .print = ignoreText,
                                                                              .positionTo3d = ignorePosition,
                                                                              .convertSample = ignoreConversion});
        caps = entry<int32_t (*)()>(module, "iSNDdirectcaps");
        start = entry<int32_t (*)(uint32_t)>(module, "iSNDdirectstart");
        stop = entry<void (*)()>(module, "iSNDdirectstop");
        serve = entry<void (*)()>(module, "iSNDdirectserve");
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after the assertion in SetUp has failed, and then there is
        // no module to free.
        if (module) platform::freeModule(module);
    }

    platform::Module* module = nullptr;
    int32_t (*caps)() = nullptr;
    int32_t (*start)(uint32_t) = nullptr;
    void (*stop)() = nullptr;
    void (*serve)() = nullptr;
};

TEST_F(Recorder, OffersAFormatAndARateInTheLayoutOfTheModeWord) {
    const int32_t offered = caps();
    ASSERT_GT(offered, 0);
    EXPECT_NE(static_cast<uint32_t>(offered) & kFormatFlags, 0u);
    EXPECT_NE(static_cast<uint32_t>(offered) & kRateFlags, 0u);
    // Without hardware 3D on offer, no buffer is made and no voice plays there, so the engine mixes in software.
    if ((offered & kSndHardware3d) == 0) {
        const int16_t sample[4] = {};
        // The two refusals differ: 0 stands for no buffer, while the play entry answers below 0.
        EXPECT_EQ(entry<intptr_t (*)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, const uint8_t*)>(
                      module, "iSNDdirectcreate3dbuf")(1, 0, 22050, 4, 0, 3, reinterpret_cast<const uint8_t*>(sample)),
                  0);
        EXPECT_LT(entry<int32_t (*)(intptr_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)>(
                      module, "iSNDdirectplay3d")(0, 0, 0, 22050, 127, 0, 0, 0),
                  0);
    }
}

TEST_F(Recorder, EachServeRunsTheServerOnceAndMixesTheFramesDue) {
    ASSERT_NE(static_cast<uint32_t>(caps()) & kSndRate22050, 0u);
    ASSERT_NE(static_cast<uint32_t>(caps()) & kSndStereo16, 0u);
    ASSERT_GE(start(kSndStereo16 | kSndRate22050), 0);
    // Each serve is a hundredth of a second, 220.5 frames at this rate, so the module must carry
    // the half over: 220 every time would end at 22000, 50 short.
    for (int32_t tick = 0; tick < 100; ++tick) serve();
    EXPECT_EQ(heard.serves, 100);
    EXPECT_GT(heard.mixCalls, 0);
    // A second of ticks is a second of frames, give or take the one that a tick may split.
    EXPECT_NEAR(heard.framesMixed, 22050, 1);
    // An assertion, because an even size is what keeps `at + 1` in range in the loop below.
    ASSERT_EQ(heard.output.size(), 2 * static_cast<size_t>(heard.framesMixed)) << "every mixed frame is played";
    for (size_t at = 0; at < heard.output.size(); at += 2) {
        ASSERT_EQ(heard.output[at], 1000) << at;
        ASSERT_EQ(heard.output[at + 1], -1000) << at;
    }
    stop();
}

TEST_F(Recorder, MixesASecondOfFramesInAHundredServesAtEveryRateOnOffer) {
    constexpr struct {
        const char* name;
        uint32_t flag;
        int32_t hertz;
    } kRates[] = {{"11025", kSndRate11025, 11025},
                  {"16000", kSndRate16000, 16000},
                  {"22050", kSndRate22050, 22050},
                  {"32000", kSndRate32000, 32000},
                  {"44100", kSndRate44100, 44100}};
    const auto offered = static_cast<uint32_t>(caps());
    // Which rates a module offers is its own choice; every rate that it offers must play at its speed.
    for (const auto& c : kRates) {
        if ((offered & c.flag) == 0) continue;
        SCOPED_TRACE(c.name);
        heard = {};
        ASSERT_GE(start(kSndStereo16 | c.flag), 0);
        for (int32_t tick = 0; tick < 100; ++tick) serve();
        // At 11025 a serve is due 110.25 frames; dropping the quarter each time would give 11000
        // and fail.
        EXPECT_NEAR(heard.framesMixed, c.hertz, 1);
        stop();
    }
}

// The mode word's format flag decides the frame: 8-bit mono is one byte, 8-bit stereo and 16-bit mono two, 16-bit
// stereo four.
TEST_F(Recorder, PlaysEachFormatInTheFrameSizeOfItsFlag) {
    constexpr struct {
        const char* name;
        uint32_t flag;
        size_t frameBytes;
    } kFormats[] = {{"8-bit mono", kSndMono8, 1},
                    {"8-bit stereo", kSndStereo8, 2},
                    {"16-bit mono", kSndMono16, 2},
                    {"16-bit stereo", kSndStereo16, 4}};
    for (const auto& c : kFormats) {
        SCOPED_TRACE(c.name);
        heard = {};
        // All four formats must start at 22050; unlike the rates above, none is skipped when caps
        // leaves it out.
        ASSERT_GE(start(c.flag | kSndRate22050), 0);
        for (int32_t tick = 0; tick < 100; ++tick) serve();
        stop();
        EXPECT_NEAR(heard.framesMixed, 22050, 1);
        // Measured against the frames really mixed, so the tolerance above does not blur it: 22050
        // frames are 22050 bytes in 8-bit mono and 88200 in 16-bit stereo.
        EXPECT_EQ(heard.bytesPlayed, c.frameBytes * static_cast<size_t>(heard.framesMixed));
    }
}

TEST_F(Recorder, PlaysNothingOnceStopped) {
    ASSERT_GE(start(kSndStereo16 | kSndRate22050), 0);
    serve();
    stop();
    // Clears what the serve before the stop produced, so anything counted now came afterwards. The
    // count of server runs is left unchecked here.
    heard = {};
    for (int32_t tick = 0; tick < 10; ++tick) serve();
    EXPECT_EQ(heard.framesMixed, 0);
    EXPECT_TRUE(heard.output.empty());
}

TEST_F(Recorder, StartsAgainAfterAStopAsOnReactivation) {
    ASSERT_GE(start(kSndStereo16 | kSndRate22050), 0);
    serve();
    stop();
    EXPECT_GE(start(kSndStereo16 | kSndRate22050), 0);
    heard = {};
    for (int32_t tick = 0; tick < 10; ++tick) serve();
    EXPECT_EQ(heard.serves, 10);
    // Ten serves at 220.5 frames each.
    EXPECT_NEAR(heard.framesMixed, 2205, 1);
    stop();
}

}  // namespace
