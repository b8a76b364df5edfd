// The registrations of the types whose records nobody else needs to see, and the measures of theirs that the data
// builder checks the layouts against.
#pragma once

// A pitch sets each shirt number off the middle of its marker by this many pixels across and down.
inline constexpr int kPitchNumberNudge = -2;
// A scroll bar keeps its thumb this many pixels from either end of its bar.
inline constexpr int kScrollTrackInset = 6;

void registerAnimatedTypes();
void registerBracketTreeType();
void registerCheckBoxType();
void registerEditFieldType();
void registerFormationPitchType();
void registerGroupType();
void registerPlayerViewerType();
void registerScrollBarType();
void registerSliderType();
