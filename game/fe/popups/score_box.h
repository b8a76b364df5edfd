// The score and clock in the corner of the screen. The clock shows halves of 45 minutes and extra halves of 15, however
// long they really last. Main thread only.
#pragma once

#include <cstdint>

// In seconds of football time.
struct DisplayedClock {
    int32_t time = 0;      // held at the period's regular end
    int32_t stoppage = 0;  // beyond it

    bool operator==(const DisplayedClock&) const = default;
};

DisplayedClock POPUP_matchclock();

// The layouts make the match's 3D fonts, numbers 0 to kMatchFontsMade - 1; nothing else makes one.
constexpr int32_t kMatchFontsMade = 3;

// After POPUP_init; they are freed with the other pop-ups.
void POPUP_loadscorelayouts();
void POPUP_freescorelayouts();
// Once the match palette is built.
void POPUP_preparecountmarks();

// Without the score there is no clock either.
void POPUP_showclock(bool show);
void POPUP_showscore(bool show);
void POPUP_drawscore();

// Makes the box's panel high enough for that many rows of text, and gives their y.
int POPUP_setdarkrows(int rows);
