// Which camera the director calls up for each match event and restart, how it hands the camera back to the user, how
// long it keeps events recent, and how it samples and smooths the look target. Expected values are worked by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/data/match_setup.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_team.h"
#include "game/present/camera/camera.h"
#include "game/present/camera/director.h"
#include "game/present/camera/follow.h"
#include "game/present/replay/recorder.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

using K = CameraKind;
using E = CameraEntry;
using P = PlayState;

// The request that a row expects to find queued. Rows hold it as an optional, where an empty one
// means that the queue must be empty. The delay is in 16.16 fixed-point seconds: 0x10000 is 1 s,
// and 0x13333 is 78643 / 65536, about 1.2 s.
struct Asked {
    K kind;
    E entry;
    int32_t delay;
};

// The three values a row expects in the director's return state. Tests also plant them there
// before an event, field by field because the director's own state is a separate type.
struct Back {
    bool wanted;
    E entry;
    int32_t delay;
};

// A return state that no decision writes, so that a row can see whether it was left alone.
constexpr Back kUntouched{false, E::Jump, 77};

// The director, the camera, the rules and the match settings are globals, so one row's decision
// would leak into the next. Each row therefore starts with place(), which puts back what the
// decisions read. It does not touch FollowBall, ScriptWaiting or the look target, so tests about
// those set them themselves.
class DirectorDecisionTest : public FilmedMatchTest {
protected:
    // The camera shows `kind` with the user's `mode`, nothing queued, no frame flags; the rules are at `playState`
    // working towards `restart`, for a team without (or with) human controllers.
    void place(K kind, K mode, P playState, P restart, bool humans = false, GameType type = GameType::Friendly) {
        // The match camera is dereferenced unchecked, so it must exist before place() runs.
        CameraRecord& camera = *MATCH_camera;
        camera.kind = kind;
        camera.mode = mode;
        // An empty queue is what lets a row tell "asked for nothing" from "asked for this". Rows
        // that need something queued add it after place().
        camera.request.reset();
        camera.flags.clear(CameraFlag::FrameReceiver);
        camera.flags.clear(CameraFlag::FrameAimPoint);
        camera.flags.clear(CameraFlag::NoUpdate);
        camera.flags.clear(CameraFlag::SequenceOver);
        enginestate.playstate = playState;
        enginestate.restartstate = restart;
        // The restart belongs to team 0 and is tied to the end given by that team's own side, so
        // team and end agree in every row.
        enginestate.playstateteam = 0;
        enginestate.playstateend = matchteams[0].side;
        // Both teams get the same count, so a row's result does not depend on which team the
        // director looks at.
        matchteams[0].humancount = humans ? 1 : 0;
        matchteams[1].humancount = humans ? 1 : 0;
        matchsettings.gametype = type;
        // Plants the marker 77 as the delay. No row expects a decision to write that number, so
        // finding it afterwards shows that the return state was left alone.
        cameradirector.back = {kUntouched.wanted, kUntouched.entry, kUntouched.delay};
        // A marker as well: the rows that expect the director to record a situation use other play
        // states, so KickOff afterwards means that nothing was recorded.
        cameradirector.situation = P::KickOff;
    }

    // Compares the whole queued request, or checks that there is none. The row text is attached to
    // each check because the tables run in loops, where a line number alone would not tell which
    // case failed.
    static void expectAsked(const std::optional<Asked>& asked, const std::string& row) {
        const auto& request = MATCH_camera->request;
        if (!asked) {
            EXPECT_FALSE(request.has_value()) << row;
            return;
        }
        // Stops here when nothing is queued, since reading through an empty optional is undefined.
        // ASSERT leaves only this helper, so the calling loop still goes on to its next row.
        ASSERT_TRUE(request.has_value()) << row;
        EXPECT_EQ(request->kind, asked->kind) << row;
        EXPECT_EQ(request->entry, asked->entry) << row;
        EXPECT_EQ(request->delay, asked->delay) << row;
    }

    // Checks all three fields even where no return is wanted, because entry and delay may be
    // written in that case too: a training penalty expects false, Glide and 0x10000.
    static void expectBack(const Back& back, const std::string& row) {
        EXPECT_EQ(cameradirector.back.wanted, back.wanted) << row;
        EXPECT_EQ(cameradirector.back.entry, back.entry) << row;
        EXPECT_EQ(cameradirector.back.delay, back.delay) << row;
    }
};

