// The match's sound effects as the rules and actions ask for them: where each is placed in the stereo field from the
// camera, how loud it is for its distance, the ball's height, its row and the effects master, how often a row may
// repeat, and which rows the kicks, bounces, tackles and script cues choose. Every level here is worked by hand from
// the built-in tuning.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "game/audio/commentary/commentary.h"
#include "game/audio/commentary/state.h"
#include "game/audio/commentary/tuning.h"
#include "game/match/motion/move_table_file.h"
#include "heard_triggers.h"
#include "lib/cmn/core/random.h"

namespace {

constexpr auto row = [](int32_t r) { return static_cast<SoundEffect>(r); };

class PlacedEffect : public TriggerTest {
protected:
    PlacedEffect() { MATCH_camera = &camera_; }

    void SetUp() override {
        listen();
        tuning_ = audiotuning;
        resetEffectGuards();
    }
    void TearDown() override { audiotuning = tuning_; }

    // The listener stands at the origin, looking along the given heading.
    void lookFrom(Vec3 eye, int32_t heading) {
        camera_.current.eye = eye;
        camera_.current.heading = heading;
        const CameraView view = CAM_getview(camera_);
        ASSERT_EQ(view.eye, eye);
        ASSERT_EQ(view.heading, heading);
    }

    static void ballAt(int32_t height, int32_t apex) {
        ball.position = {0, height, 0};
        ball.apexheight = apex;
    }

    static std::vector<HeardEffect> rowsOnly() {
        std::vector<HeardEffect> out;
        for (const HeardEffect& e : captured.effects) {
            if (e.source == EffectSource::Row) {
                out.push_back(e);
            }
        }
        return out;
    }

    CameraRecord camera_{};
    AudioTuning tuning_;
};

// A catch (row 3: volume 90, repeats after 60 ticks) heard straight ahead at a distance along the camera's view.
struct DistanceCase {
    const char* name;
    int32_t distance;
    int32_t level;
};
constexpr DistanceCase kDistanceCases[] = {
    {"a unit away is as loud as at the listener", 1, 88},            // d 100: 90 -> 88
    {"a third of the way out loses a quarter", 832, 65},             // d 75: 67 -> 65
    {"just short of the farthest mark is a step louder", 2495, 22},  // d 26: 23 -> 22
    {"at the farthest mark the floor of a quarter", 2496, 21},       // d 25: 22 -> 21
    {"far beyond it still the floor of a quarter", 4000, 21},        // d 25
};

TEST_F(PlacedEffect, FadesWithDistanceFromTheCameraDownToAQuarter) {
    lookFrom({0, 0, 0}, 0);
    for (const DistanceCase& c : kDistanceCases) {
        SCOPED_TRACE(c.name);
        captured = {};
        later();
        SFX_playat({0, 0, c.distance}, SoundEffect::Catch);
        const auto heard = rowsOnly();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].row, 3);
        EXPECT_EQ(heard[0].pan, 0);
        EXPECT_EQ(heard[0].level, c.level);
    }
}

// d = 100 - 1248 * 75 / 2496 = 100 - 37 (37.5 truncated) = 63; 63 * 90 / 100 = 56; 56 * 98 / 100 = 54.
TEST_F(PlacedEffect, TruncatesTheDistanceShareBeforeTakingItFromTheWhole) {
    lookFrom({0, 0, 0}, 0);
    SFX_playat({0, 0, 1248}, SoundEffect::Catch);
    const auto heard = rowsOnly();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].level, 54);
}

// The distance is measured across the ground from the camera's eye, wherever that stands; its height plays no part.
TEST_F(PlacedEffect, MeasuresTheDistanceFromTheEyeAcrossTheGround) {
    lookFrom({300, 900, -500}, 0);
    SFX_playat({300, 0, -500 + 832}, SoundEffect::Catch);
    const auto heard = rowsOnly();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].pan, 0);
    EXPECT_EQ(heard[0].level, 65);
}

