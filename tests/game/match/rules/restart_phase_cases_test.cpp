// How long each stoppage lasts, counted in ticks, and which whistles the referee blows in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "game/match/control/sheet.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/attributes.h"
#include "game/match/rules/phases.h"
#include "game/match/rules/rules_state.h"
#include "tests/game/match/rules/rules_fixture.h"
#include "tests/game/match/rules/sound_effects.h"

namespace {

using Phase = RestartPhase;
constexpr PlayedSound kWhistle{SoundEffect::Whistle, false};
constexpr PlayedSound kShortWhistle{SoundEffect::ShortWhistle, false};

class RestartPhaseCases : public RulesTest {
protected:
    // Makes the phase current without running it, as the rules do when an event has queued it.
    static void beginPhase(Phase phase) {
        RULES_clearphases();
        RULES_pushphase(phase);
        RULES_nextphase(PhaseStart::InNextRulesStep);
    }

    // One rules step of one tick, for the current phase alone.
    static void runTick(void (*handler)()) {
        rulesstate.stepTicks += 1;
        handler();
    }

    static int whistles() { return static_cast<int>(std::count(playedsounds.begin(), playedsounds.end(), kWhistle)); }
};

// The whistles at the end of a period: (the tick of the phase, counted from 1, at which each blast sounds).
TEST_F(RestartPhaseCases, BlowTheEndOfPeriodWhistlesOnTime) {
    const struct {
        const char* name;
        Phase phase;
        void (*handler)();
        std::vector<std::pair<int, PlayedSound>> blasts;
        int ticks;
        int resultSide;  // play stops for it
    } kCases[] = {
        // A short blast; 60 ticks later the long one.
        {"two whistles", Phase::TwoWhistles, RESTART_twowhistles, {{1, kShortWhistle}, {61, kWhistle}}, 61, 1},
        // A short blast; the second once the step has run more than 44 ticks; the long one when the next reaches 45.
        {"three whistles",
         Phase::ThreeWhistles,
         RESTART_threewhistles,
         {{1, kShortWhistle}, {46, kShortWhistle}, {91, kWhistle}},
         91,
         0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        beginPhase(c.phase);
        enginestate.resultSide = c.resultSide;
        enginestate.playstateteam = 1 - c.resultSide;
        playedsounds.clear();
        for (int tick = 1; tick <= c.ticks; ++tick) {
            SCOPED_TRACE(tick);
            runTick(c.handler);
            std::vector<PlayedSound> heard;
            for (const auto& [at, sound] : c.blasts) {
                if (at <= tick) heard.push_back(sound);
            }
            ASSERT_EQ(playedsounds, heard);
            if (tick == 1) {
                EXPECT_EQ(enginestate.playstate, PlayState::Whistle);
                EXPECT_EQ(enginestate.playstateteam, c.resultSide);
            }
            EXPECT_EQ(rulesstate.phase, tick < c.ticks ? c.phase : Phase::None);
        }
        exitmatchengine();
    }
}

// The last step of a set piece: after 60 ticks the kick-off, penalties and carded free kicks are whistled; a ball
// that went out was whistled when it did, and a free kick without a card when the foul was.
TEST_F(RestartPhaseCases, WhistleASetPieceOnlyWhereNoWhistleWasBlownForIt) {
    const struct {
        const char* name;
        PlayState restart;
        Card card;
        int lastTick;  // the tick of the step at which the phase ends
        bool whistled;
    } kCases[] = {
        {"kick-off", PlayState::KickOff, Card::None, 60, true},
        {"penalty", PlayState::Penalty, Card::None, 60, true},
        {"shoot-out kick", PlayState::ShootOutKick, Card::None, 60, true},
        {"free kick with a booking", PlayState::FreeKick, Card::Yellow, 60, true},
        {"free kick with a sending-off", PlayState::FreeKick, Card::Red, 60, true},
        {"free kick without a card", PlayState::FreeKick, Card::None, 60, false},
        {"throw-in", PlayState::ThrowIn, Card::None, 1, false},
        {"corner", PlayState::Corner, Card::None, 1, false},
        {"goal kick", PlayState::GoalKick, Card::None, 1, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        beginPhase(Phase::SetPiece);
        rulesstate.step = 5;
        enginestate.playstate = c.restart;
        foulrecord.card = c.card;
        holdPlayers(true);
        enginestate.flags.set(EngineFlag::SkipAllowed, EngineFlag::SkipLevel1, EngineFlag::SkipLevel2);
        playedsounds.clear();
        for (int tick = 1; tick <= c.lastTick; ++tick) {
            SCOPED_TRACE(tick);
            ASSERT_EQ(rulesstate.phase, Phase::SetPiece);
            runTick(RESTART_setpiece);
            EXPECT_EQ(whistles(), tick == c.lastTick && c.whistled ? 1 : 0);
        }
        EXPECT_EQ(rulesstate.phase, Phase::None);
        EXPECT_FALSE(playersAreHeld());
        EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipAllowed));
        EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel1));
        EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel2));
        exitmatchengine();
    }
}