// Restarts presented: the camera that each restart kind calls up, and how the camera will go back.
TEST_F(DirectorDecisionTest, EachRestartCallsUpItsOwnCameraAndReturn) {
    // One restart seen from one camera. `kind` is what the camera shows and `mode` what the user
    // chose; they differ only in the row that is already returning.
    struct Row {
        const char* name;
        P restart;
        K kind;
        K mode;
        GameType type;
        std::optional<Asked> asked;
        Back back;
    };
    // The request and the return state are checked apart because they are decided apart: a
    // kick-off during a return queues nothing, yet still writes a wanted glide. Goal kicks,
    // penalties and free kicks come in pairs, End against Side, where the request is the same and
    // only the way back changes from Glide to Jump.
    const Row rows[] = {
        {"kick-off glides back to the user's camera",
         P::KickOff,
         K::Side,
         K::Side,
         GameType::Friendly,
         Asked{K::Return, E::Glide, 0},
         {true, E::Glide, 0}},
        {"kick-off while already returning asks nothing",
         P::KickOff,
         K::Return,
         K::Side,
         GameType::Friendly,
         std::nullopt,
         {true, E::Glide, 0}},
        {"throw-in camera",
         P::ThrowIn,
         K::Side,
         K::Side,
         GameType::Friendly,
         Asked{K::ThrowIn, E::Jump, 0},
         {true, E::Glide, 0}},
        {"corner camera, returning with a jump",
         P::Corner,
         K::Side,
         K::Side,
         GameType::Friendly,
         Asked{K::Corner, E::Jump, 0},
         {true, E::Jump, 0}},
        {"goal kick from the end camera returns gliding after 1.2 s",
         P::GoalKick,
         K::End,
         K::End,
         GameType::Friendly,
         Asked{K::GoalKick, E::Jump, 0},
         {true, E::Glide, 0x13333}},
        {"goal kick from a side camera returns with a jump after 1.2 s",
         P::GoalKick,
         K::Side,
         K::Side,
         GameType::Friendly,
         Asked{K::GoalKick, E::Jump, 0},
         {true, E::Jump, 0x13333}},
        {"penalty in training does not return",
         P::Penalty,
         K::Side,
         K::Side,
         GameType::Training,
         Asked{K::Penalty, E::Jump, 0},
         {false, E::Glide, 0x10000}},
        {"penalty from the end camera returns gliding after 1 s",
         P::Penalty,
         K::End,
         K::End,
         GameType::Friendly,
         Asked{K::Penalty, E::Jump, 0},
         {true, E::Glide, 0x10000}},
        {"penalty from a side camera returns with a jump after 1 s",
         P::Penalty,
         K::Side,
         K::Side,
         GameType::Friendly,
         Asked{K::Penalty, E::Jump, 0},
         {true, E::Jump, 0x10000}},
        {"free kick glides to its camera; the return waits 0.2 s",
         P::FreeKick,
         K::Side,
         K::Side,
         GameType::Friendly,
         Asked{K::FreeKick, E::Glide, 0},
         {true, E::Jump, 0x3333}},
        {"free kick from the end camera returns gliding",
         P::FreeKick,
         K::End,
         K::End,
         GameType::Friendly,
         Asked{K::FreeKick, E::Glide, 0},
         {true, E::Glide, 0x3333}},
        {"shoot-out kick shows the penalty camera and stays",
         P::ShootOutKick,
         K::Side,
         K::Side,
         GameType::Friendly,
         Asked{K::Penalty, E::Jump, 0},
         {false, E::Glide, 0}},
        {"any other restart asks nothing", P::InPlay, K::Side, K::Side, GameType::Friendly, std::nullopt, kUntouched},
    };
    for (const Row& row : rows) {
        // The play state is InPlay in every row, so the differing cameras must come from the
        // restart state, not from the play state.
        place(row.kind, row.mode, P::InPlay, row.restart, false, row.type);
        // Has to follow place(), which clears this flag. Setting it shows that the event itself
        // releases the camera, even for a restart that asks for nothing.
        MATCH_camera->flags.set(CameraFlag::NoUpdate);
        CAMDIR_onevent(MatchEvent::RestartPresented);
        expectAsked(row.asked, row.name);
        expectBack(row.back, row.name);
        EXPECT_FALSE(MATCH_camera->flags.has(CameraFlag::NoUpdate)) << row.name;
    }
}

