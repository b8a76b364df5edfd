// What a listener hears of the match's effects and crowd: which row or reaction, at which level and pan, worked out by
// hand from the effect and crowd tables (row volumes, the effects master of 98, the reaction master of 80).

#include <gmock/gmock.h>

#include <optional>
#include <vector>

#include "game/audio/commentary/crowd_logic.h"
#include "game/present/camera/camera.h"
#include "lib/cmn/core/random.h"
#include "tests/game/audio/commentary/listening.h"

namespace {

// Records what the match's audio code sends to its hooks and compares it with levels, pans and
// rows worked out by hand. The fixture puts a camera over the pitch origin and replaces the hooks
// with lambdas that append to the vectors below. A test sets the ball, player or score, calls an
// SFX_, CROWD_, COMMENT_ or AUDCUE_ function and then reads those vectors. The vectors and the
// match clock are shared by the cases of a loop, so a case that depends on repeat intervals must
// first call later(), and old records must be dropped with forget().
struct Sound {
    EffectSource source = EffectSource::Row;
    int32_t row = -1;
    int32_t pan = 0;
    int32_t level = 0;
    // The effect hook is given no time, so this is read from the match clock as the sound arrives.
    uint32_t tick = 0;
};

struct Reaction {
    CrowdReaction reaction = CrowdReaction::Applause;
    int32_t level = 0;
};

// These live at namespace scope because the hook lambdas capture nothing and so cannot reach the
// fixture's members. They outlive a single test, which is why the fixture's constructor clears
// them.
std::vector<Sound> sounds;
std::vector<Reaction> reactions;
std::vector<int32_t> crowdLevels;
std::vector<int32_t> songs;
std::vector<ChantOrder> chants;
std::vector<SpeechDuck> ducks;

class HeardEffects : public CommentaryMatch {
protected:
    HeardEffects() {
        listenToOpenPlay();
        // Starts from the shared listening hooks and replaces the ones below. The set is installed
        // after the last replacement.
        AudioHooks hooks = listeningHooks(true);
        hooks.effect = [](EffectSource source, int32_t row, int32_t pan, int32_t level) {
            sounds.push_back({source, row, pan, level, matchclock.ticks});
        };
        hooks.crowd.react = [](CrowdReaction reaction, int32_t level) { reactions.push_back({reaction, level}); };
        hooks.crowd.setLevel = [](int32_t level) { crowdLevels.push_back(level); };
        hooks.crowd.song = [](int32_t level) { songs.push_back(level); };
        hooks.chants.start = [](const ChantOrder& order) { chants.push_back(order); };
        hooks.speech.duck = [](const SpeechDuck& duck) { ducks.push_back(duck); };
        installAudioHooks(hooks);
        camera.current.heading = 0;
        // The eye is 200 above the origin with heading 0, so a ground point {x, 0, z} in a test is
        // also its sideways and forward offset from the listener. The height does not count as
        // distance: {0, 0, 1} is expected at the full distance level of 100, where 200 units would
        // already cost 6.
        camera.current.eye = {0, 200, 0};
        MATCH_camera = &camera;
        ball.position.y = 0;
        ball.apexheight = 0;
        // Comes last, so that records left by an earlier test or made during this setup do not
        // count as heard.
        forget();
    }
    // The global points at a member of this fixture, so it must be cleared before that member is
    // destroyed.
    ~HeardEffects() override { MATCH_camera = nullptr; }

    static void forget() {
        sounds.clear();
        reactions.clear();
        crowdLevels.clear();
        songs.clear();
        chants.clear();
        ducks.clear();
    }
    // Long after any row or reaction was last heard.
    static void later() { matchclock.ticks += 1000; }

    // Skips sounds from other sources, such as random shouts, and returns the earliest row since
    // the last forget(). It is empty when no row sounded, so callers must check before they read
    // it.
    static std::optional<Sound> firstRow() {
        for (const Sound& sound : sounds)
            if (sound.source == EffectSource::Row) return sound;
        return std::nullopt;
    }

