// A whole match must not depend on whether anybody watches it: drawing poses every figure between the steps, scales
// it to the player's size and samples clips through the replay's decode rings.
#include <gtest/gtest.h>

#include "game/match/engine/match_team.h"
#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/motion_pose.h"
#include "tests/support/football_data/started_football_data.h"
#include "tools/matchsim/runner/headless_match.h"

namespace {

constexpr TeamId kHome = 215;
constexpr TeamId kAway = 140;
constexpr uint32_t kHalfMinutes = 2;

void drawEveryFigure() {
    int figure = 0;
    for (const MatchTeam& team : matchteams) {
        for (MatchPlayer* player : team.onPitch()) {
            MotionState* channel = player->anim.channel;
            if (channel) {
                MotionPose pose = MO_restpose();
                BoneMatrices bones;
                MO_statematrices(*channel, bones, pose);
                MO_scalebones(pose, 0xC000 + figure * 0x800);
                MO_posematrices(bones, pose, MO_rootposition(*channel));
                MO_currentframe(channel);
                // As a replay does, through the rings of the pool's fixed slots.
                MotionPose replayed = MO_restpose();
                MO_sample(*channel->motion, channel->time / 2, figure % 2 == 1, figure * 40, replayed,
                          MO_playerslot(figure, figure % 2));
            }
            ++figure;
        }
    }
}

TEST(DrawnMatch, PlaysAsTheUnwatchedOne) {
    StartedFootballData data;
    const std::optional<MatchFiles> files = readMatchFiles(gameFolder().string());
    ASSERT_TRUE(files);
    for (const uint32_t seed : {7u, 11u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::optional<MatchSettings> settings = headlessSettings(kHome, kAway, kHalfMinutes);
        ASSERT_TRUE(settings);
        matchsettings = *settings;
        const std::optional<MatchFigures> unwatched = playHeadlessMatch(*files, seed);
        matchsettings = *settings;
        const std::optional<MatchFigures> drawn = playHeadlessMatch(*files, seed, {.afterStep = drawEveryFigure});
        ASSERT_TRUE(unwatched && drawn);
        EXPECT_TRUE(drawn->finished);
        EXPECT_EQ(drawn->hash, unwatched->hash);
        EXPECT_EQ(drawn->ticks, unwatched->ticks);
    }
}

}  // namespace
