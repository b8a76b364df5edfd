// The game's sound, as the shell and the screens use it: starting it, its levels, the music, and loading what a match
// needs. Levels are percentages. Without a sound device every call does nothing. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/cmn/core/memory.h"

enum class AudioChannel { Effects, Chants, Crowd, Speech, Music, Movies };

void AUD_setsndsyssize(int32_t bytes);
// False when there is no output. A slow processor gets a lower rate and no reverb.
bool AUD_init(int64_t processorHz);
void AUD_exit();
bool AUD_isactive();
MemType AUD_memtype();

void AUD_setlevel(AudioChannel channel, int32_t level);
// Both give the engine's volume, 0..127.
int32_t AUD_getlevel(AudioChannel channel);
int32_t AUD_scalevolume(AudioChannel channel, int32_t level);
// Called when the movies' level changes.
inline void (*movievolumehandler)() = nullptr;

// Turns the effects, the chants and the crowd down or up, over the library's ticks.
void AUD_fademaster(int32_t level, int32_t ticks);
void AUD_resetstate();
// In every pass of the match loop.
void AUD_update();
void AUD_setpausestate(bool paused);

// Lets the commentary and the crowd's logic be heard through whatever is loaded.
void AUD_hookmatch();
void AUD_unhookmatch();
void AUDIOCMN_init();
void AUDIOCMN_release();

void MUSIC_free();
// Must be called often, also during long loads.
void MUSIC_update();
// Starts the next track when none plays.
void MUSIC_fadeto(int32_t milliseconds, int32_t level);
void MUSIC_fadeout(int32_t milliseconds);
void MUSIC_stop();
void MUSIC_stopwait();

// Loading also switches the menu sounds off, so set their level after it.
void SFX_loadbanks();
void SFX_freebanks();
void SFX_setfelevel(int32_t level);
void SFX_fesound(int32_t patch);

void CRWD_load();
void CRWD_free();
void CRWD_stopmidi();

// The leagues or countries of the two sides, which have chants of their own.
void CHANT_setteams(int32_t homeGroup, int32_t awayGroup);
void CHANT_load();
void CHANT_free();

// The folder is joined to the names as it stands; empty gives back the game's own.
void SPEECH_setprefix(std::string_view folder);
std::string SPEECH_path(std::string_view name);
void SPEECH_open();
void SPEECH_close();
void SPEECH_loadteams();
void SPEECH_loadplayers();
void SPEECH_freeplayers();
// A step of the match's audio free, between the names and the chants. It has nothing to release.
void SPEECH_unloadnothing();
void SPEECH_stop();

// Of the installed speech files: 0 is English.
inline uint32_t commentarylanguage = 0;