    CameraRecord camera;
};

// A body hit (row 28, 70 percent) needs no height factor: the level is distance level x 70 / 100 x 98 / 100.
TEST_F(HeardEffects, EffectFadesAndPansByWhereItIsFromTheCamera) {
    // Each product is truncated before the next one. At the farthest mark 25 x 70 / 100 gives 17,
    // and 17 x 98 / 100 gives 16, whereas a single truncation at the end would give 17. For the
    // pan, {400, 949} is about 22.9 degrees off the heading, and 22.9 / 45 x 60 is about 30.5.
    // That comes out as 30 on the right and -31 on the left, so the two sides are not exact
    // mirrors.
    const struct {
        const char* name;
        Vec3 where;  // from the eye, which looks along z with heading 0
        int32_t pan;
        int32_t level;
    } rows[] = {
        {"at the listener: full distance level 100", {0, 0, 1}, 0, 68},
        {"832 ahead: 100 - 832 x 75 / 2496 = 75", {0, 0, 832}, 0, 50},
        {"2495 ahead: 100 - 74 = 26", {0, 0, 2495}, 0, 17},
        {"2496 ahead: the farthest level 25", {0, 0, 2496}, 0, 16},
        {"4000 ahead stays at 25", {0, 0, 4000}, 0, 16},
        {"832 behind sounds as in front", {0, 0, -832}, 0, 50},
        {"square to the right is full right", {832, 0, 0}, 60, 50},
        {"square to the left is full left", {-832, 0, 0}, -60, 50},
        {"an eighth of a turn off is already full, 848 away: 75", {600, 0, 600}, 60, 50},
        {"a little right of ahead, 1030 away: 70", {400, 0, 949}, 30, 48},
        {"a little left of ahead truncates to -31", {-400, 0, 949}, -31, 48},
        {"a little right of behind mirrors the front", {400, 0, -949}, 30, 48},
    };
    for (const auto& row : rows) {
        // All the cases play row 28, which waits 30 ticks before it may sound again.
        later();
        forget();
        SFX_playat(row.where, SoundEffect::FirstBodyHit);
        // Stops the test when the count is wrong, because the lines after it index the first
        // element.
        ASSERT_EQ(sounds.size(), 1u) << row.name;
        EXPECT_EQ(sounds[0].source, EffectSource::Row) << row.name;
        EXPECT_EQ(sounds[0].row, 28) << row.name;
        EXPECT_EQ(sounds[0].pan, row.pan) << row.name;
        EXPECT_EQ(sounds[0].level, row.level) << row.name;
    }
}

TEST_F(HeardEffects, TurningTheCameraTurnsThePan) {
    // A full turn is 65536 units. The points stay fixed in the world while the heading changes, so
    // this fails if the pan is taken from world axes instead of from the camera.
    camera.current.heading = 16384;  // a quarter turn: now +z is on the right and -x ahead
    const struct {
        const char* name;
        Vec3 where;
        int32_t pan;
    } rows[] = {{"along +z is right", {0, 0, 832}, 60},
                {"along -z is left", {0, 0, -832}, -60},
                {"along -x is ahead", {-832, 0, 0}, 0}};
    for (const auto& row : rows) {
        later();
        forget();
        SFX_playat(row.where, SoundEffect::FirstBodyHit);
        ASSERT_EQ(sounds.size(), 1u) << row.name;
        EXPECT_EQ(sounds[0].pan, row.pan) << row.name;
    }
}

// Height factor 70 + (min(h, top) - bottom) x 30 / (top - bottom), to the nearest, with no floor; at the listener.
TEST_F(HeardEffects, BouncesAndHardKicksAreLouderTheHigherTheBall) {
    // The ball is at the listener, so the distance level is 100 and only the height factor and the
    // volumes matter. At 208 the high bounce has a factor of 70 + 112 x 30 / 224 = 85. Then 85 x
    // 70 / 100 truncates to 59, and 59 x 98 / 100 to 57. The factor itself is rounded: on the
    // ground 70 - 12.86 = 57.14 becomes 57, which ends as 38.
    const struct {
        const char* name;
        SoundEffect row;
        int32_t height;
        int32_t apex;
        int32_t level;
    } rows[] = {
        {"high bounce at 320: factor 100, 70 x 98 / 100", SoundEffect::HighBounce, 320, 0, 68},
        {"high bounce above 320 is no louder", SoundEffect::HighBounce, 500, 0, 68},
        {"high bounce at 208: factor 85 -> 85 x 70 / 100 = 59", SoundEffect::HighBounce, 208, 0, 57},
        {"high bounce on the ground: 70 - 12.9 = 57, no floor", SoundEffect::HighBounce, 0, 0, 38},
        {"the apex counts when higher than the ball", SoundEffect::HighBounce, 0, 208, 57},
        {"low bounce at 24: factor 85, 85 x 82 / 100 = 69", SoundEffect::LowBounce, 24, 0, 67},
        {"hard kick at 16: 70 + 16 x 30 / 32 = 85", SoundEffect::HardKick, 16, 0, 83},
        {"a kick row without a height factor ignores the height", SoundEffect::Kick, 300, 0, 76},
    };
    for (const auto& row : rows) {
        later();
        forget();
        // Both heights are written in each case, because the higher of the two decides the factor
        // and a value left from the case before would change the result.
        ball.position.y = row.height;
        ball.apexheight = row.apex;
        SFX_playat({0, 0, 1}, row.row);
        ASSERT_EQ(sounds.size(), 1u) << row.name;
        EXPECT_EQ(sounds[0].level, row.level) << row.name;
    }
}

TEST_F(HeardEffects, ARowIsNotRepeatedWithinItsInterval) {
    // The gaps sit on both sides of the limit: a wait of 30 drops a repeat at 29 ticks and lets
    // one through at 30. The count includes the first play, so 1 means the repeat was dropped.
    const struct {
        const char* name;
        SoundEffect row;
        uint32_t gap;
        size_t heard;
    } rows[] = {
        {"class 3 again after 29 ticks is dropped", SoundEffect::FirstBodyHit, 29, 1},
        {"class 3 again after 30 ticks is heard", SoundEffect::FirstBodyHit, 30, 2},
        {"class 6 again after 59 ticks is dropped", SoundEffect::Catch, 59, 1},
        {"class 6 again after 60 ticks is heard", SoundEffect::Catch, 60, 2},
        {"class 0 again in the same tick is heard", SoundEffect::Whistle, 0, 2},
        {"class 1 again after 14 ticks is dropped", static_cast<SoundEffect>(46), 14, 1},
    };
    for (const auto& row : rows) {
        later();
        forget();
        SFX_playat({0, 0, 1}, row.row);
        matchclock.ticks += row.gap;
        SFX_playat({0, 0, 1}, row.row);
        EXPECT_EQ(sounds.size(), row.heard) << row.name;
    }
}

// A dropped repeat does not restart the wait: the third play, 30 ticks after the first, is heard.
TEST_F(HeardEffects, DroppedRepeatDoesNotMoveTheRowsLastTick) {
    later();
    SFX_playat({0, 0, 1}, SoundEffect::FirstBodyHit);
    matchclock.ticks += 20;
    SFX_playat({0, 0, 1}, SoundEffect::FirstBodyHit);
    // This play is 30 ticks after the first but only 10 after the dropped one. If the dropped play
    // had been stored as the last tick, only one sound would be counted.
    matchclock.ticks += 10;
    SFX_playat({0, 0, 1}, SoundEffect::FirstBodyHit);
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(HeardEffects, UnplacedEffectPlaysAtRowVolumeTimesMasterInTheCentre) {
    const struct {
        SoundEffect row;
        int32_t level;  // row volume x 98 / 100
    } rows[] = {{SoundEffect::Kick, 76}, {SoundEffect::HardestKick, 98}, {SoundEffect::FirstGrunt, 42}};
    for (const auto& [row, level] : rows) {
        forget();
        SFX_play(row);
        // The clock has not moved since the first call, so a row with an interval would be dropped
        // here if this path checked it.
        SFX_play(row);  // no interval applies
        ASSERT_EQ(sounds.size(), 2u) << static_cast<int>(row);
        EXPECT_EQ(sounds[0].source, EffectSource::Row);
        EXPECT_EQ(sounds[0].row, static_cast<int>(row));
        EXPECT_EQ(sounds[0].pan, 0);
        EXPECT_EQ(sounds[0].level, level) << static_cast<int>(row);
    }
}

TEST_F(HeardEffects, PlaySoonSoundsThirtyTicksLater) {
    SFX_playsoon(SoundEffect::Kick);
    const uint32_t asked = matchclock.ticks;
    for (uint32_t tick = 1; tick <= 30; ++tick) {
        // The clock is stepped by hand and the commentary tick is run at each step. firstRow()
        // searches all that was heard since the request, so a sound at any earlier tick fails the
        // test, not just one at tick 29.
        matchclock.ticks = asked + tick;
        COMMENT_tick();
        const auto heard = firstRow();
        if (tick < 30) {
            ASSERT_FALSE(heard.has_value()) << "heard after " << tick << " ticks";
        } else {
            ASSERT_TRUE(heard.has_value()) << "not heard after 30 ticks";
            EXPECT_EQ(heard->row, 19);
            EXPECT_EQ(heard->level, 76);
        }
    }
}

TEST_F(HeardEffects, PlayersCommandEffectsAtRowVolumeAndFifteenMoreOutsideFouls) {
    enginestate.playstate = PlayState::InPlay;
    // The 15 is added after the truncated product: 78 x 98 / 100 = 76, then 91. The same step
    // takes the grunt from 42 to 57.
    EXPECT_EQ(SFX_rowvolume(SoundEffect::Kick), 91);  // 78 x 98 / 100 + 15
    EXPECT_EQ(SFX_rowvolume(SoundEffect::FirstGrunt), 57);
    enginestate.playstate = PlayState::Foul;
    EXPECT_EQ(SFX_rowvolume(SoundEffect::Kick), 76);
}

// Rows of a bounce by the highest point reached since the last one; the peak starts again from 0.
TEST_F(HeardEffects, BounceRowFollowsThePeakHeight) {
    // The limits are strict: row 0 needs a peak above 96, row 1 above 48 and row 2 above 4. A peak
    // of exactly 96, 48 or 4 therefore falls into the next lower group.
    const struct {
        int32_t peak;
        int32_t row;  // -1: silent
    } rows[] = {{97, 0}, {96, 1}, {49, 1}, {48, 2}, {5, 2}, {4, -1}};
    for (const auto& [peak, row] : rows) {
        later();
        forget();
        // The peak is written straight into the commentary state, so no flight of the ball has to
        // be simulated. It has to be set again for each case because a bounce that sounds puts it
        // back to 0.
        commentary.peakHeight = peak;
        ball.position = {0, 0, 1};
        SFX_ballbounce();
        const auto heard = firstRow();
        if (row < 0) {
            EXPECT_FALSE(heard.has_value()) << peak;
        } else {
            ASSERT_TRUE(heard.has_value()) << peak;
            EXPECT_EQ(heard->row, row) << peak;
            EXPECT_EQ(commentary.peakHeight, 0) << peak;
        }
    }
}

// The first row that a strike sounds, by kick type and power, for a player outside the penalty areas. Of the types
// that sound the throw, only 9 is ever struck: no kick, restart or computer decision of the simulation makes type 10.
TEST_F(HeardEffects, StrikeRowFollowsKickTypeAndPower) {
    const struct {
        const char* name;
        StrikeKind kind;
        int32_t power;
        // Where two rows are listed the strike may choose either, and the random seed is not fixed
        // here, so the test accepts both.
        std::vector<int32_t> rows;  // any of these
    } cases[] = {
        {"header", StrikeKind::Header, 2000, {19, 44}},
        {"throw", StrikeKind::ThrowIn, 2000, {43}},
        {"ground pass above 720", StrikeKind::GroundPass, 721, {23}},
        {"ground pass at 720", StrikeKind::GroundPass, 720, {24}},
        {"ground pass above 480", StrikeKind::GroundPass, 481, {24}},
        {"ground pass at 480", StrikeKind::GroundPass, 480, {25}},
        {"ground pass at 0", StrikeKind::GroundPass, 0, {17}},
        {"volley just below 480 uses the pass marks", StrikeKind::Volley, 479, {25}},
        {"volley at 480 uses the kick marks", StrikeKind::Volley, 480, {19, 44}},
        {"volley at 960", StrikeKind::Volley, 960, {19, 44}},
        {"volley above 960", StrikeKind::Volley, 961, {18}},
        {"volley at 1680", StrikeKind::Volley, 1680, {18}},
        {"volley above 1680", StrikeKind::Volley, 1681, {17}},
    };
    for (const auto& row : cases) {
        later();
        forget();
        MatchPlayer& kicker = player(0, 6);
        kicker.mover.pos = {0, 0, 0};
        ball.position = {0, 0, 1};
        ball.flags.clear(BallFlag::KickerGoal);
        kicker.pendingstrike.strikeKind = row.kind;
        // The power of a strike is the length of its pending vector, so no direction needs to be
        // set.
        kicker.pendingstrike.vector.length = row.power;
        SFX_ballstrike(kicker);
        const auto heard = firstRow();
        ASSERT_TRUE(heard.has_value()) << row.name;
        EXPECT_THAT(row.rows, testing::Contains(heard->row)) << row.name;
    }
}

// Script cues play without a place: row volume x k / 100 x 85 / 100, left to right.
TEST_F(HeardEffects, ScriptEffectCuesPlayAtTheirShareOfTheRowVolume) {
    const struct {
        const char* name;
        void (*cue)();
        // The 85 stands where placed effects have the master of 98. Row 28 has volume 70, so its
        // cue at 65 gives 70 x 65 / 100 = 45, then 45 x 85 / 100 = 38.
        std::vector<std::pair<int32_t, int32_t>> rowLevels;  // any row of these, with its level
    } cases[] = {
        {"slide cue at 65", AUDCUE_sfx9, {{5, 39}, {6, 41}, {7, 49}, {8, 49}}},
        {"grunt cue at 90",
         AUDCUE_sfx10,
         {{9, 32}, {10, 32}, {11, 32}, {12, 32}, {13, 32}, {14, 32}, {15, 32}, {16, 32}}},
        {"grunt cue at 75",
         AUDCUE_sfx11,
         {{9, 27}, {10, 27}, {11, 27}, {12, 27}, {13, 27}, {14, 27}, {15, 27}, {16, 27}}},
        {"grunt cue at 60",
         AUDCUE_sfx12,
         {{9, 21}, {10, 21}, {11, 21}, {12, 21}, {13, 21}, {14, 21}, {15, 21}, {16, 21}}},
        {"body hit cue at 65", AUDCUE_sfx13, {{28, 38}, {29, 38}, {30, 28}, {31, 48}, {32, 49}}},
    };
    for (const auto& row : cases) {
        // A cue picks its row at random, so several seeds are tried. The multiplier spreads the
        // small numbers over 32 bits, wrapping as unsigned arithmetic does. The clock stands still
        // throughout, and 12 runs over at most 8 rows must repeat some row, so these cues cannot
        // be subject to the repeat interval.
        for (uint32_t seed = 0; seed < 12; ++seed) {
            forget();
            srnd(seed * 2654435761u);
            row.cue();
            ASSERT_EQ(sounds.size(), 1u) << row.name;
            EXPECT_EQ(sounds[0].source, EffectSource::Row) << row.name;
            EXPECT_EQ(sounds[0].pan, 0) << row.name;
            // Row and level are checked as a pair, so a level that belongs to another row of the
            // same family fails.
            EXPECT_THAT(row.rowLevels, testing::Contains(std::pair{sounds[0].row, sounds[0].level})) << row.name;
        }
    }
}

TEST_F(HeardEffects, ShoutCuesPlayARandomShoutAtTheirLevel) {
    const struct {
        void (*cue)();
        int32_t level;
    } rows[] = {{AUDCUE_shout14, 51}, {AUDCUE_shout15, 38}, {AUDCUE_shout16, 34}};
    for (const auto& [cue, level] : rows) {
        forget();
        cue();
        ASSERT_EQ(sounds.size(), 1u) << level;
        // The row is not checked, because the hook is told that the shout is a random one; the
        // level is what tells the three cues apart.
        EXPECT_EQ(sounds[0].source, EffectSource::RandomShout);
        EXPECT_EQ(sounds[0].level, level);
    }
}

// Keeper actions sound at the ball: catches 3, a taking 4, hands-free and dives 33, parries 27. Types 8 and 9 are
// the commentary's own later names for a catch and a parry; no keeper reports them, so they have no sound of their own.
TEST_F(HeardEffects, KeeperActionSoundsItsRow) {
    const struct {
        int32_t type;
        int32_t row;
    } rows[] = {{0, 27}, {1, 27}, {2, 3}, {3, 27}, {4, 3}, {5, 4}, {6, 33}, {7, 33}, {10, 33}};
    for (const auto& [type, row] : rows) {  // each after the last: the crowd at 80 already is told 80 again
        later();
        forget();
        ball.position = {0, 0, 1};
        COMMENT_onkeepersave(player(1, 0), static_cast<SaveType>(type), 0);
        const auto heard = firstRow();
        ASSERT_TRUE(heard.has_value()) << type;
        EXPECT_EQ(heard->row, row) << type;
        // Exactly one level must be sent for each action, so both a missing call and a second one
        // fail.
        EXPECT_THAT(crowdLevels, testing::ElementsAre(80)) << "the crowd surges to 80 at a keeper action " << type;
    }
}

// Reaction volume x 80 / 100, a booing at three quarters of that; each reaction waits 60 ticks to be heard again.
TEST_F(HeardEffects, CrowdReactsAtItsTableLevelOncePerInterval) {
    // The goal reaction gives 100 x 80 / 100 = 80. Boos come to 52 after the master, and three
    // quarters of that is 39.
    const struct {
        CrowdReaction reaction;
        int32_t level;
    } rows[] = {{CrowdReaction::Applause, 36}, {CrowdReaction::Goal, 80},         {CrowdReaction::Boos, 39},
                {CrowdReaction::HomeSave, 79}, {CrowdReaction::FinalWhistle, 72}, {CrowdReaction::RoutineSave, 76}};
    for (const auto& [reaction, level] : rows) {
        later();
        forget();
        CROWD_react(reaction);
        matchclock.ticks += 59;
        CROWD_react(reaction);
        ASSERT_EQ(reactions.size(), 1u) << static_cast<int>(reaction);
        EXPECT_EQ(reactions[0].level, level) << static_cast<int>(reaction);
        // This makes 60 ticks since the first reaction but one since the dropped one, so it also
        // shows that a dropped reaction does not restart the wait.
        matchclock.ticks += 1;
        CROWD_react(reaction);
        EXPECT_EQ(reactions.size(), 2u) << "heard again 60 ticks on " << static_cast<int>(reaction);
    }
}

// Reaction volume x 80 / 100 x k / 100, with no interval.
TEST_F(HeardEffects, ScriptCrowdCuesReactAtTheirShare) {
    // The clock does not move between the two calls of a cue, so both being heard shows that no
    // interval applies. The cut to three quarters does not apply either: the boos cue reaches 46,
    // above the 39 that CROWD_react gives.
    const struct {
        const char* name;
        void (*cue)();
        CrowdReaction reaction;
        int32_t level;
    } rows[] = {
        {"cue 1", AUDCUE_crowd1, CrowdReaction::Applause, 30}, {"cue 17", AUDCUE_crowd17, CrowdReaction::Applause, 30},
        {"cue 2", AUDCUE_crowd2, CrowdReaction::AwaySave, 51}, {"cue 3", AUDCUE_crowd3, CrowdReaction::AwaySave, 67},
        {"cue 4", AUDCUE_crowd4, CrowdReaction::Boos, 46},     {"cue 5", AUDCUE_crowd5, CrowdReaction::Jeers, 52},
        {"cue 18", AUDCUE_crowd18, CrowdReaction::Goal, 68},   {"cue 19", AUDCUE_crowd19, CrowdReaction::Gasp, 67},
        {"cue 20", AUDCUE_crowd20, CrowdReaction::Tackle, 44},
    };
    for (const auto& row : rows) {
        forget();
        row.cue();
        row.cue();
        ASSERT_EQ(reactions.size(), 2u) << row.name;
        EXPECT_EQ(reactions[0].reaction, row.reaction) << row.name;
        EXPECT_EQ(reactions[0].level, row.level) << row.name;
    }
}

TEST_F(HeardEffects, SongAndChantCuesPlayAtEightyFivePercent) {
    AUDCUE_crowdmidi21();
    ASSERT_EQ(songs.size(), 1u);
    EXPECT_EQ(songs[0], 40);  // 48 x 85 / 100

    // The leading side decides whose chant is started, and a level score gives the generic one.
    const struct {
        int32_t home;
        int32_t away;
        ChantCategory category;
    } rows[] = {{1, 0, ChantCategory::Home}, {0, 1, ChantCategory::Away}, {1, 1, ChantCategory::Generic}};
    for (const auto& [home, away, category] : rows) {
        chants.clear();
        matchlog.score[0] = home;
        matchlog.score[1] = away;
        AUDCUE_chant22();
        ASSERT_EQ(chants.size(), 1u);
        EXPECT_EQ(chants[0].category, category);
        EXPECT_EQ(chants[0].fadeIn, 240);
        EXPECT_EQ(chants[0].fadeOut, 540);
        EXPECT_EQ(chants[0].hold, 900);
        EXPECT_EQ(chants[0].level, 34);
    }
}

TEST_F(HeardEffects, GoalSetsTheCrowdLevelAtOnceAndReacts) {
    const struct {
        const char* name;
        int32_t scorers;
        bool ownGoal;
        int32_t level;
        std::vector<CrowdReaction> reactions;
        // The division truncates before 40 is added: for level 90, 65 x 20 / 75 = 17, giving 57,
        // and for level 80, 55 x 20 / 75 = 14, giving 54.
        int32_t duck;  // (level - 25) x 20 / 75 + 40 under the next line
    } rows[] = {
        {"home goal", 0, false, 100, {CrowdReaction::Goal}, 60},
        {"away goal", 1, false, 90, {CrowdReaction::Goal, CrowdReaction::Jeers}, 57},
        {"own goal", 0, true, 80, {CrowdReaction::Goal, CrowdReaction::Boos}, 54},
    };
    for (const auto& row : rows) {
        // Starts the match afresh, so a case is not judged on the crowd left by the goal before
        // it. What the start itself reports is then dropped by forget().
        COMMENT_startmatch();
        later();
        forget();
        CROWD_reactgoal(row.scorers, row.ownGoal);
        ASSERT_FALSE(crowdLevels.empty()) << row.name;
        // Takes the last level sent, since a goal may send more than one.
        EXPECT_EQ(crowdLevels.back(), row.level) << row.name;
        std::vector<CrowdReaction> heardReactions;
        for (const Reaction& reaction : reactions) heardReactions.push_back(reaction.reaction);
        // Comparing whole vectors also fixes the order: the goal roar comes before the jeers or
        // boos.
        EXPECT_EQ(heardReactions, row.reactions) << row.name;
        // Called with no tick in between, so the duck is worked out from the level that the goal
        // has just set.
        CROWD_speechduck();
        ASSERT_EQ(ducks.size(), 1u) << row.name;
        EXPECT_EQ(ducks[0].fadeIn, 36) << row.name;
        EXPECT_EQ(ducks[0].crowdDuck, row.duck) << row.name;
        EXPECT_EQ(ducks[0].speechBoost, 0) << row.name;
        EXPECT_EQ(ducks[0].fadeOut, 90) << row.name;
    }
}

TEST_F(HeardEffects, SpeechDuckFollowsTheCrowdAndTheMoment) {
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing and change global
        // match state.
        void (*set)();
        SpeechDuck duck;
    } rows[] = {
        {"a quiet crowd of 20 counts as 25: duck 40", [] {}, {36, 40, 0, 90}},
        {"after a save the crowd is at 80: duck 54", [] { CROWD_saveexcite(); }, {36, 54, 0, 90}},
        {"a commented shot: 30", [] { commentary.shotCommented = true; }, {36, 30, 0, 90}},
        {"a score remark pending", [] { commentary.scoreRemarkDue = matchclock.ticks + 9; }, {36, 10, 30, 90}},
        {"the final lines", [] { commentary.finalLines = true; }, {36, 10, 30, 90}},
        {"held lines", [] { holdPhrases(true); }, {36, 15, 15, 90}},
    };
    for (const auto& row : rows) {
        COMMENT_startmatch();
        ball.position = {0, 0, 0};
        forget();
        // Must come after COMMENT_startmatch(), so that nothing the start writes can undo the
        // state under test.
        row.set();
        CROWD_speechduck();
        ASSERT_EQ(ducks.size(), 1u) << row.name;
        EXPECT_EQ(ducks[0].fadeIn, row.duck.fadeIn) << row.name;
        EXPECT_EQ(ducks[0].crowdDuck, row.duck.crowdDuck) << row.name;
        EXPECT_EQ(ducks[0].speechBoost, row.duck.speechBoost) << row.name;
        EXPECT_EQ(ducks[0].fadeOut, row.duck.fadeOut) << row.name;
        // Releases the hold made by the last case, so that it does not carry on into whatever runs
        // next; in the other cases nothing is held.
        holdPhrases(false);
    }
}

}  // namespace
