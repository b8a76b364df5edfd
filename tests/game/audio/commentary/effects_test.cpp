// Where a sound effect is heard from, how loud, and which row a strike sounds.

#include <gmock/gmock.h>

#include <set>

#include "game/audio/commentary/tuning.h"
#include "game/present/camera/camera.h"
#include "lib/cmn/core/random.h"
#include "tests/game/audio/commentary/listening.h"

namespace {

struct PlayedEffect {
    EffectSource source = EffectSource::Row;
    int32_t row = -1;
    int32_t pan = 0;
    int32_t level = 0;
};

std::vector<PlayedEffect> played;

class Effects : public CommentaryMatch {
protected:
    Effects() {
        listenToOpenPlay();
        AudioHooks hooks = listeningHooks(true);
        hooks.effect = [](EffectSource source, int32_t row, int32_t pan, int32_t level) {
            played.push_back({source, row, pan, level});
        };
        installAudioHooks(hooks);
        MATCH_camera = &camera;
        played.clear();
    }
    ~Effects() override { MATCH_camera = nullptr; }

    // Long enough for any row to be heard again.
    static void later() { matchclock.ticks += 1000; }

    CameraRecord camera;
};

TEST_F(Effects, FadeWithDistanceToAQuarterFrom2496On) {
    const struct {
        int32_t away;
        int32_t level;  // row 28 at 70 percent, with the master's 98
    } rows[] = {{0, 68}, {1248, 43}, {2495, 17}, {2496, 16}, {4000, 16}};
    for (const auto& [away, level] : rows) {
        later();
        played.clear();
        SFX_playat({0, 0, away}, SoundEffect::FirstBodyHit);
        ASSERT_EQ(played.size(), 1u) << away;
        EXPECT_EQ(played[0].level, level) << away;
    }
}

// Straight across from the eye a sound is fully to one side; behind the eye it is heard as from its mirror in front.
TEST_F(Effects, ArePannedByBearingAndMirroredFromBehind) {
    const auto panAt = [](Vec3 position) {
        later();
        played.clear();
        SFX_playat(position, SoundEffect::FirstBodyHit);
        return played.empty() ? 999 : played[0].pan;
    };
    const int32_t right = panAt({1000, 0, 0});
    EXPECT_EQ(std::abs(right), 60);
    EXPECT_EQ(panAt({-1000, 0, 0}), -right);
    for (const Vec3& front : {Vec3{300, 0, 1000}, Vec3{-400, 0, 1000}, Vec3{0, 0, 1000}}) {
        SCOPED_TRACE(front.x);
        const int32_t pan = panAt(front);
        EXPECT_LT(std::abs(pan), 60);
        EXPECT_EQ(panAt({front.x, 0, -front.z}), pan);
    }
    EXPECT_EQ(panAt({0, 0, 1000}), 0);
}

// Each row waits the interval of its repeat class before it is heard again: none, a quarter, half or a whole second.
TEST_F(Effects, RepeatARowOnlyAfterItsInterval) {
    const struct {
        SoundEffect effect;
        uint32_t interval;
    } rows[] = {{SoundEffect::Whistle, 0},
                {static_cast<SoundEffect>(46), 15},
                {SoundEffect::FirstBodyHit, 30},
                {SoundEffect::Catch, 60}};
    for (const auto& [effect, interval] : rows) {
        SCOPED_TRACE(static_cast<int>(effect));
        const auto heardAfter = [effect](uint32_t ticks) {
            matchclock.ticks += ticks;
            played.clear();
            SFX_playat({0, 0, 0}, effect);
            return !played.empty();
        };
        EXPECT_TRUE(heardAfter(1000));
        if (interval > 0) {
            EXPECT_FALSE(heardAfter(interval - 1));
        }
        EXPECT_TRUE(heardAfter(interval > 0 ? 1 : 0));
    }
}

// A bounce sounds by how high the ball had risen, and louder within its row the higher it was.
TEST_F(Effects, SoundABounceByTheBallsPeak) {
    const struct {
        int32_t peak;
        int32_t row;  // or -1 for none
        int32_t level;
    } rows[] = {{400, 0, 68}, {200, 0, 56}, {97, 0, 48}, {96, 1, 68}, {60, 1, 52}, {48, 2, 80}, {5, 2, 57}, {4, -1, 0}};
    for (const auto& [peak, row, level] : rows) {
        SCOPED_TRACE(peak);
        later();
        played.clear();
        ball.position = {0, 0, 0};
        ball.apexheight = peak;
        commentary.peakHeight = peak;
        SFX_ballbounce();
        EXPECT_EQ(commentary.peakHeight, 0);
        if (row < 0) {
            EXPECT_TRUE(played.empty());
            continue;
        }
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].row, row);
        EXPECT_EQ(played[0].level, level);
    }
}

