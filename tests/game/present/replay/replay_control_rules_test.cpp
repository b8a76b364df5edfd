// The replay control that the match driver and the pause menus share (mode, request, speed, stop and reset), and how
// the recorder listens on the match event bus: it holds through stoppages, resumes with play, and starts afresh when a
// sent-off player has gone, a substitute comes on, or a shoot-out kick is presented.
#include <gtest/gtest.h>

#include "game/match/engine/engine_state.h"
#include "game/match/engine/events.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/replay.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

constexpr int32_t kOneAndAHalf = 0x18000;

class ReplayControl : public FilmedMatchTest {
protected:
    ReplayControl() {
        RPLREC_alloc(kReplayRingSize, kMemLow);
        RPL_registerevents();
    }

    // Records some ticks of play.
    static int32_t record(int32_t ticks) {
        for (int32_t i = 0; i < ticks; ++i) {
            ++matchclock.ticks;
            ++matchclock.eventclock;
            RPLREC_recordframe();
        }
        return RPLREC_framecount();
    }
};

TEST_F(ReplayControl, TheAccessorsKeepWhatIsSet) {
    RPL_init();
    EXPECT_EQ(RPL_getrequest(), ReplayRequest::None);
    RPL_setmode(ReplayMode::FromFile);
    RPL_setrequest(ReplayRequest::Start);
    RPL_setspeed(-kOneAndAHalf);
    EXPECT_EQ(RPL_getmode(), ReplayMode::FromFile);
    EXPECT_EQ(RPL_getrequest(), ReplayRequest::Start);
    EXPECT_EQ(RPL_getspeed(), -kOneAndAHalf) << "backwards is negative";
    EXPECT_EQ(RPL_position(), 0);

    RPL_stop();
    EXPECT_EQ(RPL_getrequest(), ReplayRequest::Ended);
    EXPECT_EQ(static_cast<int>(RPL_getrequest()), 2);
    EXPECT_EQ(RPL_getmode(), ReplayMode::FromFile) << "stopping keeps the mode";

    RPL_reset();
    EXPECT_EQ(RPL_getmode(), ReplayMode::None);
    EXPECT_EQ(RPL_getrequest(), ReplayRequest::None);
    EXPECT_TRUE(RPL_name().empty());
}

// What each event of the bus does to the recorder: hold (no new frames), resume, start afresh, or nothing.
TEST_F(ReplayControl, TheRecorderFollowsTheEventsOfPlay) {
    enum class Effect { Holds, Resets, Nothing };
    const struct {
        const char* name;
        MatchEvent event;
        Effect effect;
    } cases[] = {
        {"play stops", MatchEvent::PlayStops, Effect::Holds},
        {"the period ends", MatchEvent::PeriodEnds, Effect::Holds},
        {"a foul sequence", MatchEvent::FoulSequence, Effect::Holds},
        {"a replay cue", MatchEvent::ReplayCue, Effect::Holds},
        {"a scenario is requested", MatchEvent::ScenarioRequested, Effect::Holds},
        {"a sent-off player has gone", MatchEvent::SentOffPlayerGone, Effect::Resets},
        {"a substitute enters", MatchEvent::SubstituteEnters, Effect::Resets},
        {"a card is shown", MatchEvent::CardShown, Effect::Nothing},
        {"a foul without a card", MatchEvent::FoulWithoutCard, Effect::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EVT_raise(MatchEvent::PlayResumes);
        const int32_t before = record(4);
        ASSERT_GT(before, 0);
        EVT_raise(c.event);
        switch (c.effect) {
            case Effect::Holds: EXPECT_EQ(record(3), before); break;
            case Effect::Resets:
                EXPECT_LT(RPLREC_framecount(), before);
                EXPECT_LE(RPLREC_framecount(), 1);
                break;
            case Effect::Nothing: EXPECT_GT(record(3), before); break;
        }
    }
}

// Play resumes with the resume events: play resuming, a restart taken, the run-up to a penalty.
TEST_F(ReplayControl, TheRecorderResumesWithPlay) {
    for (const MatchEvent resume : {MatchEvent::PlayResumes, MatchEvent::RestartTaken, MatchEvent::PenaltyRunUp}) {
        SCOPED_TRACE(static_cast<int>(resume));
        EVT_raise(MatchEvent::PlayStops);
        const int32_t held = record(2);
        EVT_raise(resume);
        EXPECT_GT(record(3), held);
    }
}

// A goal keeps the rules waiting for 90 ticks and then holds the recorder.
TEST_F(ReplayControl, AGoalWaitsNinetyTicksAndThenHolds) {
    EVT_raise(MatchEvent::PlayResumes);
    record(4);
    EVT_raise(MatchEvent::Goal);
    matchclock.eventclock += 89;
    matchclock.ticks += 89;
    EXPECT_TRUE(EVT_dispatch(MatchEvent::Goal)) << "89 ticks old";
    const int32_t before = record(1);
    EXPECT_FALSE(EVT_dispatch(MatchEvent::Goal)) << "90 ticks old";
    EXPECT_EQ(record(3), before);
}

// A presented shoot-out kick starts the recorder afresh at every poll, outside the bare shoot-out and training; the
// presented restart then holds it.
TEST_F(ReplayControl, AShootOutKickStartsTheRecorderAfresh) {
    const struct {
        const char* name;
        GameType game;
        PlayState restart;
        bool resets;
    } cases[] = {
        {"a match's shoot-out kick", GameType::Friendly, PlayState::ShootOutKick, true},
        {"a bare shoot-out", GameType::ShootOut, PlayState::ShootOutKick, false},
        {"training", GameType::Training, PlayState::ShootOutKick, false},
        {"a free kick", GameType::Friendly, PlayState::FreeKick, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.game;
        enginestate.playstate = c.restart;
        enginestate.restartstate = c.restart;
        EVT_raise(MatchEvent::PlayResumes);
        const int32_t before = record(4);
        EVT_raise(MatchEvent::RestartPresented);
        EVT_dispatch(MatchEvent::RestartPresented);
        if (c.resets) {
            EXPECT_EQ(RPLREC_framecount(), 0);
        } else {
            EXPECT_GE(RPLREC_framecount(), before);
        }
        // At 20 ticks old it holds the recorder (other listeners of the event may still be busy).
        matchclock.eventclock += 20;
        matchclock.ticks += 20;
        EVT_dispatch(MatchEvent::RestartPresented);
        const int32_t held = RPLREC_framecount();
        EXPECT_EQ(record(3), held);
        // A listener that has finished is called again only once every listener of the event has: let the others
        // (the camera's wait) finish before the next row raises the event afresh.
        for (int32_t polls = 0; polls < 100 && EVT_dispatch(MatchEvent::RestartPresented); ++polls) {
            matchclock.eventclock += 60;
            matchclock.ticks += 60;
        }
        ASSERT_FALSE(EVT_dispatch(MatchEvent::RestartPresented)) << "the event's listeners never finished";
    }
    matchsettings.gametype = GameType::Friendly;
}

}  // namespace
