// The game's crowd level as the crowd engine gets it: 0..100 is spread over the engine's 0..511, and only once the
// crowd has started and while its channel is heard at all.
#include <gtest/gtest.h>

#include "game/audio/audio.h"
#include "game/audio/commentary/hooks.h"
#include "game/audio/players.h"
#include "game/data/match_setup.h"
#include "game/shell/files/paths.h"
#include "tests/game/audio/crowd_engine_stand_in.h"
#include "tests/support/folders.h"
#include "tests/support/sound/started_sound.h"

namespace {

constexpr int32_t kSoundMemory = 0x280000;

class CrowdLevel : public testing::Test, protected StartedSound {
protected:
    void SetUp() override {
        folder_.linkGameData();
        PATH_init();
        matchsettings = {};
        matchsettings.gametype = GameType::Friendly;
        SNDrestore();  // the game starts the engine in its own way
        AUD_setsndsyssize(kSoundMemory);
        ASSERT_TRUE(AUD_init(200'000'000));
        AUD_setlevel(AudioChannel::Crowd, 100);
        crowdengine = {};
        CRWD_load();
        ASSERT_TRUE(crowdIsLoaded());
    }
    void TearDown() override {
        CRWD_free();
        AUD_exit();
    }

    // The controller levels sent for one call, from a clean list.
    static std::vector<int32_t> sentFor(int32_t level, void (*control)(int32_t) = CRWD_control) {
        crowdengine.controls.clear();
        control(level);
        return crowdengine.controls;
    }

private:
    ScratchFolder folder_;
};

TEST_F(CrowdLevel, IsSpreadOverTheEnginesLevels) {
    CRWD_start(55);
    const struct {
        int32_t level;
        int32_t sent;
    } cases[] = {{0, 0}, {1, 5}, {20, 102}, {50, 255}, {99, 505}, {100, 511}};
    for (const auto& [level, sent] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(sentFor(level), std::vector<int32_t>{sent});
    }
}

TEST_F(CrowdLevel, IsSentOnlyOnceStartedAndWhileTheChannelIsHeard) {
    EXPECT_TRUE(sentFor(50).empty()) << "before the start";
    CRWD_start(55);
    ASSERT_EQ(crowdengine.starts.size(), 1u);
    EXPECT_TRUE(crowdengine.controls.empty() || crowdengine.controls == std::vector<int32_t>{0})
        << "the controller starts at 0";
    CRWD_start(70);
    EXPECT_EQ(crowdengine.starts.size(), 1u) << "the crowd starts once";

    const struct {
        const char* name;
        int32_t channel;
        bool sent;
    } cases[] = {{"channel off", 0, false}, {"channel barely on", 1, true}, {"channel full", 100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AUD_setlevel(AudioChannel::Crowd, c.channel);
        EXPECT_EQ(sentFor(50), c.sent ? std::vector<int32_t>{255} : std::vector<int32_t>{});
    }
}

// The commentary's crowd logic reaches the engine through its hooks once the match's are installed.
TEST_F(CrowdLevel, ReachesTheEngineThroughTheMatchHooks) {
    AUD_hookmatch();
    crowdengine.starts.clear();
    audiohooks.crowd.start(55);
    EXPECT_EQ(crowdengine.starts.size(), 1u);
    EXPECT_EQ(sentFor(40, [](int32_t level) { audiohooks.crowd.setLevel(level); }), std::vector<int32_t>{204});
    EXPECT_EQ(sentFor(100, [](int32_t level) { audiohooks.crowd.setLevel(level); }), std::vector<int32_t>{511});
}

// The pause menus fade the crowd out over 10 ticks and, as they close, back in over 10 to its volume on the crowd
// channel's scale: 55 x 100 x 100 x 127 / 1,000,000 = 69. A crowd that has not started is left alone.
TEST_F(CrowdLevel, FadesOutUnderThePauseMenusAndBackAsTheyClose) {
    AUD_resetstate();
    AUD_setpausestate(true);
    AUD_update();
    AUD_setpausestate(false);
    AUD_update();
    EXPECT_TRUE(crowdengine.pauses.empty()) << "not started";
    EXPECT_TRUE(crowdengine.resumes.empty()) << "not started";

    CRWD_start(55);
    crowdengine.volumes.clear();
    AUD_setpausestate(true);
    AUD_update();
    EXPECT_EQ(crowdengine.pauses, std::vector<int32_t>{10});
    EXPECT_TRUE(crowdengine.resumes.empty());
    AUD_setpausestate(false);
    AUD_update();
    EXPECT_EQ(crowdengine.pauses, std::vector<int32_t>{10});
    EXPECT_EQ(crowdengine.resumes, std::vector<int32_t>{10});
    ASSERT_FALSE(crowdengine.volumes.empty());
    EXPECT_EQ(crowdengine.volumes.back(), 69);
}

}  // namespace