// The bounces and the two hardest kicks are quieter the lower the ball, on a scale from 70 percent at the low mark to
// full at the high one; below the low mark the scale goes on down, rounded to the nearest.
TEST_F(Effects, ScaleTheHeightRowsByTheBallsHeight) {
    const struct {
        SoundEffect effect;
        int32_t height;
        int32_t level;
    } rows[] = {
        {SoundEffect::HighBounce, 400, 68},  {SoundEffect::HighBounce, 0, 38},  {SoundEffect::LowBounce, 24, 67},
        {SoundEffect::HardestKick, 160, 98}, {SoundEffect::HardestKick, 5, 62}, {SoundEffect::HardKick, 16, 83},
        {SoundEffect::HardKick, 0, 68},      {SoundEffect::Kick, 0, 76},
    };
    for (const auto& [effect, height, level] : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(effect) << " at " << height);
        later();
        played.clear();
        ball.position = {0, height, 0};
        ball.apexheight = 0;
        SFX_playat({0, 0, 0}, effect);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].level, level);
    }
}

// A ground pass, or any strike below 480, sounds by the pass marks; harder strikes by the kick marks.
TEST_F(Effects, SoundAStrikeByItsKindAndPower) {
    const struct {
        StrikeKind kind;
        int32_t power;
        std::vector<int32_t> rows;
    } cases[] = {
        {StrikeKind::GroundPass, 721, {23}}, {StrikeKind::GroundPass, 720, {24}},  {StrikeKind::GroundPass, 480, {25}},
        {StrikeKind::GroundPass, 0, {17}},   {StrikeKind::GroundPass, 2000, {23}}, {StrikeKind::Lofted, 479, {25}},
        {StrikeKind::Lofted, 480, {19, 44}}, {StrikeKind::Lofted, 960, {19, 44}},  {StrikeKind::Lofted, 961, {18}},
        {StrikeKind::Lofted, 1680, {18}},    {StrikeKind::Lofted, 1681, {17}},
    };
    MatchPlayer& kicker = player(0, 6);
    kicker.mover.pos = {0, 0, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " at " << c.power);
        later();
        played.clear();
        kicker.pendingstrike.strikeKind = c.kind;
        kicker.pendingstrike.vector.length = c.power;
        SFX_ballstrike(kicker);
        ASSERT_FALSE(played.empty());
        EXPECT_THAT(c.rows, testing::Contains(played[0].row));
    }
}

// A strike of more than 576 on target from inside a penalty area plays row 0 now and its echo (36) once, 20 ticks
// later; at 576, outside the area, or off target it sounds by the kick marks.
TEST_F(Effects, AHardShotOnTargetInThePenaltyAreaEchoesLater) {
    const struct {
        const char* name;
        int32_t power;
        int32_t z;  // of the striker
        bool onTarget;
        bool echo;
    } cases[] = {
        {"577 on target in the area", 577, pitch.penaltyline + 1, true, true},
        {"576 is not above", 576, pitch.penaltyline + 1, true, false},
        {"on the area's front line is not in it", 577, pitch.penaltyline, true, false},
        {"off target", 577, pitch.penaltyline + 1, false, false},
    };
    MatchPlayer& kicker = player(0, 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        later();
        COMMENT_tick();
        played.clear();
        kicker.mover.pos = {0, 0, c.z};
        kicker.pendingstrike.strikeKind = StrikeKind::Lofted;
        kicker.pendingstrike.vector.length = c.power;
        if (c.onTarget) {
            ball.flags.set(BallFlag::KickerGoal);
        } else {
            ball.flags.clear(BallFlag::KickerGoal);
        }
        SFX_ballstrike(kicker);
        ASSERT_FALSE(played.empty());
        if (c.echo) {
            EXPECT_EQ(played[0].row, 0);
        } else {
            EXPECT_THAT((std::vector<int32_t>{19, 44}), testing::Contains(played[0].row));
        }
        // The echo is heard once, 20 ticks on, and its timer is then done.
        std::vector<int32_t> echoedAt;
        for (int32_t tick = 1; tick <= 120; ++tick) {
            played.clear();
            matchclock.ticks += 1;
            COMMENT_tick();
            const bool echoed = std::ranges::any_of(played, [](const PlayedEffect& e) {
                return e.source == EffectSource::Row && e.row == static_cast<int32_t>(SoundEffect::ShotEcho);
            });
            if (echoed) echoedAt.push_back(tick);
        }
        EXPECT_EQ(echoedAt, c.echo ? std::vector<int32_t>{20} : std::vector<int32_t>{});
    }
    ball.flags.clear(BallFlag::KickerGoal);
}