TEST_F(DirectorDecisionTest, PlayResumingReturnsToTheUsersCameraUnlessTheShotMustStay) {
    // `before` is the return state planted ahead of the event. It is an input here, unlike `back`
    // in the restart table, which is a result.
    struct Row {
        const char* name;
        K kind;
        P restart;
        GameType type;
        Back before;
        std::optional<Asked> asked;
    };
    // The user's mode is End in all rows while the camera shows something else, so a request for
    // End proves that the target comes from the mode. Touchline and Gantry ignore the planted
    // return: with Glide and 0x4000 (0.25 s) they still jump at once, and Gantry does so even with
    // wanted false. A penalty camera is held for a shoot-out kick or in training, and otherwise
    // obeys the planted values like a corner camera.
    const Row rows[] = {
        {"touchline camera jumps back to the mode",
         K::Touchline,
         P::Corner,
         GameType::Friendly,
         {true, E::Glide, 0x4000},
         Asked{K::End, E::Jump, 0}},
        {"high side camera jumps back to the mode",
         K::Gantry,
         P::Corner,
         GameType::Friendly,
         {false, E::Glide, 0x4000},
         Asked{K::End, E::Jump, 0}},
        {"penalty camera stays for a shoot-out kick",
         K::Penalty,
         P::ShootOutKick,
         GameType::Friendly,
         {true, E::Glide, 0x4000},
         std::nullopt},
        {"penalty camera stays in training",
         K::Penalty,
         P::Penalty,
         GameType::Training,
         {true, E::Glide, 0x4000},
         std::nullopt},
        {"penalty camera of a match goes back as the return says",
         K::Penalty,
         P::Penalty,
         GameType::Friendly,
         {true, E::Jump, 0x4000},
         Asked{K::End, E::Jump, 0x4000}},
        {"other cameras go back as the return says",
         K::Corner,
         P::Corner,
         GameType::Friendly,
         {true, E::Glide, 0x13333},
         Asked{K::End, E::Glide, 0x13333}},
        {"no return wanted asks nothing",
         K::Corner,
         P::Corner,
         GameType::Friendly,
         {false, E::Glide, 0x13333},
         std::nullopt},
    };
    for (const Row& row : rows) {
        place(row.kind, K::End, P::InPlay, row.restart, false, row.type);
        MATCH_camera->flags.set(CameraFlag::FrameReceiver);
        // Must come after place(), which would overwrite it with the marker values.
        cameradirector.back = {row.before.wanted, row.before.entry, row.before.delay};
        CAMDIR_onevent(MatchEvent::PlayResumes);
        expectAsked(row.asked, row.name);
        // Whatever was done, the next return is a plain glide.
        expectBack({true, E::Glide, 0}, row.name);
        // The framing flag is checked just for the two cameras that jump back; for the others this
        // test makes no statement about it.
        if (row.kind == K::Touchline || row.kind == K::Gantry) {
            EXPECT_FALSE(MATCH_camera->flags.has(CameraFlag::FrameReceiver)) << row.name;
        }
    }
}

// A goal kick seen from the end camera: once play resumes the end camera comes back gliding after 1.2 s.
TEST_F(DirectorDecisionTest, GoalKickReturnComesBackToTheEndCameraGlidingAfterItsDelay) {
    // Runs two events in a row, so that the return state written by the first is what the second
    // reads. The other tables plant or inspect that state on one side only.
    place(K::End, K::End, P::GoalKick, P::GoalKick);
    CAMDIR_onevent(MatchEvent::RestartPresented);
    // Stands in for the camera carrying out the queued cut: it now shows the goal kick and the
    // queue is empty. Without the reset, the final check could meet the first event's request
    // instead of the second's.
    MATCH_camera->kind = K::GoalKick;
    MATCH_camera->request.reset();
    enginestate.playstate = P::InPlay;
    CAMDIR_onevent(MatchEvent::PlayResumes);
    expectAsked(Asked{K::End, E::Glide, 0x13333}, "return to the end camera");
}

