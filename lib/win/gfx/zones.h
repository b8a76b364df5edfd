// Dirty rectangles: drawing code names the parts of the back page it touched, and `zoneflip` presents just those, with
// the last frame's, instead of the whole page. Main thread only.
#pragma once

// Clears the current window's clip rectangle.
using ZoneClearCallback = void (*)();

// A null callback clears to pixel value 0. Zones beyond `capacity` in one frame are merged into the last.
void zoneinit(ZoneClearCallback clear, int capacity);
void zoneexit();
void zonereset();

void zonenew();              // opens an empty zone
void zoneadd(int x, int y);  // extends the open zone to the point
void zoneaddrect(int x, int y, int width, int height);

// With the back window current: presents this frame's and the last frame's zones, then clears this frame's.
void zoneflip();
