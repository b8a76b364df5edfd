// The screens with which the menus begin: the legal notice, which gives way to the title after a pause, the title,
// which leads to the main menu, and the video screen, which plays one movie and moves on by its number. Main thread
// only.
#pragma once

#include <cstdint>

// The movies of the front end; the stadiums' introductions are numbered from kFirstStadiumMovie.
enum class FrontEndMovie : uint8_t { Opening = 0, Title = 1, Replayed = 2 };
constexpr uint8_t kFirstStadiumMovie = 3;

constexpr uint32_t kLegalNoticeTicks = 500;
constexpr uint32_t kPromptShownTicks = 100;
constexpr uint32_t kPromptHiddenTicks = 50;

void LEGAL_register();
void TITLE_register();
void FEVIDEO_register();

void FEVIDEO_play(uint8_t movie);
// Where a movie leads when it has ended or was cut short.
void FEVIDEO_next();
void TITLE_goto();
bool FEVIDEO_isopen();