// A sound straight along +z from the eye, with the camera turned by a heading: the pan follows how far the sound is
// off the camera's heading, full at an eighth of a turn, and a sound behind mirrors one in front.
struct PanCase {
    const char* name;
    int32_t heading;
    int32_t pan;
};
constexpr PanCase kPanCases[] = {
    {"dead ahead is centred", 0, 0},
    {"a sixteenth of a turn off is half way", 4096, 30},
    {"a sixteenth the other way is half way to the other side", -4096, -30},
    {"a unit short of an eighth is not yet full", 8191, 59},
    {"an eighth of a turn off is full", 8192, 60},
    {"beyond an eighth stays full", 12000, 60},
    {"short of an eighth the other way is a step from full", -8000, -59},
    {"an eighth the other way is full", -8192, -60},
    {"behind and a sixteenth off mirrors the front", 32768 - 4096, 30},
};

TEST_F(PlacedEffect, PansBySoundsAngleFromTheCamerasHeading) {
    for (const PanCase& c : kPanCases) {
        SCOPED_TRACE(c.name);
        lookFrom({0, 0, 0}, c.heading);
        captured = {};
        later();
        SFX_playat({0, 0, 1000}, SoundEffect::Catch);
        const auto heard = rowsOnly();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].pan, c.pan);
    }
}

// With the camera looking along heading 0, a sound to +x is full on one side and one to -x full on the other.
TEST_F(PlacedEffect, PansSoundsToEitherSideFully) {
    lookFrom({0, 0, 0}, 0);
    SFX_playat({1000, 0, 0}, SoundEffect::Catch);
    later();
    SFX_playat({-1000, 0, 0}, SoundEffect::Catch);
    const auto heard = rowsOnly();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].pan, 60);
    EXPECT_EQ(heard[1].pan, -60);
}

// The bounce and kick rows grow with the ball's height (the larger of its height and its peak) from 70 percent at
// their lower mark to the whole at their upper one, rounded to the nearest, with nothing to stop them below 70.
struct HeightCase {
    const char* name;
    int32_t row;
    int32_t height;
    int32_t apex;
    int32_t level;
};
constexpr HeightCase kHeightCases[] = {
    {"a high bounce at its upper mark is whole", 0, 320, 0, 68},          // 100: 70 -> 68
    {"a high bounce above its upper mark is no louder", 0, 400, 0, 68},   // 100
    {"a high bounce at its lower mark is 70 percent", 0, 96, 0, 48},      // 70: 49 -> 48
    {"a high bounce half way up is 85 percent", 0, 208, 0, 57},           // 85: 59 -> 57
    {"a high bounce on the ground falls below 70 percent", 0, 0, 0, 38},  // 57: 39 -> 38
    {"a bounce on the ground falls to 40 percent", 1, 0, 0, 27},          // 40: 28 -> 27
    {"a low bounce a unit up rounds up to 71 percent", 2, 1, 0, 56},      // 71: 58 -> 56
    {"a low bounce at its upper mark is whole", 2, 48, 0, 80},            // 100: 82 -> 80
    {"the peak counts when it is above the ball", 2, 0, 24, 67},          // 85: 69 -> 67
    {"the ball counts when it is above the peak", 2, 24, 0, 67},          // 85
    {"the hardest kick half way up is 85 percent", 17, 96, 0, 83},        // 85: 85 -> 83
    {"a hard kick half way up is 85 percent", 18, 16, 0, 83},             // 85
    {"a catch does not care how high the ball is", 3, 0, 0, 88},          // 100: 90 -> 88
};

TEST_F(PlacedEffect, ScalesBallSoundsByTheBallsHeight) {
    lookFrom({0, 0, 0}, 0);
    for (const HeightCase& c : kHeightCases) {
        SCOPED_TRACE(c.name);
        ballAt(c.height, c.apex);
        captured = {};
        later();
        SFX_playat({0, 0, 1}, row(c.row));
        const auto heard = rowsOnly();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].row, c.row);
        EXPECT_EQ(heard[0].level, c.level);
    }
}

// A row may not sound again until its repeat class's interval has passed since it last sounded; a dropped repeat does
// not restart the wait.
struct RepeatCase {
    const char* name;
    int32_t row;
    uint32_t interval;  // match ticks
};
constexpr RepeatCase kRepeatCases[] = {
    {"a bounce waits half a second", 2, 30},
    {"a catch waits a second", 3, 60},
    {"a whistle never waits", 34, 0},
    {"a crowd touch row waits a quarter second", 46, 15},
};

