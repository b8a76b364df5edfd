/*
 * Stands in for the game's sound, music, crowd and commentary so that each call leaves a line
 * through noteCall and does nothing else. A test of the match driver can thus check which calls
 * were made and in what order, without any sound data. The text is the function's name, followed
 * by its arguments where it has them, so changing a text here changes what such a test has to
 * expect.
 */
#include "game/audio/audio.h"
#include "game/audio/commentary/commentary.h"
#include "tests/support/match_driver/match_driver_world.h"

void AUDIOCMN_init() {
    noteCall("AUDIOCMN_init");
}

void AUDIOCMN_release() {
    noteCall("AUDIOCMN_release");
}

void AUD_hookmatch() {
    noteCall("AUD_hookmatch");
}

void AUD_resetstate() {
    noteCall("AUD_resetstate");
}

void AUD_unhookmatch() {
    noteCall("AUD_unhookmatch");
}

void CHANT_free() {
    noteCall("CHANT_free");
}

void CHANT_load() {
    noteCall("CHANT_load");
}

void CRWD_free() {
    noteCall("CRWD_free");
}

void CRWD_load() {
    noteCall("CRWD_load");
}

void CRWD_stopmidi() {
    noteCall("CRWD_stopmidi");
}

void MUSIC_stop() {
    noteCall("MUSIC_stop");
}

void SFX_freebanks() {
    noteCall("SFX_freebanks");
}

void SFX_loadbanks() {
    noteCall("SFX_loadbanks");
}

void SPEECH_close() {
    noteCall("SPEECH_close");
}

void SPEECH_freeplayers() {
    noteCall("SPEECH_freeplayers");
}

void SPEECH_unloadnothing() {
    noteCall("SPEECH_unloadnothing");
}

void SPEECH_loadplayers() {
    noteCall("SPEECH_loadplayers");
}

void SPEECH_loadteams() {
    noteCall("SPEECH_loadteams");
}

void SPEECH_open() {
    noteCall("SPEECH_open");
}

void SPEECH_stop() {
    noteCall("SPEECH_stop");
}

void COMMENT_introcompetition() {
    noteCall("COMMENT_introcompetition");
}

void COMMENT_introlines() {
    noteCall("COMMENT_introlines");
}

void COMMENT_startmatch() {
    noteCall("COMMENT_startmatch");
}

void MUSIC_fadeto(int32_t milliseconds, int32_t level) {
    // Arguments follow in the order of the parameters, after one space each: a fade over 500
    // milliseconds to level 0 is noted as "MUSIC_fadeto 500 0".
    noteCall("MUSIC_fadeto " + number(milliseconds) + " " + number(level));
}

void SFX_setfelevel(int32_t level) {
    noteCall("SFX_setfelevel " + number(level));
}