// Covers the moment when the taker stands alone. The outcome depends on the play state, on human
// control and on the camera now shown, so the rows mostly change one of these at a time.
TEST_F(DirectorDecisionTest, TakerAloneCallsUpTheSetPieceScriptOnlyWhenItIsWorthShowing) {
    struct Row {
        const char* name;
        K kind;
        K mode;
        P playState;
        bool humans;
        std::optional<Asked> asked;
        bool wanted;  // the return flag afterwards
        P situation;
    };
    // The return flag starts false, so true shows that the event wrote it. When the script is
    // already on screen nothing is queued, but the flag and the situation are still recorded. A
    // computer's throw-in takes the other way out: the user's camera is asked for directly, by
    // Glide to Side or Jump to End, and the situation keeps its KickOff marker.
    const Row rows[] = {
        {"goal kick always shows the script", K::Side, K::Side, P::GoalKick, false, Asked{K::SetPiece, E::Jump, 0},
         true, P::GoalKick},
        {"ball in play changes nothing", K::Side, K::Side, P::InPlay, true, std::nullopt, kUntouched.wanted,
         P::KickOff},
        {"a human taker's throw-in glides into the script", K::Side, K::Side, P::ThrowIn, true,
         Asked{K::SetPiece, E::Glide, 0}, true, P::ThrowIn},
        {"from the touchline camera the script is jumped to", K::Touchline, K::Side, P::ThrowIn, true,
         Asked{K::SetPiece, E::Jump, 0}, true, P::ThrowIn},
        {"the script is not asked for again", K::SetPiece, K::Side, P::ThrowIn, true, std::nullopt, true, P::ThrowIn},
        {"a corner is shown without human takers", K::Side, K::Side, P::Corner, false, Asked{K::SetPiece, E::Glide, 0},
         true, P::Corner},
        {"a free kick is shown without human takers", K::Side, K::Side, P::FreeKick, false,
         Asked{K::SetPiece, E::Glide, 0}, true, P::FreeKick},
        {"a computer's throw-in goes back to the user's camera", K::ThrowIn, K::Side, P::ThrowIn, false,
         Asked{K::Side, E::Glide, 0}, false, P::KickOff},
        {"a computer's throw-in goes back to the end camera with a jump", K::ThrowIn, K::End, P::ThrowIn, false,
         Asked{K::End, E::Jump, 0}, false, P::KickOff},
    };
    for (const Row& row : rows) {
        place(row.kind, row.mode, row.playState, row.playState, row.humans);
        // Both framing flags are set first because the event must drop them in every row,
        // including the one with the ball in play.
        MATCH_camera->flags.set(CameraFlag::FrameReceiver);
        MATCH_camera->flags.set(CameraFlag::FrameAimPoint);
        CAMDIR_onevent(MatchEvent::AimTakerAlone);
        expectAsked(row.asked, row.name);
        EXPECT_EQ(cameradirector.back.wanted, row.wanted) << row.name;
        EXPECT_EQ(cameradirector.situation, row.situation) << row.name;
        EXPECT_FALSE(MATCH_camera->flags.has(CameraFlag::FrameReceiver)) << row.name;
        EXPECT_FALSE(MATCH_camera->flags.has(CameraFlag::FrameAimPoint)) << row.name;
    }
}

// The two framing flags exclude each other: a moving aim point selects the point, a chosen
// receiver selects the man. With the ball in play neither event may change anything.
TEST_F(DirectorDecisionTest, AimingCallsUpTheTouchlineOrTwoPointCamera) {
    struct Row {
        const char* name;
        MatchEvent event;
        K kind;
        P playState;
        P restart;
        bool humans;
        std::optional<Asked> asked;
        bool framesReceiver;
        bool framesAimPoint;
        Back back;
    };
    // In the two in-play rows the expected flags are simply the starting ones, so they prove that
    // nothing was touched. The return state changes in one case alone, a human's throw-in, which
    // is why every other row expects the untouched marker.
    const Row rows[] = {
        {"aim point moving frames the point", MatchEvent::AimPointMoves, K::Side, P::Corner, P::Corner, false,
         Asked{K::Touchline, E::Jump, 0}, false, true, kUntouched},
        {"aim point moving in play does nothing", MatchEvent::AimPointMoves, K::Side, P::InPlay, P::Corner, false,
         std::nullopt, true, false, kUntouched},
        {"a receiver chosen at a corner frames him", MatchEvent::AimReceiverChosen, K::Side, P::Corner, P::Corner,
         false, Asked{K::Touchline, E::Jump, 0}, true, false, kUntouched},
        {"a receiver at a throw-in: two-point camera, jumping", MatchEvent::AimReceiverChosen, K::Side, P::ThrowIn,
         P::ThrowIn, false, Asked{K::TwoPoint, E::Jump, 0}, true, false, kUntouched},
        {"from the throw-in camera the two-point camera glides", MatchEvent::AimReceiverChosen, K::ThrowIn, P::ThrowIn,
         P::ThrowIn, false, Asked{K::TwoPoint, E::Glide, 0}, true, false, kUntouched},
        {"a human's throw-in returns with a jump",
         MatchEvent::AimReceiverChosen,
         K::ThrowIn,
         P::ThrowIn,
         P::ThrowIn,
         true,
         Asked{K::TwoPoint, E::Glide, 0},
         true,
         false,
         {true, E::Jump, 0}},
        {"a receiver chosen in play does nothing", MatchEvent::AimReceiverChosen, K::Side, P::InPlay, P::ThrowIn, true,
         std::nullopt, false, true, kUntouched},
    };
    for (const Row& row : rows) {
        place(row.kind, K::Side, row.playState, row.restart, row.humans);
        // The flags start the other way round from what the event sets, so that a row sees them change.
        MATCH_camera->flags.assign(CameraFlag::FrameReceiver, row.event == MatchEvent::AimPointMoves);
        MATCH_camera->flags.assign(CameraFlag::FrameAimPoint, row.event == MatchEvent::AimReceiverChosen);
        CAMDIR_onevent(row.event);
        expectAsked(row.asked, row.name);
        EXPECT_EQ(MATCH_camera->flags.has(CameraFlag::FrameReceiver), row.framesReceiver) << row.name;
        EXPECT_EQ(MATCH_camera->flags.has(CameraFlag::FrameAimPoint), row.framesAimPoint) << row.name;
        expectBack(row.back, row.name);
        // The situation is compared only where a camera was called up; it must then equal the play
        // state at the time of the event.
        if (row.asked) {
            EXPECT_EQ(cameradirector.situation, row.playState) << row.name;
        }
    }
}

