// The registrations of the types whose records nobody else needs to see.
#pragma once

void registerAnimatedTypes();
void registerBracketTreeType();
void registerCheckBoxType();
void registerEditFieldType();
void registerFormationPitchType();
void registerGroupType();
void registerPlayerViewerType();
void registerScrollBarType();
void registerSliderType();
