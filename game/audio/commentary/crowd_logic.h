// The crowd's mood: how loud it is for where the ball is, when it sings, and how it takes what happens.
#pragma once

#include "game/audio/commentary/hooks.h"

// How the crowd turns down under a line, in sixtieths of a second and percent. Once a goal is in, and over the match's
// last lines, the stadium goes on cheering and the voice is raised over it instead.
constexpr int32_t kDuckFadeIn = 36;
constexpr int32_t kDuckFadeOut = 90;
constexpr SpeechDuck kDuckUnderCheering{
    .fadeIn = kDuckFadeIn, .crowdDuck = 10, .speechBoost = 30, .fadeOut = kDuckFadeOut};
constexpr SpeechDuck kDuckForHeldLines{
    .fadeIn = kDuckFadeIn, .crowdDuck = 15, .speechBoost = 15, .fadeOut = kDuckFadeOut};

void CROWD_reset();
void CROWD_startphase();
void CROWD_tick();
void CROWD_reactgoal(int32_t scoringTeam, bool ownGoal);
void CROWD_celebrate(int32_t concedingTeam);
void CROWD_saveexcite();
void startHalfTimeChant();
// Tells the speech player how far to turn the crowd down.
void CROWD_speechduck();