// Gathers the events whose answer is a single fixed request, the events that ask for nothing, and
// the several outcomes of a user's skip ending.
TEST_F(DirectorDecisionTest, OtherEventsAskForTheirCameras) {
    struct Row {
        const char* name;
        MatchEvent event;
        K kind;
        P playState;
        P restart;
        std::optional<Asked> queued;  // asked for before the event
        std::optional<Asked> asked;
        Back back;
    };
    // A skip that ends keeps only the queued kind: Corner with Glide and 0x13333 becomes Corner
    // with Jump and 0. With an empty queue the current kind is asked for again. The glide to
    // Return needs both a scenario camera and a kick-off, and the last two skip rows each take
    // away one of those conditions to show that the other is not enough.
    const Row rows[] = {
        {"shoot-out reset shows the penalty camera", MatchEvent::ShootOutReset, K::Side, P::InPlay, P::InPlay,
         std::nullopt, Asked{K::Penalty, E::Jump, 0}, kUntouched},
        {"penalty run-up shows the penalty camera", MatchEvent::PenaltyRunUp, K::Side, P::Penalty, P::Penalty,
         std::nullopt, Asked{K::Penalty, E::Jump, 0}, kUntouched},
        {"engine stop glides into the panorama",
         MatchEvent::EngineStops,
         K::Side,
         P::InPlay,
         P::InPlay,
         std::nullopt,
         Asked{K::Panorama, E::Glide, 0},
         {true, E::Jump, 0}},
        {"scenario start jumps to the scenario camera",
         MatchEvent::ScenarioStarts,
         K::Side,
         P::InPlay,
         P::InPlay,
         std::nullopt,
         Asked{K::Scenario, E::Jump, 0},
         {true, E::Jump, 0}},
        {"skip ending after a scenario at kick-off returns", MatchEvent::UserSkipEnds, K::Scenario, P::KickOff,
         P::KickOff, std::nullopt, Asked{K::Return, E::Glide, 0}, kUntouched},
        {"skip ending takes the queued kind at once", MatchEvent::UserSkipEnds, K::Side, P::InPlay, P::InPlay,
         Asked{K::Corner, E::Glide, 0x13333}, Asked{K::Corner, E::Jump, 0}, kUntouched},
        {"skip ending with nothing queued asks for the current kind", MatchEvent::UserSkipEnds, K::ThrowIn, P::InPlay,
         P::InPlay, std::nullopt, Asked{K::ThrowIn, E::Jump, 0}, kUntouched},
        {"skip ending after a scenario at a corner keeps the scenario", MatchEvent::UserSkipEnds, K::Scenario,
         P::Corner, P::Corner, std::nullopt, Asked{K::Scenario, E::Jump, 0}, kUntouched},
        {"skip ending at kick-off on another camera keeps that camera", MatchEvent::UserSkipEnds, K::Side, P::KickOff,
         P::KickOff, std::nullopt, Asked{K::Side, E::Jump, 0}, kUntouched},
        {"restart taken asks nothing", MatchEvent::RestartTaken, K::Side, P::InPlay, P::Corner, std::nullopt,
         std::nullopt, kUntouched},
        {"scenario end asks nothing", MatchEvent::ScenarioEnds, K::Scenario, P::InPlay, P::InPlay, std::nullopt,
         std::nullopt, kUntouched},
    };
    for (const Row& row : rows) {
        place(row.kind, K::Side, row.playState, row.restart);
        // Queued after place() because place() empties the queue.
        if (row.queued) {
            MATCH_camera->request = CameraRequest{row.queued->kind, row.queued->entry, row.queued->delay};
        }
        CAMDIR_onevent(row.event);
        expectAsked(row.asked, row.name);
        expectBack(row.back, row.name);
    }
}

