// The row space: one array that holds every window's tables of row and column offsets as reference-counted runs.
// Windows of equal geometry share a run. Main thread, or the window thread while the main thread waits for it.
#pragma once

#include <cstdint>
#include <span>

struct WIND;

inline constexpr int kDefaultRowSpaceWords = 0x3800;
inline constexpr int kSmallestRowSpaceWords = 204;

void initrow();  // reserves the space if there is none, and empties it whatever was in use
void freerow();
void setrowspace(std::span<int32_t> words);  // uses the caller's array instead
bool hasRowSpace();

// A run whose entry i is (start + i * step) >> shift, or null when there is no room.
const int32_t* allocrow(int32_t start, int32_t step, int shift, int count);
void removerow(const int32_t* run);

// Both runs of a window whose size, depth and pitch are set; `firstRow` is the offset of row 0 from its base.
// On failure the window has neither.
bool allocWindowRuns(WIND& window, int32_t firstRow);
void removeWindowRuns(WIND& window);
