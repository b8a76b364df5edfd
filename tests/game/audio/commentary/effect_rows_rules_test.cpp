// Effects placed on the pitch as the camera hears them: the volume by distance and by the ball's height, the pan by
// the angle off the camera's heading, the interval before a row sounds again, and the rows of the tackle and bounce
// families.
#include <gtest/gtest.h>

#include <set>

#include "game/present/camera/camera.h"
#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

constexpr int32_t kKickRow = 19;       // no height factor; row volume 78
constexpr int32_t kHighBounceRow = 0;  // row volume 70, height factor between 96 and 320
constexpr int32_t kFullTackleRow = 37;

class EffectRows : public TriggerTest {
protected:
    void SetUp() override {
        listen();
        view_ = CAM_getview(*MATCH_camera);
        ASSERT_EQ(view_.heading, 0);
        ball.position.y = 0;
        ball.apexheight = 0;
    }

    // A point given from the camera's eye: +z along its heading.
    Vec3 fromEye(int32_t x, int32_t z) const { return {view_.eye.x + x, 0, view_.eye.z + z}; }

    HeardEffect playOnce(SoundEffect row, const Vec3& at) {
        later();
        captured = {};
        SFX_playat(at, row);
        EXPECT_EQ(captured.effects.size(), 1u);
        return captured.effects.empty() ? HeardEffect{} : captured.effects.front();
    }

    CameraView view_;
};

// d = 100 - r * 75 / 2496 within 25..100, then the row volume and the effects master (98), truncating at each step.
TEST_F(EffectRows, TheVolumeFallsWithDistance) {
    const struct {
        const char* name;
        int32_t ahead;
        int32_t level;
    } cases[] = {
        {"at the camera", 0, 76},            // 100 * 78 / 100 * 98 / 100
        {"half way out", 1248, 48},          // d 63
        {"at the farthest mark", 2496, 18},  // d 25
        {"far beyond it", 4000, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HeardEffect e = playOnce(static_cast<SoundEffect>(kKickRow), fromEye(0, c.ahead));
        EXPECT_EQ(e.source, EffectSource::Row);
        EXPECT_EQ(e.row, kKickRow);
        EXPECT_EQ(e.level, c.level);
    }
}

// Full pan at an eighth of a turn off the heading; behind mirrors in front.
TEST_F(EffectRows, ThePanFollowsTheAngleOffTheHeading) {
    const struct {
        const char* name;
        int32_t x;
        int32_t z;
        int32_t pan;
    } cases[] = {
        {"straight ahead", 0, 1000, 0},
        {"straight behind", 0, -1000, 0},
        {"square to +x", 1000, 0, 60},
        {"square to -x", -1000, 0, -60},
        {"an eighth of a turn to +x", 1000, 1000, 60},
        {"an eighth of a turn to -x", -1000, 1000, -60},
        {"behind, an eighth to +x", 1000, -1000, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(playOnce(static_cast<SoundEffect>(kKickRow), fromEye(c.x, c.z)).pan, c.pan);
    }
}

// Row 0 is scaled by f = 70 + (min(h, 320) - 96) * 30 / 224, rounded, with no lower clamp.
TEST_F(EffectRows, AHighBounceIsLouderTheHigherTheBall) {
    const struct {
        const char* name;
        int32_t height;
        int32_t level;
    } cases[] = {
        {"on the ground", 0, 38},      // f 57: 57 * 70 / 100 * 98 / 100
        {"at the low mark", 96, 48},   // f 70: 70 * 70 / 100 = 49, * 98 / 100
        {"half way up", 208, 57},      // f 85: 85 * 70 / 100 = 59, * 98 / 100
        {"at the top mark", 320, 68},  // f 100
        {"above it", 500, 68},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ball.position.y = c.height;
        EXPECT_EQ(playOnce(static_cast<SoundEffect>(kHighBounceRow), fromEye(0, 0)).level, c.level);
    }
}

// A row of repeat class 3 waits 30 ticks before it sounds again.
TEST_F(EffectRows, ARowWaitsItsIntervalBeforeSoundingAgain) {
    const struct {
        const char* name;
        uint32_t gap;
        size_t heard;
    } cases[] = {{"29 ticks later", 29, 1}, {"30 ticks later", 30, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        later();
        captured = {};
        SFX_playat(fromEye(0, 0), static_cast<SoundEffect>(kKickRow));
        matchclock.ticks += c.gap;
        SFX_playat(fromEye(0, 0), static_cast<SoundEffect>(kKickRow));
        EXPECT_EQ(captured.effects.size(), c.heard);
    }
}

// A tackle is one of rows 5..7, then perhaps a grunt of 9..15; a full tackle adds 37 at the end.
TEST_F(EffectRows, ATackleSoundsItsRows) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "plain");
        for (uint32_t seed = 0; seed < 10; ++seed) {
            later();
            captured = {};
            srnd(seed * 2654435761u);
            if (full) {
                SFX_tacklefull(fromEye(0, 0));
            } else {
                SFX_tackle(fromEye(0, 0));
            }
            std::vector<int32_t> rows;
            for (const HeardEffect& e : captured.effects) {
                rows.push_back(e.row);
            }
            ASSERT_FALSE(rows.empty());
            EXPECT_TRUE(rows.front() >= 5 && rows.front() <= 7) << rows.front();
            if (full) {
                EXPECT_EQ(rows.back(), kFullTackleRow);
                rows.pop_back();
            }
            ASSERT_LE(rows.size(), 2u);
            if (rows.size() == 2) {
                EXPECT_TRUE(rows[1] >= 9 && rows[1] <= 15) << rows[1];
            }
        }
    }
}

// A bounce above a peak of 4: row 0 above 96, row 1 above 48, else row 2; the peak starts again from 0.
TEST_F(EffectRows, ABounceSoundsByItsPeak) {
    const struct {
        const char* name;
        int32_t peak;
        int32_t row;  // or -1 for none
    } cases[] = {
        {"97", 97, 0}, {"96", 96, 1}, {"49", 49, 1}, {"48", 48, 2}, {"5", 5, 2}, {"4 is silent", 4, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        later();
        captured = {};
        ball.position = fromEye(0, 0);
        commentary.peakHeight = c.peak;
        SFX_ballbounce();
        if (c.row < 0) {
            EXPECT_TRUE(captured.effects.empty());
            continue;
        }
        ASSERT_EQ(captured.effects.size(), 1u);
        EXPECT_EQ(captured.effects.front().row, c.row);
        EXPECT_EQ(commentary.peakHeight, 0);
    }
}

}  // namespace