// Checks the flag changes of a taken restart; that it queues nothing is checked as well. Touchline
// and Gantry are treated alike when play resumes, but here only Touchline has its sequence ended.
TEST_F(DirectorDecisionTest, RestartTakenLetsTheBallGoAndEndsTheTouchlineShot) {
    struct Row {
        K kind;
        bool sequenceOver;
    };
    for (const Row row : {Row{K::Touchline, true}, Row{K::Gantry, false}}) {
        place(row.kind, K::Side, P::InPlay, P::Corner);
        // Set anew for each row, since the event clears it and place() does not restore it.
        MATCH_camera->flags.set(CameraFlag::FollowBall);
        CAMDIR_onevent(MatchEvent::RestartTaken);
        EXPECT_FALSE(MATCH_camera->flags.has(CameraFlag::FollowBall));
        EXPECT_EQ(MATCH_camera->flags.has(CameraFlag::SequenceOver), row.sequenceOver);
        EXPECT_FALSE(MATCH_camera->request.has_value());
    }
}

TEST_F(DirectorDecisionTest, TakerInPositionReleasesEveryWaitingCameraAndRestagesAFreeKick) {
    // A second camera beside the match camera shows that the release reaches cameras other than
    // the one the director is steering.
    CameraRecord* second = CAM_create(K::Side, 0, kMemLow);
    ASSERT_NE(second, nullptr);
    for (P playState : {P::Corner, P::FreeKick}) {
        place(K::Corner, K::Side, playState, playState);
        // A request unlike anything the event would ask for, in kind, entry and delay. That makes
        // the outcomes distinct: it survives whole at a corner, and is replaced by the SetPiece
        // jump at a free kick.
        MATCH_camera->request = CameraRequest{K::Penalty, E::Glide, 0x8000};
        MATCH_camera->flags.set(CameraFlag::ScriptWaiting);
        // Both flags are set inside the loop because the first pass clears them; set once outside,
        // the second pass would prove nothing.
        second->flags.set(CameraFlag::ScriptWaiting);
        cameradirector.target.resetPending = false;
        CAMDIR_onevent(MatchEvent::TakerInPosition);
        EXPECT_TRUE(cameradirector.target.resetPending);
        EXPECT_FALSE(MATCH_camera->flags.has(CameraFlag::ScriptWaiting));
        EXPECT_FALSE(second->flags.has(CameraFlag::ScriptWaiting));
        if (playState == P::FreeKick) {
            expectAsked(Asked{K::SetPiece, E::Jump, 0}, "free kick: the queue gives way to the script");
            EXPECT_EQ(cameradirector.situation, P::FreeKick);
        } else {
            expectAsked(Asked{K::Penalty, E::Glide, 0x8000}, "corner: the queue stays");
            EXPECT_EQ(cameradirector.situation, P::KickOff);
        }
    }
    // The test created this camera and so removes it. A failed check inside the loop does not skip
    // this line, because EXPECT carries on and the ASSERT in expectAsked leaves only that helper.
    CAM_destroy(second);
}

TEST_F(DirectorDecisionTest, ScenarioEndAsksTheFollowCameraToFindTheBallAgain) {
    place(K::Scenario, K::Side, P::InPlay, P::InPlay);
    // Starting from zero lets the equality check below prove that exactly one bit was raised and
    // no other.
    followflags.bits = 0;
    CAMDIR_onevent(MatchEvent::ScenarioEnds);
    EXPECT_EQ(followflags.bits, 0x400000u);
}

// Each limit is tested on both sides, with the last recent age and the first that is too old, so
// the comparison is strict: 119 is recent under a limit of 120, and 120 is not.
TEST_F(DirectorDecisionTest, EventsStayRecentForTheirOwnTimes) {
    struct Row {
        MatchEvent event;
        P restart;
        uint32_t age;
        bool recent;
    };
    // RestartPresented has no single limit; it depends on the restart, 120 at a corner and 60 at a
    // goal kick. A goal at age 100000 is still recent, far beyond the other limits.
    const Row rows[] = {
        {MatchEvent::FoulWithoutCard, P::InPlay, 119, true},
        {MatchEvent::FoulWithoutCard, P::InPlay, 120, false},
        {MatchEvent::CardShown, P::InPlay, 179, true},
        {MatchEvent::CardShown, P::InPlay, 180, false},
        {MatchEvent::Offside, P::InPlay, 11, true},
        {MatchEvent::Offside, P::InPlay, 12, false},
        {MatchEvent::RestartPresented, P::Corner, 119, true},
        {MatchEvent::RestartPresented, P::Corner, 120, false},
        {MatchEvent::RestartPresented, P::GoalKick, 59, true},
        {MatchEvent::RestartPresented, P::GoalKick, 60, false},
        {MatchEvent::CameraHold, P::InPlay, 359, true},
        {MatchEvent::CameraHold, P::InPlay, 360, false},
        {MatchEvent::Goal, P::InPlay, 100000, true},
    };
    for (const Row& row : rows) {
        // Set before the call because the age limit of RestartPresented is chosen from it.
        enginestate.restartstate = row.restart;
        EXPECT_EQ(CAMDIR_eventage(row.event, row.age), row.recent)
            << static_cast<int>(row.event) << " at age " << row.age;
    }
}