TEST_F(PlacedEffect, LetsARowRepeatOnlyAfterItsInterval) {
    lookFrom({0, 0, 0}, 0);
    for (const RepeatCase& c : kRepeatCases) {
        SCOPED_TRACE(c.name);
        later();
        captured = {};
        SFX_playat({0, 0, 1}, row(c.row));
        if (c.interval > 0) {
            matchclock.ticks += c.interval - 1;
            SFX_playat({0, 0, 1}, row(c.row));
            EXPECT_EQ(rowsOnly().size(), 1u) << "a unit early";
            matchclock.ticks += 1;
        }
        SFX_playat({0, 0, 1}, row(c.row));
        EXPECT_EQ(rowsOnly().size(), 2u) << "on time";
    }
}

// Played without a place: the row's volume and the master, at the centre, as often as asked.
TEST_F(PlacedEffect, PlaysUnplacedRowsAtTheirVolumeEveryTime) {
    SFX_play(SoundEffect::Whistle);
    SFX_play(SoundEffect::Whistle);
    SFX_play(SoundEffect::Woodwork);
    const auto heard = rowsOnly();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].row, 34);
    EXPECT_EQ(heard[0].level, 63);  // 65 * 98 / 100
    EXPECT_EQ(heard[0].pan, 0);
    EXPECT_EQ(heard[1].level, 63);
    EXPECT_EQ(heard[2].row, 26);
    EXPECT_EQ(heard[2].level, 88);  // 90 * 98 / 100
}

TEST_F(PlacedEffect, PlaysASoonRowHalfASecondLater) {
    SFX_playsoon(SoundEffect::Woodwork);
    EXPECT_TRUE(rowsOnly().empty()) << "at once";
    matchclock.ticks += 29;
    COMMENT_tick();
    EXPECT_TRUE(rowsOnly().empty()) << "a tick early";
    matchclock.ticks += 1;
    COMMENT_tick();
    const auto heard = rowsOnly();
    ASSERT_EQ(heard.size(), 1u) << "on time";
    EXPECT_EQ(heard[0].row, 26);
    EXPECT_EQ(heard[0].level, 88);
}

// The player commands hear a row a little louder than it plays, except while a foul is being given.
TEST_F(PlacedEffect, GivesTheCommandsARowsVolumeWithALift) {
    enginestate.playstate = PlayState::InPlay;
    EXPECT_EQ(SFX_rowvolume(SoundEffect::Whistle), 78);
    enginestate.playstate = PlayState::Foul;
    EXPECT_EQ(SFX_rowvolume(SoundEffect::Whistle), 63);
}

// Which row a bounce plays from the commentary's peak height since the last bounce.
struct BounceCase {
    const char* name;
    int32_t peak;
    int32_t row;  // -1: none
};
constexpr BounceCase kBounceCases[] = {
    {"a bounce no higher than 4 is silent", 4, -1},
    {"just above 4 is a low bounce", 5, 2},
    {"at 48 still a low bounce", 48, 2},
    {"just above 48 is a bounce", 49, 1},
    {"at 96 still a bounce", 96, 1},
    {"just above 96 is a high bounce", 97, 0},
};

TEST_F(PlacedEffect, ChoosesTheBounceByThePeakHeight) {
    lookFrom({0, 0, 0}, 0);
    for (const BounceCase& c : kBounceCases) {
        SCOPED_TRACE(c.name);
        later();
        captured = {};
        commentary.peakHeight = c.peak;
        SFX_ballbounce();
        const auto heard = rowsOnly();
        if (c.row < 0) {
            EXPECT_TRUE(heard.empty());
            continue;
        }
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].row, c.row);
        EXPECT_EQ(commentary.peakHeight, 0) << "the peak starts again";
    }
}

