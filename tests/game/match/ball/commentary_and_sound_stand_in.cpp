/*
 * Each call the ball makes is recorded in the shared heardball: four functions bump a counter,
 * SFX_playat appends place and effect.
 */
#include "tests/game/match/ball/commentary_and_sound_stand_in.h"

void COMMENT_shotmisscheck() {
    ++heardball.missedShotChecks;
}

void COMMENT_hitwoodwork1() {
    ++heardball.postRemarks;
}

void COMMENT_hitwoodwork2() {
    ++heardball.crossbarRemarks;
}

void SFX_ballbounce() {
    ++heardball.bounces;
}

void SFX_playat(const Vec3& position, SoundEffect effect) {
    heardball.placedEffects.emplace_back(position, effect);
}