class LookTargetTest : public FilmedMatchTest {
protected:
    // A member and not a local of start(), because the engine state keeps a pointer to it that is
    // read after start() has returned.
    Vec3 focus_;

    // The ring holds `fill` everywhere, the last pushed point is `last`, and the play focus is at `raw`.
    void start(const Vec3& fill, const Vec3& last, const Vec3& raw, int32_t stepTicks, int writeIndex = 0) {
        // The reset comes first, so that the write index and last point set below are the ones the
        // push starts from, whatever the reset leaves in them.
        CAMDIR_resettarget(fill);
        cameradirector.target.writeIndex = writeIndex;
        cameradirector.target.lastPushed = last;
        focus_ = raw;
        enginestate.focus = &focus_;
        matchclock.stepticks = stepTicks;
    }
};

TEST_F(LookTargetTest, EachStepWritesItsTicksAsSamplesOnAGridOfEight) {
    // `last` and `raw` are the input points, and `lastAfter` is the point remembered for the next
    // push. It is listed apart from the samples because it is not rounded to the grid.
    struct Row {
        const char* name;
        Vec3 last;
        Vec3 raw;
        int32_t stepTicks;
        int writeIndex;
        int written[2];  // ring places of the two samples (-1: not written)
        Vec3 samples[2];
        int nextIndex;
        Vec3 lastAfter;
    };
    // No row produces 800, so a ring place that still holds it was not written.
    const Vec3 fill{800, 800, 800};
    // With two ticks the path from 0 to 64 gives 32, then 64; with one tick only the end point is
    // written. A rise in x of 16 or 32 leaves x at its last value, while the fall from 100 to 13
    // passes. Rounding goes down, not towards zero: 13 becomes 8 and -13 becomes -16. The
    // remembered point stays 13, 20, -13, so rounding does not build up from push to push.
    const Row rows[] = {
        {"two ticks write the half-way point then the target",
         {},
         {64, 0, -64},
         2,
         0,
         {0, 1},
         {{32, 0, -32}, {64, 0, -64}},
         2,
         {64, 0, -64}},
        {"a step of no ticks counts as two",
         {},
         {64, 0, -64},
         0,
         0,
         {0, 1},
         {{32, 0, -32}, {64, 0, -64}},
         2,
         {64, 0, -64}},
        {"a small rise in x is ignored", {}, {16, 0, 0}, 2, 0, {0, 1}, {{0, 0, 0}, {0, 0, 0}}, 2, {0, 0, 0}},
        {"a rise of 32 is small, 33 is not", {}, {32, 0, 33}, 1, 0, {0, -1}, {{0, 0, 32}, {}}, 1, {0, 0, 33}},
        {"falls and heights always pass, rounded down to eights",
         {100, 0, 0},
         {13, 20, -13},
         1,
         0,
         {0, -1},
         {{8, 16, -16}, {}},
         1,
         {13, 20, -13}},
        {"the ring wraps from its last place to its first",
         {},
         {64, 0, -64},
         2,
         19,
         {19, 0},
         {{32, 0, -32}, {64, 0, -64}},
         1,
         {64, 0, -64}},
    };
    for (const Row& row : rows) {
        start(fill, row.last, row.raw, row.stepTicks, row.writeIndex);
        CAMDIR_pushtarget();
        const DirectorTarget& target = cameradirector.target;
        for (int i = 0; i < 2; ++i) {
            // A negative place marks a sample that the row does not write, and must not be used as
            // an index.
            if (row.written[i] >= 0) {
                EXPECT_EQ(target.samples[row.written[i]], row.samples[i]) << row.name << " sample " << i;
            }
        }
        // At most two samples are written, so the place two further on must still hold the fill.
        // The remainder keeps the index in the ring of 20: from 19 it gives 21 % 20 = 1.
        EXPECT_EQ(target.samples[(row.writeIndex + 2) % 20], fill) << row.name << ": a place beyond is untouched";
        EXPECT_EQ(target.writeIndex, row.nextIndex) << row.name;
        EXPECT_EQ(target.lastPushed, row.lastAfter) << row.name;
        // The live focus is saved as it came, before any filtering: with the small rise to x = 16
        // the remembered point stays at 0, but 16 is saved.
        EXPECT_EQ(target.savedLive, row.raw) << row.name;
    }
}

