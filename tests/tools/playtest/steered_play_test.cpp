// The passes and shots that playtest puts down to the players whom people steer, read from the match's marks of each
// kick (who kicked, with what kind of kick, and whether the match counted it as struck) and of who holds the ball.
#include "tools/playtest/steered/steered_play.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/kicks.h"
#include "game/match/ballplay/pending_strike.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/match_team.h"

namespace {

// The steered player and his team-mate play for one side, the rival for the other. The steered player has the pad.
enum class Who { Steered, Mate, Rival };

enum class Deed {
    Strike,    // a kick struck at the contact of its move: a pass or a shot
    Touch,     // a launch that is no strike: a touch as he runs with the ball, or a deflection
    Bounce,    // a launch that names nobody, off the woodwork or the net
    Take,      // he has the ball at his feet or in his hands
    LetGo,     // nobody has the ball
    HandOver,  // the pad goes to him
    Stop,      // the ball goes out for a throw-in
};

struct Play {
    Deed deed;
    Who who = Who::Steered;
    StrikeKind kind = StrikeKind::Deflection;
};

using Step = std::vector<Play>;

constexpr Play strike(Who who, StrikeKind kind) {
    return {Deed::Strike, who, kind};
}
constexpr Play touch(Who who, StrikeKind kind = StrikeKind::Deflection) {
    return {Deed::Touch, who, kind};
}
constexpr Play take(Who who) {
    return {Deed::Take, who};
}
constexpr Play kLetGo{Deed::LetGo};
constexpr Play kBounce{Deed::Bounce};
constexpr Play kStop{Deed::Stop};
constexpr Play handOver(Who who) {
    return {Deed::HandOver, who};
}

constexpr StrikeKind kGround = StrikeKind::GroundPass;
constexpr StrikeKind kLofted = StrikeKind::Lofted;
constexpr StrikeKind kShot = StrikeKind::Shot;

struct PlayCase {
    const char* name;
    std::vector<Step> steps;
    uint32_t passes;
    uint32_t shots;
};

// A run with the ball is a string of touches of a ground pass's kind; after a pass the passer still has the ball for a
// step as he follows through.
const PlayCase kPlayCases[] = {
    {"a touch as he runs with the ball, then a team-mate's touch",
     {{take(Who::Steered)}, {touch(Who::Steered, kGround)}, {kLetGo, touch(Who::Mate)}},
     0,
     0},
    {"a pass, then a team-mate's touch",
     {{take(Who::Steered)}, {strike(Who::Steered, kGround)}, {kLetGo}, {touch(Who::Mate)}},
     1,
     0},
    {"a pass intercepted by an opponent, who loses it to the passer's team-mate",
     {{take(Who::Steered)}, {strike(Who::Steered, kGround)}, {kLetGo}, {touch(Who::Rival)}, {take(Who::Mate)}},
     0,
     0},
    {"a lofted pass that hands the pad to its receiver, who takes it",
     {{take(Who::Steered)}, {strike(Who::Steered, kLofted), handOver(Who::Mate)}, {kLetGo}, {take(Who::Mate)}},
     1,
     0},
    {"a pass off the woodwork, then taken by a team-mate",
     {{strike(Who::Steered, kGround)}, {kBounce}, {take(Who::Mate)}},
     1,
     0},
    {"a pass that goes out of play before a team-mate plays it",
     {{strike(Who::Steered, kGround)}, {kStop}, {touch(Who::Mate)}},
     0,
     0},
    {"a pass played on first time by the team-mate, who now has the pad, to an opponent",
     {{strike(Who::Steered, kGround), handOver(Who::Mate)}, {strike(Who::Mate, kGround)}, {take(Who::Rival)}},
     1,
     0},
    {"a pass by a team-mate whom nobody steers, to the steered player",
     {{strike(Who::Mate, kGround)}, {take(Who::Steered)}},
     0,
     0},
    {"a shot, then a team-mate's touch", {{strike(Who::Steered, kShot)}, {touch(Who::Mate)}}, 0, 1},
    {"a shot by a player whom nobody steers", {{strike(Who::Rival, kShot)}}, 0, 0},
};

// The two teams and their three players, with the ball in open play and the pad on the steered player.
class Pitch {
public:
    Pitch() {
        ball = {};
        strikecount = {};
        enginestate = {};
        enginestate.playstate = PlayState::InPlay;
        controlslots = {};
        for (int32_t number = 0; number < kControlSlotCount; ++number) controlslots[number].number = number;
        home_.opponents = &away_;
        away_.index = 1;
        away_.opponents = &home_;
        of(Who::Steered).team = of(Who::Mate).team = &home_;
        of(Who::Rival).team = &away_;
        handOverTo(of(Who::Steered));
    }

    // As the match marks each deed.
    void perform(const Play& play) {
        MatchPlayer& player = of(play.who);
        switch (play.deed) {
            case Deed::Strike: ++strikecount.played; [[fallthrough]];
            case Deed::Touch: KICK_setkicker(player, play.kind); [[fallthrough]];
            case Deed::Bounce: ++ball.launchcount; return;
            case Deed::Take: ball.holder = &player; return;
            case Deed::LetGo: ball.holder = nullptr; return;
            case Deed::HandOver: return handOverTo(player);
            case Deed::Stop: enginestate.playstate = PlayState::ThrowIn; return;
        }
    }

private:
    MatchPlayer& of(Who who) { return players_[static_cast<size_t>(who)]; }

    void handOverTo(MatchPlayer& player) {
        ControlSlot& slot = controlslots[0];
        if (slot.player) slot.player->controlSlot = nullptr;
        slot.player = &player;
        player.controlSlot = &slot;
    }

    MatchTeam home_;
    MatchTeam away_;
    std::array<MatchPlayer, 3> players_{};
};

TEST(SteeredPlay, CountsOnlyStruckPassesThatATeamMatePlaysFirstAndStruckShots) {
    for (const PlayCase& c : kPlayCases) {
        SCOPED_TRACE(c.name);
        Pitch pitch;
        SteeredPlay play;
        watchSteeredPlay(play);  // the match's first step
        for (const Step& step : c.steps) {
            for (const Play& each : step) pitch.perform(each);
            watchSteeredPlay(play);
        }
        EXPECT_EQ(play.passes, c.passes);
        EXPECT_EQ(play.shots, c.shots);
    }
}

}  // namespace
