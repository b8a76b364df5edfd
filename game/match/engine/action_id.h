// The actions a player can be in. An id is a group (id >> 7) and an index within the group (id & 127).
#pragma once

#include <cstdint>

enum ActionId : uint32_t {
    ACT_STAND = 0,
    ACT_PAUSE = 1,
    ACT_POSITION_ATTACK = 2,
    ACT_POSITION_DEFEND = 3,
    ACT_POSITION = 4,

    ACT_FALL = 128,
    ACT_GET_UP = 129,
    ACT_DIVE = 130,
    ACT_FALL_RECOVER = 131,
    ACT_HURT = 132,
    ACT_INJURED = 133,
    ACT_STUMBLE = 134,

    ACT_CHALLENGE = 256,

    ACT_KICKOFF = 384,
    ACT_KICKOFF_PARTNER = 385,
    ACT_THROW_IN = 386,
    ACT_SET_PIECE = 387,    // a corner
    ACT_SET_PIECE_2 = 388,  // a free kick
    ACT_PENALTY_KICK = 389,
    ACT_SUBSTITUTION = 390,
    ACT_SUBSTITUTION_QUICK = 391,
    ACT_GOAL_KICK = 392,
    ACT_PENALTY_KICK_2 = 393,  // in a shoot-out
    ACT_SCRIPTED = 394,
    ACT_SET_PIECE_3 = 395,
    ACT_WALL = 396,
    ACT_SCRIPTED_WALK = 397,
    ACT_SCRIPTED_2 = 398,
    ACT_SCRIPTED_3 = 399,

    ACT_KEEPER_READY = 512,
    ACT_KEEPER_HOLD = 513,
    ACT_KEEPER_FREEKICK = 514,
    ACT_KEEPER_PENALTY = 515,
    ACT_KEEPER_TIPOVER = 516,
    ACT_KEEPER_SWEEP = 517,
    ACT_KEEPER_RUSH = 518,
    ACT_KEEPER_CLAIM = 519,
    ACT_KEEPER_PICKUP = 520,
    ACT_KEEPER_CATCH = 521,
    ACT_KEEPER_CATCH_CONTESTED = 522,
    ACT_KEEPER_PARRY = 523,
    ACT_KEEPER_SAVE = 524,  // the first of one id for each save move
    ACT_KEEPER_SAVE_LAST = 559,

    ACT_PRESS = 640,
    ACT_MARK = 641,

    ACT_KICK = 768,
    ACT_HEADER = 769,
    ACT_RUN_ON = 770,
    ACT_AWAIT_HIGH_BALL = 771,
    ACT_INTERCEPT = 772,
    ACT_KNOCK_ON = 773,
    ACT_NONE = 774,
    ACT_RECEIVE = 775,
    ACT_DRIBBLE = 776,
    ACT_FETCH_BALL = 777,
    ACT_FIRST_TIME_KICK = 778,
    ACT_SUPPORT = 779,
    ACT_PUSH_ON = 780,
    ACT_TRICK = 781,
    ACT_TO_FETCH = 782,

    ACT_TACTIC_1 = 896,  // offside trap
    ACT_TACTIC_2 = 897,  // far-side run
    ACT_TACTIC_3 = 898,  // wing run
    ACT_TACTIC_4 = 899,  // double team
};

enum class ActionGroup : uint32_t { Positioning, Falls, Challenge, Restarts, Keeper, Defending, BallPlay, Tactics };

constexpr ActionGroup actionGroupOf(ActionId action) {
    return static_cast<ActionGroup>(action >> 7);
}

constexpr bool isSaveAction(ActionId action) {
    return action >= ACT_KEEPER_SAVE && action <= ACT_KEEPER_SAVE_LAST;
}

// On the ground or getting up from it: a stoppage lets these actions finish.
constexpr bool isGroundedAction(ActionId action) {
    return action >= ACT_FALL && action <= ACT_INJURED;
}
