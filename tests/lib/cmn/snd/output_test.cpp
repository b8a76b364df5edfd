// The real output module, on real threads.

#include <gtest/gtest.h>

#include "lib/cmn/snd/stream_player.h"
#include "lib/win/core/win_messages.h"
#include "platform/process.h"
#include "tests/support/sound/started_sound.h"

namespace {

class Output : public testing::Test {
protected:
    void startWith(const char* audioDriver) {
        platform::setEnvironmentValue("SDL_VIDEODRIVER", "dummy");
        platform::setEnvironmentValue("SDL_AUDIODRIVER", audioDriver);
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
