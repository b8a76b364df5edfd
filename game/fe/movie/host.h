// What the movie player needs from the program above it. The shell defines it, and a test links its own.
#pragma once

struct WIND;

// The front end's full-screen window, or null when it draws straight to the back page.
WIND* frontendwindow();
