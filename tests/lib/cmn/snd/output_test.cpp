// The real output module, on real threads.

#include <gtest/gtest.h>

#include <filesystem>

#include "lib/cmn/snd/stream_player.h"
#include "lib/win/core/win_messages.h"
#include "platform/process.h"
#include "tests/support/sound/started_sound.h"

namespace {

class Output : public testing::Test {
protected:
    // The disk driver writes what the card was given into the file.
    void startWith(const char* audioDriver, const char* playedFile = "sdlaudio.raw") {
        platform::setEnvironmentValue("SDL_VIDEODRIVER", "dummy");
        platform::setEnvironmentValue("SDL_AUDIODRIVER", audioDriver);
        platform::setEnvironmentValue("SDL_DISKAUDIOFILE", playedFile);
        platform::setProgramFolder(gameFolder().string());
        library.startTimer();
        ASSERT_TRUE(openmainwindow(640, 480, false));
    }

    StartedLibrary library;
};

TEST_F(Output, SaysNothingWhenThereIsNoDevice) {
    startWith("none");
    EXPECT_LT(SNDcaps(), 0);
}

// ALSA, asked where there is no sound card, fills standard error with its search for one.
TEST_F(Output, SaysNothingOfASoundCardThatIsNotThere) {
    if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "this machine has sound devices, so ALSA is asked";
    testing::internal::CaptureStderr();
    startWith("");
    SNDcaps();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// What the sound card was given, as left and right samples of the stretch that is not silent.
StartedSound::Heard heardOnDisk(const char* file) {
    StartedSound::Heard heard;
    const Bytes played = readFileBytes(file);
    for (ByteReader in(played); in.remaining() >= 4;) {
        heard.left.push_back(in.i16());
        heard.right.push_back(in.i16());
    }
    const auto sounding = [](int16_t left, int16_t right) { return left != 0 || right != 0; };
    size_t first = 0;
    size_t end = heard.left.size();
    while (first < end && !sounding(heard.left[first], heard.right[first])) ++first;
    while (end > first && !sounding(heard.left[end - 1], heard.right[end - 1])) --end;
    for (auto* side : {&heard.left, &heard.right}) *side = {side->begin() + first, side->begin() + end};
    return heard;
}

struct Pitch {
    double hertz = 0;
    size_t frames = 0;  // how many frames it was measured over
};

// The left side's pitch from its rising zero crossings. A busy machine can starve the sound card for a moment, which
// leaves a silent gap inside the recording; the pitch is measured over the unbroken stretches only.
Pitch pitchOf(const StartedSound::Heard& heard) {
    constexpr size_t kGap = 32;  // silent frames in a row that a sine at these pitches never has
    int rises = 0;
    size_t frames = 0;
    for (size_t start = 0; start < heard.left.size();) {
        while (start < heard.left.size() && heard.left[start] == 0) ++start;
        size_t end = start;
        size_t silent = 0;
        while (end < heard.left.size() && silent < kGap) silent = heard.left[end++] == 0 ? silent + 1 : 0;
        const size_t stretch = end - start - silent;
        for (size_t i = start + 1; i < start + stretch; ++i) rises += heard.left[i - 1] < 0 && heard.left[i] >= 0;
        frames += stretch;
        start = end;
    }
    return {frames == 0 ? 0 : rises * static_cast<double>(kTestSoundRate) / static_cast<double>(frames), frames};
}

TEST_F(Output, PlaysAPatchAtItsPitchAndOnItsSideThroughTheSoundCard) {
    const struct {
        int32_t key;
        int32_t pan;
        double hertz;
        bool rightIsSilent;
    } cases[] = {{kSndMiddleKey, kSndCentre, 440, false}, {72, 0, 880, true}};
    startWith("disk", "pitch.raw");
    const Bytes bankBytes = mkdata::writeSoundBank({{{.samples = sineWave(440, 2205), .loops = true}}});
    for (const auto& [key, pan, hertz, rightIsSilent] : cases) {
        SCOPED_TRACE(key);
        int32_t bank = kSndNoBank;
        ASSERT_EQ(SNDinit(), 0);
        SNDbankadd(bank, bankBytes);
        SNDplay({.patch = 0, .bank = bank, .key = key, .pan = pan});
        waitticks(50);
        EXPECT_EQ(SNDrestore(), 0);

        const StartedSound::Heard heard = heardOnDisk("pitch.raw");
        ASSERT_GT(heard.left.size(), kTestSoundRate / 4);
        const Pitch pitch = pitchOf(heard);
        ASSERT_GT(pitch.frames, kTestSoundRate / 4);
        EXPECT_NEAR(pitch.hertz, hertz, hertz / 50);
        EXPECT_EQ(std::ranges::max(heard.right) == 0, rightIsSilent);
    }
}

TEST_F(Output, SurvivesRestartsAndLosingTheFocusWhilePlaying) {
    startWith("disk");
    const Bytes bankBytes = mkdata::writeSoundBank({{{.samples = sineWave(440, 2205), .loops = true}}});
    writeFileBytes("long.snd", mkdata::writeSoundStream({.samples = sineWave(440, 60000)}));
    Bytes ring(kSmallestStreamRing);
    for (int round = 0; round < 3; ++round) {
        int32_t bank = kSndNoBank;
        ASSERT_EQ(SNDinit(), 0);
        SNDbankadd(bank, bankBytes);
        SNDplay({.patch = 0, .bank = bank});
        SNDSTRM_queuefile(SNDSTRM_create({}, 2, 8, ring), 0, "long.snd", 0);
        for (const bool active : {false, true}) {
            sendwinmessage(WinMessageId::Activate, 0, active);
            waitticks(25);
        }
        EXPECT_EQ(SNDrestore(), 0);
    }
    const Bytes played = readFileBytes("sdlaudio.raw");
    EXPECT_TRUE(std::ranges::any_of(played, [](uint8_t byte) { return byte != 0; }));
}

}  // namespace
