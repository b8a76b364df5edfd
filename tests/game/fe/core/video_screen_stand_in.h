// The menus' registrations as a test of the front end's frame needs them: no screens of the game, and a video screen
// that a case says is showing or not.
#pragma once

inline bool videoScreenShowing = false;
