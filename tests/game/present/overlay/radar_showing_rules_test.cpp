// When the radar shows, where its pitch is drawn, which colours its dots take, and the function key's toggle: what
// the radar asks the scene to draw, worked by hand from its rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/events.h"
#include "game/present/overlay/radar.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/snapshot.h"
#include "lib/cmn/gfx/shape_format.h"
#include "tests/game/present/overlay/recorded_scene.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

// Runs the radar over a filmed match while recordedScene notes what it draws. SetUp leaves the
// stored option at 1 and the mode on, so a test can take away one condition and watch the pitch
// vanish.
class RadarShowingRules : public FilmedMatchTest {
protected:
    void SetUp() override {
        recordedScene = {};
        recordedScene.hardware = true;
        addRadarPictures(TestShape(ShapeType::Argb4444, 4, 4, {0xF00F}),
                         TestShape(ShapeType::Argb4444, 16, 1, {0xF00F}));
        // The first colours differ, 3 against 5, so neither side has to fall back on another. They
        // are set before RADAR_start, which asks for the ramps.
        recordedScene.outfieldKits[0].shirtColours = {3, 7, 0};
        recordedScene.outfieldKits[1].shirtColours = {5, 9, 0};
        OPTIONS_inforce().showRadar = 1;
        RADAR_start();
        RADAR_setmode(true);
    }
    void TearDown() override { RADAR_free(); }

    // Whether a frame's overlay pass drew the radar's pitch, which it draws first.
    static bool drawsRadar() {
        // Each call is one frame to the radar and uses up a frame of a running show delay. The old
        // sprites go first, or an earlier frame's pitch would pass for a new one.
        recordedScene.sprites.clear();
        RADAR_draw();
        return recordedScene.sprites.contains("rpit") && !recordedScene.sprites["rpit"].empty();
    }
};

TEST_F(RadarShowingRules, PitchIsDrawnInTheTopRightCorner) {
    MATCH_takesnapshot();
    RPLREC_recordframe();  // the match's positions, for the dots
    ASSERT_TRUE(drawsRadar());
    EXPECT_EQ(recordedScene.sprites["rpit"], (std::vector<ScreenPoint>{{447, 11}}));
    EXPECT_EQ(recordedScene.sprites["rbal"].size(), 1u);
    EXPECT_FALSE(recordedScene.sprites["rpl0"].empty()) << "both sides' dots come with the pitch";
    EXPECT_FALSE(recordedScene.sprites["rpl1"].empty());
}

TEST_F(RadarShowingRules, HiddenThroughAScriptedSceneAndTwoFramesAfter) {
    RADAR_onevent(MatchEvent::ScenarioStarts);
    // With false the answer covers the scene alone; with true it also covers the delay after it.
    // Right after the end the first is false and the second still true, until the third frame has
    // been drawn.
    EXPECT_TRUE(RADAR_iscut(false));
    EXPECT_FALSE(drawsRadar());
    EXPECT_FALSE(drawsRadar());
    RADAR_onevent(MatchEvent::ScenarioEnds);
    EXPECT_FALSE(RADAR_iscut(false));
    EXPECT_TRUE(RADAR_iscut(true)) << "the show delay runs";
    EXPECT_FALSE(drawsRadar()) << "first frame after the scene";
    EXPECT_FALSE(drawsRadar()) << "second frame after the scene";
    EXPECT_TRUE(drawsRadar()) << "third frame";
    EXPECT_FALSE(RADAR_iscut(true));
}

TEST_F(RadarShowingRules, ToggleSwitchesItAndTheStoredOption) {
    RADAR_toggle();
    EXPECT_EQ(OPTIONS_inforce().showRadar, 0);
    EXPECT_FALSE(drawsRadar());
    RADAR_toggle();
    EXPECT_EQ(OPTIONS_inforce().showRadar, 1);
    EXPECT_TRUE(drawsRadar());
    // The option is back at 1 here, so the mode alone hides the radar.
    RADAR_setmode(false);
    EXPECT_FALSE(drawsRadar());
}

