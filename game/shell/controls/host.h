// What the controls need from the front end. The program defines it, and a tool or a test links its own.
#pragma once

// Whether the screens are the pause menus of a match. Asked from the timer threads.
bool controlsHostInPauseMenus();
