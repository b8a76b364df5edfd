// The output module of the sound card, on the card that SDL writes to a file: it serves the engine as the recording
// module does, with the frames that the card wants.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "lib/cmn/snd/sound.h"
#include "lib/mix/mixer.h"
#include "lib/win/snd/sound_module.h"
#include "platform/module.h"
#include "platform/process.h"
#include "tests/support/folders.h"

namespace {

int32_t serves = 0;
int32_t framesMixed = 0;

void countServe() {
    ++serves;
}

void fillSilence(void* buffer, int32_t frames) {
    framesMixed += frames;
    auto* samples = static_cast<int16_t*>(buffer);
    for (int32_t at = 0; at < 2 * frames; ++at) samples[at] = 0;
}

void ignoreChannel(int32_t) {}
void ignoreText(const char*) {}
void ignorePosition(int32_t, int32_t, float*) {}
int32_t ignoreConversion(const SndConversion&) {
    return 0;
}

template <typename Entry>
Entry entry(platform::Module* module, const char* name) {
    return reinterpret_cast<Entry>(platform::findEntry(module, name));
}

TEST(CardModule, ServesTheEngineOnceAPassAndMixesWhatTheCardWants) {
    serves = 0;
    framesMixed = 0;
    const ScratchFolder scratch;
    platform::setEnvironmentValue("SDL_AUDIODRIVER", "disk");
    platform::setEnvironmentValue("SDL_DISKAUDIOFILE", (scratch.path() / "card.raw").string());
    platform::Module* module = platform::loadModule((gameFolder() / "oqksnd.dll").string());
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(entry<uint32_t (*)()>(module, "iSNDdllversion")(), 0x00120001u);
    entry<void (*)(const SndModuleCallbacks&)>(module, "iSNDdirectsetfunctions")({.mix = fillSilence,
                                                                                  .freeChannel = ignoreChannel,
                                                                                  .abort = ignoreText,
                                                                                  .debug = ignoreText,
                                                                                  .serve = countServe,
                                                                                  .print = ignoreText,
                                                                                  .positionTo3d = ignorePosition,
                                                                                  .convertSample = ignoreConversion});
    const auto offered = static_cast<uint32_t>(entry<int32_t (*)()>(module, "iSNDdirectcaps")());
    ASSERT_GT(static_cast<int32_t>(offered), 0);
    ASSERT_NE(offered & kSndStereo16, 0u);
    ASSERT_NE(offered & kSndRate22050, 0u);
    ASSERT_GE(entry<int32_t (*)(uint32_t)>(module, "iSNDdirectstart")(kSndStereo16 | kSndRate22050), 0);
    auto serve = entry<void (*)()>(module, "iSNDdirectserve");
    using Clock = std::chrono::steady_clock;
    int32_t passes = 0;
    const auto serveFor = [&](int32_t count) {
        for (int32_t pass = 0; pass < count; ++pass, ++passes) {
            serve();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    const Clock::time_point start = Clock::now();
    serveFor(20);  // long enough to fill the card's short queue, which is owed at once
    EXPECT_GT(framesMixed, 0) << "a fifth of a second of serving asked the mixer for nothing";
    // The card plays 22050 frames of 16-bit stereo a second, and takes as many from the queue once it is full: one
    // opened for 8-bit samples would take the same bytes as half as many frames. A busy machine can hold the card
    // back but never run it ahead, so the fastest of a few spells shows the pace that it keeps.
    double fastestPace = 0;
    for (int32_t spell = 0; spell < 5 && fastestPace < 0.7; ++spell) {
        const int32_t before = framesMixed;
        const Clock::time_point from = Clock::now();
        serveFor(30);
        const std::chrono::duration<double> took = Clock::now() - from;
        fastestPace = std::max(fastestPace, (framesMixed - before) / (22050 * took.count()));
    }
    EXPECT_GE(fastestPace, 0.7) << "of 22050 frames a second";
    const std::chrono::duration<double> served = Clock::now() - start;
    EXPECT_EQ(serves, passes);
    // Nor does it mix more than the card has played and a short queue holds: what is queued already is owed less.
    EXPECT_LE(framesMixed, 1.3 * 22050 * served.count() + 22050 / 10);
    entry<void (*)()>(module, "iSNDdirectstop")();
    platform::freeModule(module);
    // What was mixed went to the card, not only into a queue that nobody plays.
    EXPECT_GT(std::filesystem::file_size(scratch.path() / "card.raw"), 0u);
}

// A card that cannot be opened (here the file that the card writes to cannot be made) offers nothing and does not
// start: the engine then runs silent instead of serving a card that is not there.
TEST(CardModule, OffersNothingAndStartsNothingOnACardThatCannotBeOpened) {
    const ScratchFolder scratch;
    platform::setEnvironmentValue("SDL_AUDIODRIVER", "disk");
    platform::setEnvironmentValue("SDL_DISKAUDIOFILE", (scratch.path() / "no such folder" / "card.raw").string());
    platform::Module* module = platform::loadModule((gameFolder() / "oqksnd.dll").string());
    ASSERT_NE(module, nullptr);
    EXPECT_LE(entry<int32_t (*)()>(module, "iSNDdirectcaps")(), 0);
    EXPECT_LT(entry<int32_t (*)(uint32_t)>(module, "iSNDdirectstart")(kSndStereo16 | kSndRate22050), 0);
    platform::freeModule(module);
}

}  // namespace