// The strike's row from its kind and power. Row 19 may become 44, on an odd first draw of the generator.
struct StrikeCase {
    const char* name;
    StrikeKind kind;
    int32_t power;
    int32_t row;
};
constexpr int32_t kKickOr44 = 19;
constexpr StrikeCase kStrikeCases[] = {
    {"a firm ground pass above 720", StrikeKind::GroundPass, 721, 23},
    {"a ground pass at 720 is a step softer", StrikeKind::GroundPass, 720, 24},
    {"a ground pass above 480", StrikeKind::GroundPass, 481, 24},
    {"a ground pass at 480 is softest", StrikeKind::GroundPass, 480, 25},
    {"a ground pass of 1", StrikeKind::GroundPass, 1, 25},
    {"a ground pass of nothing is the hardest kick row", StrikeKind::GroundPass, 0, 17},
    {"a ground pass however hard stays a pass", StrikeKind::GroundPass, 2000, 23},
    {"a lofted ball below 480 sounds like a pass", StrikeKind::Lofted, 479, 25},
    {"a lofted ball at 480 is a kick", StrikeKind::Lofted, 480, kKickOr44},
    {"a lofted ball at 960 is a kick", StrikeKind::Lofted, 960, kKickOr44},
    {"a lofted ball above 960 is a hard kick", StrikeKind::Lofted, 961, 18},
    {"a lofted ball at 1680 is a hard kick", StrikeKind::Lofted, 1680, 18},
    {"a lofted ball above 1680 is the hardest kick", StrikeKind::Lofted, 1681, 17},
    {"a header is a kick whatever its power", StrikeKind::Header, 2000, kKickOr44},
    {"a throw-in is a throw", StrikeKind::ThrowIn, 2000, 43},
    {"kind 10 is a throw", static_cast<StrikeKind>(10), 100, 43},
};

TEST_F(PlacedEffect, ChoosesTheStrikeRowByKindAndPower) {
    audiotuning.kickGruntChance = 0;
    audiotuning.goalKickGruntChance = 0;
    lookFrom({0, 0, 0}, 0);
    MatchPlayer& striker = standing(0, 5, 0, 0);
    for (const StrikeCase& c : kStrikeCases) {
        SCOPED_TRACE(c.name);
        later();
        captured = {};
        striker.pendingstrike.vector.length = c.power;
        striker.pendingstrike.strikeKind = c.kind;
        srnd(77);
        const bool odd = (rnd() & 1) != 0;
        srnd(77);
        SFX_ballstrike(striker);
        const auto heard = rowsOnly();
        ASSERT_EQ(heard.size(), 1u);
        const int32_t expected = c.row == kKickOr44 ? (odd ? 44 : 19) : c.row;
        EXPECT_EQ(heard[0].row, expected);
    }
}

TEST_F(PlacedEffect, SoundsTheSpecialKickMovesAsThrows) {
    audiotuning.kickGruntChance = 0;
    lookFrom({0, 0, 0}, 0);
    MatchPlayer& striker = standing(0, 5, 0, 0);
    for (const int32_t move : {184, 186, 187, 185}) {
        SCOPED_TRACE(move);
        later();
        captured = {};
        const MoveRow kick{.id = static_cast<MoveId>(move)};
        striker.anim.row = &kick;
        striker.pendingstrike.strikeKind = StrikeKind::GroundPass;
        striker.pendingstrike.vector.length = 0;
        SFX_ballstrike(striker);
        striker.anim.row = nullptr;
        const auto heard = rowsOnly();
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard[0].row, move == 185 ? 17 : 43);
    }
}

// A hard shot from inside the penalty area at goal thumps at once and echoes 20 ticks later; each of the three
// conditions alone is not enough.
struct EchoCase {
    const char* name;
    bool inArea;
    bool atGoal;
    int32_t power;
    bool echoes;
};
constexpr EchoCase kEchoCases[] = {
    {"a shot at goal from the area above 576 echoes", true, true, 577, true},
    {"at 576 it does not", true, true, 576, false},
    {"from outside the area it does not", false, true, 577, false},
    {"off target it does not", true, false, 577, false},
};

TEST_F(PlacedEffect, EchoesAHardShotAtGoalFromTheArea) {
    audiotuning.kickGruntChance = 0;
    lookFrom({0, 0, 0}, 0);
    for (const EchoCase& c : kEchoCases) {
        SCOPED_TRACE(c.name);
        later();
        captured = {};
        MatchPlayer& striker = standing(0, 9, 0, c.inArea ? pitch.halflength - 100 : 0);
        ASSERT_EQ(PITCH_inpenaltyarea(striker.pos()), c.inArea);
        striker.pendingstrike.vector.length = c.power;
        striker.pendingstrike.strikeKind = StrikeKind::Lofted;
        if (c.atGoal) {
            ball.flags.set(BallFlag::KickerGoal);
        } else {
            ball.flags.clear(BallFlag::KickerGoal);
        }
        SFX_ballstrike(striker);
        auto heard = rowsOnly();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].row == 0, c.echoes);
        matchclock.ticks += 19;
        COMMENT_tick();
        EXPECT_EQ(rowsOnly().size(), 1u) << "a tick before the echo";
        matchclock.ticks += 1;
        COMMENT_tick();
        heard = rowsOnly();
        ASSERT_EQ(heard.size(), c.echoes ? 2u : 1u);
        if (c.echoes) {
            EXPECT_EQ(heard[1].row, 36);
        }
    }
    ball.flags.clear(BallFlag::KickerGoal);
}