struct SituationCase {
    const char* name;
    PlayState playState;
    bool cardShown;
    bool halfTime;
    bool fullTime;
    GameType gameType;
    bool shows;
};
// The three card rows belong together: a card hides the radar during a foul, but neither the foul
// nor the card does so alone.
constexpr SituationCase kSituationCases[] = {
    {"open play shows it", PlayState::InPlay, false, false, false, GameType::Friendly, true},
    {"a penalty hides it", PlayState::Penalty, false, false, false, GameType::Friendly, false},
    {"a shoot-out kick hides it", PlayState::ShootOutKick, false, false, false, GameType::Friendly, false},
    {"a foul with a card shown hides it", PlayState::Foul, true, false, false, GameType::Friendly, false},
    {"a foul without a card shows it", PlayState::Foul, false, false, false, GameType::Friendly, true},
    {"a card shown in open play shows it", PlayState::InPlay, true, false, false, GameType::Friendly, true},
    {"half time hides it", PlayState::InPlay, false, true, false, GameType::Friendly, false},
    {"full time hides it", PlayState::InPlay, false, false, true, GameType::Friendly, false},
    {"a demonstration hides it", PlayState::InPlay, false, false, false, GameType::Demonstration, false},
    {"a shoot-out game hides it", PlayState::InPlay, false, false, false, GameType::ShootOut, false},
    {"a league match shows it", PlayState::InPlay, false, false, false, GameType::Season, true},
};

TEST_F(RadarShowingRules, HiddenInSomeMatchSituations) {
    for (const auto& c : kSituationCases) {
        SCOPED_TRACE(c.name);
        // The rows share one match and the flags below are only set, so the state is saved and put
        // back. Otherwise the fourth row's card would carry over into the fifth, a foul without a
        // card, and hide the radar there.
        const auto playState = enginestate.playstate;
        const auto engineFlags = enginestate.flags;
        const auto matchFlags = matchclock.matchflags;
        const auto gameType = matchsettings.gametype;
        enginestate.playstate = c.playState;
        if (c.cardShown) {
            enginestate.flags.set(EngineFlag::CardShown);
        }
        if (c.halfTime) {
            matchclock.matchflags.set(MatchFlag::TimeUp);
        }
        if (c.fullTime) {
            matchclock.matchflags.set(MatchFlag::MatchOver);
        }
        matchsettings.gametype = c.gameType;
        EXPECT_EQ(drawsRadar(), c.shows);
        // A failed EXPECT_EQ does not leave the loop, so the state is restored even then.
        enginestate.playstate = playState;
        enginestate.flags = engineFlags;
        matchclock.matchflags = matchFlags;
        matchsettings.gametype = gameType;
    }
}

struct ColourCase {
    const char* name;
    std::array<int32_t, 3> home;
    std::array<int32_t, 3> away;
    std::vector<int32_t> ramps;  // asked for side 0, then side 1
};
// The vectors rule out constexpr here. When the first colours clash, the away side tries its
// second: 3 and 3 become 3 and 9. If that is the home side's first as well, the home side moves to
// its second: 7 against 3.
const ColourCase kColourCases[] = {
    {"different first colours", {3, 7, 0}, {5, 9, 0}, {3, 5}},
    {"the same first colours: the away side's second", {3, 7, 0}, {3, 9, 0}, {3, 9}},
    {"the away second is the home first: the home side's second", {3, 7, 0}, {3, 3, 0}, {7, 3}},
    {"still the same: both seconds", {3, 3, 0}, {3, 3, 0}, {3, 3}},
    {"both seconds differ from each other", {3, 4, 0}, {3, 3, 0}, {4, 3}},
};

TEST_F(RadarShowingRules, DotsTakeTheKitsFirstColoursUnlessTheyClash) {
    for (const auto& c : kColourCases) {
        SCOPED_TRACE(c.name);
        // The colours are chosen in RADAR_start, so the radar is started anew for each row;
        // TearDown frees the last one.
        RADAR_free();
        // The start in SetUp has already asked for 3 and 5; left in place, they would come before
        // the first row's own two.
        recordedScene.rampsAsked.clear();
        recordedScene.outfieldKits[0].shirtColours = c.home;
        recordedScene.outfieldKits[1].shirtColours = c.away;
        RADAR_start();
        EXPECT_EQ(recordedScene.rampsAsked, c.ramps);
    }
}

}  // namespace
