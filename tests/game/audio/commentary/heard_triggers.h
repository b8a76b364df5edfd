// Everything that the commentary's triggers send out, kept in order: lines, names, crowd reactions and levels, chants,
// songs and effects. Lines are heard by their plain numbers (no edition remaps them), and a test may give recordings
// to a few lines only, so that a line is heard exactly when a trigger asked for it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/audio/audio.h"
#include "game/audio/commentary/commentary.h"
#include "game/audio/commentary/crowd_logic.h"
#include "game/audio/commentary/hooks.h"
#include "game/audio/commentary/phrase_player.h"
#include "game/audio/commentary/state.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/pitch.h"
#include "game/present/camera/camera.h"
#include "game/present/camera/camera_record.h"
#include "lib/cmn/core/random.h"
#include "tests/support/match/match_fixture.h"

struct HeardEffect {
    EffectSource source;
    int32_t row;
    int32_t pan;
    int32_t level;
};

struct HeardName {
    int32_t nameId;
    NameForm form;
};

struct Captured {
    std::vector<int32_t> phrases;
    std::vector<CrowdReaction> reactions;
    std::vector<int32_t> reactionLevels;
    std::vector<HeardEffect> effects;
    std::vector<int32_t> crowdLevels;
    std::vector<ChantOrder> chants;
    std::vector<int32_t> chantFades;
    std::vector<int32_t> songs;
    std::vector<HeardName> names;
    std::vector<uint32_t> chantTicks;
    std::vector<uint32_t> shoutTicks;
};

inline Captured captured;
// The lines that have recordings; empty gives every line but 0 its recordings.
inline std::set<int32_t> recordedLines;
inline bool namesAreHeard = true;

inline AudioHooks capturingHooks() {
    AudioHooks hooks;
    hooks.speech.variantCount = [](int32_t phrase) {
        if (phrase == 0) return 0;
        return recordedLines.empty() || recordedLines.contains(phrase) ? 2 : 0;
    };
    hooks.speech.say = [](const Utterance& utterance) {
        captured.phrases.push_back(utterance.phrase);
        return true;
    };
    hooks.speech.introduce = hooks.speech.say;
    hooks.speech.sayName = [](int32_t nameId, NameForm form) {
        captured.names.push_back({nameId, form});
        return namesAreHeard;
    };
    hooks.crowd.react = [](CrowdReaction reaction, int32_t level) {
        captured.reactions.push_back(reaction);
        captured.reactionLevels.push_back(level);
    };
    hooks.crowd.setLevel = [](int32_t level) { captured.crowdLevels.push_back(level); };
    hooks.crowd.song = [](int32_t level) { captured.songs.push_back(level); };
    hooks.chants.start = [](const ChantOrder& order) {
        captured.chants.push_back(order);
        captured.chantTicks.push_back(matchclock.ticks);
    };
    hooks.chants.fadeAll = [](int32_t ticks) { captured.chantFades.push_back(ticks); };
    hooks.effect = [](EffectSource source, int32_t row, int32_t pan, int32_t level) {
        captured.effects.push_back({source, row, pan, level});
        if (source == EffectSource::RandomShout) captured.shoutTicks.push_back(matchclock.ticks);
    };
    return hooks;
}

class TriggerTest : public MatchTest {
protected:
    TriggerTest() {
        matchsettings.commentaryVariants = {false, false};
        commentarylanguage = 0;
        MATCH_camera = &camera_;
    }
    ~TriggerTest() override {
        MATCH_camera = nullptr;
        recordedLines.clear();
        namesAreHeard = true;
    }

    // Open play with the teams at their kick-off places, long after anything was said, and nobody on the ball.
    void listen(std::set<int32_t> lines = {}) {
        recordedLines = std::move(lines);
        startOpenPlay();
        installAudioHooks(capturingHooks());
        PHRASE_maxvariants();
        COMMENT_startmatch();
        matchclock.ticks += 1000;
        ball.holder = nullptr;
        ball.lastholder = nullptr;
        ball.previousholder = nullptr;
        captured = {};
    }

    // The period's clock at a given second, its time bucket brought up to date by one commentary step; nobody is on
    // the ball then, so the step names nobody.
    static void clockAt(uint32_t period, uint32_t seconds) {
        matchclock.periodlength = plainMatchSettings().halflength * 60;
        matchclock.periodindex = period;
        COMMENT_startperiod();
        matchclock.periodseconds = seconds;
        COMMENT_tick();
        captured = {};
    }

    // Time enough for any quiet line to be allowed again.
    static void later(uint32_t ticks = 1000) { matchclock.ticks += ticks; }

    static bool heardLine(int32_t phrase) { return std::ranges::count(captured.phrases, phrase) > 0; }
    static bool heardReaction(CrowdReaction reaction) { return std::ranges::count(captured.reactions, reaction) > 0; }

    // A player of a team, standing at a point given along the direction in which his team attacks: +z toward the goal
    // that it attacks.
    static MatchPlayer& standing(int team, int number, int32_t x, int32_t forwardZ) {
        MatchPlayer& p = player(team, number);
        p.mover.pos = {x, 0, towardGoal(team, forwardZ)};
        return p;
    }
    static int32_t towardGoal(int team, int32_t forwardZ) { return matchteams[team].side == 0 ? forwardZ : -forwardZ; }

    // Team 0's striker shoots from a point given toward the goal that team 1's keeper guards; the keeper now holds it.
    static MatchPlayer& shotHeldByKeeper(int32_t x, int32_t forwardZ) {
        MatchPlayer& striker = standing(0, 9, x, forwardZ);
        TOUCHLOG_record(striker, TouchKind::Possession);
        COMMENT_onstrike(striker, StrikeKind::Shot);
        MatchPlayer& keeper = player(1, 0);
        keeper.mover.pos = {0, 0, towardGoal(0, pitch.halflength - 40)};
        ball.lastholder = &striker;
        ball.holder = &keeper;
        ball.position = keeper.pos();
        ball.speed = 0x100000;
        ball.flags.clear(BallFlag::KickerGoal);
        matchteams[0].teamflags.set(TeamFlag::InPossession);
        matchteams[1].teamflags.clear(TeamFlag::InPossession);
        return striker;
    }

private:
    CameraRecord camera_{};
};