// After a kick a grunt may follow, with the strike chance, or the goal kick's chance on a goal kick; only a kick row
// brings one.
struct GruntCase {
    const char* name;
    int16_t kickChance;
    int16_t goalKickChance;
    bool goalKick;
    StrikeKind kind;
    int32_t power;
    bool grunts;
};
constexpr GruntCase kGruntCases[] = {
    {"a sure chance after a kick grunts", 100, 0, false, StrikeKind::Lofted, 500, true},
    {"no chance after a kick is silent", 0, 100, false, StrikeKind::Lofted, 500, false},
    {"a goal kick takes its own chance", 0, 100, true, StrikeKind::Lofted, 500, true},
    {"a goal kick ignores the strike chance", 100, 0, true, StrikeKind::Lofted, 500, false},
    {"a hard kick never grunts", 100, 100, false, StrikeKind::Lofted, 1000, false},
    {"a pass never grunts", 100, 100, false, StrikeKind::GroundPass, 500, false},
};

TEST_F(PlacedEffect, FollowsAKickWithAGruntByChance) {
    lookFrom({0, 0, 0}, 0);
    for (const GruntCase& c : kGruntCases) {
        SCOPED_TRACE(c.name);
        later();
        captured = {};
        audiotuning.kickGruntChance = c.kickChance;
        audiotuning.goalKickGruntChance = c.goalKickChance;
        MatchPlayer& striker = standing(0, 5, 0, 0);
        TOUCHLOG_newtouch(striker);
        TOUCHLOG_record(striker, c.goalKick ? TouchKind::GoalKick : TouchKind::Possession);
        striker.pendingstrike.vector.length = c.power;
        striker.pendingstrike.strikeKind = c.kind;
        SFX_ballstrike(striker);
        const auto heard = rowsOnly();
        ASSERT_EQ(heard.size(), c.grunts ? 2u : 1u);
        if (c.grunts) {
            EXPECT_GE(heard[1].row, 9);
            EXPECT_LE(heard[1].row, 15);
        }
    }
}

// A shot from the attacking third stirs the crowd; one from the middle does not.
TEST_F(PlacedEffect, StirsTheCrowdForAShotFromTheAttackingThird) {
    audiotuning.kickGruntChance = 0;
    lookFrom({0, 0, 0}, 0);
    MatchPlayer& striker = standing(0, 9, 0, pitch.halflength - 300);
    ASSERT_TRUE(standsInFinalThird(striker));
    striker.pendingstrike.vector.length = 500;
    striker.pendingstrike.strikeKind = StrikeKind::Shot;
    SFX_ballstrike(striker);
    EXPECT_TRUE(heardReaction(CrowdReaction::Shot));

    later();
    captured = {};
    MatchPlayer& other = standing(0, 8, 0, 0);
    ASSERT_FALSE(standsInFinalThird(other));
    other.pendingstrike.vector.length = 500;
    other.pendingstrike.strikeKind = StrikeKind::Shot;
    SFX_ballstrike(other);
    EXPECT_FALSE(heardReaction(CrowdReaction::Shot));
}

struct TackleCase {
    const char* name;
    bool full;
    int16_t chance;
    std::vector<std::set<int32_t>> rows;
};