// The foul is whistled once its phase has run more than 14 ticks.
TEST_F(RestartPhaseCases, WhistleAFoulAfterFifteenTicks) {
    startOpenPlay();
    playedsounds.clear();
    foul(player(1, 3), FoulKind::Plain, Vec3(300, 0, 1700));
    ASSERT_EQ(rulesstate.phase, Phase::Foul);
    EXPECT_EQ(enginestate.playstate, PlayState::Foul);
    for (int tick = 1; tick <= 14; ++tick) {
        advance(1);
        ASSERT_EQ(whistles(), 0) << tick;
    }
    advance(1);
    EXPECT_EQ(whistles(), 1);
}

// The referee takes 120 ticks to walk to an offside before the free kick is set up.
TEST_F(RestartPhaseCases, GiveTheRefereeTwoSecondsToWalkToAnOffside) {
    startOpenPlay();
    RULES_reportfoul(FoulKind::Offside, &player(1, 9), nullptr, player(1, 9).pos(), false);
    RULES_event(RulesEvent::Offside, 0);
    ASSERT_EQ(rulesstate.phase, Phase::Offside);
    EXPECT_EQ(enginestate.playstate, PlayState::Offence);
    for (int tick = 1; tick < 120; ++tick) {
        advance(1);
        ASSERT_EQ(rulesstate.phase, Phase::Offside) << tick;
    }
    advance(1);
    EXPECT_EQ(rulesstate.phase, Phase::SetPiece);
}

