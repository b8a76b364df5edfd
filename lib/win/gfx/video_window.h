// Video windows: window records that describe a display surface, and the blits between them. Blits release the current
// window first, because no surface may be locked meanwhile. Main thread, or the window thread during a mode change.
#pragma once

#include <cstdint>
#include <variant>

#include "lib/cmn/gfx/window.h"

inline constexpr int kMaxVideoWindowWidth = 2400;
inline constexpr int kMaxVideoWindowHeight = 1600;

// Where a video window's record lives: in one of the two page records, or in a new memory block.
enum class DisplayPage { Front, Back };
using VideoWindowHome = std::variant<DisplayPage, MemType>;

enum class ColourKey : bool { Ignore, Use };

WIND* makevideowindow(int width, int height, int pitch, int depth, VideoWindowHome home, uint8_t* pixels,
                      platform::Surface* surface);
bool initvideowindow(WIND& window, int width, int height, int pitch, int depth, uint8_t* pixels,
                     platform::Surface* surface);
void updatevideowindow(WIND* window, int pitch, uint8_t* pixels);  // after a lock; null means the current window
void freevideowindow(WIND* window);                                // the record only, not the surface

// A new off-screen surface in the display's format, with its window; `purgewindow` frees both.
WIND* videowindowdefadr(int width, int height, int depth, MemType memory);

void movevideowindow(const WIND& source, const WIND& destination, int x, int y, ColourKey key);
void readvideowindow(const WIND& source, const WIND& destination, int x, int y);
void fillvideowindow(const WIND& window, int x, int y, int width, int height, uint32_t colour);
// Keep the pixels of the window's surface in memory, or let them go again; false without a surface or when refused.
bool pagelockvideowindow(const WIND& window);
void pageunlockvideowindow(const WIND& window);
void copyvideowindow(const WIND& source, int sourceX, int sourceY, int width, int height, const WIND& destination,
                     int x, int y, int32_t scale, ColourKey key);  // 16.16 scale
