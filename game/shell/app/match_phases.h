// The stages through which `MATCH_run` takes every module of the match: init, set-up, load and start before the first
// period, restart between loops, and teardown, free and the audio's free at the end. Only `MATCH_run` calls them in
// the game; each is declared here so that it can also be run alone. Main thread only.
#pragma once

// Frees what the front end leaves, and initialises and loads the data of the match's objects.
void MATCH_init();
// The engine, its seed, the audio, the replay's events, the in-game pop-ups and the scenario scripts; once a match.
void MATCH_setup();
// The match window, the palette's colours, the pipeline and every object's pictures.
void MATCH_load();
// The game palette, every object's start and the fade-in.
void MATCH_start();
// After the engine has been reset for another start of the match.
void MATCH_restart();
// Blanks the display and frees what the load made.
void MATCH_free();
// Starts the schedule and the commentary, unless a replay file is watched, and puts the camera at its preset; a
// restart first resets the engine with a new seed.
void MATCH_begin(bool restart);
// Takes the timing, the audio's hooks, the engine and the scenario scripts back.
void MATCH_teardown();

void MATCH_loadaudio();
void MATCH_hookaudio();
void MATCH_freeaudio();
void MATCH_loadscenarios();

// Chooses the misc shapes and textures by the render path.
void MATCH_texturemode();
// The lighting and render parameters for the match's time of day and weather.
void MATCH_renderparams();