// A set piece waits 60 ticks for substitutions of either side, then starts them once the match clock has started.
// Reading: the "pending counts" that hold the set piece are the sheets' waiting counts, substitutions confirmed but not
// yet made. Every change made in a match is confirmed at once, so the menus' own count is never above 0 while play
// runs; the same words, where a substitution ends, can only mean the waiting count.
TEST_F(RestartPhaseCases, WaitSixtyTicksForSubstitutionsThenStartThem) {
    const struct {
        const char* name;
        int side;          // -1: no change of players
        bool confirmed;    // else only chosen in the menus
        uint32_t seconds;  // of the match clock
        int ticksInStep;
        bool substitutes;  // after the wait
    } kCases[] = {
        {"none waiting", -1, true, 10, 0, false},
        {"waiting on the side that takes it", 0, true, 0, 60, false},
        {"waiting on the other side", 1, true, 0, 60, false},
        {"chosen in the menus but not confirmed", 1, false, 10, 0, false},
        {"waiting once the match clock has started", 1, true, 10, 60, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        if (c.side >= 0) {
            ASSERT_TRUE(SHEET_changeplayers(c.side, player(c.side, 3).attributes->squadindex, 12));
            if (c.confirmed) SHEET_applychanges(c.side);
        }
        matchclock.matchseconds = c.seconds;
        homeSetPieces()[0].stopPlay();  // a throw-in
        // The rules step that finds the ball out also runs the set piece's first step, which goes on to the wait.
        ASSERT_EQ(rulesstate.phase, Phase::SetPiece);
        for (int ticks = 0; ticks < c.ticksInStep; ++ticks) {
            if (rulesstate.step != 1) {
                ADD_FAILURE() << "left the wait after " << ticks << " ticks, at step " << rulesstate.step;
                break;
            }
            EXPECT_EQ(rulesstate.stepTicks, ticks);
            EXPECT_FALSE(enginestate.flags.has(EngineFlag::SubstitutionPhase));
            advancematch(1 << 16, c.seconds == 0 ? 0 : 1 << 16);  // a clock that has not started stands still
        }
        if (c.substitutes) {
            EXPECT_EQ(rulesstate.step, 1) << "held while the substitution runs";
            EXPECT_TRUE(enginestate.flags.has(EngineFlag::SubstitutionPhase));
            EXPECT_EQ(enginestate.substitutedPlayer, &player(c.side, 3)) << "the player going off is called";
        } else {
            EXPECT_TRUE(rulesstate.phase != Phase::SetPiece || rulesstate.step > 1);
        }
        exitmatchengine();
    }
}

// Players still walking to their places hold a set piece up for 2400 ticks at most.
TEST_F(RestartPhaseCases, WaitAtMostFortySecondsForThePlayersToTakePosition) {
    startOpenPlay();
    MatchPlayer& late = player(0, 4);
    const auto keepWalking = [&] { late.playerflags.set(PlayerFlag::Positioning); };
    homeSetPieces()[0].stopPlay();  // a throw-in
    for (int tick = 0; tick < 600 && !(rulesstate.phase == Phase::SetPiece && rulesstate.step == 4); ++tick) {
        keepWalking();
        advance(1);
    }
    ASSERT_EQ(rulesstate.step, 4);
    while (rulesstate.stepTicks < 2399) {
        keepWalking();
        advance(1);
        ASSERT_EQ(rulesstate.phase, Phase::SetPiece);
        ASSERT_EQ(rulesstate.step, 4);
    }
    keepWalking();
    advance(1);
    EXPECT_TRUE(rulesstate.phase != Phase::SetPiece || rulesstate.step > 4);
}

// Through the whole stoppage: the foul is whistled, and the free kick again only when a card was shown.
TEST_F(RestartPhaseCases, WhistleAFreeKickAgainOnlyAfterACard) {
    const struct {
        const char* name;
        FoulKind kind;
        Vec3 where;
        int whistles;
    } kCases[] = {
        {"a free kick without a card", FoulKind::Plain, Vec3(300, 0, 1700), 1},
        {"a free kick with a booking", FoulKind::Booking, Vec3(300, 0, 1700), 2},
        {"a penalty without a card", FoulKind::Plain, Vec3(300, 0, 2400), 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        playedsounds.clear();
        foul(player(1, 3), c.kind, c.where);
        EXPECT_TRUE(playUntil([] { return rulesstate.phase == Phase::None; }, 600));
        EXPECT_EQ(whistles(), c.whistles);
        exitmatchengine();
    }
}

// The card of a foul is shown once the foul's third step has run 60 ticks: a second booking becomes a red card and
// sends the player off, a first one books him, a red card sends him off, and no card leaves him as he was. Then every
// player takes part in the scene and the referee turns to the victim; a player sent off leaves the line-up.
TEST_F(RestartPhaseCases, SendOffAPlayerBookedTwice) {
    const struct {
        const char* name;
        FoulKind kind;
        bool bookedBefore;
        Card decided, shown;
        bool bookedAfter, sentOff;
    } kCases[] = {
        {"a first booking", FoulKind::Booking, false, Card::Yellow, Card::Yellow, true, false},
        {"a second booking", FoulKind::Booking, true, Card::Yellow, Card::Red, false, true},
        {"a straight red card", FoulKind::SendingOff, false, Card::Red, Card::Red, false, true},
        {"no card for a booked player", FoulKind::Plain, true, Card::None, Card::None, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        MatchPlayer& offender = player(1, 3);
        PlayerAttributes& record = *offender.attributes;
        record.attrflags.assign(AttrFlag::Booked, c.bookedBefore);
        enginestate.refereeFocus = nullptr;
        foul(offender, c.kind, Vec3(300, 0, 1700));
        MatchPlayer* const victim = foulrecord.victim;
        ASSERT_EQ(foulrecord.card, c.decided);
        ASSERT_TRUE(playUntil([] { return rulesstate.phase != Phase::Foul || rulesstate.step >= 2; }, 10));
        ASSERT_EQ(rulesstate.step, 2);
        int lastTicks = -1;
        while (rulesstate.phase == Phase::Foul && rulesstate.step == 2 && lastTicks < 600) {
            EXPECT_EQ(foulrecord.card, c.decided) << "not yet shown, " << rulesstate.stepTicks << " ticks";
            EXPECT_EQ(record.attrflags.has(AttrFlag::Booked), c.bookedBefore);
            lastTicks = rulesstate.stepTicks;
            advance(1);
        }
        EXPECT_EQ(lastTicks, 59) << "shown at 60 ticks";
        EXPECT_EQ(foulrecord.card, c.shown);
        EXPECT_EQ(record.attrflags.has(AttrFlag::Booked), c.bookedAfter);
        EXPECT_EQ(record.attrflags.has(AttrFlag::SentOff), c.sentOff);
        EXPECT_EQ(enginestate.refereeFocus, victim);
        for (const MatchTeam& team : matchteams) {
            for (int at = 0; at < team.playerCount; ++at) EXPECT_EQ(team.players[at]->action, ACT_SCRIPTED_3) << at;
        }
        EXPECT_TRUE(playUntil([] { return rulesstate.phase != Phase::Foul; }, 600));
        EXPECT_EQ(record.attrflags.has(AttrFlag::SentOff), c.sentOff);
        EXPECT_EQ(matchteams[1].playerCount, c.sentOff ? 10 : 11);
        EXPECT_EQ(matchteams[1].teamsheet.players, c.sentOff ? 10 : 11);
        exitmatchengine();
    }
}

// Where each phase puts the referee, in the step that places him.
TEST_F(RestartPhaseCases, PlaceTheRefereeWhereEachPhaseSays) {
    const struct {
        const char* name;
        void (*handler)();
        Phase phase;
        int32_t step;
        Vec3 at;
    } kCases[] = {
        {"kick-off ceremony: beside the centre circle", RESTART_kickoff, Phase::KickOff, 3, {384, 0, 0}},
        {"after a goal: beside the centre circle", RESTART_goal, Phase::Goal, 6, {384, 0, 0}},
        {"after a near miss: by the centre spot", RESTART_nearmiss, Phase::NearMiss, 6, {160, 0, 0}},
        {"period over: out of sight", RESTART_periodend, Phase::PeriodEnd, 11, {160000, 0, 160000}},
        {"presentation: out of sight", RESTART_presentation, Phase::Presentation, 2, {160000, 0, 160000}},
    };
    startMatch();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RULES_clearphases();
        rulesstate.phase = c.phase;
        rulesstate.step = c.step;
        rulesstate.stepTicks = 0;
        c.handler();
        const Vec3& at = RULES_refereeposition();
        EXPECT_EQ(at.x, c.at.x);
        EXPECT_EQ(at.z, c.at.z);
        EXPECT_EQ(rulesstate.step, c.step + 1);
    }
}

// Without a kick-off scene the ceremony goes straight to the step that places the referee, then to the set piece.
TEST_F(RestartPhaseCases, GoStraightToTheRefereeAtAKickOffWithoutAScene) {
    startOpenPlay();
    RULES_event(RulesEvent::KickOff, 1);
    ASSERT_EQ(rulesstate.phase, Phase::KickOff);
    EXPECT_EQ(rulesstate.step, 3);
    EXPECT_EQ(rulesstate.stepTicks, 0);
    EXPECT_TRUE(playUntil([] { return rulesstate.phase == Phase::SetPiece; }, 10));
}

// The end of a period: two blasts 60 ticks apart, then the engine stops with no phase left and no skip allowed.
TEST_F(RestartPhaseCases, EndAPeriodWithTwoBlastsAndStopTheEngine) {
    startOpenPlay();
    playedsounds.clear();
    enginestate.whistleKind = WhistleKind::TwoBlasts;
    RULES_event(RulesEvent::TimeUp, 0);
    ASSERT_EQ(rulesstate.phase, Phase::TwoWhistles);
    EXPECT_EQ(playedsounds, (std::vector<PlayedSound>{kShortWhistle}));
    EXPECT_TRUE(playUntil([] { return hasStopped(); }, 600));
    EXPECT_EQ(playedsounds, (std::vector<PlayedSound>{kShortWhistle, kWhistle}));
    EXPECT_EQ(rulesstate.phase, Phase::None);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipAllowed));
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel1));
}

