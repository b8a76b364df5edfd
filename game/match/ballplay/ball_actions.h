// The handlers of the actions in which a player goes for the ball or plays it.
#pragma once

struct MatchPlayer;

// Takes the row of the challenge table from actionarg1 on its first step, so the action has to be
// set with that row as its first argument, as CHAL_try does.
void ACT_CHALLENGE_handler(MatchPlayer& player);
void ACT_DIVE_handler(MatchPlayer& player);
void ACT_PRESS_handler(MatchPlayer& player);
void ACT_MARK_handler(MatchPlayer& player);
void ACT_KICK_handler(MatchPlayer& player);
void ACT_HEADER_handler(MatchPlayer& player);
void ACT_RUN_ON_handler(MatchPlayer& player);
void ACT_AWAIT_HIGH_BALL_handler(MatchPlayer& player);
void ACT_INTERCEPT_handler(MatchPlayer& player);
void ACT_KNOCK_ON_handler(MatchPlayer& player);
void ACT_RECEIVE_handler(MatchPlayer& player);
// Ends the action at once unless he holds the ball in open play, so possession must come first.
void ACT_DRIBBLE_handler(MatchPlayer& player);
void ACT_FETCH_BALL_handler(MatchPlayer& player);
void ACT_FIRST_TIME_KICK_handler(MatchPlayer& player);
void ACT_SUPPORT_handler(MatchPlayer& player);
void ACT_PUSH_ON_handler(MatchPlayer& player);
void ACT_TRICK_handler(MatchPlayer& player);
void ACT_TO_FETCH_handler(MatchPlayer& player);