// The set pieces' sound cues: a row drawn from a family at a share of its volume and 85 percent, with no place and no
// wait between repeats, or a player's shout at a level of its own.
TEST_F(Effects, ScriptCuesPlayAFamilyAtTheirShare) {
    const struct {
        const char* name;
        void (*cue)();
        int32_t first;  // of the rows, or -1 for a shout
        int32_t last;
        int32_t share;  // or the shout's level
    } cues[] = {
        {"9", AUDCUE_sfx9, 5, 8, 65},       {"10", AUDCUE_sfx10, 9, 16, 90},    {"11", AUDCUE_sfx11, 9, 16, 75},
        {"12", AUDCUE_sfx12, 9, 16, 60},    {"13", AUDCUE_sfx13, 28, 32, 65},   {"14", AUDCUE_shout14, -1, -1, 51},
        {"15", AUDCUE_shout15, -1, -1, 38}, {"16", AUDCUE_shout16, -1, -1, 34},
    };
    for (const auto& c : cues) {
        SCOPED_TRACE(c.name);
        std::set<int32_t> rows;
        for (uint32_t seed = 0; seed < 40; ++seed) {
            srnd(seed * 2654435761u);
            played.clear();
            c.cue();
            ASSERT_EQ(played.size(), 1u);
            const PlayedEffect& effect = played[0];
            EXPECT_EQ(effect.pan, 0);
            if (c.first < 0) {
                EXPECT_EQ(effect.source, EffectSource::RandomShout);
                EXPECT_EQ(effect.level, c.share);
                continue;
            }
            EXPECT_EQ(effect.source, EffectSource::Row);
            rows.insert(effect.row);
            ASSERT_GE(effect.row, c.first);
            ASSERT_LE(effect.row, c.last);
            EXPECT_EQ(effect.level, audiotuning.effectLevels[effect.row] * c.share / 100 * 85 / 100);
        }
        if (c.first >= 0) {
            EXPECT_EQ(rows.size(), static_cast<size_t>(c.last - c.first + 1));
        }
    }
}

// A throw sounds its own row and nothing more, as does a keeper's throw or roll; a header sounds a kick.
TEST_F(Effects, SoundThrowsAndHeadersByTheirOwnRows) {
    MatchPlayer& thrower = player(0, 6);
    thrower.mover.pos = {0, 0, 0};
    thrower.pendingstrike.vector.length = 2000;
    later();
    played.clear();
    thrower.pendingstrike.strikeKind = StrikeKind::ThrowIn;
    SFX_ballstrike(thrower);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].row, static_cast<int32_t>(SoundEffect::Throw));
    later();
    played.clear();
    thrower.pendingstrike.strikeKind = StrikeKind::Header;
    SFX_ballstrike(thrower);
    ASSERT_FALSE(played.empty());
    EXPECT_THAT((std::vector<int32_t>{19, 44}), testing::Contains(played[0].row));
}

// A sound that the rules ask for soon is heard half a second later, placed nowhere.
TEST_F(Effects, PlayASoundSoonHalfASecondLater) {
    const auto whistles = [] {
        std::erase_if(played, [](const PlayedEffect& effect) { return effect.source != EffectSource::Row; });
        return played.size();
    };
    played.clear();
    SFX_playsoon(SoundEffect::Whistle);
    for (int32_t tick = 2; tick <= 28; tick += 2) {
        matchclock.ticks += 2;
        COMMENT_tick();
    }
    EXPECT_EQ(whistles(), 0u);
    matchclock.ticks += 2;
    COMMENT_tick();
    ASSERT_EQ(whistles(), 1u);
    EXPECT_EQ(played[0].row, static_cast<int32_t>(SoundEffect::Whistle));
    EXPECT_EQ(played[0].pan, 0);
    EXPECT_EQ(played[0].level, 65 * 98 / 100);
}

// A block sounds the ball's bounce and one of the seven grunts.
TEST_F(Effects, SoundABlockWithABounceAndAGrunt) {
    std::set<int32_t> grunts;
    for (uint32_t seed = 0; seed < 30; ++seed) {
        later();
        played.clear();
        srnd(seed * 2654435761u);
        COMMENT_onblock(player(1, 4));
        ASSERT_EQ(played.size(), 2u);
        EXPECT_EQ(played[0].row, 1);
        grunts.insert(played[1].row);
    }
    EXPECT_THAT(grunts, testing::Each(testing::AllOf(testing::Ge(9), testing::Le(15))));
    EXPECT_GT(grunts.size(), 3u);
}

}  // namespace
