// The output module of the sound card, on the card that SDL writes to a file: it serves the engine as the recording
// module does, with the frames that the card wants.
#include <gtest/gtest.h>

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
    const auto start = std::chrono::steady_clock::now();
    for (int32_t pass = 0; pass < 50; ++pass) {
        serve();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::chrono::duration<double> served = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(serves, 50);
    EXPECT_GT(framesMixed, 0) << "half a second of serving asked the mixer for nothing";
    // The card plays 22050 frames of 16-bit stereo a second, and takes as many from the queue: one opened for 8-bit
    // samples would take the same bytes as half as many frames. Slack for a busy machine, whose card falls behind.
    EXPECT_GE(framesMixed, 0.7 * 22050 * served.count());
    // Nor does it mix more than the card has played and a short queue holds: what is queued already is owed less.
    EXPECT_LE(framesMixed, 1.3 * 22050 * served.count() + 22050 / 10);
    entry<void (*)()>(module, "iSNDdirectstop")();
    platform::freeModule(module);
    // What was mixed went to the card, not only into a queue that nobody plays.
    EXPECT_GT(std::filesystem::file_size(scratch.path() / "card.raw"), 0u);
}

}  // namespace
