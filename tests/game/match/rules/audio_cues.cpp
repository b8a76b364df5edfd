/*
 * Each cue function appends its own number to heardcues, which grows until a test clears it.
 */
#include "tests/game/match/rules/audio_cues.h"

#include "game/match/host.h"

void AUDCUE_crowd1() {
    heardcues.push_back(1);
}

void AUDCUE_crowd2() {
    heardcues.push_back(2);
}

void AUDCUE_crowd3() {
    heardcues.push_back(3);
}

void AUDCUE_shout14() {
    heardcues.push_back(14);
}

void COMMENT_card() {
    heardcues.push_back(30);
}
