// Runs the front end between matches, and lends its screen system to the pause menus during one. Each opener and
// closer does nothing when there is nothing for it to do. Main thread only.
#pragma once

#include "game/fe/core/front_end.h"

struct WIND;

// What lives as long as the game: the database, the user's files and the controls.
void frontendopen();
void frontendclose();

// The two sets of screens never exist together.
void frontendscreensopen();
void frontendscreensclose();
void pausescreensopen();
void pausescreensclose();

// Until the player quits or starts a match.
FeResult frontendrun();

void frontendredraw();
// And shows the result.
void frontenddraw();
// What the screens are drawn into while a 3D driver owns the display; otherwise null.
WIND* frontendwindow();

void applypausemenuoptions();
// This edition plays every match under the same conditions, whatever the options say.
void demomatchconditions();