TEST_F(PlacedEffect, SoundsATackleAsASlideAGruntByChanceAndAFall) {
    const std::set<int32_t> slide{5, 6, 7};
    const std::set<int32_t> grunt{9, 10, 11, 12, 13, 14, 15};
    const TackleCase cases[] = {
        {"a sure grunt follows the slide", false, 100, {slide, grunt}},
        {"no grunt without the chance", false, 0, {slide}},
        {"a full tackle ends with a heavy fall", true, 100, {slide, grunt, {37}}},
        {"a full tackle falls without a grunt", true, 0, {slide, {37}}},
    };
    lookFrom({0, 0, 0}, 0);
    for (const TackleCase& c : cases) {
        SCOPED_TRACE(c.name);
        later();
        resetEffectGuards();
        captured = {};
        audiotuning.tackleGruntChance = c.chance;
        if (c.full) {
            SFX_tacklefull({0, 0, 100});
        } else {
            SFX_tackle({0, 0, 100});
        }
        const auto heard = rowsOnly();
        ASSERT_EQ(heard.size(), c.rows.size());
        for (size_t i = 0; i < heard.size(); ++i) {
            EXPECT_TRUE(c.rows[i].contains(heard[i].row)) << "effect " << i << " row " << heard[i].row;
        }
    }
}

TEST_F(PlacedEffect, SoundsABodyHitFromItsFiveRows) {
    lookFrom({0, 0, 0}, 0);
    std::set<int32_t> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        later();
        captured = {};
        srnd(seed);
        SFX_bodyhit({0, 0, 100});
        const auto heard = rowsOnly();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_GE(heard[0].row, 28);
        EXPECT_LE(heard[0].row, 32);
        seen.insert(heard[0].row);
    }
    EXPECT_EQ(seen.size(), 5u) << "every one of the five is heard";
}

// Script cues play a row unplaced at its volume scaled by the cue's share and then 85 percent; the shouts are a
// random player's at a fixed level.
struct CueCase {
    const char* name;
    void (*cue)();
    std::map<int32_t, int32_t> levelByRow;
};

TEST_F(PlacedEffect, PlaysTheScriptCuesAtTheirShare) {
    const std::map<int32_t, int32_t> grunts90{{9, 32},  {10, 32}, {11, 32}, {12, 32},
                                              {13, 32}, {14, 32}, {15, 32}, {16, 32}};
    const std::map<int32_t, int32_t> grunts75{{9, 27},  {10, 27}, {11, 27}, {12, 27},
                                              {13, 27}, {14, 27}, {15, 27}, {16, 27}};
    const std::map<int32_t, int32_t> grunts60{{9, 21},  {10, 21}, {11, 21}, {12, 21},
                                              {13, 21}, {14, 21}, {15, 21}, {16, 21}};
    const CueCase cases[] = {
        {"cue 9 is a slide at 65 percent", AUDCUE_sfx9, {{5, 39}, {6, 41}, {7, 49}, {8, 49}}},
        {"cue 10 is a grunt at 90 percent", AUDCUE_sfx10, grunts90},
        {"cue 11 is a grunt at 75 percent", AUDCUE_sfx11, grunts75},
        {"cue 12 is a grunt at 60 percent", AUDCUE_sfx12, grunts60},
        {"cue 13 is a body hit at 65 percent", AUDCUE_sfx13, {{28, 38}, {29, 38}, {30, 28}, {31, 48}, {32, 49}}},
    };
    for (const CueCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int32_t> seen;
        srnd(5);
        for (int i = 0; i < 80; ++i) {
            later();
            captured = {};
            c.cue();
            ASSERT_EQ(captured.effects.size(), 1u);
            const HeardEffect& e = captured.effects[0];
            EXPECT_EQ(e.source, EffectSource::Row);
            ASSERT_TRUE(c.levelByRow.contains(e.row)) << e.row;
            EXPECT_EQ(e.level, c.levelByRow.at(e.row)) << "row " << e.row;
            EXPECT_EQ(e.pan, 0);
            seen.insert(e.row);
        }
        EXPECT_EQ(seen.size(), c.levelByRow.size()) << "every row of the cue is heard";
    }
}

TEST_F(PlacedEffect, ShoutsThePlayersForTheShoutCues) {
    const std::pair<void (*)(), int32_t> cases[] = {{AUDCUE_shout14, 51}, {AUDCUE_shout15, 38}, {AUDCUE_shout16, 34}};
    for (const auto& [cue, level] : cases) {
        SCOPED_TRACE(level);
        later();
        captured = {};
        cue();
        ASSERT_EQ(captured.effects.size(), 1u);
        EXPECT_EQ(captured.effects[0].source, EffectSource::RandomShout);
        EXPECT_EQ(captured.effects[0].level, level);
    }
}

}  // namespace