// A shoot-out kick that nobody resolves within 360 ticks is called over the line for the home side.
TEST_F(RestartPhaseCases, CallAnUnresolvedShootOutKickAfter360Ticks) {
    const struct {
        const char* name;
        int32_t speed;
        bool held;
        int lastTick;
    } kCases[] = {
        {"the ball still rolls", 0x8000, false, 360},
        {"the keeper holds it", 0, true, 360},
        {"the ball has stopped", 0, false, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        beginPhase(Phase::PenaltyFlight);
        for (int tick = 1; tick <= c.lastTick; ++tick) {
            SCOPED_TRACE(tick);
            ASSERT_EQ(rulesstate.phase, Phase::PenaltyFlight);
            ball.speed = c.speed;
            ball.holder = c.held ? &player(1, 0) : nullptr;
            runTick(RESTART_penaltyflight);
        }
        // The match's own rules take it as a throw-in to the home side.
        EXPECT_EQ(enginestate.restartstate, PlayState::ThrowIn);
        EXPECT_EQ(enginestate.playstateteam, 0);
        exitmatchengine();
    }
}

// The set piece's waits: 180 ticks before a shoot-out kick, and at most 2400 for players still walking to their
// places or coming on.
TEST_F(RestartPhaseCases, HoldASetPieceForItsWaitsAndNoLonger) {
    const struct {
        const char* name;
        int step;
        PlayState restart;
        PlayerFlag late;  // of one home player; ActionMark: nobody is late
        int lastTick;     // of the step: the tick at which it goes on
    } kCases[] = {
        {"a shoot-out kick waits 180 ticks", 3, PlayState::ShootOutKick, PlayerFlag::ActionMark, 180},
        {"a throw-in does not wait", 3, PlayState::ThrowIn, PlayerFlag::ActionMark, 1},
        {"a player walking to his place", 4, PlayState::ThrowIn, PlayerFlag::Positioning, 2400},
        {"a player coming on", 4, PlayState::ThrowIn, PlayerFlag::Substituting, 2400},
        {"nobody late", 4, PlayState::ThrowIn, PlayerFlag::ActionMark, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        beginPhase(Phase::SetPiece);
        enginestate.restartstate = enginestate.playstate = c.restart;
        for (MatchPlayer& each : matchplayers) {
            each.playerflags.clear(PlayerFlag::Positioning);
            each.playerflags.clear(PlayerFlag::Substituting);
        }
        rulesstate.step = c.step;
        enginestate.flags.set(EngineFlag::PlacingPlayers);
        for (int tick = 1; tick <= c.lastTick; ++tick) {
            ASSERT_EQ(rulesstate.phase, Phase::SetPiece);
            ASSERT_EQ(rulesstate.step, c.step) << "went on after " << tick - 1 << " ticks";
            ASSERT_TRUE(enginestate.flags.has(EngineFlag::PlacingPlayers)) << "while they are being placed";
            if (c.late != PlayerFlag::ActionMark) player(0, 4).playerflags.set(c.late);
            runTick(RESTART_setpiece);
        }
        EXPECT_TRUE(rulesstate.phase != Phase::SetPiece || rulesstate.step > c.step);
        if (c.step == 4) {
            EXPECT_FALSE(enginestate.flags.has(EngineFlag::PlacingPlayers));
        }
        exitmatchengine();
    }
}

}  // namespace