TEST_F(LookTargetTest, TheSmoothedTargetIsTheMeanOfTheRingTruncatedTowardsZero) {
    CAMDIR_resettarget({});
    // The other 18 places are zero, so the sums are -39, 40 - 80 = -40 and 399. The first and last
    // do not divide by 20 evenly: -1.95 must give -1, where rounding down would give -2, and 19.95
    // must give 19.
    cameradirector.target.samples[3] = {-39, 40, 399};
    cameradirector.target.samples[11] = {0, -80, 0};
    CAMDIR_smoothtarget();
    // -39 / 20 and -40 / 20 and 399 / 20.
    EXPECT_EQ(cameradirector.target.smoothed, (Vec3{-1, -2, 19}));

    // Twenty equal points must average to themselves, so a target at rest stays exactly where it
    // is.
    CAMDIR_resettarget({24, 0, -48});
    CAMDIR_smoothtarget();
    EXPECT_EQ(cameradirector.target.smoothed, (Vec3{24, 0, -48}));
}

// At namespace scope because the callbacks below are lambdas without captures, which cannot reach
// a test's local variables.
bool replayShown = false;
Vec3 replayBall{};

TEST_F(LookTargetTest, AReplaySwapsTheTargetForTheReplayedBallAndBack) {
    CAM_setcallbacks({.replayActive = [] { return replayShown; }, .replayTarget = [] { return replayBall; }});
    CAMDIR_resettarget({8, 0, 8});
    // Differs from the ring's fill, so the checks can tell whether the raw point or the ring was
    // saved and brought back.
    cameradirector.target.raw = {100, 0, 200};
    // The swap happens when this flag disagrees with the replay callback, so it has to start false
    // for the first call to count as entering a replay.
    cameradirector.target.inReplay = false;
    replayShown = true;
    replayBall = {-500, 30, 700};
    CAMDIR_smoothtarget();
    const DirectorTarget& target = cameradirector.target;
    EXPECT_TRUE(target.inReplay);
    // The live point must be saved before raw is overwritten with the replayed ball, or there
    // would be nothing to go back to.
    EXPECT_EQ(target.savedLive, (Vec3{100, 0, 200}));
    EXPECT_EQ(target.raw, replayBall);
    EXPECT_EQ(target.lastPushed, replayBall);
    // One place is sampled for the whole ring. The smoothed value backs it up: the mean equals the
    // replayed ball at once, without drifting there over 20 samples.
    EXPECT_EQ(target.samples[7], replayBall);
    EXPECT_EQ(target.smoothed, replayBall);

    replayShown = false;
    // Leaving the replay is the same swap backwards. The ring has to be refilled too, otherwise
    // the mean would still sit at the replayed ball and not at the live point.
    CAMDIR_smoothtarget();
    EXPECT_FALSE(target.inReplay);
    EXPECT_EQ(target.raw, (Vec3{100, 0, 200}));
    EXPECT_EQ(target.lastPushed, (Vec3{100, 0, 200}));
    EXPECT_EQ(target.smoothed, (Vec3{100, 0, 200}));
    // The callbacks outlive this test body, so the replay functions are installed in place of the
    // lambdas that read the two test variables.
    CAM_setcallbacks({.replayActive = RPLREC_showsrecorded, .replayTarget = RPL_balltarget});
}

TEST_F(LookTargetTest, TheTargetIsKeptOnThePitch) {
    // Pitch type 0 is 5664 long and 4080 wide.
    enginestate.flags.bits = 0;
    matchclock.matchflags.bits = 0;
    struct Row {
        Vec3 point;
        Vec3 kept;
    };
    // The limits are half the pitch each way from the centre: 4080 / 2 = 2040 in x and 5664 / 2 =
    // 2832 in z. One unit beyond is pulled back, a point on the limit is kept, and the height
    // passes through unchanged, even below zero.
    const Row rows[] = {
        {{2041, 50, -2833}, {2040, 50, -2832}},
        {{-2041, 50, 2833}, {-2040, 50, 2832}},
        {{2040, -5, 2832}, {2040, -5, 2832}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CAMDIR_clamptarget(row.point), row.kept);
    }
}

}  // namespace
